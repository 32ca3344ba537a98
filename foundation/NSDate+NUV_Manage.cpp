#include "foundation/NSDate+NUV_Manage.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"

#include <cmath>

namespace NUV_Manage {

namespace {

constexpr double kSecondsPerDay = 86400;

// Week-based year letters become calendar-year letters; quoted literals stay as written.
std::string calendarYearPattern(const std::string& pattern) {
    std::string out = pattern;
    bool quoted = false;
    for (char& c : out) {
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && c == 'Y')
            c = 'y';
    }
    return out;
}

std::string format(platform::Date date, const std::string& pattern) {
    return platform::DateFormatter::format(date, calendarYearPattern(pattern));
}

platform::DateComponents local(platform::Date date) {
    return platform::Calendar::components(date, platform::Clock::localTimeZone());
}

bool sameDay(platform::Date a, platform::Date b) {
    return platform::Calendar::isSameDay(a, b, platform::Clock::localTimeZone());
}

// Whole units elapsed from the date to now; a future date gives 0.
int64_t elapsed(platform::Date date, double unitSeconds) {
    const double seconds = platform::Clock::now().secondsSince(date);
    if (!(seconds > 0)) return 0;
    return int64_t(std::trunc(seconds / unitSeconds));
}

} // namespace

std::optional<platform::Date> nuv_getDateWithString(const std::string& text, const std::string& pattern) {
    return platform::DateFormatter::parse(text, calendarYearPattern(pattern));
}

std::optional<platform::Date> nuv_dateWithString(const std::string& text, const std::string& pattern) {
    return nuv_getDateWithString(text, pattern);
}

std::string nuv_getDateStringWithDate(const std::optional<platform::Date>& date, const std::string& pattern) {
    return date ? format(*date, pattern) : std::string();
}

std::string nuv_dateStrWithToday() { return format(platform::Clock::now(), "yyyyMMdd"); }

std::string nuv_timeStempSwitchTime(double secondsSince1970) {
    return format(platform::Date::fromSecondsSince1970(secondsSince1970), "yyyy-MM-dd HH:mm:ss");
}

std::string nuv_timeFormatWithDate(int64_t date, int64_t time) {
    const std::string dateText = std::to_string(date);
    const std::string timeText = std::to_string(time);
    if (dateText.size() <= 7 || timeText.size() <= 4) return dateText;
    // MMdd from the fifth character on, and the time without its seconds, padded to four digits.
    const std::string monthDay = dateText.substr(4);
    std::string hourMinute = timeText.substr(0, timeText.size() - 2);
    if (hourMinute.size() <= 3) hourMinute = "0" + hourMinute;
    return monthDay.substr(0, 2) + "-" + monthDay.substr(2) + " " + hourMinute.substr(0, 2) + ":" +
           hourMinute.substr(2);
}

int64_t nuv_timeIntervalDaySinceDate(platform::Date date) { return elapsed(date, kSecondsPerDay); }

int64_t nuv_timeIntervalHourSinceDate(platform::Date date) { return elapsed(date, 3600); }

int64_t nuv_timeIntervalMinuteSinceDate(platform::Date date) { return elapsed(date, 60); }

int64_t nuv_timeStartTime(const std::string& start, const std::string& end, const std::string& pattern) {
    auto from = nuv_getDateWithString(start, pattern);
    auto to = nuv_getDateWithString(end, pattern);
    if (!from || !to) return 0;
    const double seconds = to->secondsSince(*from);
    if (seconds < 0) return 0;
    return int64_t(std::trunc(seconds / 60));
}

bool isToday(const std::optional<platform::Date>& date) { return date && sameDay(*date, platform::Clock::now()); }

bool isYesterday(const std::optional<platform::Date>& date) {
    return date && sameDay(*date, platform::Clock::now().addingSeconds(-kSecondsPerDay));
}

int64_t day(platform::Date self) { return local(self).day; }

bool isTodayInstance(platform::Date self) {
    const platform::Date now = platform::Clock::now();
    return std::fabs(self.secondsSince(now)) < kSecondsPerDay && local(self).day == local(now).day;
}

std::string nuv_standardDateStringWithString(const std::string& text) {
    auto date = nuv_getDateWithString(text, "yyyy-MM-dd HH:mm");
    if (!date || !isToday(*date)) return text;
    return "今天 " + format(*date, "HH:mm");
}

std::optional<std::string> nuv_standardDateStringTimeOrDateWithString(const std::string& text) {
    auto date = nuv_getDateWithString(text, "yyyy-MM-dd HH:mm");
    if (!date) return std::nullopt;
    return nuv_standardDateStringTimeOrDateWithDate(*date);
}

std::string nuv_standardDateStringTimeOrDateWithDate(platform::Date date) {
    if (isToday(date)) return format(date, "HH:mm");
    if (isYesterday(date)) return "昨天";
    return format(date, "yy/MM/dd");
}

std::string nuv_standardDateStringTimeOrDateShowNoneYesterdayWithDate(platform::Date date) {
    if (isToday(date)) return format(date, "HH:mm");
    return format(date, "yy/MM/dd");
}

} // namespace NUV_Manage
