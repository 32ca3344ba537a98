#include "platform/ui/ScrollView.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Control.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
constexpr double kFrameInterval = 1.0 / 60;
constexpr double kContentTouchDelay = 0.15;
constexpr double kAnimatedScrollDuration = 0.3;
constexpr double kPagingDuration = 0.3;
constexpr double kBounceBackDuration = 0.3;
// Finger speed (points per second) above which a paging drag moves on to the next page.
constexpr double kPagingFlickSpeed = 250;

double easeOut(double p) { return 1 - (1 - p) * (1 - p); }
double easeInOut(double p) { return p < 0.5 ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p); }

// Whether the content runs past the view along the axis, bouncing aside.
bool overflows(const ScrollView& view, bool vertical) {
    const Size content = view.contentSize();
    const EdgeInsets& inset = view.contentInset();
    const Size shown = view.bounds().size;
    return vertical ? content.height + inset.top + inset.bottom > shown.height
                    : content.width + inset.left + inset.right > shown.width;
}

// A list laid out at its full height inside a page (a card's list, a tab's rows under a header) would only bounce
// along the stroke: the stroke is the enclosing scroll view's when that one has content to move along it.
bool leavesStrokeToEnclosing(const ScrollView& view, Point translation) {
    const bool vertical = std::fabs(translation.y) >= std::fabs(translation.x);
    if (overflows(view, vertical)) return false;
    for (auto up = view.superview(); up; up = up->superview())
        if (auto outer = std::dynamic_pointer_cast<ScrollView>(up); outer && outer->scrollEnabled())
            if (overflows(*outer, vertical)) return true;
    return false;
}
} // namespace

// The scroll view's own pan: it begins only along an axis the view can scroll, and a touch-down stops a running
// deceleration.
class ScrollViewPan : public PanGestureRecognizer {
    APP_OBJECT(ScrollViewPan, PanGestureRecognizer, "UIScrollViewPanGestureRecognizer")

public:
    std::weak_ptr<ScrollView> owner;
    std::weak_ptr<GestureRecognizer> delayer;

    void touchesBegan(const TouchSet& touches, const Event& event) override {
        if (auto sv = owner.lock()) sv->beginTracking({});
        PanGestureRecognizer::touchesBegan(touches, event);
    }
    void touchesEnded(const TouchSet& touches, const Event& event) override {
        if (auto sv = owner.lock(); sv && activeTouches().size() <= touches.size()) sv->endTracking({});
        PanGestureRecognizer::touchesEnded(touches, event);
    }
    void touchesCancelled(const TouchSet& touches, const Event& event) override {
        if (auto sv = owner.lock()) sv->endTracking({});
        PanGestureRecognizer::touchesCancelled(touches, event);
    }

protected:
    ScrollViewPan() = default;

    bool shouldBeginWithTranslation(Point t) override {
        auto sv = owner.lock();
        if (!sv) return false;
        bool x = sv->canScrollHorizontally({}), y = sv->canScrollVertically({});
        if (!x && !y) return false;
        if (leavesStrokeToEnclosing(*sv, t)) return false;
        if (x && !y && std::fabs(t.x) < std::fabs(t.y)) return false;
        if (y && !x && std::fabs(t.y) < std::fabs(t.x)) return false;
        // Content that already has the touch keeps it unless the scroll view may take it away.
        auto d = delayer.lock();
        bool contentHasTouch = !d || !d->enabled() || d->state() == GestureRecognizerState::Failed;
        if (contentHasTouch) {
            if (!sv->canCancelContentTouches()) return false;
            for (auto& touch : trackedTouches()) {
                auto hit = touch->view();
                if (hit && hit != sv && !sv->touchesShouldCancelInContentView(*hit)) return false;
            }
        }
        return true;
    }
};

// Holds touches back from the content until 0.15 s have passed or the finger lifts, so that a drag can claim
// them first.
class ContentTouchDelayer : public GestureRecognizer {
    APP_OBJECT(ContentTouchDelayer, GestureRecognizer, "UIScrollViewDelayedTouchesBeganGestureRecognizer")

public:
    ~ContentTouchDelayer() override { stopTimer(); }

