#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <optional>
#include <string>

// One strike price of a T-quote with its call (C) and put (P) contract. Each field keeps the JSON value of
// the key it is named after ("n" and the key), as it came.
class NUV_TXBJ_CPData : public platform::Object {
    APP_OBJECT(NUV_TXBJ_CPData, platform::Object)
public:
    using Field = std::optional<platform::Value>;
    Field nExercisePrice;
    Field nC_stock_code, nP_stock_code;
    Field nC_stock_market, nP_stock_market;
    Field nC_cur_price, nP_cur_price;
    Field nC_change_percent, nP_change_percent;
    Field nC_buy_1_price, nP_buy_1_price;
    Field nC_buy_1_volume, nP_buy_1_volume;
    Field nC_sell_1_price, nP_sell_1_price;
    Field nC_sell_1_volume, nP_sell_1_volume;
    Field nC_total_volume, nP_total_volume;
    Field nC_TotalLongPosition, nP_TotalLongPosition;

    void unpackBodyWithNSData(const platform::Value& object);

protected:
    NUV_TXBJ_CPData() = default;
};
