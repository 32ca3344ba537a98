#pragma once

#include "platform/graphics/Geometry.h"

namespace platform::ui {

// The phone toolkit's status bar styles.
enum class StatusBarStyle { Default = 0, LightContent = 1 };

// The status bar at the top of the screen: its height follows the screen (20 points, 44 on a notch screen,
// 40 during a call on other screens); style and hidden are recorded for the app's tests and the renderer.
// One per launch; main thread only.
class StatusBar {
public:
    static StatusBar& shared();

    // The bar's frame in screen coordinates; empty while hidden.
    Rect frame() const;
    double height() const { return frame().size.height; }

    StatusBarStyle style() const { return style_; }
    void setStyle(StatusBarStyle style) { style_ = style; }
    bool hidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    // A phone call in progress (a test hook): the bar grows to 40 points on screens without a notch.
    bool inCall() const { return inCall_; }
    void setInCall(bool inCall) { inCall_ = inCall; }

private:
    StatusBarStyle style_ = StatusBarStyle::Default;
    bool hidden_ = false;
    bool inCall_ = false;
};

} // namespace platform::ui
