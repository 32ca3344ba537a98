#pragma once

// Day numbers and weekdays of the sample market's calendar: every weekday is a trading day.

#include <cstdint>

namespace station::calendar {

// Days since 1970-01-01 of a yyyymmdd date, and back.
int64_t dayNumber(int yyyymmdd);
int dateOfDayNumber(int64_t n);
int weekdayOf(int64_t n); // 1 = Sunday
int nextTradingDay(int yyyymmdd);

} // namespace station::calendar
