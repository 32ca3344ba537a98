#pragma once

// The path of one security through one trading day, shared by the quotes and the bars.

#include "station/quotes/SampleMarket.h"

namespace station {

struct SampleMarket::DayPath {
    double preClose = 0, open = 0, close = 0;
    double price[241] = {};
    double volume[241] = {};
};

} // namespace station
