/*
 * Builds colours from packed integers, hexadecimal text or separate components. The text readers
 * turn the string into a number and pass it to the integer reader, so both split the channels
 * alike.
 */
#include "foundation/UIColor+NUV_HexToUIColor.h"

#include "platform/core/Text.h"

namespace NUV_HexToUIColor {

platform::Color colorWithHex(int64_t hex) { return colorWithHex(hex, 1.0); }

platform::Color colorWithHex(int64_t hex, double alpha) {
    // 0x4898F6 gives red 0x48, which is 72 / 255 or about 0.282.
    return platform::Color::rgba(double((hex >> 16) & 0xFF) / 255.0, double((hex >> 8) & 0xFF) / 255.0,
                                 double(hex & 0xFF) / 255.0, alpha);
}

platform::Color nuv_colorWithHexString(const std::string& text) { return nuv_colorWithHexString(text, 1.0f); }

platform::Color nuv_colorWithHexString(const std::string& text, float alpha) {
    // The scanner gets the "0x" prefix in place of "#", so "#4898F6" is read as "0x4898F6".
    auto value = platform::text::scanHexInt(platform::text::replacingOccurrences(text, "#", "0x"));
    // Unreadable text gives opaque black, whatever alpha was asked for.
    if (!value) return platform::Color::blackColor();
    return colorWithHex(int64_t(*value), double(alpha));
}

platform::Color nuv_colorWithRed(double red, double green, double blue) {
    return platform::Color::rgba(red / 255.0, green / 255.0, blue / 255.0, 1.0);
}

} // namespace NUV_HexToUIColor
