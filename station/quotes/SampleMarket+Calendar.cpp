#include "station/quotes/SampleMarket+Calendar.h"
#include "station/quotes/SampleMarket.h"

#include "platform/core/Clock.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace station {

namespace calendar {

namespace {

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days the mainland exchanges closed on weekdays, as they announced them year by year (first and last day; the
// weekends inside a closure never trade anyway).
struct Closure {
    int first, last;
};
constexpr Closure kMainlandClosures[] = {
    {20120102, 20120103}, {20120123, 20120127}, {20120402, 20120404}, {20120430, 20120501}, {20120622, 20120622},
    {20121001, 20121005}, {20130101, 20130103}, {20130211, 20130215}, {20130404, 20130405}, {20130429, 20130501},
    {20130610, 20130612}, {20130919, 20130920}, {20131001, 20131007}, {20140101, 20140101}, {20140131, 20140206},
    {20140407, 20140407}, {20140501, 20140502}, {20140602, 20140602}, {20140908, 20140908}, {20141001, 20141007},
    {20150101, 20150102}, {20150218, 20150224}, {20150406, 20150406}, {20150501, 20150501}, {20150622, 20150622},
    {20150903, 20150904}, {20151001, 20151007}, {20160101, 20160101}, {20160208, 20160212}, {20160404, 20160404},
    {20160502, 20160502}, {20160609, 20160610}, {20160915, 20160916}, {20161003, 20161007}, {20170102, 20170102},
    {20170127, 20170202}, {20170403, 20170404}, {20170501, 20170501}, {20170529, 20170530}, {20171002, 20171006},
    {20180101, 20180101}, {20180215, 20180221}, {20180405, 20180406}, {20180430, 20180501}, {20180618, 20180618},
    {20180924, 20180924}, {20181001, 20181005}, {20181231, 20190101}, {20190204, 20190208}, {20190405, 20190405},
    {20190501, 20190503}, {20190607, 20190607}, {20190913, 20190913}, {20191001, 20191007}, {20200101, 20200101},
    {20200124, 20200131}, {20200406, 20200406}, {20200501, 20200505}, {20200625, 20200626}, {20201001, 20201008},
    {20210101, 20210101}, {20210211, 20210217}, {20210405, 20210405}, {20210503, 20210505}, {20210614, 20210614},
    {20210920, 20210921}, {20211001, 20211007}, {20220103, 20220103}, {20220131, 20220204}, {20220404, 20220405},
    {20220502, 20220504}, {20220603, 20220603}, {20220912, 20220912}, {20221003, 20221007}, {20230102, 20230102},
    {20230123, 20230127}, {20230405, 20230405}, {20230501, 20230503}, {20230622, 20230623}, {20230929, 20231006},
    {20240101, 20240101}, {20240209, 20240216}, {20240404, 20240405}, {20240501, 20240503}, {20240610, 20240610},
    {20240916, 20240917}, {20241001, 20241007}, {20250101, 20250101}, {20250128, 20250204}, {20250404, 20250404},
    {20250501, 20250505}, {20250602, 20250602}, {20251001, 20251008}, {20260101, 20260102}, {20260216, 20260223},
    {20260406, 20260406}, {20260501, 20260505}, {20260619, 20260619}, {20260925, 20260925}, {20261001, 20261007},
};
constexpr int kFirstAnnouncedYear = 2012, kLastAnnouncedYear = 2026;

// The festivals of the lunar calendar and the solar term of tomb sweeping, as mmdd of each year.
struct LunarYear {
    int year, newYear, chingMing, buddha, tuenNg, midAutumn, chungYeung;
};
constexpr LunarYear kLunarYears[] = {
    {2012, 123, 404, 428, 623, 930, 1023},  {2013, 210, 404, 517, 612, 919, 1013},
    {2014, 131, 405, 506, 602, 908, 1002},  {2015, 219, 405, 525, 620, 927, 1021},
    {2016, 208, 404, 514, 609, 915, 1009},  {2017, 128, 404, 503, 530, 1004, 1028},
    {2018, 216, 405, 522, 618, 924, 1017},  {2019, 205, 405, 512, 607, 913, 1007},
    {2020, 125, 404, 430, 625, 1001, 1025}, {2021, 212, 404, 519, 614, 921, 1014},
    {2022, 201, 405, 508, 603, 910, 1004},  {2023, 122, 405, 526, 622, 929, 1023},
    {2024, 210, 404, 515, 610, 917, 1011},  {2025, 129, 404, 505, 531, 1006, 1029},
    {2026, 217, 405, 524, 619, 925, 1018},  {2027, 206, 405, 513, 609, 915, 1008},
};

const LunarYear* lunarYear(int year) {
    for (const auto& y : kLunarYears)
        if (y.year == year) return &y;
    return nullptr;
}

// Easter Sunday of a year (the Gregorian computus).
int64_t easterSunday(int y) {
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451, month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return dayNumber(y * 10000 + month * 100 + day);
}

bool weekend(int64_t n) { return weekdayOf(n) == 1 || weekdayOf(n) == 7; }

// Hong Kong's general holidays of a year: a holiday on a Sunday moves to the next day that is not one already; the
// Lunar New Year's three days take the fourth instead of a Sunday among them.
void hongKongHolidays(int year, std::set<int64_t>& out) {
    std::set<int64_t> days;
    auto date = [&](int mmdd) { return dayNumber(year * 10000 + mmdd); };
    days.insert(date(101));
    const int64_t easter = easterSunday(year);
    days.insert(easter - 2);
    days.insert(easter + 1);
    days.insert(date(501));
    days.insert(date(701));
    days.insert(date(1001));
    days.insert(date(1225));
    days.insert(date(1226) + (weekdayOf(date(1226)) == 1 ? 1 : 0)); // the first weekday after Christmas
    if (year == 2015) days.insert(date(903));                       // the seventieth anniversary of the victory
    if (const LunarYear* l = lunarYear(year)) {
        days.insert(date(l->chingMing));
        days.insert(date(l->buddha));
        days.insert(date(l->tuenNg));
        // The day following Mid-Autumn moves on from a day that is a holiday already.
        int64_t following = date(l->midAutumn) + 1;
        while (days.count(following)) ++following;
        days.insert(following);
        days.insert(date(l->chungYeung));
        int taken = 0;
        for (int64_t n = date(l->newYear); taken < 3; ++n) {
            if (weekdayOf(n) == 1) continue;
            days.insert(n);
            ++taken;
        }
    }
    for (int64_t n : days) {
        if (weekdayOf(n) != 1) continue;
        int64_t next = n + 1;
        while (days.count(next) || weekdayOf(next) == 1) ++next;
        days.insert(next); // later than n: the walk still reaches it
    }
    out.insert(days.begin(), days.end());
}

// The mainland's holidays of a year no announcement covers, by the rules of the recent years: New Year's Day, the
// Spring Festival from its eve for a week, Labour Day's five days, National Day's seven, and the day of each of the
// other festivals (a festival on a weekend closes the weekday next to it).
void mainlandHolidaysByRule(int year, std::set<int64_t>& out) {
    auto date = [&](int mmdd) { return dayNumber(year * 10000 + mmdd); };
    auto oneDay = [&](int64_t n) { out.insert(weekdayOf(n) == 7 ? n - 1 : weekdayOf(n) == 1 ? n + 1 : n); };
    oneDay(date(101));
    for (int64_t n = date(501); n <= date(505); ++n) out.insert(n);
    for (int64_t n = date(1001); n <= date(1007); ++n) out.insert(n);
    if (const LunarYear* l = lunarYear(year)) {
        for (int64_t n = date(l->newYear) - 1; n <= date(l->newYear) + 6; ++n) out.insert(n);
        oneDay(date(l->chingMing));
        oneDay(date(l->tuenNg));
        oneDay(date(l->midAutumn));
    }
}

// Trading days per calendar over the years any service asks (beyond them every weekday trades).
constexpr int kFirstYear = 1990, kLastYear = 2100;

struct Table {
    int64_t first = 0, last = 0;  // day numbers of the range covered
    std::vector<bool> closed;     // per day of the range: a weekday holiday
    std::vector<int64_t> ordinal; // per day of the range: the ordinal of the trading day on or before it
    std::vector<int64_t> days;    // the trading days of the range, in order
};

Table makeTable(Exchange exchange) {
    Table t;
    t.first = dayNumber(kFirstYear * 10000 + 101);
    t.last = dayNumber(kLastYear * 10000 + 1231);
    std::set<int64_t> holidays;
    if (exchange == Exchange::Mainland) {
        for (const auto& c : kMainlandClosures)
            for (int64_t n = dayNumber(c.first); n <= dayNumber(c.last); ++n) holidays.insert(n);
        for (int year = kFirstYear; year <= kLastYear; ++year)
            if (year < kFirstAnnouncedYear || year > kLastAnnouncedYear) mainlandHolidaysByRule(year, holidays);
    } else if (exchange == Exchange::HongKong) {
        for (int year = kFirstYear; year <= kLastYear; ++year) hongKongHolidays(year, holidays);
    }
    const size_t size = size_t(t.last - t.first + 1);
    t.closed.assign(size, false);
    t.ordinal.assign(size, 0);
    int64_t count = -1;
    for (int64_t n = t.first; n <= t.last; ++n) {
        const size_t i = size_t(n - t.first);
        t.closed[i] = !weekend(n) && holidays.count(n);
        if (!weekend(n) && !t.closed[i]) {
            ++count;
            t.days.push_back(n);
        }
        t.ordinal[i] = std::max<int64_t>(count, 0);
    }
    return t;
}

const Table& tableOf(Exchange exchange) {
    static const std::array<Table, 3> tables{makeTable(Exchange::Mainland), makeTable(Exchange::HongKong),
                                             makeTable(Exchange::World)};
    return tables[size_t(exchange)];
}

// Weekdays counted from 1970-01-05, a Monday: the ordinals outside the table's range.
constexpr int64_t kFirstMonday = 4;

int64_t weekdayOrdinal(int64_t n) {
    const int64_t days = n - kFirstMonday, week = floorDiv(days, 7);
    return week * 5 + std::min<int64_t>(days - week * 7, 4);
}

int64_t dayOfWeekdayOrdinal(int64_t k) {
    const int64_t week = floorDiv(k, 5);
    return kFirstMonday + week * 7 + (k - week * 5);
}

} // namespace

Exchange exchangeOf(int marketId) {
    if (marketId == 5 || marketId == 32 || marketId == 33) return Exchange::HongKong;
    if (marketId == 8) return Exchange::World;
    return Exchange::Mainland;
}

// The proleptic Gregorian calendar in plain arithmetic: the market asks for day numbers in its inner loops.
int64_t dayNumber(int yyyymmdd) {
    int64_t y = yyyymmdd / 10000;
    const int64_t m = yyyymmdd / 100 % 100, d = yyyymmdd % 100;
    y -= m <= 2;
    const int64_t era = floorDiv(y, 400), yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

int dateOfDayNumber(int64_t n) {
    const int64_t z = n + 719468, era = floorDiv(z, 146097), doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1, m = mp + (mp < 10 ? 3 : -9);
    return int((yoe + era * 400 + (m <= 2)) * 10000 + m * 100 + d);
}

int weekdayOf(int64_t n) { // 1 = Sunday
    return int(((n % 7) + 7 + 4) % 7) + 1;
}

bool isHoliday(Exchange exchange, int64_t n) {
    const Table& t = tableOf(exchange);
    return n >= t.first && n <= t.last && t.closed[size_t(n - t.first)];
}

bool isTradingDay(Exchange exchange, int64_t n) { return !weekend(n) && !isHoliday(exchange, n); }

int64_t previousTradingDay(Exchange exchange, int64_t n) {
    do --n;
    while (!isTradingDay(exchange, n));
    return n;
}

int64_t nextTradingDay(Exchange exchange, int64_t n) {
    do ++n;
    while (!isTradingDay(exchange, n));
    return n;
}

int64_t tradingOrdinal(Exchange exchange, int64_t n) {
    const Table& t = tableOf(exchange);
    if (n < t.first) return weekdayOrdinal(n) - weekdayOrdinal(t.first);
    if (n > t.last) return int64_t(t.days.size()) - 1 + weekdayOrdinal(n) - weekdayOrdinal(t.last);
    return t.ordinal[size_t(n - t.first)];
}

int64_t dayOfTradingOrdinal(Exchange exchange, int64_t k) {
    const Table& t = tableOf(exchange);
    if (k < 0) return dayOfWeekdayOrdinal(weekdayOrdinal(t.first) + k);
    if (k >= int64_t(t.days.size()))
        return dayOfWeekdayOrdinal(weekdayOrdinal(t.last) + k - (int64_t(t.days.size()) - 1));
    return t.days[size_t(k)];
}

} // namespace calendar

using namespace calendar;

bool SampleMarket::isTradingDay(int marketId, int yyyymmdd) {
    return calendar::isTradingDay(exchangeOf(marketId), dayNumber(yyyymmdd));
}

int SampleMarket::tradingDay(int marketId, int yyyymmdd) {
    const Exchange exchange = exchangeOf(marketId);
    int64_t n = dayNumber(yyyymmdd);
    while (!calendar::isTradingDay(exchange, n)) --n;
    return dateOfDayNumber(n);
}

int SampleMarket::previousTradingDay(int marketId, int yyyymmdd) {
    return dateOfDayNumber(calendar::previousTradingDay(exchangeOf(marketId), dayNumber(yyyymmdd)));
}

int SampleMarket::nextTradingDay(int marketId, int yyyymmdd) {
    return dateOfDayNumber(calendar::nextTradingDay(exchangeOf(marketId), dayNumber(yyyymmdd)));
}

void SampleMarket::tradingMoment(int marketId, int& yyyymmdd, int& hhmmss) {
    const TradingSessions& sessions = TradingSessions::of(marketId);
    const int lastTrade = sessions.time(sessions.lastContinuous()) * 100;
    for (;;) {
        if (!isTradingDay(marketId, yyyymmdd) || hhmmss < sessions.morningOpen * 100) {
            yyyymmdd = previousTradingDay(marketId, yyyymmdd);
            hhmmss = lastTrade;
        } else if (hhmmss > lastTrade) {
            hhmmss = lastTrade;
        } else if (hhmmss > sessions.morningClose * 100 && hhmmss < sessions.afternoonOpen * 100) {
            hhmmss = sessions.morningClose * 100;
        } else {
            return;
        }
    }
}

void SampleMarket::tradingMinutesBefore(int marketId, int minutes, int& yyyymmdd, int& hhmmss) {
    const TradingSessions& sessions = TradingSessions::of(marketId);
    tradingMoment(marketId, yyyymmdd, hhmmss);
    for (int step = 0; step < minutes; ++step) {
        const int hhmm = hhmmss / 100, seconds = hhmmss % 100;
        if (hhmm == sessions.afternoonOpen) {
            hhmmss = sessions.morningClose * 100 + seconds;
        } else if (hhmm == sessions.morningOpen) {
            hhmmss = 0; // the session before
        } else {
            hhmmss = (hhmm % 100 ? hhmm - 1 : hhmm - 100 + 59) * 100 + seconds;
        }
        tradingMoment(marketId, yyyymmdd, hhmmss);
    }
}

void SampleMarket::localNow(int& yyyymmdd, int& hhmmss) {
    auto c = platform::Calendar::components(platform::Clock::now(), platform::Clock::localTimeZone());
    yyyymmdd = c.year * 10000 + c.month * 100 + c.day;
    hhmmss = c.hour * 10000 + c.minute * 100 + c.second;
}

namespace {

int minuteOfDay(int hhmm) { return hhmm / 100 * 60 + hhmm % 100; }

} // namespace

const TradingSessions& TradingSessions::of(int marketId) {
    static const TradingSessions mainland;
    // Hong Kong's pre-opening session matches its orders at 09:20; its closing auction session runs from 16:00 to
    // 16:10 and matches at 16:08.
    static const TradingSessions hongKong{930, 1200, 1300, 1600, 900, 920, 1600, 1608, 1610};
    return exchangeOf(marketId) == Exchange::HongKong ? hongKong : mainland;
}

int TradingSessions::minutes() const {
    return minuteOfDay(morningClose) - minuteOfDay(morningOpen) + minuteOfDay(afternoonClose) -
           minuteOfDay(afternoonOpen);
}

int TradingSessions::index(int hhmm) const {
    const int m = minuteOfDay(hhmm), morning = minuteOfDay(morningClose) - minuteOfDay(morningOpen);
    if (m <= minuteOfDay(morningOpen)) return 0;
    if (m <= minuteOfDay(morningClose)) return m - minuteOfDay(morningOpen);
    if (m <= minuteOfDay(afternoonOpen)) return morning;
    if (m <= minuteOfDay(afternoonClose)) return morning + m - minuteOfDay(afternoonOpen);
    return minutes();
}

int TradingSessions::time(int index) const {
    const int morning = minuteOfDay(morningClose) - minuteOfDay(morningOpen);
    const int m = index <= morning ? minuteOfDay(morningOpen) + index : minuteOfDay(afternoonOpen) + index - morning;
    return m / 60 * 100 + m % 60;
}

int TradingSessions::lastContinuous() const {
    return closingAuction < afternoonClose ? index(closingAuction) : minutes() - 1;
}

bool TradingSessions::inClosingAuction(int index) const { return index > lastContinuous() && index < minutes(); }

int TradingSessions::pointAt(int hhmmss) const {
    if (hhmmss < openingPrint * 100) return -1;
    if (hhmmss < closingPrint * 100 && hhmmss >= closingAuction * 100) return lastContinuous();
    return index(hhmmss / 100);
}

int TradingSessions::status(int hhmmss) const {
    const int hhmm = hhmmss / 100;
    if (hhmm < openingAuction) return 1;
    if (hhmm < morningOpen) return 2;
    if (hhmm < morningClose) return 3;
    if (hhmm < afternoonOpen) return 4;
    if (hhmm < closingAuction) return 3;
    if (hhmm < closingEnd) return 2;
    return 5;
}

} // namespace station
