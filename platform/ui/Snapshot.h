#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Image;
}

namespace platform::ui {

class View;

// What a person would see of a view and its subviews: its bounds rendered through the graphics layer
// (backgrounds, borders, corners, clipping, texts, images, drawn content), at `scale` pixels per point (0: the
// screen's). Layout and drawing that wait for the end of the turn run first. Null for an empty view.
std::shared_ptr<Image> snapshotImage(View& view, double scale = 0);
// The same as PNG data; nothing for an empty view.
std::optional<std::vector<uint8_t>> snapshot(View& view, double scale = 0);
// The whole screen: every visible window by level (the keyboard's included) over black, with the status bar
// (the clock's time in the bar's style) above the app's windows.
std::shared_ptr<Image> snapshotScreen(double scale = 0);

} // namespace platform::ui
