#pragma once

// Day numbers of the sample market's calendars. Shanghai and Shenzhen close on the mainland's public holidays (as
// the exchanges announce them each year; the weekends worked to make up for them do not trade), Hong Kong on its own
// general holidays, the world's indices on weekends only. Trading days also have an ordinal per calendar, counting
// only that calendar's trading days, so that a history can keep one entry per trading day.

#include <cstdint>

namespace station::calendar {

enum class Exchange { Mainland, HongKong, World };

// The calendar a market trades by: Hong Kong and its connect listings by Hong Kong's, the world's indices by
// weekdays, every other market of the sample by the mainland's.
Exchange exchangeOf(int marketId);

// Days since 1970-01-01 of a yyyymmdd date, and back.
int64_t dayNumber(int yyyymmdd);
int dateOfDayNumber(int64_t n);
int weekdayOf(int64_t n); // 1 = Sunday

// Whether a weekday is one of the calendar's holidays (a weekend is none: it never trades anyway).
bool isHoliday(Exchange exchange, int64_t n);
bool isTradingDay(Exchange exchange, int64_t n);
int64_t previousTradingDay(Exchange exchange, int64_t n);
int64_t nextTradingDay(Exchange exchange, int64_t n);
// The trading day's ordinal (for a day without trading, that of the trading day before), and back.
int64_t tradingOrdinal(Exchange exchange, int64_t n);
int64_t dayOfTradingOrdinal(Exchange exchange, int64_t k);

} // namespace station::calendar
