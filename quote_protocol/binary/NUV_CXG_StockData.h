#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <optional>

// One sub-new share. The fields keep the JSON values as they came.
class NUV_CXG_StockData : public platform::Object {
    APP_OBJECT(NUV_CXG_StockData, platform::Object)
public:
    using Field = std::optional<platform::Value>;
    Field date;
    Field first_day_change_percent;
    Field price;
    Field stock_code;
    Field stock_market;
    Field stock_name;
    Field to_this_day_change_percent;
    Field detailID;        // "id"
    bool isExpand = false; // a list row's display state, never on the wire

protected:
    NUV_CXG_StockData() = default;
};
