#include "platform/ui/SwipeGestureRecognizer.h"

#include "platform/ui/Touch.h"

#include <cmath>

namespace platform::ui {

namespace {
constexpr double kMinimumDistance = 50;
constexpr double kMaximumDuration = 0.5;
constexpr double kWrongWayTolerance = 10;
} // namespace

void SwipeGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) {
    if (static_cast<int64_t>(activeTouches().size()) > touchesRequired_) {
        setState(State::Failed);
        return;
    }
    start_ = locationInView(nullptr);
    startTime_ = touches.front()->timestamp();
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&) {
    if (touches.front()->timestamp() - startTime_ > kMaximumDuration) {
        setState(State::Failed);
        return;
    }
    Point p = locationInView(nullptr);
    double dx = p.x - start_.x, dy = p.y - start_.y;
    bool horizontal = std::fabs(dx) >= std::fabs(dy);
    double along = horizontal ? std::fabs(dx) : std::fabs(dy);
    double across = horizontal ? std::fabs(dy) : std::fabs(dx);
    unsigned way = horizontal ? (dx > 0 ? SwipeDirectionRight : SwipeDirectionLeft)
                              : (dy > 0 ? SwipeDirectionDown : SwipeDirectionUp);
    if (!(direction_ & way)) {
        if (along > kWrongWayTolerance) setState(State::Failed);
        return;
    }
    if (along >= kMinimumDistance && across <= along / 2 &&
        static_cast<int64_t>(activeTouches().size()) == touchesRequired_)
        setState(kGestureRecognized);
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
    if (state() == State::Possible) setState(State::Failed);
}

} // namespace platform::ui
