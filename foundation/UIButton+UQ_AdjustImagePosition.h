#pragma once

#include <cstdint>

namespace platform::ui {
class Button;
}

// Places a button's image left of (0), right of (1), above (2) or below (3) its title with a gap, by edge insets
// measured now; any other position changes nothing.
namespace UQ_AdjustImagePosition {

void uq_imagePosition(platform::ui::Button& self, int64_t position, double spacing);

} // namespace UQ_AdjustImagePosition
