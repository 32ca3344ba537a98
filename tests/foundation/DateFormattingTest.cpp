/*
 * Checks date parsing, formatting and relative-time texts against a controllable clock. The
 * functions under test read the current time and zone from shared platform state, so a test first
 * sets the fixture's clock and then compares the answers for dates built in the same zone. Several
 * cases sit on midnight or New Year, where elapsed hours and calendar days disagree. The two
 * method classes are also checked side by side, since they overlap but do not answer a missing
 * date alike.
 */
#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NSString+VO_FormatterTimeString.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Device.h"

#include <gtest/gtest.h>

namespace {

using platform::Date;

// GoogleTest builds a new fixture for each test, so a time set in one test does not carry over
// through this object.
class DateFormattingTest : public testing::Test {
protected:
    // A local date and time in the clock's zone (Asia/Shanghai).
    static Date local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        platform::DateComponents c;
        c.year = year;
        c.month = month;
        c.day = day;
        c.hour = hour;
        c.minute = minute;
        c.second = second;
        // The fields are read in the clock's zone, the same one the formatted texts use, so
        // expected values do not depend on the machine's own zone.
        return platform::Calendar::date(c, platform::Clock::localTimeZone());
    }

    platform::TestClock clock;
};

TEST_F(DateFormattingTest, ParsesAndFormatsWithCalendarYears) {
    // 2025-12-29 belongs to week-year 2026: the week-year letters must still give 2025.
    const Date endOfYear = local(2025, 12, 29, 10, 5, 7);
    EXPECT_EQ(NUV_Manage::nuv_getDateStringWithDate(endOfYear, "YYYY-MM-dd HH:mm"), "2025-12-29 10:05");
    EXPECT_EQ(NUV_Manage::nuv_getDateStringWithDate(endOfYear, "YY/MM/dd"), "25/12/29");
    // Takes plain seconds since 1970 and uses a fixed pattern down to the second.
    EXPECT_EQ(NUV_Manage::nuv_timeStempSwitchTime(endOfYear.secondsSince1970), "2025-12-29 10:05:07");
    EXPECT_EQ(NUV_Manage::nuv_getDateWithString("2025-12-29 10:05", "YYYY-MM-dd HH:mm"), local(2025, 12, 29, 10, 5));
    EXPECT_EQ(NUV_Manage::nuv_dateWithString("20260101", "yyyyMMdd"), local(2026, 1, 1));
    // Quoted literals keep their letters.
    EXPECT_EQ(NUV_Manage::nuv_getDateStringWithDate(endOfYear, "'Y'yyyy"), "Y2025");

    EXPECT_EQ(NUV_Manage::nuv_getDateWithString("2025/12/29", "yyyy-MM-dd"), std::nullopt);
    EXPECT_EQ(NUV_Manage::nuv_getDateWithString("", "yyyy-MM-dd"), std::nullopt);
    // The two classes differ for a missing date: this one gives an empty string, the other gives
    // no value.
    EXPECT_EQ(NUV_Manage::nuv_getDateStringWithDate(std::nullopt, "yyyy"), "");
    EXPECT_EQ(NUV_PublicMethod::getDateStringWithDate(std::nullopt, "yyyy"), std::nullopt);
    EXPECT_EQ(NUV_PublicMethod::getDateStringWithDate(endOfYear, "yyyyMMdd"), "20251229");

    // One second before New Year, so the single-second advance below must change day, month and
    // year together.
    clock.setLocal(2025, 12, 31, 23, 59, 59);
    EXPECT_EQ(NUV_Manage::nuv_dateStrWithToday(), "20251231");
    clock.advance(1);
    EXPECT_EQ(NUV_PublicMethod::dateStrWithToday(), "20260101");
}

