#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::ui {
class ViewController;
}

// How a screen reports an outcome in one call: a self-dismissing toast in its window, or a tip over the status bar.
namespace UQ_ShowMessage {

// showAutoDisappearAlertView(self, text, 3000).
void showAutoDisappearAlertView(platform::ui::ViewController& self, const std::optional<std::string>& text);
// The text, looked up as a key of the app's default string table (a text without an entry shows as it is), as a
// centred toast for the milliseconds, added to the window of the screen's view. Nothing for no or an empty text.
void showAutoDisappearAlertView(platform::ui::ViewController& self, const std::optional<std::string>& text,
                                int64_t duration);
// The text for a second in the band over the status bar, in the skin's tip colours.
void showTipsInStatusBar(platform::ui::ViewController& self, const std::string& text);

} // namespace UQ_ShowMessage
