/*
 * Pins the market rules: when a market trades, how market numbers translate between quote and
 * trade, and which tags, status texts and price directions follow from a code. The trading-time
 * tests set a test clock to a chosen local time and then ask isTradeTime, which takes only the
 * market and, for futures, a goods code; the time comes from the clock. The rule tests are tables
 * without a clock, and only the status texts need a language bundle installed first.
 */
#include "foundation/NUV_PublicMethod.h"
#include "foundation/TestLanguageBundle.h"
#include "platform/core/Clock.h"
#include "quote_protocol/NFloat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 2026-03-03 is a Tuesday, 2026-03-07 a Saturday, 2026-03-08 a Sunday, 2026-03-09 a Monday.
enum Day { Tuesday = 3, Saturday = 7, Sunday = 8, Monday = 9 };

// One row asks whether a market trades at a given local time. The day is a day of March 2026, so
// the Day names above can be used directly.
struct TradeCase {
    int64_t market;
    int day;
    int hour;
    int minute;
    int second;
    bool expected;
};

class TradeTimeTest : public testing::Test {
protected:
    // Moves the clock to a local time in March 2026. What counts as local depends on the clock's
    // time zone at the moment of the call.
    void at(int day, int hour, int minute, int second = 0) { clock.setLocal(2026, 3, day, hour, minute, second); }
    platform::TestClock clock;
};

