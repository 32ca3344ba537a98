#pragma once

#include "platform/core/Date.h"

#include <cstdint>
#include <optional>
#include <string>

// Date parsing, formatting and elapsed-time helpers. Patterns are Unicode date patterns read with the device's
// locale, time zone and calendar; a week-based year ("YYYY", "YY") is read as the calendar year, since every
// pattern the app passes means the calendar year and the week year is wrong around New Year.
namespace NUV_Manage {

// The parsed date; nothing when the text does not match the pattern.
std::optional<platform::Date> nuv_getDateWithString(const std::string& text, const std::string& pattern);
std::optional<platform::Date> nuv_dateWithString(const std::string& text, const std::string& pattern);
// The formatted text; "" for no date.
std::string nuv_getDateStringWithDate(const std::optional<platform::Date>& date, const std::string& pattern);
// Today as "yyyyMMdd".
std::string nuv_dateStrWithToday();
// Seconds since 1970 as "yyyy-MM-dd HH:mm:ss".
std::string nuv_timeStempSwitchTime(double secondsSince1970);
// A chart label "MM-dd HH:mm" from a date yyyyMMdd and a time HHmmss as integers; the date digits alone
// when the date has fewer than 8 digits or the time fewer than 5.
std::string nuv_timeFormatWithDate(int64_t date, int64_t time);

// Whole units from the date to now, truncated; a date in the future gives 0.
int64_t nuv_timeIntervalDaySinceDate(platform::Date date);
int64_t nuv_timeIntervalHourSinceDate(platform::Date date);
int64_t nuv_timeIntervalMinuteSinceDate(platform::Date date);
// Whole minutes from start to end, both parsed with the pattern; 0 when the end lies before the start or
// either text does not parse.
int64_t nuv_timeStartTime(const std::string& start, const std::string& end, const std::string& pattern);

// Same calendar day as today / as the moment 86400 seconds ago; NO for no date.
bool isToday(const std::optional<platform::Date>& date);
bool isYesterday(const std::optional<platform::Date>& date);
// The day of the month of the receiver.
int64_t day(platform::Date self);
// The receiver's own test: less than 86400 seconds from now and the same day of the month.
bool isTodayInstance(platform::Date self);

// "今天 HH:mm" when the text ("yyyy-MM-dd HH:mm") is today, else the text unchanged.
std::string nuv_standardDateStringWithString(const std::string& text);
// The next function's text for the date of the text ("yyyy-MM-dd HH:mm"); nothing when it does not parse.
std::optional<std::string> nuv_standardDateStringTimeOrDateWithString(const std::string& text);
// Today "HH:mm", yesterday "昨天", any other day "yy/MM/dd".
std::string nuv_standardDateStringTimeOrDateWithDate(platform::Date date);
// Today "HH:mm", any other day "yy/MM/dd".
std::string nuv_standardDateStringTimeOrDateShowNoneYesterdayWithDate(platform::Date date);

} // namespace NUV_Manage