TEST_F(DateFormattingTest, ChartLabels) {
    // The time is HHMMSS held as a number, so the leading zero is lost: 93000 is 09:30 and 10000
    // is 01:00. A time with fewer than five digits, or a date of seven, falls back to the bare
    // date number.
    const struct {
        int64_t date, time;
        const char* label;
    } cases[] = {
        {20260615, 93000, "06-15 09:30"}, {20260615, 150000, "06-15 15:00"}, {20260615, 0, "20260615"},
        {20260615, 9300, "20260615"},     {2026061, 93000, "2026061"},       {20260615, 10000, "06-15 01:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NUV_Manage::nuv_timeFormatWithDate(c.date, c.time), c.label) << c.date << " " << c.time;
        EXPECT_EQ(NUV_PublicMethod::timeFormatWithDate(c.date, c.time), c.label);
    }
}

TEST_F(DateFormattingTest, ElapsedWholeUnits) {
    clock.setLocal(2026, 3, 3, 12, 0);
    const Date now = clock.now();
    // Partial units are dropped: 59 minutes are 0 hours and 61 minutes are 1.
    EXPECT_EQ(NUV_Manage::nuv_timeIntervalHourSinceDate(now.addingSeconds(-59 * 60)), 0);
    EXPECT_EQ(NUV_Manage::nuv_timeIntervalHourSinceDate(now.addingSeconds(-61 * 60)), 1);
    // A moment one hour ahead gives 0, not -1.
    EXPECT_EQ(NUV_Manage::nuv_timeIntervalHourSinceDate(now.addingSeconds(3600)), 0);
    EXPECT_EQ(NUV_PublicMethod::timeIntervalMinuteSinceDate(now.addingSeconds(-119)), 1);
    EXPECT_EQ(NUV_PublicMethod::timeIntervalDaySinceDate(now.addingSeconds(-2 * 86400 - 5)), 2);
    EXPECT_EQ(NUV_PublicMethod::timeIntervalHourSinceDate(now.addingSeconds(-7200)), 2);
    EXPECT_EQ(NUV_Manage::nuv_timeIntervalDaySinceDate(now.addingSeconds(-86399)), 0);

    // The answer is in minutes. Reversed times and unreadable text both give 0, so a caller cannot
    // tell them from equal times.
    EXPECT_EQ(NUV_Manage::nuv_timeStartTime("2026-03-03 09:00", "2026-03-03 10:30", "yyyy-MM-dd HH:mm"), 90);
    EXPECT_EQ(NUV_Manage::nuv_timeStartTime("2026-03-03 10:30", "2026-03-03 09:00", "yyyy-MM-dd HH:mm"), 0);
    EXPECT_EQ(NUV_Manage::nuv_timeStartTime("2026-03-03 10:30", "soon", "yyyy-MM-dd HH:mm"), 0);
}

TEST_F(DateFormattingTest, DayTestsAroundMidnight) {
    clock.setLocal(2026, 3, 3, 0, 10);
    // Only 15 minutes ago but on the previous calendar day, so the date decides and not the
    // elapsed time.
    EXPECT_TRUE(NUV_Manage::isYesterday(local(2026, 3, 2, 23, 55)));
    EXPECT_FALSE(NUV_Manage::isToday(local(2026, 3, 2, 23, 55)));
    EXPECT_TRUE(NUV_Manage::isToday(local(2026, 3, 3, 0, 0)));
    EXPECT_FALSE(NUV_Manage::isYesterday(local(2026, 3, 1, 23, 55)));
    EXPECT_FALSE(NUV_Manage::isToday(std::nullopt));
    EXPECT_FALSE(NUV_Manage::isYesterday(std::nullopt));
    EXPECT_EQ(NUV_Manage::day(local(2026, 3, 2, 23, 55)), 2);

    // The receiver's own test: within a day of now and on the same day of the month.
    clock.setLocal(2026, 3, 3, 12, 0);
    EXPECT_TRUE(NUV_Manage::isTodayInstance(local(2026, 3, 3, 0, 30)));
    EXPECT_FALSE(NUV_Manage::isTodayInstance(local(2026, 3, 4, 12, 0))); // exactly 86400 s apart
    // 12 hours and 1 minute ago is within a day, so here the differing day of the month alone
    // makes the answer false.
    EXPECT_FALSE(NUV_Manage::isTodayInstance(local(2026, 3, 2, 23, 59)));
}

TEST_F(DateFormattingTest, TodayYesterdayAndOtherDayTexts) {
    clock.setLocal(2026, 3, 3, 10, 0);
    EXPECT_EQ(NUV_Manage::nuv_standardDateStringTimeOrDateWithDate(local(2026, 3, 3, 9, 5)), "09:05");
    EXPECT_EQ(NUV_Manage::nuv_standardDateStringTimeOrDateWithDate(local(2026, 3, 2, 9, 5)), "昨天");
    EXPECT_EQ(NUV_Manage::nuv_standardDateStringTimeOrDateWithDate(local(2026, 3, 1, 9, 5)), "26/03/01");
    // This variant has no word for yesterday and shows the date, where the one above gives "昨天".
    EXPECT_EQ(NUV_Manage::nuv_standardDateStringTimeOrDateShowNoneYesterdayWithDate(local(2026, 3, 2, 9, 5)),
              "26/03/02");
    EXPECT_EQ(NUV_Manage::nuv_standardDateStringTimeOrDateShowNoneYesterdayWithDate(local(2026, 3, 3, 8, 0)), "08:00");

    EXPECT_EQ(NUV_Manage::nuv_standardDateStringWithString("2026-03-03 09:30"), "今天 09:30");
    EXPECT_EQ(NUV_Manage::nuv_standardDateStringWithString("2026-03-02 09:30"), "2026-03-02 09:30");
    // Unreadable text is handed back unchanged here, while the time-or-date variant below gives no
    // value.
    EXPECT_EQ(NUV_Manage::nuv_standardDateStringWithString("not a date"), "not a date");
    EXPECT_EQ(NUV_Manage::nuv_standardDateStringTimeOrDateWithString("2026-03-02 09:30"), "昨天");
    EXPECT_EQ(NUV_Manage::nuv_standardDateStringTimeOrDateWithString("bad"), std::nullopt);

    // Around New Year the two-digit year is the calendar year.
    clock.setLocal(2026, 1, 2, 10, 0);
    EXPECT_EQ(NUV_Manage::nuv_standardDateStringTimeOrDateWithDate(local(2025, 12, 29, 9, 0)), "25/12/29");
}

TEST_F(DateFormattingTest, ServerTimeTexts) {
    // This and the next text name the same instant, 09:05 at +0800 and 01:05 at +0000. The third
    // carries no offset and is read in the local zone.
    EXPECT_EQ(VO_FormatterTimeString::stringToDate("2026-03-03T09:05:00.000+0800"), local(2026, 3, 3, 9, 5));
    EXPECT_EQ(VO_FormatterTimeString::stringToDate("2026-03-03T01:05:00.000+0000"), local(2026, 3, 3, 9, 5));
    EXPECT_EQ(VO_FormatterTimeString::stringToDate("2026-03-03 09:05:00"), local(2026, 3, 3, 9, 5));
    EXPECT_EQ(VO_FormatterTimeString::stringToDate("2026-03-03"), std::nullopt);
    EXPECT_EQ(VO_FormatterTimeString::dateFormatterWithFormat("HH:mm")->pattern(), "HH:mm");
}

TEST_F(DateFormattingTest, RelativeTimesByCalendarDay) {
    // Ten past midnight separates calendar days from elapsed time: 23:30 on 2 March is only 40
    // minutes ago and 00:00 that day is over 24 hours ago, yet both are yesterday. Later times on
    // 3 March still count as today.
    clock.setLocal(2026, 3, 3, 0, 10);
    struct Case {
        const char* text;
        const char* twentyFourHour;
        const char* twelveHour;
    };
    // The twelve-hour column puts a word for the part of the day before the time, and 00:05
    // becomes 12:05. For days other than today and yesterday it drops the time and keeps just the
    // month and day.
    const Case cases[] = {
        {"2026-03-03 09:05:00", "09:05", "上午09:05"},
        {"2026-03-03 00:05:00", "00:05", "凌晨12:05"},
        {"2026-03-03 06:59:00", "06:59", "凌晨06:59"},
        {"2026-03-03 12:30:00", "12:30", "下午12:30"},
        {"2026-03-03 17:59:00", "17:59", "下午05:59"},
        {"2026-03-03 23:30:00", "23:30", "晚上11:30"},
        {"2026-03-02 23:30:00", "昨天23:30", "昨天23:30"}, // yesterday's last hour
        {"2026-03-02 00:00:00", "昨天00:00", "昨天00:00"},
        {"2026-03-01 23:30:00", "03-01 23:30", "03-01"}, // the day before yesterday
        {"2026-03-04 00:30:00", "03-04 00:30", "03-04"}, // tomorrow's first hour
        {"2025-12-31 12:00:00", "12-31 12:00", "12-31"},
    };
    for (const auto& c : cases) EXPECT_EQ(VO_FormatterTimeString::formattedTime(c.text), c.twentyFourHour) << c.text;
    // The locale selects the twelve-hour form, so this must come after the first loop, which
    // expects the twenty-four-hour texts.
    platform::Device::setLocaleIdentifier("en_US");
    for (const auto& c : cases) EXPECT_EQ(VO_FormatterTimeString::formattedTime(c.text), c.twelveHour) << c.text;
    EXPECT_EQ(VO_FormatterTimeString::formattedTime("yesterday"), std::nullopt);
}

} // namespace
