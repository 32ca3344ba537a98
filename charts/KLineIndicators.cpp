#include "charts/KLineIndicators.h"

#include <algorithm>

namespace kline_indicators {

namespace {

// The zero every step starts from: 0, no digits, no unit.
constexpr NFloatValue kZero{};
// compare's tolerance as a float: for every float d, d > kTolerance exactly when double(d) > 0.000001, and
// d >= -kTolerance exactly when double(d) >= -0.000001 (0.000001f lies just below 0.000001).
constexpr float kTolerance = 0.000001f;
// The smallest divisor VR and CR divide by: 0.0001.
const NFloatValue kMinDivisor = NFloatValue::make(1, 4, 0);

// The means over the n values ending at each bar from `first` to `last` (first >= n - 1), each summed newest first
// from 0 in single precision with the largest digits and unit. The sums are built one window position at a time
// across all bars, so many bars' sums advance side by side, each in its own order.
std::vector<NFloatValue> windowMeans(const std::vector<NFloatValue>& values, int64_t n, int64_t first, int64_t last) {
    std::vector<NFloatValue> means(values.size(), kZero);
    if (first > last || first < n - 1 || last >= int64_t(values.size())) return means;
    const size_t count = size_t(last - first + 1);
    std::vector<float> plain(values.size());
    std::vector<uint8_t> valueDigits(values.size()), valueUnits(values.size());
    for (size_t j = 0; j < values.size(); ++j) {
        plain[j] = values[j].fValue;
        valueDigits[j] = values[j].nDigit;
        valueUnits[j] = values[j].nUnit;
    }
    std::vector<float> sums(count, 0.0f);
    std::vector<uint8_t> digits(count, 0), units(count, 0);
    for (int64_t k = 0; k < n; ++k) {
        const size_t from = size_t(first - k);
        for (size_t t = 0; t < count; ++t) sums[t] = sums[t] + plain[from + t];
        for (size_t t = 0; t < count; ++t) digits[t] = std::max(digits[t], valueDigits[from + t]);
        for (size_t t = 0; t < count; ++t) units[t] = std::max(units[t], valueUnits[from + t]);
    }
    for (size_t t = 0; t < count; ++t) means[size_t(first) + t] = NFloatValue{sums[t], digits[t], units[t]}.divInt(n);
    return means;
}

// What an average reads back of a line: the bar's value where the bar keeps one, else 0.
std::vector<NFloatValue> keptValues(const Bars& bars, const std::vector<NFloatValue>& line) {
    std::vector<NFloatValue> kept(line.size(), kZero);
    for (size_t i = 0; i < line.size(); ++i)
        if (bars[i].kept >= 1) kept[i] = line[i];
    return kept;
}

size_t sizeFor(int64_t last) { return last < 0 ? 0 : size_t(last + 1); }

// The highs and lows as plain floats, for the window walks.
struct Extremes {
    Extremes(const Bars& bars, int64_t last) : highs(sizeFor(last)), lows(sizeFor(last)) {
        for (size_t i = 0; i < highs.size(); ++i) {
            highs[i] = bars[i].high.fValue;
            lows[i] = bars[i].low.fValue;
        }
    }

