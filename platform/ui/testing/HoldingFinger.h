#pragma once

#include "platform/graphics/Geometry.h"

#include <memory>

namespace platform {
class TestClock;
}

namespace platform::ui {
class View;
class Window;
} // namespace platform::ui

namespace platform::ui::drive {

class Finger;

// A finger that presses a point of a view, holds still while time passes on the test clock, then moves about and
// lifts: the charts' cross-line gesture (a long press that goes on as a drag). Points are in the view's
// coordinates; touches go through the window as with every driver.
class HoldingFinger {
public:
    // Puts the finger down at the point; null when the view is in no window.
    static std::unique_ptr<HoldingFinger> press(const View& view, Point at);
    // Lifts the finger when it is still down.
    ~HoldingFinger();
    HoldingFinger(const HoldingFinger&) = delete;
    HoldingFinger& operator=(const HoldingFinger&) = delete;

    // Keeps still for the seconds on the test clock, so recognisers waiting on a press duration begin.
    void hold(TestClock& clock, double seconds);
    // Moves to the point in `steps` even moves, a sixtieth of a second apart.
    void moveTo(Point at, int steps = 1);
    void lift();
    bool down() const;
    // Where the finger is, in the view's coordinates.
    Point location() const;

private:
    HoldingFinger(const View& view, std::shared_ptr<Window> window, Point at);
    const View& view_;
    std::shared_ptr<Window> window_;
    std::unique_ptr<Finger> finger_;
    Point location_;
};

} // namespace platform::ui::drive
