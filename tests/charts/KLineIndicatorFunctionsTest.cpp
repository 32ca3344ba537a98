// The K-line indicators as functions of the bars alone: short series worked out by hand, and longer ones beside
// the textbook formulas evaluated in double precision.
#include "charts/KLineBars.h"
#include "charts/KLineIndicators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace kline_indicators;

namespace {

// Prices with two decimals, volumes whole, as the replies carry them.
Bar bar(double open, double high, double low, double close, double volume = 100, uint8_t kept = 3) {
    using chartsupport::word;
    return {NFloatValue::word(word(open)),  NFloatValue::word(word(high)),      NFloatValue::word(word(low)),
            NFloatValue::word(word(close)), NFloatValue::word(word(volume, 0)), kept};
}

Bar flat(double price) { return bar(price, price, price, price); }

// Each close with a range of half a point about it.
Bars closes(const std::vector<double>& values, double volume = 100) {
    Bars bars;
    for (double c : values) bars.push_back(bar(c, c + 0.5, c - 0.5, c, volume));
    return bars;
}

using Lines = std::vector<std::vector<NFloatValue>>;
Lines linesOf(const MACDLines& l) { return {l.dif, l.dea, l.macd}; }
Lines linesOf(const KDJLines& l) { return {l.k, l.d, l.j}; }
Lines linesOf(const WRLines& l) { return {l.wr10, l.wr6}; }
Lines linesOf(const OBVLines& l) { return {l.obv, l.mobv}; }
Lines linesOf(const CRLines& l) { return {l.cr, l.ma10, l.ma20}; }

// Float arithmetic against double: a little room that grows with the value, or with the values a difference is
// taken of.
void expectClose(NFloatValue got, double want, const std::string& where, double magnitude = 0) {
    EXPECT_NEAR(got.fValue, want, 1e-4 * (1 + std::max(std::abs(want), magnitude))) << where;
}

void expectLines(const Lines& got, const std::vector<std::vector<double>>& want, const std::string& name) {
    ASSERT_EQ(got.size(), want.size()) << name;
    for (size_t line = 0; line < want.size(); ++line) {
        ASSERT_EQ(got[line].size(), want[line].size()) << name << " line " << line;
        for (size_t i = 0; i < want[line].size(); ++i)
            expectClose(got[line][i], want[line][i],
                        name + " line " + std::to_string(line) + " bar " + std::to_string(i));
    }
}

} // namespace

TEST(KLineIndicatorFunctions, ShortSeriesWorkedOutByHand) {
    const Bars moving = {bar(10, 11, 9, 10), bar(10, 12, 10, 12), bar(12, 12, 8, 8)};
    // Bar 0 closes a quarter up its range: RSV 25, so K starts lower than when the walk starts at bar 1.
    const Bars lowFirst = {bar(10, 11, 9, 9.5), bar(10, 12, 10, 12)};
    Bars volumes = closes({10, 11, 11, 9});
    for (size_t i = 0; i < volumes.size(); ++i)
        volumes[i].volume = NFloatValue::word(chartsupport::word(100.0 * double(i + 1), 0));
    struct Case {
        const char* name;
        Lines lines;
        std::vector<std::vector<double>> want;
    } const cases[] = {
        // EMA12 = 10·11/13 + 11·2/13, EMA26 = 10·25/27 + 11·2/27; DEA = DIF·2/10; MACD = 2·(DIF − DEA).
        {"MACD of closes 10 and 11",
         linesOf(macd(closes({10, 11}), 1)),
         {{0, 0.0797721}, {0, 0.0159544}, {0, 0.1276353}}},
        // RSV 0 while high and low are equal: K and D shrink by a third towards 0 from 50.
        {"KDJ of one price",
         linesOf(kdj({flat(10), flat(10)}, 0, 1)),
         {{33.3333, 22.2222}, {44.4444, 37.0370}, {11.1111, -7.4074}}},
        // RSV 50, then (12 − 9) / (12 − 9) = 100, then (8 − 8) / (12 − 8) = 0.
        {"KDJ of moving prices",
         linesOf(kdj(moving, 0, 2)),
         {{50, 66.6667, 44.4444}, {50, 55.5556, 51.8519}, {50, 88.8889, 29.6296}}},
        {"KDJ from bar 1", linesOf(kdj(lowFirst, 1, 1)), {{0, 66.6667}, {0, 55.5556}, {0, 88.8889}}},
        {"KDJ from bar 0", linesOf(kdj(lowFirst, 0, 1)), {{41.6667, 61.1111}, {47.2222, 51.8519}, {30.5556, 79.6296}}},
        // WR = (H − C)·100 / (H − L) over the bars so far: 50, 0, 100.
        {"WR of moving prices", linesOf(wr(moving, 2)), {{50, 0, 100}, {50, 0, 100}}},
        {"WR of one price", linesOf(wr({flat(10), flat(10)}, 1)), {{0, 0}, {0, 0}}},
        // Rising closes add the volume, falling ones take it away.
        {"OBV", linesOf(obv(volumes, 3)), {{100, 300, 300, -100}, {0, 0, 0, 0}}},
        {"CR of one price", linesOf(cr({flat(10), flat(10)}, 1)), {{0, 0}, {0, 0}, {0, 0}}},
        {"Nothing asked for", linesOf(macd(moving, -1)), {{}, {}, {}}},
    };
    for (const Case& c : cases) expectLines(c.lines, c.want, c.name);
}

