/*
 * Pins the clock to a known local time, then checks the text DateFormatter makes of a date and the
 * dates it reads back. The static calls follow the zone of the TestClock in force, so each test
 * creates its clock first. Parsed dates are compared with ones built separately through Calendar.
 */
#include "platform/core/DateFormatter.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(DateFormatterTest, FormatsInTheClockZoneAndLocale) {
    TestClock clock; // 2026-03-02 09:00:00 Asia/Shanghai, a Monday
    clock.setLocal(2026, 3, 2, 9, 5, 7);
    const Date now = Clock::now();
    EXPECT_EQ(DateFormatter::format(now, "yyyy-MM-dd HH:mm:ss"), "2026-03-02 09:05:07");
    EXPECT_EQ(DateFormatter::format(now, "yyyyMMdd"), "20260302");
    EXPECT_EQ(DateFormatter::format(now, "YY/MM/dd"), "26/03/02");
    EXPECT_EQ(DateFormatter::format(now, "MM-dd HH:mm"), "03-02 09:05");
    EXPECT_EQ(DateFormatter::format(now, "EEEE a"), "星期一 上午");

    // The zone follows the test clock.
    clock.setTimeZone(TimeZone::utc());
    // The date is a fixed instant, so only its text moves: 09:05 at UTC+8 is 01:05 in UTC.
    EXPECT_EQ(DateFormatter::format(now, "HH:mm"), "01:05");

    // A zone given to the constructor wins over the clock, which is on UTC by now, hence 09:05 and
    // +0800.
    DateFormatter posix("yyyy-MM-dd'T'HH:mm:ss.SSSZ", *TimeZone::named("Asia/Shanghai"), "en_US_POSIX");
    EXPECT_EQ(posix.string(now), "2026-03-02T09:05:07.000+0800");
    EXPECT_EQ(DateFormatter("").string(now), "");
}

TEST(DateFormatterTest, WeekBasedYearIsUsedAsWritten) {
    TestClock clock;
    clock.setLocal(2025, 12, 29, 10, 0, 0); // already in week 1 of 2026
    // YYYY takes the year of the week while MM and dd stay with the calendar, so the two disagree
    // here.
    EXPECT_EQ(DateFormatter::format(Clock::now(), "YYYY-MM-dd"), "2026-12-29");
    EXPECT_EQ(DateFormatter::format(Clock::now(), "yyyy-MM-dd"), "2025-12-29");
}

TEST(DateFormatterTest, ParsingIsStrict) {
    TestClock clock;
    auto parsed = DateFormatter::parse("2024-06-15 14:30:05", "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(parsed.has_value());
    auto c = Calendar::components(*parsed, *TimeZone::named("Asia/Shanghai"));
    EXPECT_EQ(c.year, 2024);
    EXPECT_EQ(c.month, 6);
    EXPECT_EQ(c.day, 15);
    EXPECT_EQ(c.hour, 14);
    EXPECT_EQ(c.second, 5);

    // A day-only pattern gives local midnight.
    auto day = DateFormatter::parse("20240615", "yyyyMMdd");
    ASSERT_TRUE(day.has_value());
    EXPECT_EQ(*day, Calendar::date(DateComponents{2024, 6, 15}, *TimeZone::named("Asia/Shanghai")));

    // A time-only pattern falls on 2000-01-01.
    auto time = DateFormatter::parse("10:30", "HH:mm");
    ASSERT_TRUE(time.has_value());
    EXPECT_EQ(*time, Calendar::date(DateComponents{2000, 1, 1, 10, 30}, *TimeZone::named("Asia/Shanghai")));

    // In turn: empty text, month 13, a missing time, a trailing character and no digits.
    for (const char* bad : {"", "2024-13-01 00:00:00", "2024-06-15", "2024-06-15 14:30:05x", "abc"})
        EXPECT_FALSE(DateFormatter::parse(bad, "yyyy-MM-dd HH:mm:ss").has_value()) << bad;

    // The offset in the text beats the clock's zone, and 250 milliseconds become 0.25 seconds.
    auto iso = DateFormatter::parse("2024-06-15T06:30:00.250+0000", "yyyy-MM-dd'T'HH:mm:ss.SSSZ");
    ASSERT_TRUE(iso.has_value());
    EXPECT_DOUBLE_EQ(iso->secondsSince1970,
                     Calendar::date(DateComponents{2024, 6, 15, 6, 30}, TimeZone::utc()).secondsSince1970 + 0.25);
}
