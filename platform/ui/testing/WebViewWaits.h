#pragma once

namespace platform::ui {
class WebView;
}

namespace platform::ui::drive {

// The default bound of the waits below, in seconds of real time: the engine runs its own processes on real time,
// not on the test clock, and a busy machine can hold them back for many seconds. A wait ends as soon as its event
// comes, so only a failing wait runs the bound out.
inline constexpr double kEngineWait = 60;

// Runs the main loop until the view's next load finishes or fails; false when none ended within the bound.
bool waitForLoadEnd(WebView& view, double timeoutSeconds = kEngineWait);
// Runs the main loop until the engine has drawn the page's current state into the view's layer: the page has run
// its next animation frames, and no newer frame came for a short quiet time. False when it did not settle within the
// bound (a page that animates for ever).
bool waitForDrawn(WebView& view, double timeoutSeconds = kEngineWait);

} // namespace platform::ui::drive
