#include "station/quotes/SampleMarket+Calendar.h"
#include "station/quotes/SampleMarket.h"

#include "platform/core/Clock.h"

#include <cmath>

namespace station {

namespace calendar {

int64_t dayNumber(int yyyymmdd) {
    platform::DateComponents c;
    c.year = yyyymmdd / 10000;
    c.month = yyyymmdd / 100 % 100;
    c.day = yyyymmdd % 100;
    return int64_t(std::floor(platform::Calendar::date(c, platform::TimeZone::utc()).secondsSince1970 / 86400));
}

int dateOfDayNumber(int64_t n) {
    auto c = platform::Calendar::components(platform::Date{double(n) * 86400}, platform::TimeZone::utc());
    return c.year * 10000 + c.month * 100 + c.day;
}

int weekdayOf(int64_t n) { // 1 = Sunday
    return int(((n % 7) + 7 + 4) % 7) + 1;
}

int nextTradingDay(int yyyymmdd) {
    int64_t n = dayNumber(yyyymmdd) + 1;
    while (weekdayOf(n) == 1 || weekdayOf(n) == 7) ++n;
    return dateOfDayNumber(n);
}

} // namespace calendar

using namespace calendar;

int SampleMarket::tradingDay(int yyyymmdd) {
    int64_t n = dayNumber(yyyymmdd);
    while (weekdayOf(n) == 1 || weekdayOf(n) == 7) --n;
    return dateOfDayNumber(n);
}

int SampleMarket::previousTradingDay(int yyyymmdd) {
    int64_t n = dayNumber(yyyymmdd) - 1;
    while (weekdayOf(n) == 1 || weekdayOf(n) == 7) --n;
    return dateOfDayNumber(n);
}

int SampleMarket::minuteIndex(int hhmm) {
    int m = hhmm / 100 * 60 + hhmm % 100;
    if (m <= 9 * 60 + 30) return 0;
    if (m <= 11 * 60 + 30) return m - (9 * 60 + 30);
    if (m <= 13 * 60) return 120;
    if (m <= 15 * 60) return 120 + m - 13 * 60;
    return 240;
}

int SampleMarket::minuteTime(int index) {
    int m = index <= 120 ? 9 * 60 + 30 + index : 13 * 60 + (index - 120);
    return m / 60 * 100 + m % 60;
}

void SampleMarket::localNow(int& yyyymmdd, int& hhmmss) {
    auto c = platform::Calendar::components(platform::Clock::now(), platform::Clock::localTimeZone());
    yyyymmdd = c.year * 10000 + c.month * 100 + c.day;
    hhmmss = c.hour * 10000 + c.minute * 100 + c.second;
}

} // namespace station
