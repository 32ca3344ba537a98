#pragma once

// Day numbers of the sample market's calendar: every weekday is a trading day. Trading days also have an ordinal,
// counting only trading days, so that a history can keep one entry per trading day.

#include <cstdint>

namespace station::calendar {

// Days since 1970-01-01 of a yyyymmdd date, and back.
int64_t dayNumber(int yyyymmdd);
int dateOfDayNumber(int64_t n);
int weekdayOf(int64_t n); // 1 = Sunday

bool isTradingDay(int64_t n);
int64_t previousTradingDay(int64_t n);
int64_t nextTradingDay(int64_t n);
// The trading day's ordinal (for a weekend, that of the Friday before), and back.
int64_t tradingOrdinal(int64_t n);
int64_t dayOfTradingOrdinal(int64_t k);

} // namespace station::calendar