    void touchesBegan(const TouchSet&, const Event&) override {
        if (timer_) return;
        std::weak_ptr<GestureRecognizer> weak = std::static_pointer_cast<GestureRecognizer>(shared_from_this());
        timer_ = RunLoop::main().postDelayed(kContentTouchDelay, [weak] {
            if (auto self = weak.lock(); self && self->state() == GestureRecognizerState::Possible)
                self->setState(GestureRecognizerState::Failed);
        });
    }
    void touchesEnded(const TouchSet&, const Event&) override {
        if (activeTouches().empty()) setState(GestureRecognizerState::Failed);
    }
    void reset() override { stopTimer(); }

protected:
    ContentTouchDelayer() {
        setDelaysTouchesBegan(true);
        setDelaysTouchesEnded(false);
        setCancelsTouchesInView(false);
    }

private:
    void stopTimer() {
        if (timer_) timer_->invalidate();
        timer_.reset();
    }
    std::shared_ptr<Timer> timer_;
};

struct ScrollView::Motion {
    enum class Kind { Animation, Deceleration, ScrollToTop };
    Point from, to;
    double start = 0;
    double duration = 0;
    Kind kind = Kind::Animation;
    std::shared_ptr<Timer> timer;
};

ScrollView::ScrollView() = default;

ScrollView::~ScrollView() {
    if (motion_ && motion_->timer) motion_->timer->invalidate();
}

void ScrollView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    setClipsToBounds(true);
    if (pan_) return;
    auto self = std::static_pointer_cast<ScrollView>(shared_from_this());
    std::weak_ptr<ScrollView> weak = self;
    auto delayer = ContentTouchDelayer::create();
    auto pan = ScrollViewPan::create();
    pan->owner = weak;
    pan->delayer = delayer;
    pan->addAction([weak](GestureRecognizer& gr) {
        if (auto sv = weak.lock()) sv->handlePan(static_cast<PanGestureRecognizer&>(gr));
    });
    pan_ = pan;
    delayer_ = delayer;
    addGestureRecognizer(delayer_);
    addGestureRecognizer(pan_);
}

// ---- offset and limits ----

void ScrollView::setContentOffset(Point offset, bool animated) {
    stopMotion();
    if (!animated) {
        setBounds(Rect(offset, bounds().size));
        return;
    }
    if (offset == contentOffset()) return;
    startMotion(offset, kAnimatedScrollDuration, false);
}

void ScrollView::boundsDidChange(const Rect& oldBounds) {
    View::boundsDidChange(oldBounds);
    if (oldBounds.origin == bounds().origin) return;
    // Scrolling lays the content out again (tables bring in their rows there).
    setNeedsLayout();
    auto keep = shared_from_this();
    if (auto d = delegate()) d->scrollViewDidScroll(*this);
    tellObservers([this](ScrollViewObserver& o) { o.scrollViewContentOffsetDidChange(*this); });
}

void ScrollView::setContentSize(Size size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    setNeedsLayout();
    tellObservers([this](ScrollViewObserver& o) { o.scrollViewContentSizeDidChange(*this); });
}

void ScrollView::setContentInset(const EdgeInsets& insets) {
    bool changed = insets != contentInset_;
    contentInset_ = insets;
    setNeedsLayout();
    if (!changed) return;
    tellObservers([this](ScrollViewObserver& o) { o.scrollViewContentInsetDidChange(*this); });
}

void ScrollView::addScrollObserver(const std::weak_ptr<ScrollViewObserver>& observer) {
    auto o = observer.lock();
    if (!o) return;
    for (const auto& w : observers_)
        if (w.lock() == o) return;
    observers_.push_back(observer);
}

void ScrollView::removeScrollObserver(const ScrollViewObserver* observer) {
    std::erase_if(observers_, [observer](const std::weak_ptr<ScrollViewObserver>& w) {
        auto o = w.lock();
        return !o || o.get() == observer;
    });
}

// Observers may add or remove observers while they are told: each is told from a copy of the list.
template <class F>
void ScrollView::tellObservers(F&& f) {
    if (observers_.empty()) return;
    auto keep = shared_from_this();
    auto copy = observers_;
    for (const auto& w : copy)
        if (auto o = w.lock()) f(*o);
}

Point ScrollView::minimumOffset() const { return {-contentInset_.left, -contentInset_.top}; }

