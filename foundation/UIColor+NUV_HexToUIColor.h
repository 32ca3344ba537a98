#pragma once

#include "platform/graphics/Color.h"

#include <cstdint>
#include <string>

// 24-bit colours from hexadecimal text or integers: the colour readers the whole app uses.
namespace NUV_HexToUIColor {

// Red from bits 16-23, green 8-15, blue 0-7; higher bits are ignored.
platform::Color colorWithHex(int64_t hex);
platform::Color colorWithHex(int64_t hex, double alpha);
// Any hexadecimal text ("#4898F6", "4898F6", "0x4898F6"); only the low 24 bits count. Opaque black when the
// text holds no hexadecimal digit.
platform::Color nuv_colorWithHexString(const std::string& text);
platform::Color nuv_colorWithHexString(const std::string& text, float alpha);
// Components on the 0-255 scale, opaque.
platform::Color nuv_colorWithRed(double red, double green, double blue);

} // namespace NUV_HexToUIColor
