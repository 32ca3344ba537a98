#include "station/quotes/SampleMarket+Calendar.h"
#include "station/quotes/SampleMarket.h"

#include "platform/core/Clock.h"

#include <algorithm>

namespace station {

namespace calendar {

namespace {

// 1970-01-05, a Monday: trading day ordinal 0.
constexpr int64_t kFirstMonday = 4;

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

} // namespace

// The proleptic Gregorian calendar in plain arithmetic: the market asks for day numbers in its inner loops.
int64_t dayNumber(int yyyymmdd) {
    int64_t y = yyyymmdd / 10000;
    const int64_t m = yyyymmdd / 100 % 100, d = yyyymmdd % 100;
    y -= m <= 2;
    const int64_t era = floorDiv(y, 400), yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

int dateOfDayNumber(int64_t n) {
    const int64_t z = n + 719468, era = floorDiv(z, 146097), doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1, m = mp + (mp < 10 ? 3 : -9);
    return int((yoe + era * 400 + (m <= 2)) * 10000 + m * 100 + d);
}

int weekdayOf(int64_t n) { // 1 = Sunday
    return int(((n % 7) + 7 + 4) % 7) + 1;
}

bool isTradingDay(int64_t n) { return weekdayOf(n) != 1 && weekdayOf(n) != 7; }

int64_t previousTradingDay(int64_t n) {
    do --n;
    while (!isTradingDay(n));
    return n;
}

int64_t nextTradingDay(int64_t n) {
    do ++n;
    while (!isTradingDay(n));
    return n;
}

int64_t tradingOrdinal(int64_t n) {
    const int64_t days = n - kFirstMonday, week = floorDiv(days, 7);
    return week * 5 + std::min<int64_t>(days - week * 7, 4);
}

int64_t dayOfTradingOrdinal(int64_t k) {
    const int64_t week = floorDiv(k, 5);
    return kFirstMonday + week * 7 + (k - week * 5);
}

} // namespace calendar

using namespace calendar;

int SampleMarket::tradingDay(int yyyymmdd) {
    int64_t n = dayNumber(yyyymmdd);
    while (!isTradingDay(n)) --n;
    return dateOfDayNumber(n);
}

int SampleMarket::previousTradingDay(int yyyymmdd) {
    return dateOfDayNumber(calendar::previousTradingDay(dayNumber(yyyymmdd)));
}

void SampleMarket::localNow(int& yyyymmdd, int& hhmmss) {
    auto c = platform::Calendar::components(platform::Clock::now(), platform::Clock::localTimeZone());
    yyyymmdd = c.year * 10000 + c.month * 100 + c.day;
    hhmmss = c.hour * 10000 + c.minute * 100 + c.second;
}

namespace {

int minuteOfDay(int hhmm) { return hhmm / 100 * 60 + hhmm % 100; }

} // namespace

const TradingSessions& TradingSessions::of(int marketId) {
    static const TradingSessions mainland;
    static const TradingSessions hongKong{930, 1200, 1300, 1600};
    return marketId == 5 || marketId == 32 || marketId == 33 ? hongKong : mainland;
}

int TradingSessions::minutes() const {
    return minuteOfDay(morningClose) - minuteOfDay(morningOpen) + minuteOfDay(afternoonClose) -
           minuteOfDay(afternoonOpen);
}

int TradingSessions::index(int hhmm) const {
    const int m = minuteOfDay(hhmm), morning = minuteOfDay(morningClose) - minuteOfDay(morningOpen);
    if (m <= minuteOfDay(morningOpen)) return 0;
    if (m <= minuteOfDay(morningClose)) return m - minuteOfDay(morningOpen);
    if (m <= minuteOfDay(afternoonOpen)) return morning;
    if (m <= minuteOfDay(afternoonClose)) return morning + m - minuteOfDay(afternoonOpen);
    return minutes();
}

int TradingSessions::time(int index) const {
    const int morning = minuteOfDay(morningClose) - minuteOfDay(morningOpen);
    const int m = index <= morning ? minuteOfDay(morningOpen) + index : minuteOfDay(afternoonOpen) + index - morning;
    return m / 60 * 100 + m % 60;
}

int TradingSessions::status(int hhmm) const {
    const int m = minuteOfDay(hhmm);
    if (m < minuteOfDay(morningOpen)) return m >= minuteOfDay(morningOpen) - 15 ? 2 : 1;
    if (m > minuteOfDay(afternoonClose)) return 5;
    if (m > minuteOfDay(morningClose) && m < minuteOfDay(afternoonOpen)) return 4;
    return 3;
}

} // namespace station
