#include "platform/core/Clock.h"

#include "platform/core/RunLoop.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>

namespace platform {

// --- TimeZone -------------------------------------------------------------------------------------

namespace {

std::string toUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

} // namespace

TimeZone::TimeZone() = default;

TimeZone TimeZone::utc() { return TimeZone(); }

std::optional<TimeZone> TimeZone::named(const std::string& identifier) {
    std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(identifier)));
    if (!tz || *tz == icu::TimeZone::getUnknown()) return std::nullopt;
    TimeZone z;
    z.id_ = toUtf8([&] {
        icu::UnicodeString id;
        tz->getID(id);
        return id;
    }());
    return z;
}

TimeZone TimeZone::fixedOffset(int secondsFromGMT) {
    TimeZone z;
    int h = std::abs(secondsFromGMT) / 3600, m = std::abs(secondsFromGMT) % 3600 / 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, "GMT%c%02d%02d", secondsFromGMT < 0 ? '-' : '+', h, m);
    z.id_ = buf;
    z.fixed_ = secondsFromGMT;
    return z;
}

TimeZone TimeZone::systemDefault() {
    std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::detectHostTimeZone());
    if (!tz) return utc();
    icu::UnicodeString id;
    tz->getID(id);
    auto named = TimeZone::named(toUtf8(id));
    return named ? *named : utc();
}

int TimeZone::secondsFromGMT(Date at) const {
    if (fixed_) return *fixed_;
    if (id_ == "UTC" || id_ == "Etc/UTC") return 0;
    // Cache the ICU zone per thread; identifiers are few.
    thread_local std::string cachedId;
    thread_local std::unique_ptr<icu::TimeZone> cached;
    if (!cached || cachedId != id_) {
        cached.reset(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id_)));
        cachedId = id_;
    }
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    cached->getOffset(at.secondsSince1970 * 1000.0, false, raw, dst, status);
    if (U_FAILURE(status)) return 0;
    return (raw + dst) / 1000;
}

// --- Calendar -------------------------------------------------------------------------------------

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

} // namespace

namespace Calendar {

DateComponents components(Date date, const TimeZone& zone) {
    double local = date.secondsSince1970 + zone.secondsFromGMT(date);
    double whole = std::floor(local);
    int64_t secs = int64_t(whole);
    int64_t days = floorDiv(secs, 86400);
    int64_t rem = secs - days * 86400;
    DateComponents c;
    civilFromDays(days, c.year, c.month, c.day);
    c.hour = int(rem / 3600);
    c.minute = int(rem % 3600 / 60);
    c.second = int(rem % 60);
    c.nanosecond = int(std::lround((local - whole) * 1e9));
    if (c.nanosecond >= 1000000000) c.nanosecond = 999999999;
    // 1970-01-01 was a Thursday (weekday 5).
    c.weekday = int(((days % 7) + 7 + 4) % 7) + 1;
    return c;
}

Date date(const DateComponents& f, const TimeZone& zone) {
    // Normalise the month first so that days roll over correctly.
    int64_t m0 = int64_t(f.month) - 1;
    int64_t y = f.year + floorDiv(m0, 12);
    int64_t m = m0 - floorDiv(m0, 12) * 12 + 1;
    int64_t days = daysFromCivil(y, m, 1) + (f.day - 1);
    double local = double(days) * 86400 + f.hour * 3600.0 + f.minute * 60.0 + f.second + f.nanosecond / 1e9;
    // Resolve the zone offset at the local time (twice, to settle near transitions).
    double guess = local - zone.secondsFromGMT(Date{local});
    guess = local - zone.secondsFromGMT(Date{guess});
    return Date{guess};
}

Date startOfDay(Date d, const TimeZone& zone) {
    auto c = components(d, zone);
    c.hour = c.minute = c.second = c.nanosecond = 0;
    return date(c, zone);
}

bool isSameDay(Date a, Date b, const TimeZone& zone) {
    auto ca = components(a, zone), cb = components(b, zone);
    return ca.year == cb.year && ca.month == cb.month && ca.day == cb.day;
}

int daysBetween(Date a, Date b, const TimeZone& zone) {
    auto ca = components(a, zone), cb = components(b, zone);
    return int(daysFromCivil(cb.year, cb.month, cb.day) - daysFromCivil(ca.year, ca.month, ca.day));
}

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace Calendar

// --- Clock ----------------------------------------------------------------------------------------

class ClockBackend {
public:
    Date date;
    TimeZone zone;
};

namespace {
std::atomic<ClockBackend*> g_backend{nullptr};
} // namespace

void Clock::install(TestClockKey, ClockBackend* backend) { g_backend.store(backend); }

bool Clock::isTestClock() { return g_backend.load() != nullptr; }

Date Clock::now() {
    if (auto* b = g_backend.load()) return b->date;
    auto t = std::chrono::system_clock::now().time_since_epoch();
    return Date{std::chrono::duration<double>(t).count()};
}

TimeZone Clock::localTimeZone() {
    if (auto* b = g_backend.load()) return b->zone;
    static const TimeZone system = TimeZone::systemDefault();
    return system;
}

double Clock::timelineSeconds() {
    if (auto* b = g_backend.load()) return b->date.secondsSince1970;
    auto t = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(t).count();
}

// --- TestClock ------------------------------------------------------------------------------------

TestClock::TestClock()
    : TestClock(Calendar::date(DateComponents{2026, 3, 2, 9, 0, 0, 0, 0}, *TimeZone::named("Asia/Shanghai")),
                *TimeZone::named("Asia/Shanghai")) {}

TestClock::TestClock(Date start, TimeZone zone) : backend_(std::make_unique<ClockBackend>()) {
    backend_->date = start;
    backend_->zone = std::move(zone);
    previous_ = g_backend.load();
    Clock::install({}, backend_.get());
}

TestClock::~TestClock() { Clock::install({}, previous_); }

void TestClock::setDate(Date date) { backend_->date = date; }

void TestClock::setLocal(int year, int month, int day, int hour, int minute, int second) {
    backend_->date = Calendar::date(DateComponents{year, month, day, hour, minute, second, 0, 0}, backend_->zone);
}

void TestClock::setTimeZone(const TimeZone& zone) { backend_->zone = zone; }

Date TestClock::now() const { return backend_->date; }

void TestClock::advance(double seconds) {
    const double target = backend_->date.secondsSince1970 + std::max(0.0, seconds);
    auto& loop = RunLoop::main();
    loop.drainPosted();
    while (true) {
        auto due = loop.nextTimerDue();
        if (!due || *due > target) break;
        if (*due > backend_->date.secondsSince1970) backend_->date.secondsSince1970 = *due;
        loop.fireTimersDueBy(*due);
        loop.drainPosted();
        loop.runEndOfTurn();
    }
    backend_->date.secondsSince1970 = target;
    loop.drainPosted();
    loop.runEndOfTurn();
}

} // namespace platform
