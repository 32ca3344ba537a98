#pragma once

#include "platform/core/Date.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

// A time zone by IANA name (or a fixed offset). Backed by ICU.
class TimeZone {
public:
    TimeZone();                                                          // UTC
    static std::optional<TimeZone> named(const std::string& identifier); // nothing for an unknown name
    static TimeZone utc();
    static TimeZone fixedOffset(int secondsFromGMT);
    static TimeZone systemDefault(); // the machine's zone (TZ, /etc/localtime)

    const std::string& identifier() const { return id_; }
    int secondsFromGMT(Date at) const;
    bool operator==(const TimeZone& o) const { return id_ == o.id_ && fixed_ == o.fixed_; }

private:
    std::string id_ = "UTC";
    std::optional<int> fixed_;
};

// Gregorian calendar fields. weekday: 1 = Sunday ... 7 = Saturday.
struct DateComponents {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int nanosecond = 0;
    int weekday = 5;
};

namespace Calendar {
DateComponents components(Date date, const TimeZone& zone);
// The date of the given local fields (year .. nanosecond; weekday ignored). Out-of-range fields roll over.
Date date(const DateComponents& fields, const TimeZone& zone);
Date startOfDay(Date date, const TimeZone& zone);
bool isSameDay(Date a, Date b, const TimeZone& zone);
// Whole calendar days from a's day to b's day (b later gives a positive count).
int daysBetween(Date a, Date b, const TimeZone& zone);
int daysInMonth(int year, int month);
} // namespace Calendar

class ClockBackend;

// All time comes from here: wall time, the local time zone and the run loop's timeline.
// No other code reads the system time.
class Clock {
public:
    static Date now();
    static TimeZone localTimeZone();
    // Seconds on the run loop's timeline: monotonic on the real clock, the set time under the test clock.
    static double timelineSeconds();
    static bool isTestClock();

    // Friend access between platform types goes through a passkey: a small type nested in the class that grants
    // the access, whose constructor only the named friends can reach. The members it opens take the key as their
    // first parameter, so only those friends can call them (`Clock::install({}, backend)` compiles in TestClock
    // alone), and the rest of the class stays private. Keys are named after the class that may make them (after
    // their role when several may: TableView::ControlKey).
    class TestClockKey {
        friend class TestClock;
        TestClockKey() = default;
    };
    static void install(TestClockKey, ClockBackend* backend);
};

// The test clock: set the date, time and zone; advance() moves time and fires due timers and delayed
// tasks of the main run loop in time order. Installed for its lifetime.
class TestClock {
public:
    // Default start: 2026-03-02 (a Monday) 09:00:00 in Asia/Shanghai.
    TestClock();
    explicit TestClock(Date start, TimeZone zone = *TimeZone::named("Asia/Shanghai"));
    ~TestClock();
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    void setDate(Date date);
    // Sets the local date and time in the current zone.
    void setLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    void setTimeZone(const TimeZone& zone);
    Date now() const;
    // Moves time forward, firing due timers, delayed tasks and posted tasks in time order.
    void advance(double seconds);

private:
    std::unique_ptr<ClockBackend> backend_;
    ClockBackend* previous_ = nullptr;
};

} // namespace platform
