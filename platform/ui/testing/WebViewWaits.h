#pragma once

namespace platform::ui {
class WebView;
}

namespace platform::ui::drive {

// Runs the main loop until the view's next load finishes or fails; false when none ended within the bound
// (seconds of real time: the engine runs on real time, not on the test clock).
bool waitForLoadEnd(WebView& view, double timeoutSeconds = 10);
// Runs the main loop until the engine has drawn the page's current state into the view's layer: it has drawn,
// and no newer frame came for a short quiet time. False when it did not settle within the bound (a page that
// animates for ever).
bool waitForDrawn(WebView& view, double timeoutSeconds = 5);

} // namespace platform::ui::drive
