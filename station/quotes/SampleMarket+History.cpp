#include "station/quotes/SampleMarket+Calendar.h"
#include "station/quotes/SampleMarket+Draws.h"
#include "station/quotes/SampleMarket.h"

#include <mutex>

namespace station {

using namespace calendar;
using namespace draws;

// A smooth trend (cosine-interpolated knots every 30 days) plus a bounded daily jitter keeps every day's move
// inside the price limit without looking back through history.
double SampleMarket::trendClose(const Security& s, int yyyymmdd) const {
    int64_t n = dayNumber(yyyymmdd);
    int64_t knot = n >= 0 ? n / 30 : (n - 29) / 30;
    double t = double(n - knot * 30) / 30.0;
    double a = signedUnit(hashOf(seed_, s.index, uint64_t(knot), 11));
    double b = signedUnit(hashOf(seed_, s.index, uint64_t(knot + 1), 11));
    double w = (1 - std::cos(t * std::numbers::pi)) / 2;
    double trend = (a * (1 - w) + b * w) * 0.30;
    double jitter = signedUnit(hashOf(seed_, s.index, uint64_t(n), 12)) * std::min(s.volatility, 0.03);
    return roundTo(s.basePrice * std::exp(trend + jitter), s.digits);
}

double SampleMarket::closeOfDay(const Security& s, int yyyymmdd) const {
    // A suspended security does not trade: every day closes where it stood.
    if (s.suspended) return s.basePrice;
    // Edge days sit among ordinary days (dayKind), whose closes follow the trend.
    switch (dayKind(s, yyyymmdd)) {
    case DayKind::Normal: return trendClose(s, yyyymmdd);
    case DayKind::Suspended: return trendClose(s, previousTradingDay(yyyymmdd));
    case DayKind::Gap: return trendClose(s, previousTradingDay(gapStart(s, yyyymmdd, nullptr)));
    case DayKind::LimitUp: return limitPrice(s, trendClose(s, previousTradingDay(yyyymmdd)), 1);
    case DayKind::LimitDown: return limitPrice(s, trendClose(s, previousTradingDay(yyyymmdd)), -1);
    }
    return trendClose(s, yyyymmdd);
}

double SampleMarket::limitPrice(const Security& s, double preClose, int direction) const {
    return roundTo(preClose * (1 + direction * s.limit), s.digits);
}

bool SampleMarket::adjustable(const Security& s) {
    return (s.marketId == 1 || s.marketId == 2) && (s.codeType == 1 || s.codeType == 2);
}

// The day a seeded suspension of several trading days covering the day began, or 0.
int SampleMarket::gapStart(const Security& s, int yyyymmdd, int* length) const {
    int day = yyyymmdd;
    for (int back = 0; back < 7; ++back) {
        const uint64_t h = hashOf(seed_, s.index, uint64_t(dayNumber(day)), 16);
        const int days = 3 + int(mix(h) % 4);
        if (unit(h) < 0.004 && back < days) {
            if (length) *length = days;
            return day;
        }
        day = previousTradingDay(day);
    }
    return 0;
}

bool SampleMarket::withinLimit(const Security& s, double from, double to) const {
    return from > 0 && std::abs(to / from - 1) <= s.limit * 0.9;
}

// Edge days are seeded sparsely and kept only where the days around them are ordinary and the next day's move
// stays inside the price limit, so that every day's close is the previous close's neighbour.
SampleMarket::DayKind SampleMarket::dayKind(const Security& s, int yyyymmdd) const {
    if (!adjustable(s) || s.suspended || s.limit <= 0 || yyyymmdd < kHistoryStart) return DayKind::Normal;
    static std::mutex mutex;
    static std::map<std::tuple<uint64_t, size_t, int>, DayKind> cache;
    const auto key = std::make_tuple(seed_, s.index, yyyymmdd);
    {
        std::lock_guard lock(mutex);
        if (auto it = cache.find(key); it != cache.end()) return it->second;
    }
    auto rawKind = [&](int day) {
        const double u = unit(hashOf(seed_, s.index, uint64_t(dayNumber(day)), 15));
        return u < 0.006   ? DayKind::Suspended
               : u < 0.016 ? DayKind::LimitUp
               : u < 0.026 ? DayKind::LimitDown
                           : DayKind::Normal;
    };
    DayKind kind = DayKind::Normal;
    int length = 0;
    if (int first = gapStart(s, yyyymmdd, &length)) {
        const int before = previousTradingDay(first);
        int after = first;
        for (int i = 0; i < length; ++i) after = nextTradingDay(after);
        if (!gapStart(s, before, nullptr) && !gapStart(s, after, nullptr) &&
            withinLimit(s, trendClose(s, before), trendClose(s, after)))
            kind = DayKind::Gap;
    } else if (DayKind raw = rawKind(yyyymmdd); raw != DayKind::Normal) {
        const int prev = previousTradingDay(yyyymmdd), next = nextTradingDay(yyyymmdd);
        if (rawKind(prev) == DayKind::Normal && rawKind(next) == DayKind::Normal && !gapStart(s, prev, nullptr) &&
            !gapStart(s, next, nullptr)) {
            const double base = trendClose(s, prev);
            const double close = raw == DayKind::LimitUp     ? limitPrice(s, base, 1)
                                 : raw == DayKind::LimitDown ? limitPrice(s, base, -1)
                                                             : base;
            if (withinLimit(s, close, trendClose(s, next))) kind = raw;
        }
    }
    std::lock_guard lock(mutex);
    if (cache.size() > 200000) cache.clear();
    cache[key] = kind;
    return kind;
}

int SampleMarket::exDividendDay(const Security& s, int year) const {
    const uint64_t h = hashOf(seed_, s.index, uint64_t(year), 17);
    int64_t n = dayNumber(year * 10000 + 601) + int64_t(h % 60);
    while (weekdayOf(n) == 1 || weekdayOf(n) == 7) ++n;
    return dateOfDayNumber(n);
}

double SampleMarket::dividendRate(const Security& s, int year) const {
    return 0.01 + 0.03 * unit(hashOf(seed_, s.index, uint64_t(year), 18));
}

void SampleMarket::adjust(const Security& s, std::vector<Bar>& bars, int fqType, int yyyymmdd) const {
    if (!adjustable(s) || (fqType != 1 && fqType != 2) || bars.empty()) return;
    struct Payout {
        int day;
        double rate;
    };
    std::vector<Payout> payouts;
    for (int year = kHistoryStart / 10000; year <= yyyymmdd / 10000; ++year) {
        int day = exDividendDay(s, year);
        if (day <= yyyymmdd) payouts.push_back({day, dividendRate(s, year)});
    }
    auto factor = [&](int date) {
        double f = 1;
        for (const auto& p : payouts) {
            if (fqType == 1 && date < p.day) f *= 1 - p.rate;
            if (fqType == 2 && date >= p.day) f /= 1 - p.rate;
        }
        return f;
    };
    for (auto& b : bars) {
        const double f = factor(b.date);
        for (double* v : {&b.open, &b.high, &b.low, &b.close, &b.preClose}) *v = roundTo(*v * f, s.digits);
    }
    for (size_t i = 1; i < bars.size(); ++i) bars[i].preClose = bars[i - 1].close;
}
} // namespace station
