#pragma once

#include <compare>

namespace platform {

// A point in time: seconds since 1970-01-01 00:00:00 UTC.
struct Date {
    double secondsSince1970 = 0;

    static Date fromSecondsSince1970(double s) { return Date{s}; }
    // The phone system's reference date is 2001-01-01 UTC.
    static constexpr double kReferenceDateOffset = 978307200.0;
    double secondsSinceReferenceDate() const { return secondsSince1970 - kReferenceDateOffset; }
    Date addingSeconds(double s) const { return Date{secondsSince1970 + s}; }
    double secondsSince(const Date& other) const { return secondsSince1970 - other.secondsSince1970; }

    auto operator<=>(const Date&) const = default;
};

} // namespace platform
