/*
 * Checks text measuring and drawing against test metrics simple enough to work out by hand. The
 * measuring helpers differ in how they treat rounding, missing fonts and missing texts, and the
 * drawing helpers report through their result whether anything was drawn.
 */
#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NSString+UQ_Size.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/RecordingContext.h"

#include <gtest/gtest.h>

using platform::Font;
using platform::Size;

namespace {
// The fixed test metrics: a character is half the point size wide, a line 1.2 times the size high.
const Font kFont = Font::systemFont(10);
// Used as a width or height that sets no limit, so text is not wrapped or cut in that direction.
constexpr double kWide = platform::TextLayoutOptions::kUnlimited;
} // namespace

TEST(TextMeasuring, SizesOfTextsInAFont) {
    // Five characters of 5 points make 25, and one line is 12 high. A missing text or font
    // measures as zero instead of failing.
    EXPECT_EQ(NUV_Manage::nuv_stringSize(std::string("Hello"), kFont), (Size{25, 12}));
    EXPECT_EQ(NUV_Manage::nuv_stringSize(std::string(""), kFont), (Size{0, 0}));
    EXPECT_EQ(NUV_Manage::nuv_stringSize(std::nullopt, kFont), (Size{0, 0}));
    EXPECT_EQ(NUV_Manage::nuv_stringSize(std::string("Hello"), std::nullopt), (Size{0, 0}));
    // Three lines of "aaaa" within 20 points.
    const std::string three = "aaaa aaaa aaaa";
    // Four characters fill the 20 points exactly, so each word takes its own line: 3 times 12 is
    // 36.
    const Size wrapped = NUV_Manage::nuv_stringSize(three, {20, kWide}, kFont);
    EXPECT_EQ(wrapped, (Size{20, 36}));
    EXPECT_EQ(NUV_Manage::nuv_stringSize(three, {20, kWide}, kFont, 0.0), wrapped);
    // The spacing of 4 is counted for the last line as well: 3 times 16 is 48, not 44.
    EXPECT_EQ(NUV_Manage::nuv_stringSize(three, {20, kWide}, kFont, 4.0), (Size{20, 48}));
    platform::TextAttributes big;
    big.font = Font::systemFont(20);
    // The font in the attributes wins over the font argument: two characters of 10 points and a
    // line of 24.
    EXPECT_EQ(NUV_Manage::nuv_stringSize(std::string("ab"), {kWide, kWide}, kFont, big), (Size{20, 24}));
    EXPECT_EQ(NUV_PublicMethod::getFontSize("ab", {kWide, kWide}, kFont), (Size{10, 12}));
}

TEST(TextMeasuring, DrawingNeedsAFontAndAText) {
    platform::RecordingContext context;
    // The helpers take no context argument and draw into the current one, so it must be installed
    // before they are called.
    platform::ScopedCurrentContext current(context);
    EXPECT_FALSE(NUV_Manage::nuv_drawAtPoint({0, 0}, std::nullopt, platform::Color::redColor(), std::string("x")));
    EXPECT_FALSE(NUV_Manage::nuv_drawInRect({0, 0, 10, 10}, kFont, platform::Color::redColor(), std::string("")));
    // A false result goes with an untouched context: neither refused call left an operation
    // behind.
    EXPECT_TRUE(context.operations().empty());
    EXPECT_TRUE(NUV_Manage::nuv_drawAtPoint({1, 2}, kFont, platform::Color::redColor(), std::string("12.50")));
    EXPECT_TRUE(NUV_Manage::nuv_drawInRect({0, 0, 10, 10}, kFont, platform::Color::redColor(), std::string("x")));
    EXPECT_EQ(context.operations().size(), 2u);
}

TEST(TextMeasuring, LayoutSizesRoundUpAndTreatNullAsEmpty) {
    // The literal text "(null)" is measured as if it were empty, not as six characters.
    EXPECT_EQ(UQ_Size::sizeByFont(std::string("(null)"), kFont), (Size{0, 0}));
    EXPECT_EQ(UQ_Size::sizeByFont(std::string("abc"), kFont), (Size{15, 12}));
    // No font: the 17-point system font.
    EXPECT_EQ(UQ_Size::sizeByFont(std::string("ab"), std::nullopt), (Size{17, 17 * 1.2}));
    // Rounds up: 3 times 5.5 is 16.5 and becomes 17, and 13.2 becomes 14. The sizeByFont result
    // above keeps its fraction, 20.4.
    EXPECT_EQ(UQ_Size::sizeWithFont(std::string("abc"), Font::systemFont(11), {kWide, kWide}), (Size{17, 14}));
    EXPECT_EQ(UQ_Size::heightWithFont(std::string("aaaa aaaa aaaa"), kFont, 20), 36);
    // The last argument limits the height here, so nine characters stay on one line: 9 times 5 is
    // 45.
    EXPECT_EQ(UQ_Size::widthWithFont(std::string("aaaa aaaa"), kFont, 12), 45);
    EXPECT_EQ(UQ_Size::sizeWithFontConstrainedToWidth(std::nullopt, kFont, 20), (Size{0, 0}));
}
