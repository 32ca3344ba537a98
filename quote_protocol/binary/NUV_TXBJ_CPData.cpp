/*
 * Copies one strike's JSON object into its call and put members by walking a table of keys and
 * member pointers. The values are kept as JSON values, with no conversion to numbers or text here.
 */
#include "quote_protocol/binary/NUV_TXBJ_CPData.h"

#include "quote_protocol/binary/JsonFields.h"

#include <utility>

void NUV_TXBJ_CPData::unpackBodyWithNSData(const platform::Value& object) {
    using D = NUV_TXBJ_CPData;
    // A new field needs a member in the header and a row here; a member without a row would never
    // be filled. The table is static, so it is built once and shared by all strikes.
    static const std::pair<const char*, Field D::*> kFields[] = {
        {"ExercisePrice", &D::nExercisePrice},
        {"C_stock_code", &D::nC_stock_code},
        {"P_stock_code", &D::nP_stock_code},
        {"C_stock_market", &D::nC_stock_market},
        {"P_stock_market", &D::nP_stock_market},
        {"C_cur_price", &D::nC_cur_price},
        {"P_cur_price", &D::nP_cur_price},
        {"C_change_percent", &D::nC_change_percent},
        {"P_change_percent", &D::nP_change_percent},
        {"C_buy_1_price", &D::nC_buy_1_price},
        {"P_buy_1_price", &D::nP_buy_1_price},
        {"C_buy_1_volume", &D::nC_buy_1_volume},
        {"P_buy_1_volume", &D::nP_buy_1_volume},
        {"C_sell_1_price", &D::nC_sell_1_price},
        {"P_sell_1_price", &D::nP_sell_1_price},
        {"C_sell_1_volume", &D::nC_sell_1_volume},
        {"P_sell_1_volume", &D::nP_sell_1_volume},
        {"C_total_volume", &D::nC_total_volume},
        {"P_total_volume", &D::nP_total_volume},
        {"C_TotalLongPosition", &D::nC_TotalLongPosition},
        {"P_TotalLongPosition", &D::nP_TotalLongPosition},
    };
    // All 21 members are assigned on each call, so a second call replaces the earlier strike's
    // values.
    for (const auto& [key, field] : kFields) this->*field = JsonFields::value(object, key);
}
