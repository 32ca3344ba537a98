/*
 * Turns finger positions into a drag: the touch handlers feed sample(), which keeps the latest two
 * centroids and their times for the velocity, while the distance from base_ gives the translation.
 * Positions are held in window coordinates and converted to a view's only when read. reset()
 * clears the sample count, which makes the next touch-down set a new base_.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

#include <cmath>

namespace platform::ui {

namespace {
// A vector in window coordinates, seen in a view's coordinates.
Point vectorIn(Point v, const View* view) {
    if (!view) return v;
    // Converting both ends and subtracting cancels the view's position, so only its scale or
    // rotation affects the vector.
    Point a = view->convertPointFromView({0, 0}, nullptr);
    Point b = view->convertPointFromView(v, nullptr);
    return {b.x - a.x, b.y - a.y};
}

Point vectorFrom(Point v, const View* view) {
    if (!view) return v;
    Point a = view->convertPointToView({0, 0}, nullptr);
    Point b = view->convertPointToView(v, nullptr);
    return {b.x - a.x, b.y - a.y};
}
} // namespace

Point PanGestureRecognizer::centroid() const { return locationInView(nullptr); }

void PanGestureRecognizer::sample(double timestamp) {
    // An equal or older time would make the interval zero or negative, so only the position is
    // updated.
    if (samples_ > 0 && timestamp <= lastTime_) {
        // A lift-off with the last move's time adds no sample of its own.
        last_ = centroid();
        return;
    }
    previous_ = last_;
    previousTime_ = lastTime_;
    last_ = centroid();
    lastTime_ = timestamp;
    ++samples_;
}

void PanGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) {
    auto active = activeTouches();
    if (static_cast<int64_t>(active.size()) > maximumTouches_) {
        if (state() == State::Possible) setState(State::Failed);
        return;
    }
    if (samples_ == 0) base_ = centroid();
    // Another finger can make the centroid jump; counting again from one sample keeps that jump
    // out of the velocity.
    samples_ = 0;
    sample(touches.front()->timestamp());
}

void PanGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&) {
    sample(touches.front()->timestamp());
    if (state() == State::Possible) {
        if (static_cast<int64_t>(activeTouches().size()) < minimumTouches_) return;
        Point t{last_.x - base_.x, last_.y - base_.y};
        // A move of (6, 8) measures exactly 10 and is enough.
        if (std::hypot(t.x, t.y) < kHysteresis) return;
        setState(shouldBeginWithTranslation(t) ? State::Began : State::Failed);
    } else {
        setState(State::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches, const Event&) {
    sample(touches.front()->timestamp());
    if (!activeTouches().empty()) return;
    setState(state() == State::Possible ? State::Failed : State::Ended);
}

void PanGestureRecognizer::reset() { samples_ = 0; }

Point PanGestureRecognizer::translationInView(const View* view) const {
    Point c = centroid();
    return vectorIn({c.x - base_.x, c.y - base_.y}, view);
}

void PanGestureRecognizer::setTranslation(Point translation, const View* view) {
    Point c = centroid();
    Point t = vectorFrom(translation, view);
    // With the centroid at (50, 80), setting (10, 0) puts base_ at (40, 80), so the translation
    // reads back as (10, 0).
    base_ = {c.x - t.x, c.y - t.y};
}

Point PanGestureRecognizer::velocityInView(const View* view) const {
    if (samples_ < 2 || lastTime_ <= previousTime_) return {};
    // 4 points in 0.02 s give 200 points per second.
    double dt = lastTime_ - previousTime_;
    return vectorIn({(last_.x - previous_.x) / dt, (last_.y - previous_.y) / dt}, view);
}

} // namespace platform::ui