// VR sums the rising, falling and (half of each side) unchanged volumes of 26 bars; before bar 26 the bar alone.
// MAVR is the mean of six, only from the first bar asked for it.
TEST(KLineIndicatorFunctions, VROverItsWindowWithItsAverage) {
    // Closes 10, 11, 10, 11, …: rising bars trade 200, falling ones 100, so VR = 2600·100 / 1300 = 200 from bar 26.
    Bars bars;
    for (int i = 0; i < 30; ++i) bars.push_back(bar(10, 11.5, 9.5, i % 2 ? 11 : 10, i % 2 ? 200 : 100));
    const auto all = vr(bars, 0, 29, 0);
    expectClose(all.vr[0], 100, "bar 0 counts as unchanged");
    for (int i = 1; i < 26; ++i) expectClose(all.vr[size_t(i)], 0, "one bar " + std::to_string(i));
    for (int i = 26; i < 30; ++i) expectClose(all.vr[size_t(i)], 200, "window " + std::to_string(i));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(all.mavr[size_t(i)]) << i;
    ASSERT_TRUE(all.mavr[29]);
    expectClose(*all.mavr[29], 800.0 / 6, "MAVR 29");
    EXPECT_EQ(all.mavr[29]->toString(), "133"); // volumes carry no decimals

    const auto window = vr(bars, 20, 29, 26);
    expectClose(window.vr[19], 0, "before the window");
    expectClose(window.vr[26], 200, "in the window");
    EXPECT_FALSE(window.mavr[25]);
    ASSERT_TRUE(window.mavr[26]);
    expectClose(*window.mavr[26], 200.0 / 6, "MAVR 26");

    // 27 rising bars: nothing falls or stays, so the divisor is below 0.0001 and VR stays 0.
    std::vector<double> rising;
    for (int i = 0; i < 27; ++i) rising.push_back(10 + i);
    expectClose(vr(closes(rising), 0, 26, 0).vr[26], 0, "no divisor");
}

// An average reads back what each bar keeps: a bar that keeps no indicator value counts 0.
TEST(KLineIndicatorFunctions, AveragesReadABarThatKeepsNothingAsZero) {
    // Rising closes with a volume of 1: OBV of bar i is i + 1.
    std::vector<double> c;
    for (int i = 0; i < 33; ++i) c.push_back(10 + 0.1 * i);
    Bars bars = closes(c, 1);
    auto lines = obv(bars, 32);
    expectClose(lines.mobv[29], 0, "before bar 30");
    expectClose(lines.mobv[30], 16, "31 values at bar 30"); // (1 + … + 31) / 31
    expectClose(lines.mobv[32], 18.5, "30 values");         // (4 + … + 33) / 30
    bars[31].kept = 0;
    lines = obv(bars, 32);
    expectClose(lines.obv[31], 32, "OBV itself");
    expectClose(lines.mobv[32], 18.5 - 32.0 / 30, "bar 31 read as 0");
}

