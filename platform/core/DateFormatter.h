#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Date.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

// Formats and parses dates with Unicode date patterns ("yyyy-MM-dd HH:mm:ss", "YYYY" week-based years as
// written). Without an explicit zone the clock's local zone is used at each call, so the test clock
// controls it; without an explicit locale the device locale (Device::localeIdentifier()) is used.
// Parsing is strict: the whole text must match the pattern and fields must be in range. Fields the
// pattern lacks take their values from 2000-01-01 00:00:00 local time, as the phone system's do.
class DateFormatter {
public:
    explicit DateFormatter(std::string pattern = "");
    DateFormatter(std::string pattern, TimeZone zone, std::string locale = "");
    ~DateFormatter();
    DateFormatter(const DateFormatter&) = delete;
    DateFormatter& operator=(const DateFormatter&) = delete;

    const std::string& pattern() const { return pattern_; }
    void setPattern(std::string pattern);
    void setTimeZone(std::optional<TimeZone> zone); // nothing: follow the clock's local zone
    void setLocale(std::string locale);             // "": the device locale
    std::string locale() const;

    // The empty text for an empty pattern.
    std::string string(Date date) const;
    std::optional<Date> date(const std::string& text) const;

    static std::string format(Date date, const std::string& pattern);
    static std::optional<Date> parse(const std::string& text, const std::string& pattern);

private:
    struct Impl;
    Impl& impl() const;
    std::string pattern_;
    std::optional<TimeZone> zone_;
    std::string locale_;
    mutable std::unique_ptr<Impl> impl_;
};

} // namespace platform
