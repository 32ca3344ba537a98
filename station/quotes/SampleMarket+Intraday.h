#pragma once

// The path of one security through one trading day, shared by the quotes and the bars.

#include "station/quotes/SampleMarket.h"

namespace station {

// One point per trading minute of the market (TradingSessions), the first at the open.
struct SampleMarket::DayPath {
    double preClose = 0, open = 0, close = 0;
    std::vector<double> price;  // the minute's last trade, on the tick grid
    std::vector<double> volume; // whole lots
    std::vector<double> amount; // what the minute's trades paid: near, not exactly, volume times price
    std::vector<double> outer;  // of the volume, what buyers took from the asks
    // An index's prices are levels: its average is its level weighted by volume, not its turnover over its volume.
    bool ofIndex = false;
    double averaged(size_t i) const { return ofIndex ? volume[i] * price[i] : amount[i]; }
};

} // namespace station
