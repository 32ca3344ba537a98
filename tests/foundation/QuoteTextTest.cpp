/*
 * Checks the helpers that turn quote values into display text and colours. The text rules sit in
 * one table whose results are computed as it is built and compared in a loop. Null handling is
 * checked apart, since a null marker and an absent value are treated differently. The colour tests
 * cover two routes: collectors that carry a skin key, and finished colours looked up for the
 * current skin type, which is shared state and has to be set before the lookup.
 */
#include "foundation/NSString+NUV_DateHalden.h"
#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NSString+UQ_HtmlHandle.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/TestLanguageBundle.h"
#include "platform/core/Bundle.h"
#include "quote_protocol/NFloat.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"

#include <gtest/gtest.h>

#include "support/SourcePaths.h"
#include <optional>
#include <string>

using std::nullopt;

namespace {

using Text = std::optional<std::string>;

// One row of the text table: a label for the failure message, the text a helper returned and the
// text wanted.
struct TextCase {
    const char* what;
    std::string actual;
    std::string expected;
};

// Splits 0xRRGGBB into bytes and scales them to the range 0 to 1. For 0xE93030 the red byte is
// 0xE9, or 233, giving 233 / 255.
platform::Color hex(uint32_t rgb) {
    return platform::Color::rgba(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

} // namespace

TEST(QuoteText, SignPercentPlaceholderAndUnitRules) {
    auto bundle = testsupport::TestLanguageBundle::standard();
    // Here the first argument is the number without its decimal point and the second says how many
    // digits follow the point: 250 with 2 digits is 2.50. The third is the unit, where 1 stands
    // for ten thousand.
    const auto zero = NFloat::create(0, 2, 0);
    const auto twoAndHalf = NFloat::create(250, 2, 0);
    const auto wan = NFloat::create(12345, 2, 1); // 123.45 万
    using P = NUV_PublicMethod;
    // The prefix goes by the value and does not look for a sign already there, hence "++1.25%".
    // The flag passed as true turns a zero into "--" and keeps a percent sign off the placeholder.
    // Unit texts divide and round: 12345 / 10000 = 1.2345 gives 1.23万, and 123456789 / 100000000
    // gives 1.23亿. A value exactly on a bound stays in the smaller unit, so 10000 reads 10000.00
    // and 100000000 reads 10000.00万.
    const TextCase cases[] = {
        {"prefix and percent of a rise", P::stringFormatPrefixAndPercent(std::string("1.25")), "+1.25%"},
        {"prefix and percent of a fall", P::stringFormatPrefixAndPercent(std::string("-0.50")), "-0.50%"},
        {"prefix and percent of no change", P::stringFormatPrefixAndPercent(std::string("0.00")), "0.00%"},
        {"prefix of a text with trailing signs", P::stringFormatPrefix(std::string("+1.25%")), "++1.25%"},
        {"prefix of the placeholder", P::stringFormatPrefix(std::string("--")), "--"},
        {"prefix of an NFloat with its unit", P::stringFormatPrefix(wan), "+123.45万"},
        {"prefix of no NFloat", P::stringFormatPrefix(std::shared_ptr<NFloat>()), ""},
        {"formatted zero gives the placeholder", P::stringFormatPrefixAndPercent(zero, true), "--"},
        {"unformatted zero keeps its digits", P::stringFormatPrefixAndPercent(zero, false), "0.00%"},
        {"formatted percent of 2.5", P::stringByAppendingPercent(twoAndHalf, true), "2.50%"},
        {"formatted placeholder text unchanged", P::stringByAppendingPercent(std::string("--"), true), "--"},
        {"unformatted placeholder text gets a percent", P::stringByAppendingPercent(std::string("--"), false), "--%"},
        {"formatted prefix of a rise", P::stringFormatPrefix(twoAndHalf, true), "+2.50"},
        {"NFloat text, formatted", P::NFLoatToStringWithFormat(true, zero), "--"},
        {"NFloat text, plain", P::NFLoatToStringWithFormat(false, zero), "0.00"},
        {"null to empty", P::changeNullStringToEmpty(nullopt), ""},
        {"text stays", NUV_Manage::nuv_changeNullStringToEmpty(std::string("a")), "a"},
        {"(null)% to the placeholder", P::checkStringToTwoHorizontalLine(std::string("(null)%")), "--"},
        {"(nil)% to the placeholder", NUV_Manage::nuv_checkStringToTwoHorizontalLine(std::string("(nil)%")), "--"},
        {"a lone percent to the placeholder", P::checkStringToTwoHorizontalLine(std::string("%")), "--"},
        {"nil to the placeholder", P::checkStringToTwoHorizontalLine(nullopt), "--"},
        {"ABC123 to empty", P::checkStringToTwoHorizontalLine(std::string("ABC123")), ""},
        {"abc unchanged", P::checkStringToTwoHorizontalLine(std::string("abc")), "abc"},
        {"a fall is no positive value", NUV_Manage::nuv_checkStringFloatZero(std::string("-3.2")), "--"},
        {"nil is zero", NUV_Manage::nuv_checkStringFloatZero(nullopt), "--"},
        {"a positive value stays", NUV_Manage::nuv_checkStringFloatZero(std::string("0.01")), "0.01"},
        {"亿", NUV_DateHalden::nuv_unitString(std::string("123456789")), "1.23亿"},
        {"万", NUV_DateHalden::nuv_unitString(std::string("12345")), "1.23万"},
        {"below 万", NUV_DateHalden::nuv_unitString(std::string("9999.5")), "9999.50"},
        {"the lower bound is exclusive", NUV_DateHalden::nuv_unitString(std::string("10000")), "10000.00"},
        {"just above the bound", NUV_DateHalden::nuv_unitString(std::string("10001")), "1.00万"},
        {"the upper bound is exclusive", NUV_DateHalden::nuv_unitString(std::string("100000000")), "10000.00万"},
        {"nil unit text", NUV_DateHalden::nuv_unitString(nullopt), "0.00"},
        {"tenths", NUV_DateHalden::nuv_dateHalden(std::string("125")), "12.5000"},
        {"empty tenths", NUV_DateHalden::nuv_dateHalden(std::string("")), "--"},
        {"switch unit keeps 10000", NUV_Manage::uq_switchUnit("10000"), "10000"},
        {"switch unit of 25000", NUV_Manage::uq_switchUnit("25000"), "2.50万"},
        {"empty value gives the placeholder", UQ_HtmlHandle::NUV_ChangeNullStr(std::string(""), "%", "--"), "--"},
        {"nil value gives the placeholder", UQ_HtmlHandle::NUV_ChangeNullStr(nullopt, "%", "-"), "-"},
        {"value with its unit", UQ_HtmlHandle::NUV_ChangeNullStr(std::string("12"), "%", "--"), "12%"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the label tells
    // which rule broke.
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(QuoteText, NullValuesOfRepliesReadAsNothing) {
    // A default-built Value is the null marker. The string check turns it into an absent value,
    // while the object check tells the two apart: true for the marker, false for nullopt and for
    // the number 0.
    const platform::Value null;
    EXPECT_EQ(NUV_PublicMethod::checkStringNSNullString(null), nullopt);
    EXPECT_EQ(NUV_PublicMethod::checkStringNSNullString(nullopt), nullopt);
    EXPECT_EQ(NUV_PublicMethod::checkStringNSNullString(platform::Value("x")), platform::Value("x"));
    EXPECT_TRUE(NUV_PublicMethod::checkObjectNSNull(null));
    EXPECT_FALSE(NUV_PublicMethod::checkObjectNSNull(nullopt));
    EXPECT_FALSE(NUV_PublicMethod::checkObjectNSNull(platform::Value(int64_t(0))));
}

TEST(QuoteText, ChangeColoursAreColourCollectorsChosenBySign) {
    struct Case {
        Text value;
        Text base;
        const char* key;
    };
    // Without a base the sign of the value decides; with one the comparison does, so 9.98 against
    // 9.99 is a fall although it is positive. A placeholder or a missing value counts as no
    // change.
    const Case cases[] = {
        {"1.5", nullopt, "HangQing_Color_ZDZUp"},       {"-0.01", nullopt, "HangQing_Color_ZDZDown"},
        {"0", nullopt, "HangQing_Color_ZDZNormal"},     {"--", nullopt, "HangQing_Color_ZDZNormal"},
        {nullopt, nullopt, "HangQing_Color_ZDZNormal"}, {"10.00", "9.99", "HangQing_Color_ZDZUp"},
        {"9.98", "9.99", "HangQing_Color_ZDZDown"},     {"9.99", "9.99", "HangQing_Color_ZDZNormal"},
    };
    for (const auto& c : cases) {
        // The one-argument form is called when the row has no base, so both overloads are covered.
        auto collector = c.base ? NUV_PublicMethod::getColorWithValueString(c.value, c.base)
                                : NUV_PublicMethod::getColorWithValueString(c.value);
        // Stops the test here on a null collector, because the next lines dereference it.
        ASSERT_TRUE(collector);
        EXPECT_EQ(collector->collectorKey(), c.key) << c.value.value_or("nil") << " " << c.base.value_or("");
        EXPECT_EQ(collector->resolverType, UQ_SkinResolverTypeColor);
    }
}

TEST(QuoteText, ChartAndTagColoursComeFromTheNumberedTableOfTheSkinType) {
    // Points the main bundle at the resources in the source tree before a skin type is chosen and
    // colours are looked up.
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    using P = NUV_PublicMethod;
    struct Case {
        int64_t skinType;
        Text value;
        Text base;
        std::optional<platform::Color> expected;
    };
    // The same value may differ in colour between types, so the type is part of the row. "-0"
    // counts as zero and takes the neutral colour, not that of a fall.
    const Case cases[] = {
        {0, "1", nullopt, hex(0xE93030)}, {0, "1", "1", hex(0x1F2329)},      {0, "0", nullopt, hex(0x1F2329)},
        {1, "2", "1", hex(0xF04848)},     {1, "-0", nullopt, hex(0xE6E8EB)},
    };
    for (const auto& c : cases) {
        // The lookup below takes no type argument and uses the one set here.
        NUV_Skin::setSkinType(c.skinType);
        auto color =
            c.base ? P::getKLineColorWithValueString(c.value, c.base) : P::getKLineColorWithValueString(c.value);
        EXPECT_EQ(color, c.expected) << c.skinType << " " << c.value.value_or("nil") << " " << c.base.value_or("");
    }
    // A fall takes the table's green, whatever the table holds under that key.
    for (int64_t type : {0, 1}) {
        NUV_Skin::setSkinType(type);
        // The expected colour is read from the skin by key, so a changed table entry does not
        // break this check. Both a negative value and a value below its base, 1 against 2, must
        // lead to that key.
        EXPECT_EQ(P::getKLineColorWithValueString(std::string("-1")), NUV_Skin::color("HangQing_Color_KLineGreen"));
        EXPECT_EQ(P::getKLineColorWithValueString(std::string("1"), std::string("2")),
                  NUV_Skin::color("HangQing_Color_KLineGreen"));
    }
    NUV_Skin::setSkinType(0);
    // The code stays the same while the type changes, which shows that the tag colour is looked up
    // again for the current type.
    EXPECT_EQ(P::getHangQingListMarkBackColorWithMarkCode(std::string("HK")), hex(0x17A2B8));
    NUV_Skin::setSkinType(1);
    EXPECT_EQ(P::getHangQingListMarkBackColorWithMarkCode(std::string("HK")), hex(0x2BB5CA));
    // Unknown codes give no colour, and the match is case-sensitive: "hk" is not "HK".
    EXPECT_EQ(P::getHangQingListMarkBackColorWithMarkCode(std::string("XX")), nullopt);
    EXPECT_EQ(P::getHangQingListMarkBackColorWithMarkCode(std::string("hk")), nullopt);
    EXPECT_EQ(P::getHangQingListMarkBackColorWithMarkCode(nullopt), nullopt);
}
