#pragma once

#include "platform/graphics/Geometry.h"

#include <memory>

namespace platform::ui {
class Touch;
class Window;
} // namespace platform::ui

namespace platform::ui::drive {

// One finger on a window, for tests and for the app runner's mouse: down, moves, lift, each sent as a touch
// event to the window. Timestamps are given by the caller; Finger::now() gives a starting time that never goes
// back, so gestures driven one after another keep their order.
class Finger {
public:
    // A finger destroyed while down stays down: its touch never ends (cancel or lift it first).
    Finger(const std::shared_ptr<Window>& window, Point location, double timestamp);
    ~Finger();
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;

    void moveTo(Point location, double timestamp);
    void lift(double timestamp);
    // The system took the touch away (a call came in).
    void cancel(double timestamp);
    bool down() const { return down_; }
    Point location() const { return location_; }
    const std::shared_ptr<Touch>& touch() const { return touch_; }

    // The clock's time, or just after the last time a driver used, whichever is later.
    static double now();
    // Records a time a driver used.
    static void used(double timestamp);

private:
    std::shared_ptr<Window> window_;
    std::shared_ptr<Touch> touch_;
    Point location_;
    bool down_ = true;
};

} // namespace platform::ui::drive