// A random walk of 120 bars beside the formulas in double precision, bar by bar.
TEST(KLineIndicatorFunctions, LongSeriesFollowTheFormulas) {
    std::vector<double> high, low, close, volume;
    Bars bars;
    uint32_t seed = 11;
    double price = 20;
    for (int i = 0; i < 120; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double o = price;
        price = std::max(1.0, std::round((price + (double(seed >> 20) / 4096.0 - 0.5)) * 100) / 100);
        high.push_back(std::max(o, price) + 0.13);
        low.push_back(std::min(o, price) - 0.07);
        close.push_back(price);
        volume.push_back(double(1000 + (seed >> 22)));
        bars.push_back(bar(o, high.back(), low.back(), price, volume.back()));
    }
    const int64_t last = 119;
    const size_t n = bars.size();
    auto mean = [](const std::vector<double>& v, size_t end, size_t count) {
        double sum = 0;
        for (size_t j = end + 1 - count; j <= end; ++j) sum += v[j];
        return sum / double(count);
    };

    const auto m = macd(bars, last);
    double e12 = close[0], e26 = close[0], dea = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) {
            e12 = e12 * 11 / 13 + close[i] * 2 / 13;
            e26 = e26 * 25 / 27 + close[i] * 2 / 27;
            dea = dea * 8 / 10 + (e12 - e26) * 2 / 10;
        }
        expectClose(m.dif[i], e12 - e26, "DIF " + std::to_string(i), close[i]);
        expectClose(m.macd[i], 2 * (e12 - e26) - 2 * dea, "MACD " + std::to_string(i), close[i]);
    }

    auto extremes = [&](size_t i, size_t span) {
        const size_t from = i + 1 >= span ? i + 1 - span : 0;
        return std::pair{*std::max_element(high.begin() + long(from), high.begin() + long(i) + 1),
                         *std::min_element(low.begin() + long(from), low.begin() + long(i) + 1)};
    };
    const auto w = wr(bars, last);
    const auto kd = kdj(bars, 0, last);
    double k = 50, d = 50;
    for (size_t i = 0; i < n; ++i) {
        const auto [h10, l10] = extremes(i, 10);
        const auto [h6, l6] = extremes(i, 6);
        expectClose(w.wr10[i], (h10 - close[i]) * 100 / (h10 - l10), "WR10 " + std::to_string(i));
        expectClose(w.wr6[i], (h6 - close[i]) * 100 / (h6 - l6), "WR6 " + std::to_string(i));
        const auto [h9, l9] = extremes(i, 9);
        k = k * 2 / 3 + (close[i] - l9) / (h9 - l9) * 100 / 3;
        d = d * 2 / 3 + k / 3;
        expectClose(kd.k[i], k, "K " + std::to_string(i));
        expectClose(kd.j[i], 3 * k - 2 * d, "J " + std::to_string(i), 3 * k);
    }

    const auto o = obv(bars, last);
    std::vector<double> obvs(n);
    for (size_t i = 0; i < n; ++i) {
        obvs[i] = i == 0 ? volume[0]
                         : obvs[i - 1] + (close[i] > close[i - 1]   ? volume[i]
                                          : close[i] < close[i - 1] ? -volume[i]
                                                                    : 0);
        expectClose(o.obv[i], obvs[i], "OBV " + std::to_string(i));
        if (i >= 30) expectClose(o.mobv[i], mean(obvs, i, i == 30 ? 31 : 30), "MOBV " + std::to_string(i));
    }

    const auto dm = dma(bars, last);
    std::vector<double> difs(n);
    for (size_t i = 0; i < 59; ++i) expectClose(dm.ama[i], 0, "no AMA before bar 59");
    for (size_t i = 0; i < 49; ++i) expectClose(dm.dif[i], 0, "no DIF before bar 49");
    for (size_t i = 49; i < n; ++i) {
        difs[i] = mean(close, i, 10) - mean(close, i, 50);
        expectClose(dm.dif[i], difs[i], "DMA " + std::to_string(i), close[i]);
        if (i >= 59) expectClose(dm.ama[i], mean(difs, i, 10), "AMA " + std::to_string(i), close[i]);
    }

    const auto crs = cr(bars, last);
    std::vector<double> crv(n);
    for (size_t i = 0; i < n; ++i) {
        double p1 = 0, p2 = 0;
        for (size_t j = i + 1 >= 26 ? i - 25 : 0; j <= i; ++j) {
            const size_t before = j == 0 ? 0 : j - 1;
            const double middle = (high[before] + low[before]) / 2;
            p1 += std::max(0.0, high[j] - middle);
            p2 += std::max(0.0, middle - low[j]);
        }
        crv[i] = p2 >= 0.0001 ? p1 * 100 / p2 : (i > 0 ? crv[i - 1] : 0);
        expectClose(crs.cr[i], crv[i], "CR " + std::to_string(i));
        if (i >= 14) expectClose(crs.ma10[i], mean(crv, i - 1, 10), "CR MA10 " + std::to_string(i));
        if (i >= 28) expectClose(crs.ma20[i], mean(crv, i - 1, 20), "CR MA20 " + std::to_string(i));
    }

    const auto v = vr(bars, 0, last, 0);
    std::vector<double> vrs(n);
    for (size_t i = 0; i < n; ++i) {
        double up = 0, down = 0, same = 0;
        for (size_t j = i < 26 ? i : i - 25; j <= i; ++j) {
            const double change = j == 0 ? 0 : close[j] - close[j - 1];
            (change > 0 ? up : change < 0 ? down : same) += volume[j];
        }
        vrs[i] = down + same / 2 >= 0.0001 ? (up + same / 2) * 100 / (down + same / 2) : 0;
        expectClose(v.vr[i], vrs[i], "VR " + std::to_string(i));
        if (i < 5) continue;
        ASSERT_TRUE(v.mavr[i]) << i;
        expectClose(*v.mavr[i], mean(vrs, i, 6), "MAVR " + std::to_string(i));
    }
}
