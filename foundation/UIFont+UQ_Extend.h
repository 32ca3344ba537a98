#pragma once

#include "platform/graphics/Font.h"

#include <optional>
#include <string>

// Fonts from the pixel sizes of a design: a size in pixels times the device's pixel-to-point factor (8/15 on a
// phone, 1/2 on any other device), fixed at first use in a launch.
namespace UQ_Extend {

double pointsByPixel(double pixels);
platform::Font fontByPixel(double pixels);
platform::Font boldFontByPixel(double pixels);
// Nothing when the platform has no font of the name.
std::optional<platform::Font> fontByName(const std::string& name, double pixels);

} // namespace UQ_Extend
