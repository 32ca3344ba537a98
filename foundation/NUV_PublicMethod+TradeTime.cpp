/*
 * Tells whether a market is trading now, and maps market ids, stock codes and status numbers to
 * other codes or texts. The time checks turn one reading of the local clock into a weekday and a
 * minute, then test it against windows on Monday to Friday; no holiday calendar is consulted. The
 * overload with a goods code looks at its own windows first and falls back on those of the market
 * alone. The mappings depend on their arguments, and the status text also on the chosen language.
 */
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "quote_protocol/NFloat.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// A trading window in minutes of the day; both ends belong to it (09:15-11:31 covers up to 11:31:59).
struct Window {
    int first;
    int last;
};

// Gives minutes since midnight: hm(9, 15) is 555 and hm(11, 31) is 691.
constexpr int hm(int hour, int minute) { return hour * 60 + minute; }

using Windows = std::initializer_list<Window>;

// Weekday (1 = Sunday .. 7 = Saturday) and minute of the day of the device's local clock, read once.
struct Now {
    int weekday;
    int minuteOfDay;
};

// Weekday and minute come from the same reading, so midnight passing cannot pair the old day with
// the new minute.
Now readNow() {
    auto c = platform::Calendar::components(platform::Clock::now(), platform::Clock::localTimeZone());
    return {c.weekday, c.hour * 60 + c.minute};
}

bool isTradingDay(const Now& now) { return now.weekday >= 2 && now.weekday <= 6; }

bool inside(const Now& now, Windows windows) {
    if (!isTradingDay(now)) return false;
    // At 11:31:40 the minute is 691 and still matches a window that ends at 691; at 11:32 it is
    // 692 and does not. An empty list gives false.
    return std::any_of(windows.begin(), windows.end(),
                       [&](const Window& w) { return now.minuteOfDay >= w.first && now.minuteOfDay <= w.last; });
}

bool isTradeTimeAt(const Now& now, int64_t marketId) {
    switch (marketId) {
    case 5: return inside(now, {{hm(9, 30), hm(12, 31)}, {hm(13, 0), hm(16, 31)}});
    case 6:
    case 32:
    case 33: return inside(now, {{hm(8, 50), hm(12, 10)}, {hm(12, 50), hm(16, 11)}});
    case 24: return inside(now, {{hm(9, 15), hm(11, 31)}, {hm(13, 30), hm(15, 16)}});
    case 17:
    case 18:
    case 19:
    case 20: return inside(now, {{hm(8, 55), hm(11, 31)}, {hm(13, 30), hm(15, 16)}});
    // Any market id not listed above gets these hours.
    default: return inside(now, {{hm(9, 15), hm(11, 31)}, {hm(13, 0), hm(15, 1)}});
    }
}

bool oneOf(int64_t value, std::initializer_list<int64_t> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

// Shared by the goods tables below. These windows end on the session's own minute, so the morning
// runs to 11:30:59.
constexpr Window kDayMorning{hm(9, 0), hm(11, 30)};
constexpr Window kDayAfternoon{hm(13, 30), hm(15, 0)};

} // namespace

bool NUV_PublicMethod::isTradeTime(int64_t marketId) { return isTradeTimeAt(readNow(), marketId); }

bool NUV_PublicMethod::isTradeTime(int64_t marketId, int64_t goodCode) {
    const Now now = readNow();
    switch (marketId) {
    case 18:
        // The codes 539 to 546 have day hours alone; the market's other codes add an evening
        // window.
        if (goodCode >= 539 && goodCode <= 546) return inside(now, {kDayMorning, kDayAfternoon});
        return inside(now, {kDayMorning, kDayAfternoon, {hm(21, 0), hm(23, 30)}});
    case 19:
        if (oneOf(goodCode, {551, 555, 556, 557, 558, 561, 564, 565})) return inside(now, {kDayMorning, kDayAfternoon});
        return inside(now, {kDayMorning, kDayAfternoon, {hm(21, 0), hm(23, 30)}});
    case 20:
        // A session that runs past midnight is written as two windows, because one whose first
        // minute exceeds its last would match nothing.
        if (oneOf(goodCode, {575, 576, 577, 579, 581, 582}))
            return inside(now, {{hm(0, 0), hm(1, 0)}, kDayMorning, kDayAfternoon, {hm(21, 0), hm(23, 59)}});
        if (oneOf(goodCode, {578, 580}))
            return inside(now, {{hm(0, 0), hm(2, 30)}, kDayMorning, kDayAfternoon, {hm(21, 0), hm(23, 59)}});
        if (oneOf(goodCode, {570, 571, 573, 574}))
            return inside(now, {kDayMorning, kDayAfternoon, {hm(21, 0), hm(23, 0)}});
        return inside(now, {kDayMorning, kDayAfternoon});
    case 21:
        if (oneOf(goodCode, {590, 591})) return inside(now, {{hm(9, 15), hm(11, 30)}, {hm(13, 0), hm(15, 15)}});
        return inside(now, {{hm(9, 30), hm(11, 30)}, {hm(13, 0), hm(15, 0)}});
    // Just two codes have hours of their own here; the others leave the switch for the market
    // table, where 0 takes the default.
    case 0:
        if (oneOf(goodCode, {595, 596}))
            return inside(
                now,
                {{hm(0, 0), hm(2, 30)}, {hm(9, 30), hm(11, 30)}, {hm(13, 0), hm(15, 15)}, {hm(21, 0), hm(23, 59)}});
        break;
    default: break;
    }
    // Passes on the reading already taken, so both tables judge the same moment.
    return isTradeTimeAt(now, marketId);
}

