#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <string>

// What the router sets on the portrait stock detail screen ("NUV_FSKLineVerViewController", made by class name):
// the code-list row it opens with, or the stock it switches to.
class StockChartScreen {
public:
    virtual ~StockChartScreen() = default;
    virtual void setReqStockData(const platform::Value& row) = 0;
    virtual void setCode(const std::string& code, int64_t marketId) = 0;
};
