/*
 * Reveals a load-more strip past the end of the content and turns an over-pull into a refresh.
 * Offset changes record the resting inset, measure the pull from happenOffsetY and lead to
 * setState, which opens or closes the bottom inset by animation. originalInset_ feeds both
 * geometry helpers, so it must be current before they are used; it is left alone while refreshing,
 * when the view's inset includes the footer's room.
 */
#include "platform/ui/RefreshBackFooter.h"

#include <algorithm>

namespace platform::ui {

double RefreshBackFooter::contentOverflow(const ScrollView& sv) const {
    return sv.contentSize().height - (sv.bounds().size.height - originalInset_.top - originalInset_.bottom);
}

double RefreshBackFooter::happenOffsetY(const ScrollView& sv) const {
    const double overflow = contentOverflow(sv);
    // With content 1000 high, a view of 600 and insets of 64 and 0, the overflow is 464 and the
    // footer begins to show at 400, where the content's end meets the view's bottom edge. Content
    // that fits is measured from its resting offset, -64.
    return overflow > 0 ? overflow - originalInset_.top : -originalInset_.top;
}

void RefreshBackFooter::placeInScrollView(ScrollView& sv) {
    Rect f = frame();
    if (f.size.width == 0) f.size.width = sv.bounds().size.width;
    f.size.height = kHeight;
    f.origin.y =
        std::max(sv.contentSize().height, sv.bounds().size.height - originalInset_.top - originalInset_.bottom);
    setFrame(f);
}

void RefreshBackFooter::scrollViewContentOffsetDidChange(ScrollView& sv) {
    if (state() == RefreshState::Refreshing) return;
    originalInset_ = sv.contentInset();
    const double offsetY = sv.contentOffset().y;
    const double happen = happenOffsetY(sv);
    if (offsetY <= happen) return;
    const double percent = (offsetY - happen) / kHeight;
    if (state() == RefreshState::NoMoreData) {
        setPullingPercent(percent);
        return;
    }
    const double pullingOffset = happen + kHeight;
    if (sv.dragging()) {
        setPullingPercent(percent);
        if (state() == RefreshState::Idle && offsetY > pullingOffset)
            setState(RefreshState::Pulling);
        else if (state() == RefreshState::Pulling && offsetY <= pullingOffset)
            setState(RefreshState::Idle);
    } else if (state() == RefreshState::Pulling) {
        beginRefreshing();
    } else if (percent < 1) {
        setPullingPercent(percent);
    }
}

void RefreshBackFooter::setState(RefreshState newState) {
    const RefreshState old = state();
    // The base stores a repeated state unchecked; without this return a second Refreshing would
    // take the opened inset as the original and add the room twice.
    if (old == newState) return;
    RefreshFooter::setState(newState);
    auto sv = scrollView();
    auto self = std::static_pointer_cast<RefreshBackFooter>(shared_from_this());
    if (newState == RefreshState::Refreshing) {
        if (!sv) {
            runRefreshingAction();
            return;
        }
        originalInset_ = sv->contentInset();
        // Room for the footer below the content, and below the empty part of a view the content does not fill.
        double bottom = kHeight + originalInset_.bottom;
        const double overflow = contentOverflow(*sv);
        // Subtracting a negative overflow grows the inset. Content 200 high in a view of 600 with
        // insets 64 and 0 overflows by -336, so bottom is 44 + 336 = 380, and the largest offset,
        // 200 + 380 - 600 = -20, equals the target, -64 + 44.
        if (overflow < 0) bottom -= overflow;
        lastBottomDelta_ = bottom - originalInset_.bottom;
        EdgeInsets inset = originalInset_;
        inset.bottom = bottom;
        const double target = happenOffsetY(*sv) + kHeight;
        View::animateWithDuration(
            kOpenDuration,
            [sv, inset, target] {
                sv->setContentInset(inset);
                if (!sv->dragging()) sv->setContentOffset({sv->contentOffset().x, target});
            },
            [self](bool) { self->runRefreshingAction(); });
    } else if (old == RefreshState::Refreshing) {
        if (!sv) return;
        EdgeInsets inset = sv->contentInset();
        // Taking back just the added room keeps changes made to the inset during refreshing.
        inset.bottom -= lastBottomDelta_;
        lastBottomDelta_ = 0;
        View::animateWithDuration(kCloseDuration, [sv, inset] {
            sv->setContentInset(inset);
            const double maxY =
                std::max(-inset.top, sv->contentSize().height + inset.bottom - sv->bounds().size.height);
            if (!sv->dragging() && sv->contentOffset().y > maxY) sv->setContentOffset({sv->contentOffset().x, maxY});
        });
    }
}

} // namespace platform::ui
