#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_GGQQBDZQData;

// One option underlying with its expiry months. The quote fields keep the JSON value as it came.
class NUV_GGQQT_StockData : public platform::Object {
    APP_OBJECT(NUV_GGQQT_StockData, platform::Object)
public:
    std::optional<platform::Value> nChangePercent;
    std::optional<platform::Value> nChangeValue;
    std::optional<platform::Value> nCurPrice;
    std::vector<std::shared_ptr<NUV_GGQQBDZQData>> nDateList;
    std::optional<platform::Value> nStockCode;
    std::optional<platform::Value> nStockMarket;
    std::optional<platform::Value> nStockName;

    // Fills the record from one JSON object.
    void unpackBodyWithNSData(const platform::Value& object);

protected:
    NUV_GGQQT_StockData() = default;
};
