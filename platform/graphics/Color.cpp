/*
 * Turns colour components into bytes and log text; clamping happens in the byte conversion, so the
 * description shows components unclamped.
 */
#include "platform/graphics/Color.h"

#include "platform/graphics/Geometry.h"

#include <cmath>

namespace platform {

namespace {
// Rounds to nearest, halves upward: 0.5 gives 127.5, hence 128, and 1 gives 255.
unsigned toByte(double v) {
    if (!(v > 0)) return 0; // also NaN
    if (v >= 1) return 255;
    return unsigned(std::lround(v * 255));
}
} // namespace

unsigned Color::redByte() const { return toByte(red); }
unsigned Color::greenByte() const { return toByte(green); }
unsigned Color::blueByte() const { return toByte(blue); }
unsigned Color::alphaByte() const { return toByte(alpha); }

std::string Color::description() const {
    return "rgba(" + formatNumber(red) + ", " + formatNumber(green) + ", " + formatNumber(blue) + ", " +
           formatNumber(alpha) + ")";
}

} // namespace platform
