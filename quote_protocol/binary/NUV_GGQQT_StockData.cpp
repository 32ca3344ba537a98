/*
 * Fills one option underlying from a JSON object, copying the quote fields by key and building a
 * NUV_GGQQBDZQData for each entry of the date list.
 */
#include "quote_protocol/binary/NUV_GGQQT_StockData.h"

#include "quote_protocol/binary/JsonFields.h"
#include "quote_protocol/binary/NUV_GGQQBDZQData.h"

using namespace JsonFields;

void NUV_GGQQT_StockData::unpackBodyWithNSData(const platform::Value& object) {
    nChangePercent = value(object, "change_percent");
    nChangeValue = value(object, "change_value");
    nCurPrice = value(object, "cur_price");
    // An absent "date_list", or one that is not an array, adds no months, and the remaining fields
    // are still read.
    if (const auto* dates = object["date_list"].arrayPtr()) {
        for (const auto& d : *dates) {
            auto month = NUV_GGQQBDZQData::create();
            month->nExpireDate = value(d, "ExpireDate");
            month->nSurplusDays = value(d, "SurplusDays");
            nDateList.push_back(std::move(month));
        }
    }
    nStockCode = value(object, "stock_code");
    nStockMarket = value(object, "stock_market");
    nStockName = value(object, "stock_name");
}
