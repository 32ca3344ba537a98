#pragma once

#include "platform/core/Date.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class DateFormatter;
}

// Relative display of server time texts ("昨天09:30", "上午09:05", "06-15 09:30").
namespace VO_FormatterTimeString {

// Parsed as "yyyy-MM-dd'T'HH:mm:ss.SSSZ", else as "yyyy-MM-dd HH:mm:ss" in the local zone; nothing otherwise.
std::optional<::platform::Date> stringToDate(const std::string& text);
// A new formatter with the pattern.
std::unique_ptr<::platform::DateFormatter> dateFormatterWithFormat(const std::string& pattern);
// Yesterday: "昨天HH:mm"; today: the time of day ("HH:mm", or on a 12-hour locale "凌晨", "上午", "下午" or
// "晚上" with "hh:mm"); any other day: "MM-dd HH:mm" ("MM-dd" on a 12-hour locale). Days are calendar days.
// Nothing when the text does not parse.
std::optional<std::string> formattedTime(const std::string& text);

// The device's marketing name from its machine identifier ("iPhone7,2" gives "iPhone 6"; "i386" and "x86_64"
// give "iPhone Simulator"); an identifier not in the table comes back unchanged.
std::string platform();

} // namespace VO_FormatterTimeString