Point ScrollView::maximumOffset() const {
    Size b = bounds().size;
    Point min = minimumOffset();
    return {std::max(min.x, contentSize_.width + contentInset_.right - b.width),
            std::max(min.y, contentSize_.height + contentInset_.bottom - b.height)};
}

Point ScrollView::clamped(Point offset) const {
    Point min = minimumOffset(), max = maximumOffset();
    return {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
}

bool ScrollView::canScrollHorizontally() const {
    return alwaysBounceHorizontal_ ||
           contentSize_.width + contentInset_.left + contentInset_.right > bounds().size.width;
}

bool ScrollView::canScrollVertically() const {
    return alwaysBounceVertical_ ||
           contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().size.height;
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    Rect visible = bounds();
    Point target = visible.origin;
    if (rect.maxX() > visible.maxX()) target.x = rect.maxX() - visible.size.width;
    if (rect.minX() < target.x) target.x = rect.minX();
    if (rect.maxY() > visible.maxY()) target.y = rect.maxY() - visible.size.height;
    if (rect.minY() < target.y) target.y = rect.minY();
    setContentOffset(clamped(target), animated);
}

bool ScrollView::scrollToTop() {
    if (!scrollsToTop_) return false;
    auto keep = shared_from_this();
    if (auto d = delegate(); d && !d->scrollViewShouldScrollToTop(*this)) return false;
    stopMotion();
    Point target{contentOffset().x, -contentInset_.top};
    if (target == contentOffset()) {
        if (auto d = delegate()) d->scrollViewDidScrollToTop(*this);
        return true;
    }
    startMotion(target, kAnimatedScrollDuration, false);
    motion_->kind = Motion::Kind::ScrollToTop;
    return true;
}

// ---- settings ----

void ScrollView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    pan_->setEnabled(enabled);
}

void ScrollView::setDelaysContentTouches(bool delays) {
    delaysContentTouches_ = delays;
    delayer_->setEnabled(delays);
}

void ScrollView::setCanCancelContentTouches(bool cancels) {
    canCancelContentTouches_ = cancels;
    pan_->setCancelsTouchesInView(cancels);
}

void ScrollView::setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalIndicator_ = shows; }
void ScrollView::setShowsVerticalScrollIndicator(bool shows) { showsVerticalIndicator_ = shows; }

bool ScrollView::touchesShouldCancelInContentView(View& view) { return !dynamic_cast<Control*>(&view); }

void ScrollView::setZoomScale(double scale, bool) {
    auto d = delegate();
    auto zoomed = d ? d->viewForZoomingInScrollView(*this) : nullptr;
    if (!zoomed) return;
    scale = std::clamp(scale, minimumZoomScale_, maximumZoomScale_);
    if (scale == zoomScale_) return;
    zoomScale_ = scale;
    Size s = zoomed->bounds().size;
    zoomed->setTransform(AffineTransform::scale(scale, scale));
    zoomed->setCenter({s.width * scale / 2, s.height * scale / 2});
    setContentSize({s.width * scale, s.height * scale});
    d->scrollViewDidZoom(*this);
}

// ---- dragging ----

void ScrollView::handlePan(PanGestureRecognizer& pan) {
    auto keep = shared_from_this();
    switch (pan.state()) {
    case GestureRecognizerState::Began: {
        stopMotion();
        dragging_ = true;
        dragStartOffset_ = contentOffset();
        dragStartTranslation_ = pan.translationInView(this);
        if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
        if (keyboardDismissMode_ != ScrollViewKeyboardDismissMode::None)
            if (auto w = window()) w->endEditing(true);
        break;
    }
    case GestureRecognizerState::Changed: {
        Point t = pan.translationInView(this);
        Point next = dragStartOffset_;
        if (canScrollHorizontally()) next.x -= t.x - dragStartTranslation_.x;
        if (canScrollVertically()) next.y -= t.y - dragStartTranslation_.y;
        // Past an edge the content follows at half the finger's pace, or not at all without bouncing.
        Point min = minimumOffset(), max = maximumOffset();
        auto band = [this](double v, double lo, double hi) {
            if (v < lo) return bounces_ ? lo - (lo - v) / 2 : lo;
            if (v > hi) return bounces_ ? hi + (v - hi) / 2 : hi;
            return v;
        };
        setBounds(Rect({band(next.x, min.x, max.x), band(next.y, min.y, max.y)}, bounds().size));
        break;
    }
    case GestureRecognizerState::Ended: endDrag(pan.velocityInView(this)); break;
    case GestureRecognizerState::Cancelled: endDrag({0, 0}); break;
    default: break;
    }
}

