#include "platform/ui/testing/Finger.h"

#include "platform/core/Clock.h"
#include "platform/core/LaunchScope.h"
#include "platform/ui/Event.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform::ui::drive {

namespace {
// The latest time a driver used in this launch, so that the next gesture starts after it. It belongs to the
// launch: a test's fresh launch starts a fresh timeline whatever the tests before it did.
struct FingerTimeline {
    double lastUsed = -1e18;
    double clockAtLastUse = -1e18;
};

FingerTimeline& timeline() { return *LaunchScope::shared<FingerTimeline>(); }

void send(Window& window, const std::shared_ptr<Touch>& touch, double timestamp) {
    auto event = Event::create(TouchSet{touch}, timestamp);
    window.sendEvent(*event);
}
} // namespace

double Finger::now() {
    auto& t = timeline();
    double clock = Clock::timelineSeconds();
    // A clock set back (a new test clock) starts a new timeline.
    if (clock < t.clockAtLastUse) t.lastUsed = -1e18;
    return std::max(clock, t.lastUsed + 0.001);
}

void Finger::used(double timestamp) {
    auto& t = timeline();
    t.lastUsed = std::max(t.lastUsed, timestamp);
    t.clockAtLastUse = Clock::timelineSeconds();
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
