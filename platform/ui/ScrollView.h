#pragma once

#include "platform/ui/View.h"

namespace platform {
class Timer;
}

namespace platform::ui {

class GestureRecognizer;
class PanGestureRecognizer;
class ScrollView;
class ScrollViewDelegate;

// Parts attached to a scroll view (pull-to-refresh headers, load-more footers) follow it without being its
// delegate: they hear every real change of the content offset, size and inset, after the delegate.
class ScrollViewObserver {
public:
    virtual ~ScrollViewObserver() = default;
    virtual void scrollViewContentOffsetDidChange(ScrollView& /*scrollView*/) {}
    virtual void scrollViewContentSizeDidChange(ScrollView& /*scrollView*/) {}
    virtual void scrollViewContentInsetDidChange(ScrollView& /*scrollView*/) {}
};

enum class ScrollViewKeyboardDismissMode { None = 0, OnDrag = 1, Interactive = 2 };
enum class ScrollViewContentInsetAdjustmentBehavior { Automatic = 0, ScrollableAxes = 1, Never = 2, Always = 3 };

// The toolkit's deceleration rates.
constexpr double kScrollViewDecelerationRateNormal = 0.998;
constexpr double kScrollViewDecelerationRateFast = 0.99;

// A view whose bounds origin is the content offset: it shows part of its content and moves it with a finger
// (its pan recogniser), decelerating after a flick, bouncing back past the edges and stopping on pages. The
// delegate hears scrollViewDidScroll for every real change of the offset, from code too, and never for an
// unchanged one. Touches on the content are held back for 0.15 s (delaysContentTouches) so that a drag that
// starts on a control scrolls instead; a quick tap still reaches the content.
class ScrollView : public View {
    APP_OBJECT(ScrollView, View, "UIScrollView")

public:
    ~ScrollView() override;
    void initWithFrame(const Rect& frame) override;

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<ScrollViewDelegate>& delegate) { delegate_ = delegate; }
    // Observers are held weakly, in the order added; adding one twice adds it once.
    void addScrollObserver(const std::weak_ptr<ScrollViewObserver>& observer);
    void removeScrollObserver(const ScrollViewObserver* observer);

    Point contentOffset() const { return bounds().origin; }
    // Stops any running animation or deceleration; animated, it moves there over 0.3 s and then tells
    // scrollViewDidEndScrollingAnimation.
    void setContentOffset(Point offset, bool animated = false);
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    const EdgeInsets& contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& insets);
    // The insets in effect (this toolkit adds no automatic ones).
    const EdgeInsets& adjustedContentInset() const { return contentInset_; }
    const EdgeInsets& scrollIndicatorInsets() const { return scrollIndicatorInsets_; }
    void setScrollIndicatorInsets(const EdgeInsets& insets) { scrollIndicatorInsets_ = insets; }
    ScrollViewContentInsetAdjustmentBehavior contentInsetAdjustmentBehavior() const { return adjustment_; }
    void setContentInsetAdjustmentBehavior(ScrollViewContentInsetAdjustmentBehavior b) { adjustment_ = b; }
    // Scrolls the least distance that shows the rectangle (content coordinates).
    void scrollRectToVisible(const Rect& rect, bool animated);

    bool pagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool paging) { pagingEnabled_ = paging; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows);
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows);
    bool scrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double rate) { decelerationRate_ = rate; }
    bool directionalLockEnabled() const { return directionalLockEnabled_; }
    void setDirectionalLockEnabled(bool locked) { directionalLockEnabled_ = locked; }
    bool delaysContentTouches() const { return delaysContentTouches_; }
    void setDelaysContentTouches(bool delays);
    bool canCancelContentTouches() const { return canCancelContentTouches_; }
    void setCanCancelContentTouches(bool cancels);
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }
    ScrollViewKeyboardDismissMode keyboardDismissMode() const { return keyboardDismissMode_; }
    void setKeyboardDismissMode(ScrollViewKeyboardDismissMode mode) { keyboardDismissMode_ = mode; }

    // Zooming scales the delegate's zooming view between the minimum and maximum scale.
    double zoomScale() const { return zoomScale_; }
    void setZoomScale(double scale, bool animated = false);
    double minimumZoomScale() const { return minimumZoomScale_; }
    void setMinimumZoomScale(double scale) { minimumZoomScale_ = scale; }
    double maximumZoomScale() const { return maximumZoomScale_; }
    void setMaximumZoomScale(double scale) { maximumZoomScale_ = scale; }

    bool tracking() const { return tracking_; }
    bool dragging() const { return dragging_; }
    bool decelerating() const { return decelerating_; }
    const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer() const { return pan_; }

    // What a tap on the status bar does: scrolls to the top, animated, when scrollsToTop and the delegate agree.
    // False when it did not.
    bool scrollToTop();

    // Whether a drag that begins on the view (a content subview) may take its touches away; controls keep them.
    virtual bool touchesShouldCancelInContentView(View& view);

    // Passkey (see Clock.h): the scroll view's own pan follows the finger's tracking and asks which way it scrolls.
    class ScrollViewPanKey {
        friend class ScrollViewPan;
        ScrollViewPanKey() = default;
    };
    // A finger came down: tracking starts and a running deceleration or animation stops.
    void beginTracking(ScrollViewPanKey) {
        tracking_ = true;
        stopMotion();
    }
    void endTracking(ScrollViewPanKey) { tracking_ = false; }
    bool canScrollHorizontally(ScrollViewPanKey) const { return canScrollHorizontally(); }
    bool canScrollVertically(ScrollViewPanKey) const { return canScrollVertically(); }

protected:
    ScrollView();

    void boundsDidChange(const Rect& oldBounds) override;

private:
    struct Motion;
    Point minimumOffset() const;
    Point maximumOffset() const;
    Point clamped(Point offset) const;
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    void handlePan(PanGestureRecognizer& pan);
    void endDrag(Point fingerVelocity);
    void startMotion(Point target, double duration, bool deceleration);
    void stepMotion();
    void stopMotion();
    template <class F>
    void tellObservers(F&& f);

    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::vector<std::weak_ptr<ScrollViewObserver>> observers_;
    Size contentSize_;
    EdgeInsets contentInset_;
    EdgeInsets scrollIndicatorInsets_;
    ScrollViewContentInsetAdjustmentBehavior adjustment_ = ScrollViewContentInsetAdjustmentBehavior::Automatic;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsHorizontalIndicator_ = true;
    bool showsVerticalIndicator_ = true;
    bool scrollEnabled_ = true;
    double decelerationRate_ = kScrollViewDecelerationRateNormal;
    bool directionalLockEnabled_ = false;
    bool delaysContentTouches_ = true;
    bool canCancelContentTouches_ = true;
    bool scrollsToTop_ = true;
    ScrollViewKeyboardDismissMode keyboardDismissMode_ = ScrollViewKeyboardDismissMode::None;
    double zoomScale_ = 1;
    double minimumZoomScale_ = 1;
    double maximumZoomScale_ = 1;

    bool tracking_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    Point dragStartOffset_;
    Point dragStartTranslation_;
    std::shared_ptr<PanGestureRecognizer> pan_;
    std::shared_ptr<GestureRecognizer> delayer_;
    std::unique_ptr<Motion> motion_;
};

} // namespace platform::ui
