/*
 * Starts a refresh by itself when the scroll view reaches the end of its content, either while
 * scrolling or when a drag is released. The footer sits just below the content, in room made by
 * enlarging the bottom inset while it is visible. Each trigger needs the Idle state, and entering
 * Refreshing posts the action to the main run loop.
 */
#include "platform/ui/RefreshAutoFooter.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/PanGestureRecognizer.h"

namespace platform::ui {

void RefreshAutoFooter::addBottomInset(ScrollView& sv, double delta) {
    EdgeInsets inset = sv.contentInset();
    // Changes the inset by a difference, so what others added stays; each added kHeight must be
    // taken off once.
    inset.bottom += delta;
    sv.setContentInset(inset);
}

void RefreshAutoFooter::attached(ScrollView& sv) {
    if (!hidden()) addBottomInset(sv, kHeight);
    // The first offset change is then compared with the real position, not with a default.
    lastOffsetY_ = sv.contentOffset().y;
    // Weak references keep the action, held by the scroll view's own recogniser, from keeping
    // either object alive.
    std::weak_ptr<RefreshAutoFooter> weak = std::static_pointer_cast<RefreshAutoFooter>(shared_from_this());
    std::weak_ptr<ScrollView> weakView = std::static_pointer_cast<ScrollView>(sv.shared_from_this());
    sv.panGestureRecognizer()->addAction(
        [weak, weakView](GestureRecognizer& pan) {
            auto self = weak.lock();
            auto view = weakView.lock();
            if (self && view && pan.state() == GestureRecognizerState::Ended) self->dragDidEnd(*view);
        },
        this);
    RefreshFooter::attached(sv);
}

void RefreshAutoFooter::detaching(ScrollView& sv) {
    sv.panGestureRecognizer()->removeTarget(this);
    // A hidden footer has already given its room back in setHidden().
    if (!hidden()) addBottomInset(sv, -kHeight);
}

void RefreshAutoFooter::setHidden(bool hidden) {
    const bool was = this->hidden();
    RefreshFooter::setHidden(hidden);
    // Without this check a repeated call would change the inset twice.
    if (was == hidden) return;
    if (hidden) setState(RefreshState::Idle);
    if (auto sv = scrollView()) {
        addBottomInset(*sv, hidden ? -kHeight : kHeight);
        placeInScrollView(*sv);
    }
}

void RefreshAutoFooter::placeInScrollView(ScrollView& sv) {
    Rect f = frame();
    // Only an unset width is filled in; a width given earlier stays.
    if (f.size.width == 0) f.size.width = sv.bounds().size.width;
    f.size.height = kHeight;
    f.origin.y = sv.contentSize().height;
    setFrame(f);
}

void RefreshAutoFooter::scrollViewContentOffsetDidChange(ScrollView& sv) {
    const double offsetY = sv.contentOffset().y;
    const double previous = lastOffsetY_;
    // Stored before the early returns, so the direction is right again after a refresh or a hidden
    // spell.
    lastOffsetY_ = offsetY;
    if (state() != RefreshState::Idle || hidden()) return;
    const Size size = sv.bounds().size;
    const EdgeInsets inset = sv.contentInset();
    const double contentHeight = sv.contentSize().height;
    // Only content taller than the view scrolls the footer into view; only a move onwards triggers it.
    if (inset.top + contentHeight <= size.height || offsetY <= previous) return;
    // With content 1000, bottom inset 50 and view height 600, this begins at offset 450.
    if (offsetY >= contentHeight + inset.bottom - size.height) beginRefreshing();
}

void RefreshAutoFooter::dragDidEnd(ScrollView& sv) {
    if (state() != RefreshState::Idle || hidden()) return;
    const EdgeInsets inset = sv.contentInset();
    const double contentHeight = sv.contentSize().height, height = sv.bounds().size.height;
    const double offsetY = sv.contentOffset().y;
    if (inset.top + contentHeight <= height) {
        // Short content rests at -inset.top: with a top inset of 64, a release at -64 or above
        // begins, while one pulled down to -100 does not.
        if (offsetY >= -inset.top) beginRefreshing();
    } else if (offsetY >= contentHeight + inset.bottom - height) {
        beginRefreshing();
    }
}

void RefreshAutoFooter::setState(RefreshState newState) {
    if (state() == newState) return;
    RefreshFooter::setState(newState);
    if (newState != RefreshState::Refreshing) return;
    std::weak_ptr<RefreshAutoFooter> weak = std::static_pointer_cast<RefreshAutoFooter>(shared_from_this());
    // Posted so that the code changing the state finishes before the action runs; a footer
    // destroyed by then runs nothing.
    RunLoop::main().post([weak] {
        if (auto self = weak.lock()) self->runRefreshingAction();
    });
}

} // namespace platform::ui
