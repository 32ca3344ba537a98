#pragma once

#include "platform/graphics/Color.h"

#include <cstdint>
#include <optional>
#include <string>

// 32-bit RGBA colours (red in the high byte, alpha in the low one) of the category kit.
namespace UQ_Extend {

// Red, green and blue each one of 0/255 .. 254/255 (never 1.0), opaque.
platform::Color randomColor();
platform::Color r(uint8_t red, uint8_t green, uint8_t blue);
platform::Color r(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
platform::Color rGBAlphaComponent(uint8_t red, uint8_t green, uint8_t blue, double alpha);
platform::Color rgba(uint64_t packed);
// "RRGGBB" (opaque) or "RRGGBBAA", with an optional leading "#"; nothing for any other length or text that
// does not start with a hexadecimal digit.
std::optional<platform::Color> colorWithHexString(const std::string& text);
platform::Color colorWithColor(const platform::Color& color, double alpha);
// The packed RGBA value of the colour (each component x 255, rounded).
uint64_t rgbaValue(const platform::Color& self);

} // namespace UQ_Extend
