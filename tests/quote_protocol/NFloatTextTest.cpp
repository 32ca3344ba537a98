/*
 * Checks how an NFloat becomes text, whether it was made from a packed word, from separate value,
 * digit and unit arguments, or by adding or dividing. A packed word holds the number above its low
 * four bits, the decimals in bits 2 and 3 and the unit in bits 0 and 1. Each test first puts up a
 * language bundle, because the unit words are looked up in it.
 */
#include "foundation/TestLanguageBundle.h"
#include "quote_protocol/NFloat.h"
#include "shell/language/NUV_LanguageManager.h"

#include <gtest/gtest.h>

namespace {

TEST(NFloatTextTest, FormatsWithItsDigitsAndUnitWord) {
    auto bundle = testsupport::TestLanguageBundle::standard();
    // 197529 is 16 * 12345 + 9, and 9 is 4 * 2 + 1: two decimals and unit 1. 4890 is 16 * 305 +
    // 10, so two decimals and unit 2.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0"},
        {197529, "123.45万"},
        {4890, "3.05亿"},
        {19756, "1.234"},
        {-16, "-1"},
        {16 * 7 + 3, "7"}, // unit 3: no factor, no word
        {16 * 1234 + 4 * 1, "123.4"},
        {16 * -5 + 4 * 3 + 1, "-0.005万"},
        {16 * 99999999 + 4 * 2 + 2, "1000000.00亿"}, // single precision: 99999999 rounds to 1e8
    };
    for (auto [word, text] : cases) EXPECT_EQ(NFloat::initWithValue(word)->toString(), text) << word;
}

TEST(NFloatTextTest, PlaceholderOnlyForExactZero) {
    auto bundle = testsupport::TestLanguageBundle::standard();
    EXPECT_EQ(NFloat::initWithValue(0)->toStringFormat(), "--");
    EXPECT_EQ(NFloat::zeroWithDigit(2)->toStringFormat(), "--");
    EXPECT_EQ(NFloat::zeroWithDigit(2)->toString(), "0.00");
    // 0.0001 also prints as 0.00 with two decimals, but it is not zero, so the placeholder must
    // not appear.
    auto tiny = NFloat::create();
    tiny->changeValue(0.0001f, 2, 0);
    EXPECT_EQ(tiny->toStringFormat(), "0.00");
    EXPECT_EQ(NFloat::initWithValue(197529)->toStringFormat(), "123.45万");
}

TEST(NFloatTextTest, SumsShowInTheLargerUnit) {
    auto bundle = testsupport::TestLanguageBundle::standard();
    auto sum = NFloat::add(NFloat::initWithValue(1234, 2, 0), NFloat::initWithValue(5, 1, 1));
    EXPECT_EQ(sum->toString(), "0.50万"); // (12.34 + 5000) / 10000 with 2 decimals
    EXPECT_EQ(NFloat::initWithValue(12345, 2, 1)->divideTenChangeToStringWithCustomDigit(3), "12.345万");
    // 123.45 / 10 is 12.345, which shows as 12 with no decimals.
    EXPECT_EQ(NFloat::initWithValue(12345, 2, 0)->divideTenChangeToStringWithCustomDigit(0), "12");
}

TEST(NFloatTextTest, UnitWordsFollowTheLanguage) {
    auto bundle = testsupport::TestLanguageBundle::standard();
    EXPECT_EQ(NFloat::initWithValue(197529)->toString(), "123.45万");
    // The words shown before come again in the new language.
    NUV_LanguageManager::setUserlanguage("zh-Hant");
    EXPECT_EQ(NFloat::initWithValue(197529)->toString(), "123.45萬");
    EXPECT_EQ(NFloat::initWithValue(4890)->toString(), "3.05億");
    // A language the app does not have falls back to simplified Chinese.
    NUV_LanguageManager::setUserlanguage("en");
    EXPECT_EQ(NFloat::initWithValue(4890)->toString(), "3.05亿");
}

TEST(NFloatTextTest, MissingTablesShowTheKeys) {
    // The number is still scaled and formatted; just the unit word gives way to its key.
    testsupport::TestLanguageBundle empty({{"zh-Hans", testsupport::TestLanguageBundle::Table{}}});
    EXPECT_EQ(NFloat::initWithValue(197529)->toString(), "123.45nuv_Unit_Wan");
}

} // namespace
