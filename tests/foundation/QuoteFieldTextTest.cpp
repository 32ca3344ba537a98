/*
 * Checks the text and the colour of quote fields with tables of rows, where a row pairs a quote
 * word with the results wanted for it. The first test runs one word through the four text
 * functions and the rise/fall colour. The second covers colours that depend on a reference:
 * another word, or the fixed value one for a volume ratio. Colours are compared by their skin key,
 * so no colour table is consulted.
 */
#include "foundation/QuoteFieldText.h"
#include "foundation/TestLanguageBundle.h"
#include "quote_protocol/NFloat.h"
#include "skin/UQ_SkinCollector.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using std::nullopt;

namespace {

using Text = std::optional<std::string>;
using quote_field_text::Word;

constexpr const char* kUp = "HangQing_Color_ZDZUp";
constexpr const char* kDown = "HangQing_Color_ZDZDown";
constexpr const char* kFlat = "HangQing_Color_ZDZNormal";

// Takes the digits before the unit, the reverse of dataWith, so that most rows can leave the unit
// out. The value is the full amount: 1234500 with unit 1 and 2 digits reads 123.45万.
Word word(double value, int32_t digits, int32_t unit = 0) { return NFloat::dataWith(value, unit, digits); }

// A missing collector and a collector without a key both become an empty text, which fails the
// comparison instead of dereferencing null.
std::string keyOf(const std::shared_ptr<UQ_SkinCollector>& collector) {
    return collector ? collector->collectorKey().value_or("") : "";
}

} // namespace

TEST(QuoteFieldText, WritesEachFieldKindAsTheListsShowIt) {
    auto bundle = testsupport::TestLanguageBundle::standard();
    struct Case {
        const char* what;
        Word word;
        bool suspended;
        Text figure, signedFigure, signedPercent, percent;
        const char* color;
    };
    // Suspension turns a figure into "--" when it is zero; 2.5 keeps its text and sign. The
    // placeholder row has no word and gives no text, yet it still has the flat colour.
    const Case cases[] = {
        {"a rise", word(1.25, 2), false, "1.25", "+1.25", "+1.25%", "1.25%", kUp},
        {"a fall", word(-0.5, 2), false, "-0.50", "-0.50", "-0.50%", "-0.50%", kDown},
        {"no change", word(0, 2), false, "0.00", "0.00", "0.00%", "0.00%", kFlat},
        {"an empty field of a suspended stock", word(0, 2), true, "--", "--", "--", "--", kFlat},
        {"a suspended stock's last figure", word(2.5, 2), true, "2.50", "+2.50", "+2.50%", "2.50%", kUp},
        {"a figure in ten thousands", word(1234500, 2, 1), false, "123.45万", "+123.45万", "+123.45万%", "123.45万%",
         kUp},
        {"three decimals", word(-0.125, 3), false, "-0.125", "-0.125", "-0.125%", "-0.125%", kDown},
        {"the placeholder row", nullopt, false, nullopt, nullopt, nullopt, nullopt, kFlat},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure of any of the five checks below.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(quote_field_text::figure(c.word, c.suspended), c.figure);
        EXPECT_EQ(quote_field_text::signedFigure(c.word, c.suspended), c.signedFigure);
        EXPECT_EQ(quote_field_text::signedPercent(c.word, c.suspended), c.signedPercent);
        EXPECT_EQ(quote_field_text::percent(c.word, c.suspended), c.percent);
        EXPECT_EQ(keyOf(quote_field_text::riseFallColor(c.word)), c.color);
    }
}

TEST(QuoteFieldText, ColoursAgainstABaseAndAVolumeRatioAgainstOne) {
    struct Case {
        const char* what;
        std::string actual;
        const char* expected;
    };
    using namespace quote_field_text;
    // The keys are computed while the table is built. The difference to the reference decides, not
    // the sign of the value: a ratio of 0.8 is positive but below one, so it takes the falling
    // colour.
    const Case cases[] = {
        {"a high above the close", keyOf(colorAgainst(word(10.5, 2), word(10, 2))), kUp},
        {"a low below the close", keyOf(colorAgainst(word(9.5, 2), word(10, 2))), kDown},
        {"an open at the close", keyOf(colorAgainst(word(10, 2), word(10, 2))), kFlat},
        {"a negative price against a positive close", keyOf(colorAgainst(word(-1, 2), word(1, 2))), kDown},
        {"the placeholder row against its close", keyOf(colorAgainst(nullopt, nullopt)), kFlat},
        {"a volume ratio above one", keyOf(volumeRatioColor(word(1.2, 2))), kUp},
        {"a volume ratio below one, though positive", keyOf(volumeRatioColor(word(0.8, 2))), kDown},
        {"a volume ratio of exactly one", keyOf(volumeRatioColor(word(1, 2))), kFlat},
        {"no volume ratio", keyOf(volumeRatioColor(nullopt)), kFlat},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}
