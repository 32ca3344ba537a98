#pragma once

#include "platform/graphics/Geometry.h"

#include <memory>

namespace platform::ui {

class ScrollView;
class View;

// What a scroll view tells its delegate; every method is optional. Velocities are in points per millisecond, as
// the toolkit gives them.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // After every real change of the content offset (dragging, deceleration, animation or code).
    virtual void scrollViewDidScroll(ScrollView& /*scrollView*/) {}
    virtual void scrollViewWillBeginDragging(ScrollView& /*scrollView*/) {}
    // The delegate may move where the deceleration comes to rest (not while paging).
    virtual void scrollViewWillEndDragging(ScrollView& /*scrollView*/, Point /*velocity*/,
                                           Point* /*targetContentOffset*/) {}
    virtual void scrollViewDidEndDragging(ScrollView& /*scrollView*/, bool /*decelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView& /*scrollView*/) {}
    virtual void scrollViewDidEndDecelerating(ScrollView& /*scrollView*/) {}
    // After an offset change asked for with animation (setContentOffset or scrollRectToVisible) finishes.
    virtual void scrollViewDidEndScrollingAnimation(ScrollView& /*scrollView*/) {}
    virtual bool scrollViewShouldScrollToTop(ScrollView& /*scrollView*/) { return true; }
    virtual void scrollViewDidScrollToTop(ScrollView& /*scrollView*/) {}
    // Zooming: the view that scales with the zoom scale (none: no zooming).
    virtual std::shared_ptr<View> viewForZoomingInScrollView(ScrollView& /*scrollView*/) { return nullptr; }
    virtual void scrollViewDidZoom(ScrollView& /*scrollView*/) {}
};

} // namespace platform::ui
