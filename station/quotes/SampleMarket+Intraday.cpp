#include "station/quotes/SampleMarket+Calendar.h"
#include "station/quotes/SampleMarket+Draws.h"
#include "station/quotes/SampleMarket+Intraday.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <tuple>

namespace station {

using namespace calendar;
using namespace draws;

namespace {

bool tradesNot(SampleMarket::DayKind kind) {
    return kind == SampleMarket::DayKind::Suspended || kind == SampleMarket::DayKind::Gap;
}

double wholeLots(double shares) { return std::round(shares / 100) * 100; }

// A cache of day paths per (seed, security, date); full once it holds more than a few days of the whole market.
template <class Path>
class PathCache {
public:
    template <class Make>
    Path get(uint64_t seed, size_t index, int date, Make make) {
        const auto key = std::make_tuple(seed, index, date);
        {
            std::lock_guard lock(mutex_);
            if (auto it = paths_.find(key); it != paths_.end()) return it->second;
        }
        Path path = make();
        std::lock_guard lock(mutex_);
        if (paths_.size() > 6000) paths_.clear();
        paths_[key] = path;
        return path;
    }

private:
    std::mutex mutex_;
    std::map<std::tuple<uint64_t, size_t, int>, Path> paths_;
};

} // namespace

// The prices of a day, not yet on the tick grid: a bridge of the security's minute moves from the open to the
// close, held within the day's limits.
void SampleMarket::walkPrices(const Security& s, int yyyymmdd, DayPath& p) const {
    const int points = TradingSessions::of(s.marketId).minutes() + 1;
    const uint64_t day = uint64_t(dayNumber(yyyymmdd));
    const DayRecord d = record(s, int64_t(day));
    const DayKind kind = d.kind;
    p.preClose = d.preClose;
    p.close = d.close;
    p.open = openOfDay(s, int64_t(day), p.preClose, kind);
    p.price.assign(size_t(points), p.preClose);
    p.volume.assign(size_t(points), 0);
    p.amount.assign(size_t(points), 0);
    p.outer.assign(size_t(points), 0);
    if (s.suspended || tradesNot(kind)) return;
    const double lo = std::max(limitPrice(s, p.preClose, -1), tickSize(s, 0));
    const double hi = limitPrice(s, p.preClose, 1);
    const double sigma = s.volatility / std::sqrt(double(points - 1)) * 0.8;
    std::vector<double> walk(size_t(points), 0);
    for (size_t i = 1; i < walk.size(); ++i)
        walk[i] = walk[i - 1] + quickNormal(hashOf(seed_, s.index, day, 100 + uint64_t(i))) * sigma;
    for (size_t i = 0; i < walk.size(); ++i) {
        const double f = double(i) / double(points - 1);
        const double bridge = walk[i] - f * walk.back();
        p.price[i] = std::clamp(p.open + (p.close - p.open) * f + p.preClose * bridge, lo, hi);
    }
}

// The trades of a day: the day's volume spread over the minutes, busier at the open and the close, and its turnover
// kept to by bending the price path in the middle of the day (never at the open or the close); the minute's trades
// paid its price before it goes onto the tick grid.
void SampleMarket::tradeFlows(const Security& s, int yyyymmdd, DayPath& p) const {
    const size_t points = p.price.size();
    const uint64_t day = uint64_t(dayNumber(yyyymmdd));
    const DayRecord totals = record(s, int64_t(day));
    const double total = totals.volume;
    std::vector<double> shape(points), bend(points);
    double weights = 0;
    for (size_t i = 0; i < points; ++i) {
        const double f = double(i) / double(points - 1);
        shape[i] = (1.5 - std::sin(f * std::numbers::pi)) * (0.5 + unit(hashOf(seed_, s.index, day, 400 + i)));
        bend[i] = std::sin(f * std::numbers::pi);
        weights += shape[i];
    }
    double before = 0, cumulative = 0;
    for (size_t i = 0; i < points; ++i) {
        cumulative += shape[i];
        const double upTo = i + 1 == points ? total : wholeLots(total * cumulative / weights);
        p.volume[i] = upTo - before;
        before = upTo;
    }
    // The minutes of a closing call auction trade nothing: their orders meet in its one print.
    const TradingSessions& sessions = TradingSessions::of(s.marketId);
    for (size_t i = 0; i < points; ++i) {
        if (!sessions.inClosingAuction(int(i))) continue;
        p.volume[points - 1] += p.volume[i];
        p.volume[i] = 0;
    }
    const double lo = std::max(limitPrice(s, p.preClose, -1), tickSize(s, 0));
    const double hi = limitPrice(s, p.preClose, 1);
    const double target = totals.amount;
    for (int round = 0; round < 8 && total > 0; ++round) {
        double paid = 0, room = 0;
        for (size_t i = 0; i < points; ++i) paid += p.volume[i] * p.price[i];
        const double missing = target - paid;
        if (std::abs(missing) <= target * 1e-12) break;
        for (size_t i = 0; i < points; ++i)
            if (missing > 0 ? p.price[i] < hi : p.price[i] > lo) room += p.volume[i] * bend[i];
        if (room <= 0) break;
        for (size_t i = 0; i < points; ++i)
            if (missing > 0 ? p.price[i] < hi : p.price[i] > lo)
                p.price[i] = std::clamp(p.price[i] + missing / room * bend[i], lo, hi);
    }
    holdThroughClosingAuction(s, p);
    for (size_t i = 0; i < points; ++i) {
        p.amount[i] = p.volume[i] * p.price[i];
        p.price[i] = std::clamp(onTick(s, p.price[i]), lo, hi);
    }
    // Buyers take more of a minute that rises, sellers of one that falls.
    for (size_t i = 0; i < points; ++i) {
        const double previous = i == 0 ? p.preClose : p.price[i - 1];
        const double lean = p.price[i] > previous ? 0.2 : p.price[i] < previous ? -0.2 : 0;
        const double share = 0.5 + lean + 0.2 * signedUnit(hashOf(seed_, s.index, day, 700 + i));
        p.outer[i] = std::min(p.volume[i], wholeLots(p.volume[i] * share));
    }
}

// An index trades what its constituents trade, minute by minute.
void SampleMarket::memberFlows(const Security& s, int yyyymmdd, DayPath& p) const {
    for (size_t i : members(s)) {
        auto m = dayPath(securities_[i], yyyymmdd);
        for (size_t k = 0; k < p.price.size() && k < m->price.size(); ++k) {
            p.volume[k] += m->volume[k];
            p.amount[k] += m->amount[k];
            p.outer[k] += m->outer[k];
        }
    }
}

// Until the closing auction's print the price stays at the last continuous trade.
void SampleMarket::holdThroughClosingAuction(const Security& s, DayPath& p) {
    const TradingSessions& sessions = TradingSessions::of(s.marketId);
    const int last = sessions.lastContinuous();
    for (size_t i = 0; i < p.price.size(); ++i)
        if (sessions.inClosingAuction(int(i))) p.price[i] = p.price[size_t(last)];
}

std::shared_ptr<const SampleMarket::DayPath> SampleMarket::dayPath(const Security& s, int yyyymmdd) const {
    static PathCache<std::shared_ptr<const DayPath>> cache;
    return cache.get(seed_, s.index, yyyymmdd, [&] {
        auto p = std::make_shared<DayPath>();
        walkPrices(s, yyyymmdd, *p);
        if (members(s).empty()) {
            tradeFlows(s, yyyymmdd, *p);
        } else {
            memberFlows(s, yyyymmdd, *p);
            holdThroughClosingAuction(s, *p);
            for (double& price : p->price) price = onTick(s, price);
            p->ofIndex = true;
        }
        return p;
    });
}

// An index's prices without its constituents' trades: what a finished day's bar needs.
std::shared_ptr<const SampleMarket::DayPath> SampleMarket::indexPrices(const Security& s, int yyyymmdd) const {
    if (members(s).empty()) return dayPath(s, yyyymmdd);
    static PathCache<std::shared_ptr<const DayPath>> cache;
    return cache.get(seed_, s.index, yyyymmdd, [&] {
        auto p = std::make_shared<DayPath>();
        walkPrices(s, yyyymmdd, *p);
        holdThroughClosingAuction(s, *p);
        for (double& price : p->price) price = onTick(s, price);
        return p;
    });
}

namespace {

// The five levels of each side around the last trade, a tick apart (by the spread table where it applies), none
// beyond the day's limits; at a limit, its side holds the orders queued there.
void fillBook(const Security& s, double lo, double hi, double typical, uint64_t draw, Quote& q) {
    const double last = q.last;
    const bool atHigh = last >= hi, atLow = last <= lo;
    auto lots = [&](int level) {
        return std::max(100.0, wholeLots(typical * (0.3 + 1.7 * unit(hashOf(draw, uint64_t(level))))));
    };
    // The next price of the grid below and above: a step of the band the price leaves.
    auto below = [&](double price) {
        return SampleMarket::onTick(s, price - SampleMarket::tickSize(s, price * (1 - 1e-9)));
    };
    auto above = [&](double price) { return SampleMarket::onTick(s, price + SampleMarket::tickSize(s, price)); };
    double bid = atHigh ? last : below(last);
    double ask = atLow ? last : above(last);
    for (int i = 0; i < 5; ++i) {
        if (bid >= lo && bid > 0) {
            q.bid[i] = bid;
            q.bidVol[i] = lots(i) * (atHigh && i == 0 ? 40 : 1);
        }
        if (ask <= hi) {
            q.ask[i] = ask;
            q.askVol[i] = lots(10 + i) * (atLow && i == 0 ? 40 : 1);
        }
        bid = below(bid);
        ask = above(ask);
    }
}

} // namespace

Quote SampleMarket::quote(const Security& s, int yyyymmdd, int hhmmss) const {
    Quote q;
    const TradingSessions& sessions = TradingSessions::of(s.marketId);
    const int day = tradingDay(s.marketId, yyyymmdd);
    // A day without trading shows the last trading day's close.
    if (day != yyyymmdd) hhmmss = sessions.closingEnd * 100;
    const int hhmm = hhmmss / 100;
    auto p = dayPath(s, day);
    q.date = day;
    q.time = hhmmss;
    q.preClose = p->preClose;
    q.status = sessions.status(hhmmss);
    const int m = sessions.pointAt(hhmmss);
    if (m < 0) {
        q.last = p->preClose;
        q.open = q.high = q.low = 0;
    } else {
        q.open = p->open;
        q.high = q.low = p->price[0];
        double averaged = 0;
        for (int i = 0; i <= m; ++i) {
            q.high = std::max(q.high, p->price[size_t(i)]);
            q.low = std::min(q.low, p->price[size_t(i)]);
            q.volume += p->volume[size_t(i)];
            q.amount += p->amount[size_t(i)];
            q.outerVolume += p->outer[size_t(i)];
            averaged += p->averaged(size_t(i));
        }
        q.innerVolume = q.volume - q.outerVolume;
        q.last = p->price[size_t(m)];
        q.avgPrice = q.volume > 0 ? averaged / q.volume : q.last;
        const double past = p->price[size_t(std::max(0, m - 5))];
        q.fiveMinChange = past > 0 ? (q.last - past) / past * 100 : 0;
    }
    if (s.suspended || tradesNot(dayKind(s, day))) {
        q.status = 6;
        q.suspended = true;
    }
    q.change = q.last - q.preClose;
    q.changePercent = q.preClose > 0 ? q.change / q.preClose * 100 : 0;
    q.amplitude = q.preClose > 0 && q.high > 0 ? (q.high - q.low) / q.preClose * 100 : 0;
    q.turnover = s.floatShares > 0 ? q.volume / s.floatShares * 100 : 0;
    // Against an ordinary day's volume up to the same minute.
    const double usual = usualDayVolume(s) * (std::max(m, 0) + 1) / double(sessions.minutes() + 1);
    q.volumeRatio = usual > 0 && m >= 0 ? q.volume / usual : 0;
    if (!q.suspended && s.codeType != 16) {
        const double typical = usualDayVolume(s) / double(sessions.minutes() + 1);
        fillBook(s, std::max(limitPrice(s, q.preClose, -1), tickSize(s, 0)), limitPrice(s, q.preClose, 1), typical,
                 hashOf(seed_, s.index, uint64_t(day) * 10000 + uint64_t(hhmm), 20), q);
    }
    return q;
}

Quote SampleMarket::quoteNow(const Security& s) const {
    int d, t;
    localNow(d, t);
    return quote(s, d, t);
}

std::vector<MinutePoint> SampleMarket::minutes(const Security& s, int yyyymmdd, int hhmm) const {
    std::vector<MinutePoint> out;
    const TradingSessions& sessions = TradingSessions::of(s.marketId);
    const int day = tradingDay(s.marketId, yyyymmdd);
    int hhmmss = hhmm * 100;
    if (day != yyyymmdd) hhmmss = sessions.closingEnd * 100;
    const int m = sessions.pointAt(hhmmss);
    // The chart's first point is the open at the start of continuous trading.
    if (m < 0 || hhmmss < sessions.morningOpen * 100) return out;
    auto p = dayPath(s, day);
    double cumVol = 0, cumAveraged = 0;
    for (int i = 0; i <= m; ++i) {
        MinutePoint pt;
        pt.time = sessions.time(i);
        pt.price = p->price[size_t(i)];
        pt.volume = p->volume[size_t(i)];
        pt.amount = p->amount[size_t(i)];
        cumVol += pt.volume;
        cumAveraged += p->averaged(size_t(i));
        pt.avgPrice = cumVol > 0 ? roundTo(cumAveraged / cumVol, s.digits + 1) : pt.price;
        out.push_back(pt);
    }
    return out;
}

// The trades of a day up to a time, newest last: the opening auction's print, a trade in each minute of continuous
// trading (stamped within that minute), none in a closing auction until its print.
std::vector<Tick> SampleMarket::ticks(const Security& s, int yyyymmdd, int hhmmss, int count) const {
    std::vector<Tick> out;
    const TradingSessions& sessions = TradingSessions::of(s.marketId);
    const int day = tradingDay(s.marketId, yyyymmdd);
    if (day != yyyymmdd) hhmmss = sessions.closingEnd * 100;
    const int m = sessions.pointAt(hhmmss);
    if (m < 0 || count <= 0) return out;
    auto p = dayPath(s, day);
    for (int i = m; i >= 0 && int(out.size()) < count; --i) {
        if (sessions.inClosingAuction(i) || p->volume[size_t(i)] <= 0) continue;
        Tick t;
        if (i == 0)
            t.time = sessions.openingPrint * 100;
        else if (i == sessions.minutes())
            t.time = sessions.closingPrint * 100;
        else {
            const int end = sessions.time(i), start = end % 100 ? end - 1 : end - 100 + 59; // the minute before
            t.time = start * 100 + int(hashOf(seed_, s.index, uint64_t(i), 40) % 60);
        }
        t.price = p->price[size_t(i)];
        t.volume = std::max(100.0, std::round(p->volume[size_t(i)] / 300) * 100);
        t.amount = t.volume * t.price;
        t.buy = i == 0 || p->price[size_t(i)] >= p->price[size_t(i - 1)];
        out.push_back(t);
    }
    std::reverse(out.begin(), out.end());
    return out;
}

Quote SampleMarket::sectorQuote(const Sector& sector, int yyyymmdd, int hhmmss) const {
    Quote q;
    double sum = 0;
    for (size_t i : sector.members) {
        Quote m = quote(securities_[i], yyyymmdd, hhmmss);
        sum += m.changePercent;
        q.volume += m.volume;
        q.amount += m.amount;
        if (m.change > 0)
            ++q.upCount;
        else if (m.change < 0)
            ++q.downCount;
        else
            ++q.flatCount;
        q.date = m.date;
        q.time = m.time;
        q.status = m.status;
    }
    double avg = sector.members.empty() ? 0 : sum / double(sector.members.size());
    q.preClose = 1000;
    q.last = roundTo(1000 * (1 + avg / 100), 2);
    q.open = 1000;
    q.high = std::max(q.last, 1000.0);
    q.low = std::min(q.last, 1000.0);
    q.change = q.last - q.preClose;
    q.changePercent = avg;
    return q;
}

} // namespace station
