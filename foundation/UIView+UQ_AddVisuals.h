#pragma once

#include "platform/graphics/Color.h"

#include <optional>

namespace platform::ui {
class View;
}

// Rounded corners of a view. The toolbox's corner helper is this one.
namespace UQ_AddVisuals {

// Clips the layer to its bounds with the corner radius; with a colour, also a border of the width in it (without
// one the border stays as it was).
void uq_setCornerRadius(platform::ui::View& self, double radius, const std::optional<platform::Color>& borderColor,
                        double borderWidth);
// Rounds only the given corners (RectCorner flags) with a shape-layer mask over the bounds as they are now; the
// mask does not follow later size changes.
void uq_setRadius(platform::ui::View& self, double radius, unsigned corners);

} // namespace UQ_AddVisuals
