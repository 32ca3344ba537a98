#include "foundation/VO_FormatterTimeString.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/DatePatternGenerator.h"

namespace VO_FormatterTimeString {

std::optional<platform::Date> stringToDate(const std::string& text) {
    if (auto date = platform::DateFormatter::parse(text, "yyyy-MM-dd'T'HH:mm:ss.SSSZ"))
        return date;
    return platform::DateFormatter::parse(text, "yyyy-MM-dd HH:mm:ss");
}

std::unique_ptr<platform::DateFormatter> dateFormatterWithFormat(const std::string& pattern) {
    return std::make_unique<platform::DateFormatter>(pattern);
}

std::optional<std::string> formattedTime(const std::string& text) {
    auto date = stringToDate(text);
    if (!date)
        return std::nullopt;
    const platform::TimeZone zone = platform::Clock::localTimeZone();
    // Days are told apart by the calendar: the last hour of yesterday is yesterday, the first of tomorrow
    // is another day.
    const int days = platform::Calendar::daysBetween(platform::Clock::now(), *date, zone);
    const bool twelveHour = platform::DatePatternGenerator::bestPattern("j").find('a') != std::string::npos;
    std::string pattern;
    if (days == -1) {
        pattern = "昨天HH:mm";
    } else if (days == 0) {
        const int hour = platform::Calendar::components(*date, zone).hour;
        if (!twelveHour)
            pattern = "HH:mm";
        else if (hour <= 6)
            pattern = "凌晨hh:mm";
        else if (hour <= 11)
            pattern = "上午hh:mm";
        else if (hour <= 17)
            pattern = "下午hh:mm";
        else
            pattern = "晚上hh:mm";
    } else {
        pattern = twelveHour ? "MM-dd" : "MM-dd HH:mm";
    }
    return dateFormatterWithFormat(pattern)->string(*date);
}

} // namespace VO_FormatterTimeString