bool NUV_PublicMethod::isHasFQWithCodeType(int64_t codeType, int64_t marketId) {
    return (marketId == 1 || marketId == 2) && codeType != 16 && codeType != 32;
}

// Several trade markets share one id, for instance "0" and "2" both give "1", so the way back
// needs more than the id. An unlisted text is returned as it is.
std::string NUV_PublicMethod::markIDCorrect(const std::string& tradeMarket) {
    if (tradeMarket == "0" || tradeMarket == "2") return "1";
    if (tradeMarket == "1" || tradeMarket == "3") return "2";
    if (tradeMarket == "4" || tradeMarket == "5") return "4";
    if (tradeMarket == "6") return "33";
    if (tradeMarket == "9") return "32";
    return tradeMarket;
}

// The code type, or the start of the code for market 4, selects between trade markets that share
// an id. Market 1 with type 2 gives "2", which markIDCorrect turns back into "1". Unlisted ids
// keep their own number.
std::string NUV_PublicMethod::markIDCorrectToTrade(int64_t marketId, int64_t codeType, const std::string& code) {
    int64_t trade = marketId;
    switch (marketId) {
    case 1: trade = codeType == 2 ? 2 : 0; break;
    case 2: trade = codeType == 2 ? 3 : 1; break;
    case 4: trade = code.starts_with("420") ? 5 : 4; break;
    case 5: trade = 100001; break;
    case 32: trade = 9; break;
    case 33: trade = 6; break;
    default: break;
    }
    return std::to_string(trade);
}

std::string NUV_PublicMethod::checkCode(const std::string& code) {
    // The length must be tested before the number: "00700" would be read as 700 and land in the
    // range 1 to 9999.
    if (platform::text::length(code) == 5) return "6";
    // Leading zeros vanish here, so "000001" becomes 1; the small ranges below therefore stand for
    // longer codes that start with zeros.
    const int64_t v = platform::text::integerValue(code);
    // Window serves as a plain number range here, both ends included, and has nothing to do with
    // time.
    auto in = [v](std::initializer_list<Window> ranges) {
        return std::any_of(ranges.begin(), ranges.end(), [v](const Window& r) { return v >= r.first && v <= r.last; });
    };
    if (in({{360000, 389999},
            {30000, 32999},
            {38000, 39999},
            {300000, 309999},
            {150000, 189999},
            {131800, 131999},
            {1, 9999},
            {70000, 129999}}))
        return "0";
    // The groups do not overlap, so the order of these tests does not matter. A number in none of
    // them, such as 600000, ends as "1".
    if (in({{200000, 209999}, {270000, 289999}})) return "2";
    if (in({{900000, 900999}, {939988, 939988}, {938000, 938999}})) return "3";
    if (in({{400000, 499999}})) return "4";
    return "1";
}

std::optional<std::string> NUV_PublicMethod::getStockMarketStringMark(int64_t marketId) {
    if (marketId == 5) return "HK";
    if (marketId == 32) return "SGT";
    if (marketId == 33) return "GGT";
    return std::nullopt;
}

std::string NUV_PublicMethod::getBanKuaiCodeWithStockCode(const std::string& code) {
    if (code == "000001" || code == "999999") return "sh#000001";
    if (code == "399001") return "sz#399001";
    if (code == "399006") return "sz#399006";
    return "";
}

std::string NUV_PublicMethod::getStockStatusStringWithCode(int16_t status, bool) {
    static constexpr const char* kKeys[] = {"HQ_Status_preOpen", "HQ_Status_auction", "HQ_Status_trading",
                                            "HQ_Status_nooning", "HQ_Status_closing", "HQ_Status_notOpen"};
    // Keeps the index inside the table of six: status 1 reads entry 0 and status 6 reads entry 5.
    if (status < 1 || status > 6) return "";
    return NUV_LocalizedText(kKeys[status - 1]);
}

int64_t NUV_PublicMethod::getPriceType(const std::shared_ptr<NFloat>& a, const std::shared_ptr<NFloat>& b) {
    return NFloat::compare(a, b);
}
