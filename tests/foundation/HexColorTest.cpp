/*
 * Checks two families of colour helpers that read the same hex text differently. NUV_HexToUIColor
 * is lenient, takes alpha as an argument and falls back to black, while UQ_Extend accepts only
 * exact lengths, reads alpha from the last two digits and returns no value otherwise. Packed
 * integers and random colours are covered as well.
 */
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "foundation/UIColor+UQ_Extend.h"

#include <gtest/gtest.h>

namespace {

using platform::Color;

TEST(HexColorTest, TwentyFourBitReaders) {
    const Color red = Color::rgba(1, 0, 0, 1);
    // Leading spaces and a "#" or "0x" are skipped, and reading stops at the first character that
    // is no hex digit, so "zz" does no harm.
    for (const char* text : {"#FF0000", "FF0000", "0xFF0000", "  #ff0000", "#FF0000zz"})
        EXPECT_EQ(NUV_HexToUIColor::nuv_colorWithHexString(text), red) << text;
    EXPECT_EQ(NUV_HexToUIColor::nuv_colorWithHexString("4898F6"),
              Color::rgba(0x48 / 255.0, 0x98 / 255.0, 0xF6 / 255.0));

    // Eight digits: only the low six are the colour, and alpha is the argument.
    EXPECT_EQ(NUV_HexToUIColor::nuv_colorWithHexString("#80FF0000", 0.25f), Color::rgba(1, 0, 0, 0.25));
    // Too large for 32 bits saturates to all bits set: white.
    EXPECT_EQ(NUV_HexToUIColor::nuv_colorWithHexString("#1FFFFFFFFF"), Color::rgba(1, 1, 1, 1));
    // No digits: opaque black, whatever alpha was asked.
    for (const char* text : {"white", "", "xyz", " - 12"})
        EXPECT_EQ(NUV_HexToUIColor::nuv_colorWithHexString(text, 0.5f), Color::rgba(0, 0, 0, 1)) << text;

    // Only the low 24 bits count: FF, 00 and 80 here. For the same reason -1, with all bits set,
    // is white.
    EXPECT_EQ(NUV_HexToUIColor::colorWithHex(0x7F00FF0080), Color::rgba(1, 0, 128 / 255.0, 1));
    EXPECT_EQ(NUV_HexToUIColor::colorWithHex(0x0000FF, 0.3), Color::rgba(0, 0, 1, 0.3));
    EXPECT_EQ(NUV_HexToUIColor::colorWithHex(-1), Color::rgba(1, 1, 1, 1));
    EXPECT_EQ(NUV_HexToUIColor::nuv_colorWithRed(255, 51, 0), Color::rgba(1, 0.2, 0, 1));
}

TEST(HexColorTest, RgbaReaders) {
    auto c = UQ_Extend::colorWithHexString("#80FF0000");
    ASSERT_TRUE(c);
    // Read as red, green, blue, alpha: 80, FF, 00, 00. The lenient reader makes red of the same
    // text.
    EXPECT_EQ(*c, Color::rgba(0x80 / 255.0, 1, 0, 0));
    EXPECT_EQ(UQ_Extend::colorWithHexString("4898F6"), Color::rgba(0x48 / 255.0, 0x98 / 255.0, 0xF6 / 255.0, 1));
    // One "#" may lead, and exactly six or eight digits must follow.
    for (const char* bad : {"#FFF", "", "#", "FF00000", "##FF0000", "zzzzzz", "#FF0000FF00"})
        EXPECT_EQ(UQ_Extend::colorWithHexString(bad), std::nullopt) << bad;

    EXPECT_EQ(UQ_Extend::r(255, 0, 51), Color::rgba(1, 0, 0.2, 1));
    EXPECT_EQ(UQ_Extend::r(0, 0, 0, 0), Color::rgba(0, 0, 0, 0));
    EXPECT_EQ(UQ_Extend::rGBAlphaComponent(255, 255, 255, 0.5), Color::rgba(1, 1, 1, 0.5));
    EXPECT_EQ(UQ_Extend::colorWithColor(Color::redColor(), 0.1), Color::rgba(1, 0, 0, 0.1));
}

TEST(HexColorTest, PackedValuesRoundTrip) {
    for (uint64_t packed : {0x00000000ull, 0xFFFFFFFFull, 0x4898F6FFull, 0x80FF0000ull, 0x01020304ull})
        EXPECT_EQ(UQ_Extend::rgbaValue(UQ_Extend::rgba(packed)), packed) << std::hex << packed;
    // 2 becomes FF, -1 becomes 00, and 0.5 × 255 = 127.5 rounds up to 80.
    EXPECT_EQ(UQ_Extend::rgbaValue(Color::rgba(2, -1, 0.5, 1)), 0xFF0080FFull); // out of range stays in its byte
}

TEST(HexColorTest, RandomColoursNeverReachOne) {
    for (int i = 0; i < 2000; ++i) {
        const Color c = UQ_Extend::randomColor();
        for (double component : {c.red, c.green, c.blue}) {
            EXPECT_GE(component, 0.0);
            // The small tolerance allows for rounding in the stored component.
            EXPECT_LE(component, 254 / 255.0 + 1e-6);
        }
        EXPECT_EQ(c.alpha, 1.0);
    }
}

} // namespace
