/*
 * Forwards the date helpers of NUV_PublicMethod to NUV_Manage, so the rules for patterns and
 * intervals are found there. The conversion from date to text adds one rule of its own, for a
 * missing date. No state is kept here.
 */
#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NUV_PublicMethod.h"

std::optional<platform::Date> NUV_PublicMethod::getDateWithString(const std::string& text, const std::string& pattern) {
    return NUV_Manage::nuv_getDateWithString(text, pattern);
}

std::optional<std::string> NUV_PublicMethod::getDateStringWithDate(const std::optional<platform::Date>& date,
                                                                   const std::string& pattern) {
    // A missing date ends here as an empty optional, so callers can tell it from a text.
    if (!date) return std::nullopt;
    return NUV_Manage::nuv_getDateStringWithDate(date, pattern);
}

std::string NUV_PublicMethod::dateStrWithToday() { return NUV_Manage::nuv_dateStrWithToday(); }

std::string NUV_PublicMethod::timeFormatWithDate(int64_t date, int64_t time) {
    return NUV_Manage::nuv_timeFormatWithDate(date, time);
}

int64_t NUV_PublicMethod::timeIntervalDaySinceDate(platform::Date date) {
    return NUV_Manage::nuv_timeIntervalDaySinceDate(date);
}

int64_t NUV_PublicMethod::timeIntervalHourSinceDate(platform::Date date) {
    return NUV_Manage::nuv_timeIntervalHourSinceDate(date);
}

int64_t NUV_PublicMethod::timeIntervalMinuteSinceDate(platform::Date date) {
    return NUV_Manage::nuv_timeIntervalMinuteSinceDate(date);
}
