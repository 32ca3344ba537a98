#include "station/quotes/SampleMarket+Calendar.h"
#include "station/quotes/SampleMarket+Draws.h"
#include "station/quotes/SampleMarket.h"

#include <limits>
#include <mutex>
#include <optional>
#include <tuple>

namespace station {

using namespace calendar;
using namespace draws;

// One calendar year of a security's days.
struct SampleMarket::YearHistory {
    int64_t first = 0;           // the ordinal of the year's first trading day of the history
    std::vector<double> closes;  // one per trading day from it on to the year's last
    std::vector<DayKind> kinds;  // what each day held
    std::vector<double> volumes; // and what it traded, in shares and in money
    std::vector<double> amounts;
};

namespace {

bool listedInHongKong(const Security& s) { return s.marketId == 5 || s.marketId == 32 || s.marketId == 33; }

// How a security's closes walk: the share of a day's move its market makes, how far the price strays from its base
// price from year to year, and the market it moves with.
struct Walk {
    double withMarket = 0.55;
    double spread = 0.3;
    uint64_t market = 1; // 1 Shanghai and Shenzhen, 2 Hong Kong, 3 the world
};

Walk walkOf(const Security& s) {
    const uint64_t market = listedInHongKong(s) ? 2 : s.marketId == 8 ? 3 : 1;
    if (s.productType == 530) return {0, 0.1, market}; // a repo's yield keeps near its level
    if (s.codeType == 32) return {0, 0.02, market};    // bonds stay near par
    // An index is mostly its market: its constituents' own moves largely cancel out.
    if (s.codeType == 16) return {market == 3 ? 0.3 : 0.98, 0.15, market};
    if (s.codeType == 3 || s.marketId == 21) return {0.9, 0.15, market};
    return {0.55, 0.3, market};
}

// The share of its float a security trades in a day, lowest and highest.
std::pair<double, double> turnoverRange(const Security& s) {
    if (listedInHongKong(s)) return {0.001, 0.008};
    if (s.marketId == 4) return {0.0005, 0.004};
    if (s.codeType == 32 && s.productType != 530) return {0.001, 0.01};
    return {0.003, 0.033};
}

double wholeLots(double shares) { return std::round(shares / 100) * 100; }

} // namespace

double SampleMarket::tickSize(const Security& s, double price) {
    if (listedInHongKong(s) && s.codeType == 1) {
        // The Hong Kong spread table: the step grows with the price band.
        static constexpr std::pair<double, double> kBands[] = {
            {0.25, 0.001}, {0.5, 0.005}, {10, 0.01},  {20, 0.02},  {100, 0.05},
            {200, 0.1},    {500, 0.2},   {1000, 0.5}, {2000, 1.0}, {5000, 2.0},
        };
        for (const auto& [below, step] : kBands)
            if (price < below) return step;
        return 5;
    }
    if (s.marketId == 21) return 0.2;
    if (s.productType == 530) return 0.005;
    if (s.codeType == 3 || s.codeType == 32 || (s.codeType == 2 && s.marketId == 2)) return 0.001;
    return 0.01;
}

double SampleMarket::onTick(const Security& s, double price) {
    const double step = tickSize(s, price);
    return roundTo(std::round(price / step) * step, s.digits);
}

double SampleMarket::onTickToward(const Security& s, double price, double toward) {
    const double step = tickSize(s, price), steps = price / step;
    return roundTo((toward >= price ? std::ceil(steps - 1e-9) : std::floor(steps + 1e-9)) * step, s.digits);
}

double SampleMarket::limitPrice(const Security& s, double preClose, int direction) {
    if (s.limit <= 0) return direction > 0 ? std::numeric_limits<double>::infinity() : 0;
    return onTick(s, preClose * (1 + direction * s.limit));
}

bool SampleMarket::adjustable(const Security& s) {
    return (s.marketId == 1 || s.marketId == 2) && (s.codeType == 1 || s.codeType == 2);
}

// Where a security's walk stands at the start of a year, as a share of its base price in logarithms: a seeded draw
// around the base, moving with its market's draw of the year; none before the history began.
double SampleMarket::yearAnchor(const Security& s, int year) const {
    if (year <= kHistoryStart / 10000 || s.suspended) return 0;
    const Walk walk = walkOf(s);
    const double own = std::sqrt(1 - walk.withMarket * walk.withMarket);
    return walk.spread * (walk.withMarket * quickNormal(hashOf(seed_, 1000 + walk.market, uint64_t(year), 23)) +
                          own * quickNormal(hashOf(seed_, s.index, uint64_t(year), 24)));
}

// The close a year starts from: the anchor on the tick grid, where the year before closed.
double SampleMarket::yearStartPrice(const Security& s, int year) const {
    if (year <= kHistoryStart / 10000 || s.suspended) return s.basePrice;
    return onTick(s, s.basePrice * std::exp(yearAnchor(s, year)));
}

// A year's closes, kept per security and year. Through the year they follow a walk of daily draws (the security's own
// and its market's) bridged from the year's anchor to the next year's, on the tick grid and within the daily limit;
// edge days set them as they say. The last two weeks of a year hold no edge days, so that its last close is the next
// year's start and each year stands on its own.
std::shared_ptr<const SampleMarket::YearHistory> SampleMarket::yearHistory(const Security& s, int year) const {
    static std::mutex mutex;
    static std::map<std::tuple<uint64_t, size_t, int>, std::shared_ptr<const YearHistory>> cache;
    const auto key = std::make_tuple(seed_, s.index, year);
    {
        std::lock_guard lock(mutex);
        if (auto it = cache.find(key); it != cache.end()) return it->second;
    }
    auto h = std::make_shared<YearHistory>();
    const Exchange exchange = exchangeOf(s.marketId);
    const int64_t first = tradingOrdinal(
        exchange, calendar::nextTradingDay(exchange, dayNumber(std::max(year * 10000 + 101, kHistoryStart)) - 1));
    const int64_t last = tradingOrdinal(exchange, dayNumber(year * 10000 + 1231));
    h->first = first;
    // The draws of edge days reach back two weeks before the year (a suspension of several days covering the day
    // before one that covers the day) and a week after it.
    const bool edgeDays = adjustable(s) && !s.suspended && s.limit > 0;
    const int64_t lo = first - 14, hi = last + 7;
    std::vector<int> gapLength(size_t(hi - lo + 1));
    std::vector<DayKind> raw(gapLength.size());
    const int64_t lastBefore = tradingOrdinal(exchange, dayNumber((year - 1) * 10000 + 1231));
    const int64_t lastAfter = tradingOrdinal(exchange, dayNumber((year + 1) * 10000 + 1231));
    for (int64_t k = lo; edgeDays && k <= hi; ++k) {
        const int64_t yearEnd = k <= lastBefore ? lastBefore : k <= last ? last : lastAfter;
        if (yearEnd - k < 10) continue; // the year's quiet end
        const uint64_t day = uint64_t(dayOfTradingOrdinal(exchange, k));
        const uint64_t g = hashOf(seed_, s.index, day, 16);
        gapLength[size_t(k - lo)] = unit(g) < 0.004 && yearEnd - k >= 16 ? 3 + int(mix(g) % 4) : 0;
        const double u = unit(hashOf(seed_, s.index, day, 15));
        raw[size_t(k - lo)] = u < 0.006   ? DayKind::Suspended
                              : u < 0.016 ? DayKind::LimitUp
                              : u < 0.026 ? DayKind::LimitDown
                                          : DayKind::Normal;
    }
    // The first day of a suspension of several days covering the day, if one does.
    auto gapStart = [&](int64_t k) -> std::optional<int64_t> {
        for (int back = 0; back < 7; ++back)
            if (const int length = gapLength[size_t(k - back - lo)]; length > back) return k - back;
        return std::nullopt;
    };
    // Edge days are kept only where the days around them are ordinary.
    auto kindOf = [&](int64_t k) {
        if (!edgeDays) return DayKind::Normal;
        if (auto start = gapStart(k)) {
            const bool alone = !gapStart(*start - 1) && !gapStart(*start + gapLength[size_t(*start - lo)]);
            return alone ? DayKind::Gap : DayKind::Normal;
        }
        const DayKind kind = raw[size_t(k - lo)];
        const bool alone = raw[size_t(k - 1 - lo)] == DayKind::Normal && raw[size_t(k + 1 - lo)] == DayKind::Normal &&
                           !gapStart(k - 1) && !gapStart(k + 1);
        return alone ? kind : DayKind::Normal;
    };
    // The walk of the year: its draws add up to a path from the anchor to the next year's, the path's total taken out
    // evenly day by day.
    const size_t days = size_t(last - first + 1);
    if (const auto& inIndex = members(s); !inIndex.empty()) {
        // An index trades what its constituents trade.
        h->volumes.assign(days, 0);
        h->amounts.assign(days, 0);
        for (size_t m : inIndex) {
            auto member = yearHistory(securities_[m], year);
            for (size_t i = 0; i < days; ++i) {
                h->volumes[i] += member->volumes[i];
                h->amounts[i] += member->amounts[i];
            }
        }
    }
    // The walk of the year: its draws add up to a path from the anchor to the next year's, the path's total taken out
    // evenly day by day.
    const Walk walk = walkOf(s);
    const double own = std::sqrt(1 - walk.withMarket * walk.withMarket);
    std::vector<double> path(days + 1, 0);
    for (size_t i = 1; i <= days; ++i) {
        const uint64_t day = uint64_t(dayOfTradingOrdinal(exchange, first + int64_t(i) - 1));
        // Fat tails: now and then the market or the security has a day of a few times its usual move.
        const double marketBurst = unit(hashOf(seed_, 1000 + walk.market, day, 26)) < 0.03 ? 2.4 : 1.0;
        // An index of the sample's own markets has no bursts of its own: what is left of its constituents' own moves
        // is many small ones.
        const bool ownBursts = s.codeType != 16 || walk.market == 3;
        const double ownBurst = ownBursts && unit(hashOf(seed_, s.index, day, 25)) < 0.04 ? 2.2 : 1.0;
        const double move = walk.withMarket * marketBurst * quickNormal(hashOf(seed_, 1000 + walk.market, day, 21)) +
                            own * ownBurst * quickNormal(hashOf(seed_, s.index, day, 22));
        // A security without a daily limit keeps to three times its usual move; the limit bounds the others.
        const double cap = s.limit > 0 ? 4.5 : 3.0;
        path[i] = path[i - 1] + s.volatility * std::clamp(move, -cap, cap);
    }
    const double from = yearAnchor(s, year), to = yearAnchor(s, year + 1);
    const auto [least, most] = turnoverRange(s);
    double before = yearStartPrice(s, year);
    // How far an edge day left the walk: the days after it carry on from there, the distance fading, instead of
    // jumping back at once.
    double shift = 0;
    for (size_t i = 1; i <= days; ++i) {
        const double f = double(i) / double(days);
        const double level = from + (to - from) * f + path[i] - f * path[days];
        const int64_t day = dayOfTradingOrdinal(exchange, first + int64_t(i) - 1);
        const DayKind kind = kindOf(first + int64_t(i) - 1);
        double close = before;
        if (s.suspended) {
            close = s.basePrice;
        } else if (i == days) {
            close = yearStartPrice(s, year + 1);
        } else if (kind == DayKind::LimitUp || kind == DayKind::LimitDown) {
            close = limitPrice(s, before, kind == DayKind::LimitUp ? 1 : -1);
            shift = std::log(close / s.basePrice) - level;
        } else if (kind == DayKind::Normal) {
            shift *= 0.75;
            close = std::max(onTick(s, s.basePrice * std::exp(level + shift)), tickSize(s, 0));
            if (s.limit > 0 && std::abs(close / before - 1) > s.limit * 0.9)
                close = std::clamp(close, limitPrice(s, before, -1), limitPrice(s, before, 1));
        }
        // A day's volume is a seeded share of the float, in whole lots, none on a day without trading; its turnover is
        // the volume at the middle of the open and the close, which the day's path keeps to.
        if (members(s).empty()) {
            const bool trades = !s.suspended && kind != DayKind::Suspended && kind != DayKind::Gap;
            const double share = least + (most - least) * unit(hashOf(seed_, s.index, uint64_t(day), 14));
            // A day at its limit draws a crowd.
            const double crowd = kind == DayKind::LimitUp || kind == DayKind::LimitDown ? 2.2 : 1.0;
            const double volume = trades ? wholeLots(s.floatShares * share * crowd) : 0;
            h->volumes.push_back(volume);
            h->amounts.push_back(volume * (openOfDay(s, day, before, kind) + close) / 2);
        }
        h->closes.push_back(close);
        h->kinds.push_back(kind);
        before = close;
    }
    std::lock_guard lock(mutex);
    if (cache.size() > 20000) cache.clear();
    cache[key] = h;
    return h;
}

SampleMarket::DayRecord SampleMarket::record(const Security& s, int64_t day) const {
    static const int64_t historyStart = dayNumber(kHistoryStart);
    const Exchange exchange = exchangeOf(s.marketId);
    // A day without trading holds what the trading day before it held.
    if (!calendar::isTradingDay(exchange, day)) day = calendar::previousTradingDay(exchange, day);
    if (day < historyStart) return {s.basePrice, s.basePrice, DayKind::Normal};
    const int year = dateOfDayNumber(day) / 10000;
    auto h = yearHistory(s, year);
    const size_t k = size_t(tradingOrdinal(exchange, day) - h->first);
    return {k == 0 ? yearStartPrice(s, year) : h->closes[k - 1], h->closes[k], h->kinds[k], h->volumes[k],
            h->amounts[k]};
}

// The day opens near the previous close: a seeded gap of a fraction of the daily move.
double SampleMarket::openOfDay(const Security& s, int64_t day, double preClose, DayKind kind) const {
    if (s.suspended || kind == DayKind::Suspended || kind == DayKind::Gap) return preClose;
    const double gap = signedUnit(hashOf(seed_, s.index, uint64_t(day), 13)) * s.volatility * 0.3;
    return std::clamp(onTick(s, preClose * (1 + gap)), std::max(limitPrice(s, preClose, -1), tickSize(s, 0)),
                      limitPrice(s, preClose, 1));
}

// What the security trades on an ordinary day: its float at the middle of its daily turnover.
double SampleMarket::usualDayVolume(const Security& s) const {
    if (const auto& inIndex = members(s); !inIndex.empty()) {
        double sum = 0;
        for (size_t i : inIndex) sum += usualDayVolume(securities_[i]);
        return sum;
    }
    const auto [least, most] = turnoverRange(s);
    return s.floatShares * (least + most) / 2;
}

SampleMarket::DayKind SampleMarket::dayKind(const Security& s, int yyyymmdd) const {
    return record(s, dayNumber(yyyymmdd)).kind;
}

double SampleMarket::earningsPerShare(const Security& s) const {
    if (s.codeType != 1) return 0;
    const double u = unit(hashOf(seed_, s.index, 0, 32));
    return std::max(0.01, roundTo(s.basePrice / (8 + 52 * u * u), 3));
}

int SampleMarket::exDividendDay(const Security& s, int year) const {
    const uint64_t h = hashOf(seed_, s.index, uint64_t(year), 17);
    int64_t n = dayNumber(year * 10000 + 601) + int64_t(h % 60);
    while (!calendar::isTradingDay(exchangeOf(s.marketId), n)) ++n;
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
