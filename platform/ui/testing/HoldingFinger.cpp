/*
 * Drives one Finger in a view's coordinates, converting each point to the window's as it is sent.
 * Holding advances only the test clock and sends no touch; once lifted, holds, moves and further
 * lifts do nothing.
 */
#include "platform/ui/testing/HoldingFinger.h"

#include "platform/core/Clock.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Finger.h"

#include <algorithm>

namespace platform::ui::drive {

namespace {
constexpr double kMoveInterval = 1.0 / 60;
}

std::unique_ptr<HoldingFinger> HoldingFinger::press(const View& view, Point at) {
    auto window = view.window();
    if (!window) return nullptr;
    return std::unique_ptr<HoldingFinger>(new HoldingFinger(view, std::move(window), at));
}

// The view is kept by reference and used by each later move, so it must outlive them.
HoldingFinger::HoldingFinger(const View& view, std::shared_ptr<Window> window, Point at)
    : view_(view), window_(std::move(window)), location_(at) {
    finger_ = std::make_unique<Finger>(window_, view_.convertPointToView(at, window_.get()), Finger::now());
}

HoldingFinger::~HoldingFinger() { lift(); }

void HoldingFinger::hold(TestClock& clock, double seconds) {
    if (down()) clock.advance(seconds);
}

void HoldingFinger::moveTo(Point at, int steps) {
    if (!down()) return;
    steps = std::max(1, steps);
    Point from = location_;
    // Read once: each move sent pushes Finger::now() on, which would stretch the even spacing.
    double t = Finger::now();
    for (int i = 1; i <= steps; ++i) {
        // From x 10 to 30 in 4 steps, the moves land on 15, 20, 25 and 30.
        double f = double(i) / steps;
        Point p{from.x + (at.x - from.x) * f, from.y + (at.y - from.y) * f};
        finger_->moveTo(view_.convertPointToView(p, window_.get()), t + kMoveInterval * i);
    }
    location_ = at;
}

void HoldingFinger::lift() {
    if (down()) finger_->lift(Finger::now() + kMoveInterval);
}

bool HoldingFinger::down() const { return finger_ && finger_->down(); }

Point HoldingFinger::location() const { return location_; }

} // namespace platform::ui::drive
