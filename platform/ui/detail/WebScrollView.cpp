/*
 * Mirrors the page's size and offset into the scroll view, and reports other offset changes
 * through onScroll.
 */
#include "platform/ui/detail/WebScrollView.h"

namespace platform::ui::detail {

void WebScrollView::followPage(Size contentSize, Point offset) {
    // Raised before the size is set too, so an offset change during either call isn't echoed.
    followingPage_ = true;
    setContentSize(contentSize);
    if (contentOffset() != offset) setContentOffset(offset);
    followingPage_ = false;
}

void WebScrollView::boundsDidChange(const Rect& oldBounds) {
    ScrollView::boundsDidChange(oldBounds);
    if (oldBounds.origin != bounds().origin && !followingPage_ && onScroll) onScroll(bounds().origin);
}

} // namespace platform::ui::detail