TEST_F(TradeTimeTest, MarketWindowsAtTheirEdges) {
    // Most rows sit on either side of an edge. A closing minute belongs to the window as a whole:
    // the default morning is still open at 11:31:59 and shut at 11:32:00. Numbers without windows
    // of their own, even -7, use the default ones.
    const TradeCase cases[] = {
        // The default windows (market 3 and every market not named).
        {3, Tuesday, 9, 14, 59, false},
        {3, Tuesday, 9, 15, 0, true},
        {3, Tuesday, 11, 31, 59, true},
        {3, Tuesday, 11, 32, 0, false},
        {3, Tuesday, 12, 59, 0, false},
        {3, Tuesday, 13, 0, 0, true},
        {3, Tuesday, 15, 1, 0, true},
        {3, Tuesday, 15, 2, 0, false},
        {1, Tuesday, 10, 0, 0, true},
        {21, Tuesday, 15, 1, 30, true},
        {-7, Tuesday, 10, 0, 0, true},
        // Hong Kong.
        {5, Tuesday, 9, 29, 0, false},
        {5, Tuesday, 12, 31, 0, true},
        {5, Tuesday, 12, 32, 0, false},
        {5, Tuesday, 16, 31, 0, true},
        {5, Tuesday, 16, 32, 0, false},
        // The connect markets.
        {33, Tuesday, 8, 50, 0, true},
        {32, Tuesday, 12, 11, 0, false},
        {6, Tuesday, 12, 50, 0, true},
        {6, Tuesday, 16, 11, 0, true},
        {6, Tuesday, 16, 12, 0, false},
        // Market 24 and the futures row.
        {24, Tuesday, 13, 29, 0, false},
        {24, Tuesday, 15, 16, 0, true},
        {17, Tuesday, 8, 55, 0, true},
        {20, Tuesday, 8, 54, 0, false},
        {18, Tuesday, 13, 0, 0, false},
        // No trading at the weekend.
        {3, Saturday, 10, 0, 0, false},
        {5, Sunday, 10, 0, 0, false},
        {17, Saturday, 10, 0, 0, false},
        {1, Monday, 10, 0, 0, true},
    };
    for (const auto& c : cases) {
        at(c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(NUV_PublicMethod::isTradeTime(c.market), c.expected)
            << "market " << c.market << " day " << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
    }
}

TEST_F(TradeTimeTest, FuturesWindowsByGoodsCode) {
    // Has no seconds, unlike TradeCase, because these rows test whole minutes only.
    struct Case {
        int64_t market;
        int64_t good;
        int day;
        int hour;
        int minute;
        bool expected;
    };
    // A goods code can widen or narrow the hours of its market. The time is judged by its own
    // calendar day: 02:30 on Saturday is refused though it would continue Friday night, and 00:30
    // on Monday is accepted though Sunday had no trading. Code 575 in market 20 shows a night
    // session split at midnight, open at 23:59 and at 01:00 but shut at 01:01.
    const Case cases[] = {
        {18, 540, Tuesday, 21, 30, false},
        {18, 547, Tuesday, 21, 30, true},
        {18, 547, Tuesday, 23, 31, false},
        {18, 539, Tuesday, 9, 0, true},
        {18, 539, Tuesday, 8, 59, false}, // the futures row of the plain test would say yes
        {19, 561, Tuesday, 21, 0, false},
        {19, 560, Tuesday, 21, 0, true},
        {20, 578, Tuesday, 2, 30, true},
        {20, 578, Saturday, 2, 30, false}, // after-midnight windows need a trading day too
        {20, 578, Monday, 0, 30, true},
        {20, 575, Tuesday, 1, 0, true},
        {20, 575, Tuesday, 1, 1, false},
        {20, 575, Tuesday, 23, 59, true},
        {20, 570, Tuesday, 23, 0, true},
        {20, 570, Tuesday, 23, 1, false},
        {20, 572, Tuesday, 21, 0, false},
        {20, 572, Tuesday, 14, 0, true},
        {21, 591, Tuesday, 15, 15, true},
        {21, 589, Tuesday, 15, 15, false},
        {21, 589, Tuesday, 9, 15, false},
        {21, 590, Tuesday, 9, 15, true},
        {0, 595, Tuesday, 2, 30, true},
        {0, 596, Tuesday, 21, 0, true},
        {0, 597, Tuesday, 21, 0, false}, // other codes: the plain windows of market 0
        {0, 597, Tuesday, 10, 0, true},
        {17, 999, Tuesday, 8, 55, true}, // market 17 has no goods rows
    };
    for (const auto& c : cases) {
        at(c.day, c.hour, c.minute);
        EXPECT_EQ(NUV_PublicMethod::isTradeTime(c.market, c.good), c.expected)
            << "market " << c.market << " goods " << c.good << " day " << c.day << " " << c.hour << ":" << c.minute;
    }
    // Markets without goods rows answer as the plain test.
    for (auto [hour, minute] : {std::pair{9, 14}, {9, 15}, {11, 31}, {11, 32}, {15, 1}, {15, 2}}) {
        at(Tuesday, hour, minute);
        // The goods code 123 must make no difference for market 1, so the two overloads are
        // compared with each other at the edges of the default windows.
        EXPECT_EQ(NUV_PublicMethod::isTradeTime(1, 123), NUV_PublicMethod::isTradeTime(1)) << hour << ":" << minute;
    }
}

TEST_F(TradeTimeTest, UsesTheDeviceLocalTime) {
    // 01:30 UTC on a Tuesday is 09:30 in Shanghai but still 01:30 where the device is set to UTC.
    clock.setTimeZone(platform::TimeZone::utc());
    // The zone is set first, because setLocal is read in the zone in force. The same wall time
    // then gives the same answer in UTC and in New York, so no conversion to the exchange's zone
    // takes place.
    clock.setLocal(2026, 3, Tuesday, 9, 30);
    EXPECT_TRUE(NUV_PublicMethod::isTradeTime(1));
    clock.setTimeZone(*platform::TimeZone::named("America/New_York"));
    clock.setLocal(2026, 3, Tuesday, 9, 30);
    EXPECT_TRUE(NUV_PublicMethod::isTradeTime(1));
    // The weekend is also taken from the local date, not only the hour.
    clock.setLocal(2026, 3, Saturday, 9, 30);
    EXPECT_FALSE(NUV_PublicMethod::isTradeTime(1));
}

TEST(MarketRulesTest, PriceAdjustmentOnlyOnDomesticStocks) {
    // Both arguments must fit: market 1 passes with code type 1 but not with 5, and code type 1
    // passes with market 1 but not with 32.
    EXPECT_TRUE(NUV_PublicMethod::isHasFQWithCodeType(1, 1));
    EXPECT_TRUE(NUV_PublicMethod::isHasFQWithCodeType(2, 2));
    EXPECT_FALSE(NUV_PublicMethod::isHasFQWithCodeType(32, 1));
    EXPECT_FALSE(NUV_PublicMethod::isHasFQWithCodeType(16, 2));
    EXPECT_FALSE(NUV_PublicMethod::isHasFQWithCodeType(1, 5));
}

TEST(MarketRulesTest, MarketNumbersBothWays) {
    // Two trade numbers can share one quote market: "0" and "2" both become "1", and "1" and "3"
    // both become "2". Numbers without a rule, and the empty text, pass through unchanged.
    const std::pair<const char*, const char*> toQuote[] = {{"0", "1"}, {"2", "1"}, {"1", "2"},          {"3", "2"},
                                                           {"4", "4"}, {"5", "4"}, {"6", "33"},         {"9", "32"},
                                                           {"7", "7"}, {"", ""},   {"100001", "100001"}};
    for (auto [in, out] : toQuote) EXPECT_EQ(NUV_PublicMethod::markIDCorrect(in), out) << in;

    struct Case {
        int64_t market;
        int64_t codeType;
        const char* code;
        const char* expected;
    };
    // Going back, the market alone is not enough. Code type 2 picks "2" over "0" in market 1 and
    // "3" over "1" in market 2, while market 4 is split by the code itself, 420001 against 430001.
    // The two directions are not exact inverses: market 5 becomes "100001", which the other
    // function leaves as it is. Numbers without a rule are written out as text, sign included.
    const Case toTrade[] = {
        {1, 2, "600000", "2"}, {1, 1, "600000", "0"}, {2, 2, "000001", "3"},     {2, 0, "000001", "1"},
        {4, 0, "420001", "5"}, {4, 0, "430001", "4"}, {5, 0, "00700", "100001"}, {32, 0, "", "9"},
        {33, 0, "", "6"},      {7, 0, "", "7"},       {-3, 0, "", "-3"},
    };
    for (const auto& c : toTrade)
        EXPECT_EQ(NUV_PublicMethod::markIDCorrectToTrade(c.market, c.codeType, c.code), c.expected) << c.market;
}

TEST(MarketRulesTest, TradeMarketFromTheCodeAlone) {
    // Five characters give "6" whatever they are, even "abcde". Other codes are compared as
    // numbers, which makes the band edges matter: 131799 gives "1" and 131800 gives "0", while
    // 939987 gives "1" between two neighbours that give "3". A text without leading digits gives
    // "1", the same as "000000".
    const std::pair<const char*, const char*> cases[] = {
        {"00700", "6"},  {"abcde", "6"},  {"600000", "1"},  {"000001", "0"}, {"300750", "0"}, {"009999", "0"},
        {"010000", "1"}, {"070000", "0"}, {"131800", "0"},  {"131799", "1"}, {"200001", "2"}, {"280000", "2"},
        {"900500", "3"}, {"939988", "3"}, {"939987", "1"},  {"938000", "3"}, {"430047", "4"}, {"", "1"},
        {"abc", "1"},    {"000000", "1"}, {" 38000x", "0"}, // leading digits after white space
    };
    for (auto [code, expected] : cases) EXPECT_EQ(NUV_PublicMethod::checkCode(code), expected) << code;
}

TEST(MarketRulesTest, TagsAndSectorKeys) {
    EXPECT_EQ(NUV_PublicMethod::getStockMarketStringMark(5), "HK");
    EXPECT_EQ(NUV_PublicMethod::getStockMarketStringMark(32), "SGT");
    EXPECT_EQ(NUV_PublicMethod::getStockMarketStringMark(33), "GGT");
    // A market without a tag gives an empty optional, not an empty text.
    EXPECT_EQ(NUV_PublicMethod::getStockMarketStringMark(1), std::nullopt);

    EXPECT_EQ(NUV_PublicMethod::getBanKuaiCodeWithStockCode("000001"), "sh#000001");
    // "999999" and "000001" are two codes for the same sector key; the 399 codes keep their number
    // and get the prefix "sz#". A code outside these, such as a plain stock, gives an empty text.
    EXPECT_EQ(NUV_PublicMethod::getBanKuaiCodeWithStockCode("999999"), "sh#000001");
    EXPECT_EQ(NUV_PublicMethod::getBanKuaiCodeWithStockCode("399001"), "sz#399001");
    EXPECT_EQ(NUV_PublicMethod::getBanKuaiCodeWithStockCode("399006"), "sz#399006");
    EXPECT_EQ(NUV_PublicMethod::getBanKuaiCodeWithStockCode("600000"), "");
}

TEST(MarketRulesTest, StatusTexts) {
    // The status texts come from this bundle's string table, so the object has to stay alive
    // through the loop.
    auto bundle = testsupport::TestLanguageBundle::standard();
    const std::pair<int16_t, const char*> cases[] = {{1, "盘前"},     {2, "集合竞价"}, {3, "交易中"},
                                                     {4, "午间休市"}, {5, "已收盘"},   {6, "未开盘"},
                                                     {0, ""},         {7, ""},         {-1, ""}};
    for (auto [code, text] : cases) {
        EXPECT_EQ(NUV_PublicMethod::getStockStatusStringWithCode(code, false), text) << code;
        // The flag makes no difference to the text for these codes; both settings are checked so
        // that it stays so. Codes outside 1 to 6 give an empty text.
        EXPECT_EQ(NUV_PublicMethod::getStockStatusStringWithCode(code, true), text) << code;
    }
}

TEST(MarketRulesTest, PriceTypeComparesWithinTolerance) {
    // The raw values differ by one with the other arguments equal, the smallest step between two
    // such numbers. The tolerance must be smaller than that step, or the two would compare as
    // equal.
    auto a = NFloat::initWithValue(1000, 2, 0);
    auto b = NFloat::initWithValue(1001, 2, 0);
    EXPECT_EQ(NUV_PublicMethod::getPriceType(a, b), -1);
    EXPECT_EQ(NUV_PublicMethod::getPriceType(b, a), 1);
    // A copy is a separate object, so a result of 0 shows that values are compared and not
    // pointers.
    EXPECT_EQ(NUV_PublicMethod::getPriceType(a, NFloat::toCopy(a)), 0);
    // A null price is accepted and compares as equal to zero.
    EXPECT_EQ(NUV_PublicMethod::getPriceType(nullptr, NFloat::zero()), 0);
}

} // namespace
