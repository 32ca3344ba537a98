#include "station/quotes/SampleMarket+Calendar.h"
#include "station/quotes/SampleMarket+Draws.h"
#include "station/quotes/SampleMarket+Intraday.h"

#include <mutex>

namespace station {

using namespace calendar;
using namespace draws;

std::shared_ptr<const SampleMarket::DayPath> SampleMarket::dayPath(const Security& s, int yyyymmdd) const {
    static std::mutex mutex;
    static std::map<std::tuple<uint64_t, size_t, int>, std::shared_ptr<const DayPath>> cache;
    auto key = std::make_tuple(seed_, s.index, yyyymmdd);
    {
        std::lock_guard lock(mutex);
        auto it = cache.find(key);
        if (it != cache.end()) return it->second;
    }
    auto p = std::make_shared<DayPath>();
    p->preClose = closeOfDay(s, previousTradingDay(yyyymmdd));
    p->close = closeOfDay(s, yyyymmdd);
    const uint64_t day = uint64_t(dayNumber(yyyymmdd));
    p->open = roundTo(p->preClose * (1 + signedUnit(hashOf(seed_, s.index, day, 13)) * s.volatility * 0.3), s.digits);
    double walk[241] = {};
    double sigma = s.volatility / std::sqrt(240.0) * 0.8;
    for (int i = 1; i <= 240; ++i)
        walk[i] = walk[i - 1] + normal(hashOf(seed_, s.index, day, 100 + uint64_t(i))) * sigma;
    double lo = s.limit > 0 ? limitPrice(s, p->preClose, -1) : 0;
    double hi = s.limit > 0 ? limitPrice(s, p->preClose, 1) : 1e300;
    double dailyVolume = s.floatShares * (0.003 + 0.03 * unit(hashOf(seed_, s.index, day, 14)));
    for (int i = 0; i <= 240; ++i) {
        double f = i / 240.0;
        double bridge = walk[i] - f * walk[240];
        double price = p->open + (p->close - p->open) * f + p->preClose * bridge;
        p->price[i] = roundTo(std::clamp(price, std::max(lo, 0.001), hi), s.digits);
        // Busier at the open and the close.
        double shape = 1.5 - std::sin(f * std::numbers::pi);
        p->volume[i] =
            std::round(dailyVolume / 241 * shape * (0.5 + unit(hashOf(seed_, s.index, day, 400 + uint64_t(i)))) / 100) *
            100;
    }
    p->price[240] = roundTo(std::clamp(p->close, std::max(lo, 0.001), hi), s.digits);
    const DayKind kind = dayKind(s, yyyymmdd);
    if (s.suspended || kind == DayKind::Suspended || kind == DayKind::Gap) {
        for (int i = 0; i <= 240; ++i) {
            p->price[i] = p->preClose;
            p->volume[i] = 0;
        }
        p->open = p->close = p->preClose;
    }
    std::lock_guard lock(mutex);
    if (cache.size() > 20000) cache.clear();
    cache[key] = p;
    return p;
}

Quote SampleMarket::quote(const Security& s, int yyyymmdd, int hhmmss) const {
    Quote q;
    int day = tradingDay(yyyymmdd);
    int hhmm = hhmmss / 100;
    if (day != yyyymmdd) hhmm = 1500; // a weekend shows Friday's close
    auto p = dayPath(s, day);
    q.date = day;
    q.time = day != yyyymmdd ? 150000 : hhmmss;
    q.preClose = p->preClose;
    int m = minuteIndex(hhmm);
    int minutesOfDay = hhmm / 100 * 60 + hhmm % 100;
    bool beforeOpen = minutesOfDay < 9 * 60 + 30;
    if (beforeOpen) {
        q.status = minutesOfDay >= 9 * 60 + 15 ? 2 : 1;
        q.last = p->preClose;
        q.open = q.high = q.low = 0;
    } else {
        q.status = minutesOfDay > 15 * 60 ? 5 : (minutesOfDay > 11 * 60 + 30 && minutesOfDay < 13 * 60 ? 4 : 3);
        q.open = p->open;
        q.high = q.low = p->price[0];
        for (int i = 0; i <= m; ++i) {
            q.high = std::max(q.high, p->price[i]);
            q.low = std::min(q.low, p->price[i]);
            q.volume += p->volume[i];
            q.amount += p->volume[i] * p->price[i];
        }
        q.last = p->price[m];
        q.avgPrice = q.volume > 0 ? q.amount / q.volume : q.last;
        double past = p->price[std::max(0, m - 5)];
        q.fiveMinChange = past > 0 ? (q.last - past) / past * 100 : 0;
        double expected = s.floatShares * 0.0165 * (m + 1) / 241.0;
        q.volumeRatio = expected > 0 ? q.volume / expected : 0;
    }
    if (s.suspended || dayKind(s, day) == DayKind::Suspended || dayKind(s, day) == DayKind::Gap) {
        q.status = 6;
        q.suspended = true;
    }
    q.change = q.last - q.preClose;
    q.changePercent = q.preClose > 0 ? q.change / q.preClose * 100 : 0;
    q.amplitude = q.preClose > 0 && q.high > 0 ? (q.high - q.low) / q.preClose * 100 : 0;
    q.turnover = s.floatShares > 0 ? q.volume / s.floatShares * 100 : 0;
    double tick = std::pow(10.0, -s.digits);
    for (int i = 0; i < 5; ++i) {
        q.bid[i] = roundTo(q.last - tick * (i + 1), s.digits);
        q.ask[i] = roundTo(q.last + tick * (i + 1), s.digits);
        q.bidVol[i] = 100 * (1 + int(hashOf(seed_, s.index, uint64_t(hhmm), 20 + uint64_t(i)) % 500));
        q.askVol[i] = 100 * (1 + int(hashOf(seed_, s.index, uint64_t(hhmm), 30 + uint64_t(i)) % 500));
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
    int day = tradingDay(yyyymmdd);
    if (day != yyyymmdd) hhmm = 1500;
    if (hhmm < 930) return out;
    auto p = dayPath(s, day);
    int m = minuteIndex(hhmm);
    double cumVol = 0, cumAmount = 0;
    for (int i = 0; i <= m; ++i) {
        MinutePoint pt;
        pt.time = minuteTime(i);
        pt.price = p->price[i];
        pt.volume = p->volume[i];
        pt.amount = p->volume[i] * p->price[i];
        cumVol += pt.volume;
        cumAmount += pt.amount;
        pt.avgPrice = cumVol > 0 ? roundTo(cumAmount / cumVol, s.digits + 1) : pt.price;
        out.push_back(pt);
    }
    return out;
}

std::vector<Tick> SampleMarket::ticks(const Security& s, int yyyymmdd, int hhmmss, int count) const {
    std::vector<Tick> out;
    int day = tradingDay(yyyymmdd);
    int hhmm = day != yyyymmdd ? 1500 : hhmmss / 100;
    if (hhmm < 930 || count <= 0) return out;
    auto p = dayPath(s, day);
    int m = minuteIndex(hhmm);
    for (int i = std::max(0, m - count + 1); i <= m; ++i) {
        Tick t;
        t.time = minuteTime(i) * 100 + int(hashOf(seed_, s.index, uint64_t(i), 40) % 60);
        t.price = p->price[i];
        t.volume = std::max(100.0, std::round(p->volume[i] / 300) * 100);
        t.amount = t.volume * t.price;
        t.buy = i == 0 || p->price[i] >= p->price[i - 1];
        out.push_back(t);
    }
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
