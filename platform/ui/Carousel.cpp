/*
 * Scrolls a row of item views by an offset counted in items, so 1.5 lies halfway between the
 * second and third. reloadData() fills the row from the data source. Drags, animation steps and
 * direct sets all go through moveTo(), which stores the offset, places the items and then tells
 * the delegate. Direct sets and the start of a drag stop a running animation first, so that two
 * sources do not move the offset at once.
 */
#include "platform/ui/Carousel.h"

#include "platform/core/Clock.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
// A drag that ends faster than this (points per second) moves on by one item even when it ended short of halfway.
constexpr double kFlickVelocity = 300;

// Two parabolas that meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875, so the motion starts and
// ends slowly.
double easeInOut(double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }
} // namespace

void Carousel::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    setClipsToBounds(true);
    // The carousel owns the recognizer, so a strong reference in its callback would keep both
    // alive.
    std::weak_ptr<Carousel> weak = std::static_pointer_cast<Carousel>(shared_from_this());
    pan_ = PanGestureRecognizer::create([weak](GestureRecognizer& recognizer) {
        if (auto self = weak.lock()) self->pan(static_cast<PanGestureRecognizer&>(recognizer));
    });
    addGestureRecognizer(pan_);
}

void Carousel::setDataSource(const std::weak_ptr<CarouselDataSource>& dataSource) {
    dataSource_ = dataSource;
    reloadData();
}

void Carousel::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    // pan_ is made in initWithFrame(), which must have run before this.
    pan_->setEnabled(enabled);
}

void Carousel::reloadData() {
    for (auto& item : items_) {
        item.container->removeFromSuperview();
        item.view->removeFromSuperview();
        reusable_.push_back(item.view);
    }
    items_.clear();
    auto source = dataSource();
    const int64_t count = source ? std::max<int64_t>(0, source->numberOfItemsInCarousel(*this)) : 0;
    for (int64_t i = 0; i < count; ++i) {
        // Old views are offered last one first, each at most once. One the data source does not
        // return is dropped, as are those left over after the loop.
        std::shared_ptr<View> reuse;
        if (!reusable_.empty()) {
            reuse = reusable_.back();
            reusable_.pop_back();
        }
        auto view = source->viewForItemAtIndex(*this, i, reuse);
        if (!view) view = View::create();
        // The container takes the centre and transform in layoutItems(), so the item's view just
        // sits at its origin.
        auto container = View::create(Rect(0, 0, view->frame().size.width, view->frame().size.height));
        view->setFrame(Rect(0, 0, view->frame().size.width, view->frame().size.height));
        container->addSubview(view);
        items_.push_back({container, view});
    }
    reusable_.clear();
    // The first item's width serves as the spacing of the whole row and as the drag distance for
    // one item.
    itemWidth_ = items_.empty() ? 0 : items_.front().view->frame().size.width;
    scrollOffset_ = clamped(scrollOffset_);
    // Set directly rather than through moveTo(), so a reload that changes the current item does
    // not report it to the delegate.
    lastCurrent_ = currentItemIndex();
    layoutItems();
}

std::shared_ptr<View> Carousel::itemViewAtIndex(int64_t index) const {
    return index >= 0 && index < numberOfItems() ? items_[size_t(index)].view : nullptr;
}

double Carousel::clamped(double offset) const {
    return std::clamp(offset, 0.0, std::max(0.0, double(numberOfItems() - 1)));
}

int64_t Carousel::currentItemIndex() const {
    if (items_.empty()) return 0;
    // An offset dragged past the end still names a real item: with three items, 2.7 rounds to 3
    // and is clamped to 2.
    return std::clamp<int64_t>(int64_t(std::lround(scrollOffset_)), 0, numberOfItems() - 1);
}

void Carousel::setCurrentItemIndex(int64_t index) {
    stopAnimation();
    moveTo(clamped(double(index)));
}

void Carousel::setScrollOffset(double offset) {
    stopAnimation();
    moveTo(bounces_ ? offset : clamped(offset));
}

void Carousel::moveTo(double offset) {
    if (offset == scrollOffset_) return;
    scrollOffset_ = offset;
    layoutItems();
    // A callback may reload or scroll again: hold on to ourselves and re-read the state after each.
    auto self = std::static_pointer_cast<Carousel>(shared_from_this());
    if (auto d = delegate()) d->carouselDidScroll(*this);
    const int64_t current = currentItemIndex();
    if (current != lastCurrent_) {
        // Updated before the callback, so a scroll started inside it compares with the new item
        // and does not report this change twice.
        lastCurrent_ = current;
        if (auto d = delegate()) d->carouselCurrentItemIndexDidChange(*this);
    }
}

