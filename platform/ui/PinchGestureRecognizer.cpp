/*
 * Follows the distance between two fingers and turns it into a scale, with startDistance_ and
 * baseScale_ as the reference point. The second finger's touch-down fixes the distance, and
 * setScale() moves both to the present moment.
 */
#include "platform/ui/PinchGestureRecognizer.h"

#include "platform/ui/Touch.h"

#include <cmath>

namespace platform::ui {

namespace {
constexpr double kHysteresis = 5;
}

double PinchGestureRecognizer::distance() const {
    auto active = activeTouches();
    if (active.size() < 2) return 0;
    Point a = active[0]->locationInView(nullptr), b = active[1]->locationInView(nullptr);
    return std::hypot(a.x - b.x, a.y - b.y);
}

void PinchGestureRecognizer::setScale(double scale) {
    scale_ = scale;
    baseScale_ = scale;
    // Measuring anew makes later moves count from here: scale 1 set at distance 200 reads 1.25 at
    // 250.
    startDistance_ = distance();
}

void PinchGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) {
    auto active = activeTouches();
    if (active.size() > 2) {
        if (state() == State::Possible) setState(State::Failed);
        return;
    }
    if (active.size() == 2) {
        startDistance_ = distance();
        lastTime_ = touches.front()->timestamp();
    }
}

void PinchGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&) {
    // A zero start distance would divide by zero below.
    if (activeTouches().size() != 2 || startDistance_ <= 0) return;
    double d = distance();
    double next = baseScale_ * d / startDistance_;
    double t = touches.front()->timestamp();
    // Uses the old scale_, so it must come before the update: 1.4 to 1.5 in 0.1 s is 1 per second.
    velocity_ = t > lastTime_ ? (next - scale_) / (t - lastTime_) : 0;
    lastTime_ = t;
    scale_ = next;
    if (state() == State::Possible) {
        // Works both ways: from 100 it begins at 95 or 105.
        if (std::fabs(d - startDistance_) >= kHysteresis) setState(State::Began);
    } else {
        setState(State::Changed);
    }
}

void PinchGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
    setState(state() == State::Possible ? State::Failed : State::Ended);
}

void PinchGestureRecognizer::reset() {
    scale_ = baseScale_ = 1;
    startDistance_ = 0;
    velocity_ = 0;
}

} // namespace platform::ui
