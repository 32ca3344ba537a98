#include "charts/KLineIndicators.h"

#include <algorithm>

namespace kline_indicators {

namespace {

// The zero every step starts from: 0, no digits, no unit.
constexpr NFloatValue kZero{};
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

    // Walks bar i and the bars before it, at most n in all, keeping which bar holds the highest high and which the
    // lowest low: a later bar takes over only when higher (or lower) beyond compare's tolerance, as compare(v, high)
    // == 1 and compare(v, low) == -1 decide. `at` runs after each bar with the count walked so far. Branch-free:
    // which bar holds a window's extreme is unpredictable, and this runs for every bar of every window.
    template <class At>
    void walk(int64_t i, int64_t n, size_t& high, size_t& low, At&& at) const {
        high = low = size_t(i);
        float h = highs[size_t(i)], l = lows[size_t(i)];
        at(1);
        for (int64_t j = i - 1; j > i - n && j >= 0; --j) {
            const float hj = highs[size_t(j)], lj = lows[size_t(j)];
            const bool higher = double(hj - h) > 0.000001;
            const bool lower = !(double(lj - l) >= -0.000001); // compare's -1, not-a-number included
            h = higher ? hj : h;
            high = higher ? size_t(j) : high;
            l = lower ? lj : l;
            low = lower ? size_t(j) : low;
            at(i - j + 1);
        }
    }

    std::vector<float> highs, lows;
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
    for (int64_t i = std::max<int64_t>(first, 0); i <= last; ++i) {
        size_t highAt = 0, lowAt = 0;
        extremes.walk(i, 9, highAt, lowAt, [](int64_t) {});
        const NFloatValue high = bars[highAt].high, low = bars[lowAt].low;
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
    for (int64_t i = 0; i <= last; ++i) {
        size_t high = 0, low = 0;
        auto value = [&] {
            const NFloatValue& h = bars[high].high;
            return NFloatValue::div((h - bars[size_t(i)].close).mulInt(100), h - bars[low].low);
        };
        // The six-bar window is the start of the ten-bar one: one walk gives both.
        extremes.walk(i, 10, high, low, [&](int64_t walked) {
            if (walked == 6) lines.wr6[size_t(i)] = value();
        });
        // Fewer than six bars so far: both windows end at bar 0.
        if (i < 5) lines.wr6[size_t(i)] = value();
        lines.wr10[size_t(i)] = value();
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
    std::vector<std::pair<NFloatValue, NFloatValue>> terms(n);
    for (size_t j = 0; j < n; ++j) {
        const size_t m = j == 0 ? 0 : j - 1;
        const NFloatValue mid = (bars[m].high + bars[m].low).divInt(2);
        terms[j] = {NFloatValue::max(kZero, bars[j].high - mid), NFloatValue::max(kZero, mid - bars[j].low)};
    }
    NFloatValue value;
    for (int64_t i = 0; i <= last; ++i) {
        NFloatValue p1, p2;
        for (int64_t j = i; j > i - 26 && j >= 0; --j) {
            p1 = p1 + terms[size_t(j)].first;
            p2 = p2 + terms[size_t(j)].second;
        }
        if (NFloatValue::compare(p2, kMinDivisor) != -1) value = NFloatValue::div(p1.mulInt(100), p2);
        lines.cr[size_t(i)] = value;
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
    for (int64_t i = std::max<int64_t>(first, 0); i <= last; ++i) {
        NFloatValue up, down, flat;
        auto take = [&](int64_t j) {
            const NFloatValue volume = bars[size_t(j)].volume;
            const int64_t c = moves[size_t(j)];
            if (c == 1)
                up = up + volume;
            else if (c == -1)
                down = down + volume;
            else
                flat = flat + volume;
        };
        if (i < kWindow)
            take(i);
        else
            for (int64_t j = i; j > i - kWindow; --j) take(j);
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