void Carousel::scrollToItemAtIndex(int64_t index, bool animated) {
    const double target = clamped(double(index));
    stopAnimation();
    if (!animated || target == scrollOffset_) {
        moveTo(target);
        // An animated request that has nowhere to go still reports its end, so a delegate waiting
        // for it is not left hanging.
        if (animated)
            if (auto d = delegate()) d->carouselDidEndScrollingAnimation(*this);
        return;
    }
    const double from = scrollOffset_, start = Clock::timelineSeconds();
    std::weak_ptr<Carousel> weak = std::static_pointer_cast<Carousel>(shared_from_this());
    animation_ = DisplayLink::displayLinkWithTarget([weak, from, target, start](DisplayLink&) {
        auto self = weak.lock();
        if (!self) return;
        // Progress follows the clock, not the number of frames, so a late frame jumps ahead and
        // the duration holds.
        const double t = std::min(1.0, (Clock::timelineSeconds() - start) / kScrollDuration);
        if (t >= 1) {
            // Stopped before the move, because a delegate callback may start a new scroll, which a
            // later stop would cancel.
            self->stopAnimation();
            self->moveTo(target);
            if (auto d = self->delegate()) d->carouselDidEndScrollingAnimation(*self);
            return;
        }
        self->moveTo(from + (target - from) * easeInOut(t));
    });
    animation_->addToRunLoop();
}

void Carousel::stopAnimation() {
    if (!animation_) return;
    animation_->invalidate();
    animation_.reset();
}

bool Carousel::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
    if (&recognizer != pan_.get()) return View::gestureRecognizerShouldBegin(recognizer);
    // Taken for a sideways drag, an upright drag over the carousel would neither scroll the page around it nor
    // turn a page, and would stop a turn halfway.
    const Point t = pan_->translationInView(this);
    return std::abs(t.x) >= std::abs(t.y);
}

void Carousel::pan(PanGestureRecognizer& recognizer) {
    // The width is a divisor below, so a row without width cannot be dragged.
    if (itemWidth_ <= 0 || items_.empty()) return;
    switch (recognizer.state()) {
    case GestureRecognizerState::Began:
        stopAnimation();
        panStart_ = scrollOffset_;
        break;
    case GestureRecognizerState::Changed: {
        // Dragging left moves forward: from item 2, -100 points at a width of 200 give 2.5.
        const double offset = panStart_ - recognizer.translationInView(this).x / itemWidth_;
        moveTo(bounces_ ? offset : clamped(offset));
        break;
    }
    case GestureRecognizerState::Ended:
    case GestureRecognizerState::Cancelled: {
        double target = std::round(scrollOffset_);
        const double velocity = recognizer.velocityInView(this).x;
        // A flick adds an item only if the drag has not already reached another. From 2, a fast
        // drag left to 2.3 rounds to 2 and goes on to 3; one to 2.6 rounds to 3 and stays there.
        if (pagingEnabled_ && std::abs(velocity) > kFlickVelocity && target == std::round(panStart_))
            target += velocity < 0 ? 1 : -1;
        // The clamp brings a drag or flick past either end back to the first or last item.
        scrollToItemAtIndex(int64_t(clamped(target)), true);
        break;
    }
    default: break;
    }
}

void Carousel::layoutSubviews() {
    View::layoutSubviews();
    layoutItems();
}

void Carousel::layoutItems() {
    const Point centre = bounds().center();
    auto d = delegate();
    std::vector<size_t> order(items_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The items farthest from the centre first, so the nearest ends up on top.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::abs(double(a) - scrollOffset_) > std::abs(double(b) - scrollOffset_);
    });
    for (size_t i : order) {
        auto& item = items_[i];
        const double offset = double(i) - scrollOffset_;
        std::optional<Transform3D> transform;
        // The delegate may return no transform; the item then takes its place in a flat row. Item
        // 3 at offset 2.5 and a width of 200 sits 100 points right of the centre.
        if (d) transform = d->carouselItemTransformForOffset(*this, offset, Transform3D::identity());
        item.container->layer()->setTransform(
            transform.value_or(Transform3D::identity().translated(offset * itemWidth_, 0, 0)));
        item.container->setCenter(centre);
        if (item.container->superview().get() == this)
            bringSubviewToFront(item.container.get());
        else
            addSubview(item.container);
    }
}

} // namespace platform::ui
