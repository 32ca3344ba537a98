/*
 * Turns server time texts into short display texts and machine identifiers into model names.
 * formattedTime parses the text, counts the calendar days between now and that date, picks a
 * pattern from the day, the hour and the locale's clock style, and formats the date with a new
 * formatter. The model lookup is independent of all this and uses a fixed table.
 */
#include "foundation/NSString+VO_FormatterTimeString.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/DatePatternGenerator.h"
#include "platform/core/Device.h"

#include <map>

namespace VO_FormatterTimeString {

std::optional<::platform::Date> stringToDate(const std::string& text) {
    // The two patterns exclude each other through the "T" between date and time, so a text fits at
    // most one of them.
    if (auto date = ::platform::DateFormatter::parse(text, "yyyy-MM-dd'T'HH:mm:ss.SSSZ")) return date;
    return ::platform::DateFormatter::parse(text, "yyyy-MM-dd HH:mm:ss");
}

std::unique_ptr<::platform::DateFormatter> dateFormatterWithFormat(const std::string& pattern) {
    return std::make_unique<::platform::DateFormatter>(pattern);
}

std::optional<std::string> formattedTime(const std::string& text) {
    auto date = stringToDate(text);
    if (!date) return std::nullopt;
    // The same zone serves the day count and the hour below, so both agree on when a day begins.
    const ::platform::TimeZone zone = ::platform::Clock::localTimeZone();
    // Days are told apart by the calendar: the last hour of yesterday is yesterday, the first of tomorrow
    // is another day.
    const int days = ::platform::Calendar::daysBetween(::platform::Clock::now(), *date, zone);
    // The template "j" asks for the hour format the locale prefers; an "a" in the answer is the
    // AM/PM mark, which appears with a 12-hour clock.
    const bool twelveHour = ::platform::DatePatternGenerator::bestPattern("j").find('a') != std::string::npos;
    std::string pattern;
    // The count runs from now to the date, so the past is negative. Yesterday uses the 24-hour
    // form on either kind of locale.
    if (days == -1) {
        pattern = "昨天HH:mm";
    } else if (days == 0) {
        // The bands test whole hours from 0 to 23: 0-6, 7-11, 12-17 and 18-23. So 06:59 still
        // falls in the first, 13:05 shows as "下午01:05" and 18:00 as "晚上06:00". The tests must stay
        // in ascending order, because each relies on the earlier ones having failed.
        const int hour = ::platform::Calendar::components(*date, zone).hour;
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
        // Takes in future dates, starting with tomorrow, as well as those two or more days back;
        // the year is not shown.
        pattern = twelveHour ? "MM-dd" : "MM-dd HH:mm";
    }
    return dateFormatterWithFormat(pattern)->string(*date);
}

std::string platform() {
    // Built on the first call and kept. Keys must match the machine identifier exactly, including
    // case.
    static const std::map<std::string, std::string> kModels = {
        {"iPhone1,1", "iPhone 2G"},
        {"iPhone1,2", "iPhone 3G"},
        {"iPhone2,1", "iPhone 3GS"},
        {"iPhone3,1", "iPhone 4"},
        {"iPhone3,2", "iPhone 4"},
        {"iPhone3,3", "iPhone 4"},
        {"iPhone4,1", "iPhone 4S"},
        {"iPhone5,1", "iPhone 5"},
        {"iPhone5,2", "iPhone 5"},
        {"iPhone5,3", "iPhone 5c"},
        {"iPhone5,4", "iPhone 5c"},
        {"iPhone6,1", "iPhone 5s"},
        {"iPhone6,2", "iPhone 5s"},
        {"iPhone7,1", "iPhone 6 Plus"},
        {"iPhone7,2", "iPhone 6"},
        {"iPhone8,1", "iPhone 6s"},
        {"iPhone8,2", "iPhone 6s Plus"},
        {"iPhone8,4", "iPhone SE"},
        {"iPod1,1", "iPod Touch 1G"},
        {"iPod2,1", "iPod Touch 2G"},
        {"iPod3,1", "iPod Touch 3G"},
        {"iPod4,1", "iPod Touch 4G"},
        {"iPod5,1", "iPod Touch 5G"},
        {"iPod7,1", "iPod Touch 6G"},
        {"iPad1,1", "iPad 1G"},
        {"iPad2,1", "iPad 2"},
        {"iPad2,2", "iPad 2"},
        {"iPad2,3", "iPad 2"},
        {"iPad2,4", "iPad 2"},
        {"iPad2,5", "iPad Mini 1G"},
        {"iPad2,6", "iPad Mini 1G"},
        {"iPad2,7", "iPad Mini 1G"},
        {"iPad3,1", "iPad 3"},
        {"iPad3,2", "iPad 3"},
        {"iPad3,3", "iPad 3"},
        {"iPad3,4", "iPad 4"},
        {"iPad3,5", "iPad 4"},
        {"iPad3,6", "iPad 4"},
        {"iPad4,1", "iPad Air"},
        {"iPad4,2", "iPad Air"},
        {"iPad4,3", "iPad Air"},
        {"iPad4,4", "iPad Mini 2G"},
        {"iPad4,5", "iPad Mini 2G"},
        {"iPad4,6", "iPad Mini 2G"},
        {"iPad4,7", "iPad Mini 3G"},
        {"iPad4,8", "iPad Mini 3G"},
        {"iPad4,9", "iPad Mini 3G"},
        {"iPad5,1", "iPad Mini 4G"},
        {"iPad5,2", "iPad Mini 4G"},
        {"iPad5,3", "iPad Air 2"},
        {"iPad5,4", "iPad Air 2"},
        {"iPad6,3", "iPad Pro (9.7 inch)"},
        {"iPad6,4", "iPad Pro (9.7 inch)"},
        {"iPad6,7", "iPad Pro (12.9 inch)"},
        {"iPad6,8", "iPad Pro (12.9 inch)"},
        {"i386", "iPhone Simulator"},
        {"x86_64", "iPhone Simulator"},
    };
    std::string machine = ::platform::Device::machine();
    auto it = kModels.find(machine);
    // An identifier without an entry, such as "iPhone8,3", is thus shown as it is.
    return it == kModels.end() ? machine : it->second;
}

} // namespace VO_FormatterTimeString
