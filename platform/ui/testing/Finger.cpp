#include "platform/ui/testing/Finger.h"

#include "platform/core/Clock.h"
#include "platform/ui/Event.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform::ui::drive {

namespace {
double gLastUsed = -1e18;
double gClockAtLastUse = -1e18;

void send(Window& window, const std::shared_ptr<Touch>& touch, double timestamp) {
    auto event = Event::create(TouchSet{touch}, timestamp);
    window.sendEvent(*event);
}
} // namespace

double Finger::now() {
    double clock = Clock::timelineSeconds();
    // A clock set back (a new test clock) starts a new timeline.
    if (clock < gClockAtLastUse) gLastUsed = -1e18;
    return std::max(clock, gLastUsed + 0.001);
}

void Finger::used(double timestamp) {
    gLastUsed = std::max(gLastUsed, timestamp);
    gClockAtLastUse = Clock::timelineSeconds();
}

Finger::Finger(const std::shared_ptr<Window>& window, Point location, double timestamp)
    : window_(window), location_(location) {
    touch_ = Touch::create(window, location, timestamp);
    used(timestamp);
    send(*window_, touch_, timestamp);
}

Finger::~Finger() = default;

void Finger::moveTo(Point location, double timestamp) {
    if (!down_) return;
    location_ = location;
    touch_->update(TouchPhase::Moved, location, timestamp);
    used(timestamp);
    send(*window_, touch_, timestamp);
}

void Finger::lift(double timestamp) {
    if (!down_) return;
    down_ = false;
    touch_->update(TouchPhase::Ended, location_, timestamp);
    used(timestamp);
    send(*window_, touch_, timestamp);
}

void Finger::cancel(double timestamp) {
    if (!down_) return;
    down_ = false;
    touch_->update(TouchPhase::Cancelled, location_, timestamp);
    used(timestamp);
    send(*window_, touch_, timestamp);
}

} // namespace platform::ui::drive
