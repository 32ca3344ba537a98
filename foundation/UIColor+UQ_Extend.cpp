/*
 * Converts between colours and packed 32-bit RGBA numbers, and makes random opaque colours. Text
 * goes through the packed form: it is brought to eight digits, scanned as one number and split
 * into bytes.
 */
#include "foundation/UIColor+UQ_Extend.h"

#include "platform/core/Text.h"

#include <random>

namespace UQ_Extend {

namespace {
uint64_t byteOf(double component) {
    // Adding 0.5 before the cut rounds to the nearest byte: a component of 0.5 becomes 128.
    const double scaled = component * 255.0 + 0.5;
    // The negated test also catches NaN, which must not reach the integer cast.
    if (!(scaled > 0)) return 0;
    return scaled >= 255.0 ? 255 : uint64_t(scaled);
}
} // namespace

platform::Color randomColor() {
    // Each thread seeds its own generator once, so calls need no lock.
    thread_local std::mt19937 generator{std::random_device{}()};
    // A 32-bit draw modulo 255, divided in single precision: 255 values per component, 1.0 never among them.
    auto component = [] { return double(float(generator() % 255) / 255.0f); };
    const double red = component(), green = component(), blue = component();
    return platform::Color::rgba(red, green, blue, 1.0);
}

platform::Color r(uint8_t red, uint8_t green, uint8_t blue) { return r(red, green, blue, 255); }

platform::Color r(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    return platform::Color::rgba(red / 255.0, green / 255.0, blue / 255.0, alpha / 255.0);
}

platform::Color rGBAlphaComponent(uint8_t red, uint8_t green, uint8_t blue, double alpha) {
    // The alpha is set afterwards as a double, so it is not rounded to a step of 1/255.
    return r(red, green, blue).withAlpha(alpha);
}

platform::Color rgba(uint64_t packed) {
    // Each cast keeps only the low eight bits of the shifted number: 0x4898F680 gives 72, 152, 246
    // and 128. Bits above the lowest 32 are dropped.
    return r(uint8_t(packed >> 24), uint8_t(packed >> 16), uint8_t(packed >> 8), uint8_t(packed));
}

std::optional<platform::Color> colorWithHexString(const std::string& text) {
    std::string digits = text.starts_with("#") ? text.substr(1) : text;
    // The length is taken without the leading "#", so "#4898F6" counts six and becomes "4898F6FF".
    const size_t length = platform::text::length(digits);
    if (length == 6)
        digits += "FF";
    else if (length != 8)
        return std::nullopt;
    auto value = platform::text::scanHexInt(digits);
    if (!value) return std::nullopt;
    return rgba(*value);
}

platform::Color colorWithColor(const platform::Color& color, double alpha) { return color.withAlpha(alpha); }

uint64_t rgbaValue(const platform::Color& self) {
    return byteOf(self.red) << 24 | byteOf(self.green) << 16 | byteOf(self.blue) << 8 | byteOf(self.alpha);
}

} // namespace UQ_Extend