    // For each bar i from `first` to `last`, walks bar i and the bars before it, at most n in all, keeping which
    // bar holds the highest high and which the lowest low: a later bar takes over only when higher (or lower)
    // beyond compare's tolerance, as compare(v, high) == 1 and compare(v, low) == -1 decide. The walks advance side
    // by side, one bar further back across every window at a time, each window in its own order; `at` runs after
    // each further bar with the count walked so far and the bars holding each window's extremes so far; `high`
    // and `low` end with those of the whole windows (index 0 for `first`). Branch-free: which bar holds a window's
    // extreme is unpredictable.
    template <class At>
    void walk(int64_t first, int64_t last, int64_t n, std::vector<uint32_t>& high, std::vector<uint32_t>& low,
              At&& at) const {
        high.clear();
        low.clear();
        if (first > last) return;
        const size_t count = size_t(last - first + 1), from = size_t(first);
        std::vector<float> h(highs.begin() + int64_t(from), highs.begin() + last + 1);
        std::vector<float> l(lows.begin() + int64_t(from), lows.begin() + last + 1);
        high.resize(count);
        low.resize(count);
        for (size_t t = 0; t < count; ++t) high[t] = low[t] = uint32_t(from + t);
        for (int64_t k = 1; k < n; ++k) {
            // Bar first + t reaches back k bars only when that bar exists.
            const size_t start = size_t(std::max<int64_t>(k - first, 0));
            if (start >= count) break;
            const float* hs = highs.data() + from - size_t(k);
            const float* ls = lows.data() + from - size_t(k);
            const uint32_t back = uint32_t(from) - uint32_t(k);
            float *hp = h.data(), *lp = l.data();
            uint32_t *highAt = high.data(), *lowAt = low.data();
            for (size_t t = start; t < count; ++t) {
                const float hj = hs[t], lj = ls[t], ht = hp[t], lt = lp[t];
                const bool higher = hj - ht > kTolerance;
                const bool lower = !(lj - lt >= -kTolerance); // compare's -1, not-a-number included
                hp[t] = higher ? hj : ht;
                lp[t] = lower ? lj : lt;
                // Selects by arithmetic, which the compiler does across several bars at once.
                const uint32_t bar = back + uint32_t(t), wasHigh = highAt[t], wasLow = lowAt[t];
                highAt[t] = wasHigh + (bar - wasHigh) * uint32_t(higher);
                lowAt[t] = wasLow + (bar - wasLow) * uint32_t(lower);
            }
            at(k + 1, high, low);
        }
    }

    std::vector<float> highs, lows;
};

// Sums over the n values ending at each bar from `first` to `last` (fewer at the start), each added newest first
// from 0 in single precision with the largest digits and unit, of the values `take` lets in. Built one window
// position at a time across all bars, as windowMeans. A value left out adds +0, which changes no sum: a sum that
// starts at +0 never becomes -0.
struct WindowSums {
    std::vector<float> sums;
    std::vector<uint8_t> digits, units;

