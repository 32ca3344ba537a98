#pragma once

#include "quote_protocol/NFloatValue.h"

#include <cstdint>
#include <optional>
#include <vector>

// The K-line chart's indicators as functions of the bars alone: bars in (oldest first), one value per bar and line
// out, every step in the quote number's single-precision arithmetic with its digits and units. Averages over an
// indicator read back what each bar keeps: a bar whose reply gave it no indicator slot keeps nothing and counts 0.
namespace kline_indicators {

struct Bar {
    NFloatValue open, high, low, close, volume;
    // How many indicator values the bar keeps: its reply's indicator words, at most three.
    uint8_t kept = 3;
};
using Bars = std::vector<Bar>;

// Each line holds a value for every bar up to the last one asked for; bars the indicator does not reach hold 0.
struct MACDLines {
    std::vector<NFloatValue> dif, dea, macd;
};
struct KDJLines {
    std::vector<NFloatValue> k, d, j;
};
struct WRLines {
    std::vector<NFloatValue> wr10, wr6;
};
struct OBVLines {
    std::vector<NFloatValue> obv, mobv;
};
struct DMALines {
    std::vector<NFloatValue> dif, ama;
};
struct CRLines {
    std::vector<NFloatValue> cr, ma10, ma20;
};
struct VRLines {
    std::vector<NFloatValue> vr;
    // None where fewer than six bars lead to the bar.
    std::vector<std::optional<NFloatValue>> mavr;
};

// Bars 0 … last: the 12- and 26-bar exponential averages start at the first close and DEA at 0; MACD is twice
// DIF − DEA.
MACDLines macd(const Bars& bars, int64_t last);
// Bars first … last over 9 bars, K and D starting at 50 at the first; RSV is 0 while high and low are equal.
KDJLines kdj(const Bars& bars, int64_t first, int64_t last);
// Bars 0 … last over 10 and 6 bars (fewer at the start).
WRLines wr(const Bars& bars, int64_t last);
// Bars 0 … last: OBV from the first bar's volume; MOBV the mean of 31 kept values at bar 30, of 30 from bar 31.
OBVLines obv(const Bars& bars, int64_t last);
// Bars 0 … last: DIF the 10- less the 50-bar mean of the closes from bar 49; AMA the 10-bar mean of kept DIF from
// bar 59.
DMALines dma(const Bars& bars, int64_t last);
// Bars 0 … last over 26 bars against the previous bar's middle; a divisor below 0.0001 repeats the previous CR.
// The 10- and 20-bar means of kept CR end at the bar before, from bars 14 and 28.
CRLines cr(const Bars& bars, int64_t last);
// VR of bars first … last over 26 bars (before bar 26 the bar alone; 0 for a divisor below 0.0001), and MAVR, the
// mean of six kept VR values, of bars averageFrom … last. The six bars before averageFrom must lie in first … last,
// or first be 0.
VRLines vr(const Bars& bars, int64_t first, int64_t last, int64_t averageFrom);

} // namespace kline_indicators
