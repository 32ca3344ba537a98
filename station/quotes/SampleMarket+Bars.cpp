#include "station/quotes/SampleMarket+Calendar.h"
#include "station/quotes/SampleMarket+Draws.h"
#include "station/quotes/SampleMarket+Intraday.h"

namespace station {

using namespace calendar;
using namespace draws;

// A finished day of an index adds up its constituents' days without walking through their minutes; every other bar
// adds up the day's path to the given time.
Bar SampleMarket::dayBar(const Security& s, int yyyymmdd, int upToHhmm, bool newest) const {
    const bool fromTotals = !newest && !members(s).empty();
    auto p = fromTotals ? indexPrices(s, yyyymmdd) : dayPath(s, yyyymmdd);
    Bar b;
    b.date = yyyymmdd;
    b.preClose = p->preClose;
    const int m =
        fromTotals ? int(p->price.size()) - 1 : std::max(0, TradingSessions::of(s.marketId).pointAt(upToHhmm * 100));
    b.open = p->open;
    b.high = b.low = p->price[0];
    for (int i = 0; i <= m; ++i) {
        b.high = std::max(b.high, p->price[size_t(i)]);
        b.low = std::min(b.low, p->price[size_t(i)]);
        if (fromTotals) continue;
        b.volume += p->volume[size_t(i)];
        b.amount += p->amount[size_t(i)];
    }
    if (fromTotals) {
        const DayRecord d = record(s, dayNumber(yyyymmdd));
        b.volume = d.volume;
        b.amount = d.amount;
    }
    b.close = p->price[size_t(m)];
    return b;
}

// Bars of `step` minutes, newest last, over as many trading days back as it takes, within the minute history
// that ends on `today`.
std::vector<Bar> SampleMarket::minuteBars(const Security& s, int step, int count, int day, int hhmm, int today) const {
    const TradingSessions& sessions = TradingSessions::of(s.marketId);
    int first = today;
    for (int i = 0; i < kMinuteHistoryDays; ++i) first = previousTradingDay(s.marketId, first);
    std::vector<Bar> out;
    int lastMinute = std::max(0, sessions.pointAt(hhmm * 100));
    while (int(out.size()) < count && day > first && day >= kHistoryStart) {
        const DayKind kind = dayKind(s, day);
        if (kind != DayKind::Gap && kind != DayKind::Suspended) {
            auto p = dayPath(s, day);
            std::vector<Bar> dayBars;
            for (int start = 1; start <= lastMinute; start += step) {
                int end = std::min(start + step - 1, lastMinute);
                Bar b;
                b.date = day;
                // A forming bar already carries the time it will end at, so it stays the same bar as it grows.
                b.time = sessions.time(std::min(start + step - 1, sessions.minutes()));
                b.open = p->price[start - 1];
                // The day's first bar follows the previous day's close.
                b.preClose = start == 1 ? p->preClose : p->price[start - 1];
                b.high = b.low = b.open;
                for (int i = start; i <= end; ++i) {
                    b.high = std::max(b.high, p->price[i]);
                    b.low = std::min(b.low, p->price[i]);
                    b.volume += p->volume[i];
                    b.amount += p->amount[i];
                }
                b.close = p->price[end];
                dayBars.push_back(b);
            }
            out.insert(out.begin(), dayBars.begin(), dayBars.end());
        }
        day = previousTradingDay(s.marketId, day);
        lastMinute = sessions.minutes();
    }
    return out;
}

// Day bars oldest first, the newest up to the given time; days of a suspension of several days have none, and
// before the open the day has none yet (the quote still shows the previous close).
std::vector<Bar> SampleMarket::dayBars(const Security& s, int count, int day, int hhmm) const {
    const TradingSessions& sessions = TradingSessions::of(s.marketId);
    std::vector<Bar> days;
    bool newest = true;
    while (int(days.size()) < count && day >= kHistoryStart) {
        const bool opened = !newest || hhmm >= sessions.morningOpen;
        if (opened && dayKind(s, day) != DayKind::Gap)
            days.insert(days.begin(), dayBar(s, day, newest ? hhmm : sessions.closingEnd, newest));
        newest = false;
        day = previousTradingDay(s.marketId, day);
    }
    return days;
}

namespace {

// Day bars merged into weeks (from Monday) or months; a group is dated by its last day.
std::vector<Bar> groupedBars(const std::vector<Bar>& days, bool weeks) {
    std::vector<Bar> out;
    int64_t lastGroup = 0;
    for (const auto& b : days) {
        int64_t n = dayNumber(b.date);
        int64_t group = weeks ? (n - (weekdayOf(n) - 2)) : b.date / 100;
        if (out.empty() || lastGroup != group) {
            out.push_back(b);
        } else {
            Bar& g = out.back();
            g.high = std::max(g.high, b.high);
            g.low = std::min(g.low, b.low);
            g.close = b.close;
            g.volume += b.volume;
            g.amount += b.amount;
            g.date = b.date;
        }
        lastGroup = group;
    }
    return out;
}

} // namespace

namespace {

int64_t groupOf(int date, bool weeks) {
    int64_t n = dayNumber(date);
    return weeks ? (n - (weekdayOf(n) - 2)) : date / 100;
}

// Each bar follows the close of the bar before it.
void linkCloses(std::vector<Bar>& bars) {
    for (size_t i = 1; i < bars.size(); ++i) bars[i].preClose = bars[i - 1].close;
}

bool olderThan(const Bar& b, int date, int hhmm) { return b.date < date || (b.date == date && b.time < hhmm); }

} // namespace

std::vector<Bar> SampleMarket::bars(const Security& s, int periodCode, int count, int yyyymmdd, int hhmm) const {
    count = std::clamp(count, 0, 1100);
    if (count == 0) return {};
    int unitKind = periodCode >> 8, units = std::max(1, periodCode & 0xFF);
    int day = tradingDay(s.marketId, yyyymmdd);
    if (day != yyyymmdd) hhmm = TradingSessions::of(s.marketId).closingEnd;

    std::vector<Bar> out;
    if (unitKind == 1) {
        out = minuteBars(s, 5 * units, count, day, hhmm, day);
    } else if (unitKind == 2) {
        out = dayBars(s, count, day, hhmm);
    } else {
        // Weeks and months need more days than bars.
        int need = std::min(unitKind == 3 ? count * 5 + 5 : unitKind == 4 ? count * 23 + 23 : count, 4000);
        out = groupedBars(dayBars(s, need, day, hhmm), unitKind == 3);
    }
    if (int(out.size()) > count) out.erase(out.begin(), out.end() - count);
    linkCloses(out);
    return out;
}

std::vector<Bar> SampleMarket::barsBefore(const Security& s, int periodCode, int count, int yyyymmdd, int hhmm,
                                          int beforeDate, int beforeHhmm) const {
    count = std::clamp(count, 0, 1100);
    const int today = tradingDay(s.marketId, yyyymmdd);
    const int close = TradingSessions::of(s.marketId).closingEnd;
    if (today != yyyymmdd) hhmm = close;
    if (count == 0 || beforeDate < kHistoryStart) return {};
    if (beforeDate > today || (beforeDate == today && beforeHhmm > hhmm)) {
        beforeDate = today;
        beforeHhmm = hhmm;
    }
    int unitKind = periodCode >> 8, units = std::max(1, periodCode & 0xFF);
    std::vector<Bar> out;
    if (unitKind == 1) {
        // The bars of the asked day up to the asked minute, then older days.
        out = minuteBars(s, 5 * units, count + 60, tradingDay(s.marketId, beforeDate), beforeHhmm, today);
        std::erase_if(out, [&](const Bar& b) { return !olderThan(b, beforeDate, beforeHhmm); });
    } else if (unitKind == 2) {
        out = dayBars(s, count, previousTradingDay(s.marketId, beforeDate), close);
    } else {
        const bool weeks = unitKind == 3;
        int need = std::min(weeks ? count * 5 + 5 : count * 23 + 23, 4000);
        out = groupedBars(dayBars(s, need, previousTradingDay(s.marketId, beforeDate), close), weeks);
        // The days of the asked week or month before its date are not a bar of their own.
        while (!out.empty() && groupOf(out.back().date, weeks) == groupOf(beforeDate, weeks)) out.pop_back();
    }
    if (int(out.size()) > count) out.erase(out.begin(), out.end() - count);
    linkCloses(out);
    return out;
}

std::vector<Bar> SampleMarket::barsFrom(const Security& s, int periodCode, int count, int yyyymmdd, int hhmm,
                                        int fromDate, int fromHhmm) const {
    auto out = bars(s, periodCode, 1100, yyyymmdd, hhmm);
    std::erase_if(out, [&](const Bar& b) { return olderThan(b, fromDate, fromHhmm); });
    if (int(out.size()) > count) out.erase(out.begin() + std::max(0, count), out.end());
    return out;
}

} // namespace station