    template <class Take>
    WindowSums(const std::vector<NFloatValue>& values, int64_t n, int64_t first, int64_t last, Take&& take) {
        const size_t count = first > last ? 0 : size_t(last - first + 1);
        sums.assign(count, 0.0f);
        digits.assign(count, 0);
        units.assign(count, 0);
        std::vector<float> plain(values.size());
        std::vector<uint8_t> valueDigits(values.size()), valueUnits(values.size());
        for (size_t j = 0; j < values.size(); ++j) {
            const bool taken = take(j);
            plain[j] = taken ? values[j].fValue : 0.0f;
            valueDigits[j] = taken ? values[j].nDigit : 0;
            valueUnits[j] = taken ? values[j].nUnit : 0;
        }
        float* s = sums.data();
        uint8_t *d = digits.data(), *u = units.data();
        for (int64_t k = 0; k < n; ++k) {
            const size_t start = size_t(std::max<int64_t>(k - first, 0));
            if (start >= count) break;
            const size_t back = size_t(first) - size_t(k);
            const float* p = plain.data() + back;
            const uint8_t *pd = valueDigits.data() + back, *pu = valueUnits.data() + back;
            for (size_t t = start; t < count; ++t) s[t] = s[t] + p[t];
            for (size_t t = start; t < count; ++t) d[t] = std::max(d[t], pd[t]);
            for (size_t t = start; t < count; ++t) u[t] = std::max(u[t], pu[t]);
        }
    }
    NFloatValue operator[](size_t t) const { return {sums[t], digits[t], units[t]}; }
};

} // namespace

MACDLines macd(const Bars& bars, int64_t last) {
    const size_t n = sizeFor(last);
    MACDLines lines{std::vector<NFloatValue>(n), std::vector<NFloatValue>(n), std::vector<NFloatValue>(n)};
    NFloatValue ema12, ema26, dif, dea;
    for (size_t i = 0; i < n; ++i) {
        const NFloatValue close = bars[i].close;
        if (i == 0) {
            ema12 = ema26 = close;
            dif = ema12 - ema26;
            dea = {0, dif.nDigit, dif.nUnit};
        } else {
            ema12 = ema12.mulInt(11).divInt(13) + close.mulInt(2).divInt(13);
            ema26 = ema26.mulInt(25).divInt(27) + close.mulInt(2).divInt(27);
            dif = ema12 - ema26;
            dea = dea.mulInt(8).divInt(10) + dif.mulInt(2).divInt(10);
        }
        lines.dif[i] = dif;
        lines.dea[i] = dea;
        lines.macd[i] = dif.mulInt(2) - dea.mulInt(2);
    }
    return lines;
}

KDJLines kdj(const Bars& bars, int64_t first, int64_t last) {
    const size_t n = sizeFor(last);
    KDJLines lines{std::vector<NFloatValue>(n), std::vector<NFloatValue>(n), std::vector<NFloatValue>(n)};
    const Extremes extremes(bars, last);
    NFloatValue k = NFloatValue::make(5000, 2, 0), d = k;
    const int64_t from = std::max<int64_t>(first, 0);
    std::vector<uint32_t> highAt, lowAt;
    extremes.walk(from, last, 9, highAt, lowAt, [](int64_t, const auto&, const auto&) {});
    for (int64_t i = from; i <= last; ++i) {
        const NFloatValue high = bars[highAt[size_t(i - from)]].high, low = bars[lowAt[size_t(i - from)]].low;
        NFloatValue rsv;
        if (NFloatValue::compare(high, low) != 0)
            rsv = NFloatValue::div(bars[size_t(i)].close - low, high - low).mulInt(100);
        k = k.mulInt(2).divInt(3) + rsv.divInt(3);
        d = d.mulInt(2).divInt(3) + k.divInt(3);
        lines.k[size_t(i)] = k;
        lines.d[size_t(i)] = d;
        lines.j[size_t(i)] = k.mulInt(3) - d.mulInt(2);
    }
    return lines;
}

WRLines wr(const Bars& bars, int64_t last) {
    const size_t n = sizeFor(last);
    WRLines lines{std::vector<NFloatValue>(n), std::vector<NFloatValue>(n)};
    const Extremes extremes(bars, last);
    // The six-bar window is the start of the ten-bar one: one walk gives both. Bars before bar 5 reach bar 0 before
    // six bars, so their six-bar window is their whole one.
    std::vector<uint32_t> high10, low10, high6, low6;
    extremes.walk(0, last, 10, high10, low10, [&](int64_t walked, const auto& high, const auto& low) {
        if (walked == 6) high6 = high, low6 = low;
    });
    if (high6.empty()) high6 = high10, low6 = low10;
    auto value = [&](size_t i, uint32_t high, uint32_t low) {
        const NFloatValue& h = bars[high].high;
        return NFloatValue::div((h - bars[i].close).mulInt(100), h - bars[low].low);
    };
    for (size_t i = 0; i < n; ++i) {
        lines.wr6[i] = value(i, high6[i], low6[i]);
        lines.wr10[i] = value(i, high10[i], low10[i]);
    }
    return lines;
}

OBVLines obv(const Bars& bars, int64_t last) {
    const size_t n = sizeFor(last);
    OBVLines lines{std::vector<NFloatValue>(n), std::vector<NFloatValue>(n)};
    NFloatValue value;
    for (size_t i = 0; i < n; ++i) {
        if (i == 0) {
            value = bars[0].volume;
        } else {
            const int64_t c = NFloatValue::compare(bars[i].close, bars[i - 1].close);
            if (c == 1) value = value + bars[i].volume;
            if (c == -1) value = value - bars[i].volume;
        }
        lines.obv[i] = value;
    }
    const auto kept = keptValues(bars, lines.obv);
    if (n > 30) lines.mobv[30] = windowMeans(kept, 31, 30, 30)[30];
    const auto means = windowMeans(kept, 30, 31, last);
    for (size_t i = 31; i < n; ++i) lines.mobv[i] = means[i];
    return lines;
}

DMALines dma(const Bars& bars, int64_t last) {
    const size_t n = sizeFor(last);
    DMALines lines{std::vector<NFloatValue>(n), std::vector<NFloatValue>(n)};
    std::vector<NFloatValue> closes(n);
    for (size_t i = 0; i < n; ++i) closes[i] = bars[i].close;
    const auto ma10 = windowMeans(closes, 10, 49, last), ma50 = windowMeans(closes, 50, 49, last);
    for (size_t i = 49; i < n; ++i) lines.dif[i] = ma10[i] - ma50[i];
    const auto ama = windowMeans(keptValues(bars, lines.dif), 10, 59, last);
    for (size_t i = 59; i < n; ++i) lines.ama[i] = ama[i];
    return lines;
}

CRLines cr(const Bars& bars, int64_t last) {
    const size_t n = sizeFor(last);
    CRLines lines{std::vector<NFloatValue>(n), std::vector<NFloatValue>(n), std::vector<NFloatValue>(n)};
    // Each bar's two terms against the previous bar's middle (its own for bar 0); every window sums the same terms.
    std::vector<NFloatValue> above(n), below(n);
    for (size_t j = 0; j < n; ++j) {
        const size_t m = j == 0 ? 0 : j - 1;
        const NFloatValue mid = (bars[m].high + bars[m].low).divInt(2);
        above[j] = NFloatValue::max(kZero, bars[j].high - mid);
        below[j] = NFloatValue::max(kZero, mid - bars[j].low);
    }
    const auto every = [](size_t) { return true; };
    const WindowSums p1(above, 26, 0, last, every), p2(below, 26, 0, last, every);
    NFloatValue value;
    for (size_t i = 0; i < n; ++i) {
        if (NFloatValue::compare(p2[i], kMinDivisor) != -1) value = NFloatValue::div(p1[i].mulInt(100), p2[i]);
        lines.cr[i] = value;
    }
    const auto kept = keptValues(bars, lines.cr);
    const auto a10 = windowMeans(kept, 10, 13, last - 1), a20 = windowMeans(kept, 20, 27, last - 1);
    for (size_t i = 14; i < n; ++i) lines.ma10[i] = a10[i - 1];
    for (size_t i = 28; i < n; ++i) lines.ma20[i] = a20[i - 1];
    return lines;
}

VRLines vr(const Bars& bars, int64_t first, int64_t last, int64_t averageFrom) {
    constexpr int64_t kWindow = 26, kAverage = 6;
    const size_t n = sizeFor(last);
    VRLines lines{std::vector<NFloatValue>(n), std::vector<std::optional<NFloatValue>>(n)};
    // Each bar's move against the one before, compared once: every window over the bar reads it again.
    std::vector<int8_t> moves(n, 0);
    for (size_t j = 1; j < n; ++j) moves[j] = int8_t(NFloatValue::compare(bars[j].close, bars[j - 1].close));
    std::vector<NFloatValue> volumes(n);
    for (size_t j = 0; j < n; ++j) volumes[j] = bars[j].volume;
    const int64_t start = std::max<int64_t>(first, 0), windowsFrom = std::max(start, kWindow);
    auto moving = [&](int8_t move) { return [&moves, move](size_t j) { return moves[j] == move; }; };
    const WindowSums ups(volumes, kWindow, windowsFrom, last, moving(1)),
        downs(volumes, kWindow, windowsFrom, last, moving(-1)), flats(volumes, kWindow, windowsFrom, last, moving(0));
    for (int64_t i = start; i <= last; ++i) {
        NFloatValue up, down, flat;
        if (i < kWindow) {
            const NFloatValue volume = volumes[size_t(i)];
            const int64_t c = moves[size_t(i)];
            if (c == 1)
                up = up + volume;
            else if (c == -1)
                down = down + volume;
            else
                flat = flat + volume;
        } else {
            const size_t t = size_t(i - windowsFrom);
            up = ups[t];
            down = downs[t];
            flat = flats[t];
        }
        const NFloatValue halfFlat = flat.divInt(2);
        const NFloatValue divisor = down + halfFlat;
        if (NFloatValue::compare(divisor, kMinDivisor) != -1)
            lines.vr[size_t(i)] = NFloatValue::div((up + halfFlat).mulInt(100), divisor);
    }
    const int64_t from = std::max(averageFrom, kAverage - 1);
    const auto means = windowMeans(keptValues(bars, lines.vr), kAverage, from, last);
    for (int64_t i = from; i <= last; ++i) lines.mavr[size_t(i)] = means[size_t(i)];
    return lines;
}

} // namespace kline_indicators
