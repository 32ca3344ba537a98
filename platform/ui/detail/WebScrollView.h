#pragma once

#include "platform/ui/ScrollView.h"

#include <functional>

namespace platform::ui::detail {

// A web view's scroll view: its content size and offset follow the page, and an offset set by code or by a
// finger scrolls the page. The page's own scrolling comes back through followPage and is not sent back.
class WebScrollView : public ScrollView {
    APP_OBJECT(WebScrollView, ScrollView, "_UIWebViewScrollView")

public:
    // Told every offset change that did not come from the page.
    std::function<void(Point)> onScroll;
    // The page's document size and scroll position (CSS pixels are points).
    void followPage(Size contentSize, Point offset);

protected:
    void boundsDidChange(const Rect& oldBounds) override;

private:
    bool followingPage_ = false;
};

} // namespace platform::ui::detail
