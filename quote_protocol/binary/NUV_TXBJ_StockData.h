#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <optional>
#include <string>

// The underlying at the head of a T-quote. The quote fields keep the JSON value as it came.
class NUV_TXBJ_StockData : public platform::Object {
    APP_OBJECT(NUV_TXBJ_StockData, platform::Object)
public:
    std::optional<platform::Value> nChangePercent;
    std::optional<platform::Value> nCurPrice;
    std::optional<platform::Value> nStockCode;
    std::optional<platform::Value> nStockMarket;
    std::optional<platform::Value> nStockName;

protected:
    NUV_TXBJ_StockData() = default;
};
