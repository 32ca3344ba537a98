#pragma once

#include <string>

namespace platform {

// The locale's preferred date pattern for a skeleton ("j" gives the hour pattern: "HH" on a 24-hour locale,
// "h a" or the like on a 12-hour one). The locale defaults to the device locale (Device::localeIdentifier()).
class DatePatternGenerator {
public:
    static std::string bestPattern(const std::string& skeleton, const std::string& locale = "");
};

} // namespace platform