void ScrollView::endDrag(Point fingerVelocity) {
    dragging_ = false;
    Point current = contentOffset();
    Point v{canScrollHorizontally() ? -fingerVelocity.x : 0, canScrollVertically() ? -fingerVelocity.y : 0};
    Point target;
    if (pagingEnabled_) {
        Size page = bounds().size;
        auto axis = [](double cur, double start, double speed, double size) {
            if (size <= 0) return cur;
            double startPage = std::round(start / size);
            if (std::fabs(speed) > kPagingFlickSpeed) return (startPage + (speed > 0 ? 1 : -1)) * size;
            return std::round(cur / size) * size;
        };
        target = clamped({axis(current.x, dragStartOffset_.x, v.x, page.width),
                          axis(current.y, dragStartOffset_.y, v.y, page.height)});
    } else {
        double reach = decelerationRate_ / (1 - decelerationRate_) / 1000; // seconds of travel at the release speed
        target = clamped({current.x + v.x * reach, current.y + v.y * reach});
        if (auto d = delegate()) {
            d->scrollViewWillEndDragging(*this, {v.x / 1000, v.y / 1000}, &target);
            target = clamped(target);
        }
    }
    bool decelerate = std::hypot(target.x - current.x, target.y - current.y) > 0.01;
    if (auto d = delegate()) d->scrollViewDidEndDragging(*this, decelerate);
    if (!decelerate) return;
    if (auto d = delegate()) d->scrollViewWillBeginDecelerating(*this);
    double duration = kBounceBackDuration;
    double speed = std::hypot(v.x, v.y);
    if (pagingEnabled_) {
        duration = kPagingDuration;
    } else if (speed > 1) {
        // An ease-out whose starting speed is the release speed.
        duration = std::clamp(2 * std::hypot(target.x - current.x, target.y - current.y) / speed, 0.25, 2.0);
    }
    decelerating_ = true;
    startMotion(target, duration, true);
}

// ---- motion ----

void ScrollView::startMotion(Point target, double duration, bool deceleration) {
    stopMotion();
    motion_ = std::make_unique<Motion>();
    motion_->from = contentOffset();
    motion_->to = target;
    motion_->start = Clock::timelineSeconds();
    motion_->duration = duration;
    motion_->kind = deceleration ? Motion::Kind::Deceleration : Motion::Kind::Animation;
    std::weak_ptr<ScrollView> weak = std::static_pointer_cast<ScrollView>(shared_from_this());
    motion_->timer = RunLoop::main().scheduleTimer(kFrameInterval, true, [weak](Timer&) {
        if (auto sv = weak.lock()) sv->stepMotion();
    });
}

void ScrollView::stepMotion() {
    if (!motion_) return;
    auto keep = shared_from_this();
    double p = std::clamp((Clock::timelineSeconds() - motion_->start) / motion_->duration, 0.0, 1.0);
    double e = motion_->kind == Motion::Kind::Deceleration ? easeOut(p) : easeInOut(p);
    Point from = motion_->from, to = motion_->to;
    Point at = p >= 1 ? to : Point{from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e};
    Motion::Kind kind = motion_->kind;
    const Motion* running = motion_.get();
    setBounds(Rect(at, bounds().size));
    // The delegate may have stopped this motion or started another one from scrollViewDidScroll.
    if (p < 1 || motion_.get() != running) return;
    motion_->timer->invalidate();
    motion_.reset();
    auto d = delegate();
    switch (kind) {
    case Motion::Kind::Deceleration:
        decelerating_ = false;
        if (d) d->scrollViewDidEndDecelerating(*this);
        break;
    case Motion::Kind::Animation:
        if (d) d->scrollViewDidEndScrollingAnimation(*this);
        break;
    case Motion::Kind::ScrollToTop:
        if (d) d->scrollViewDidScrollToTop(*this);
        break;
    }
}

void ScrollView::stopMotion() {
    if (!motion_) return;
    motion_->timer->invalidate();
    motion_.reset();
    decelerating_ = false;
}

} // namespace platform::ui
