/*
 * Parses the T-quote's JSON array into one mixed list: the underlying from the first element, an
 * expiry from each later one. Each expiry hands its optionData on to NUV_TXBJ_ALLDatas, which
 * builds the strike rows.
 */
#include "quote_protocol/binary/NUV_TXBJRes.h"

#include "foundation/NUV_PublicMethod.h"
#include "quote_protocol/binary/JsonFields.h"
#include "quote_protocol/binary/NUV_TXBJ_ALLDatas.h"
#include "quote_protocol/binary/NUV_TXBJ_StockData.h"

APP_REGISTER_CLASS(NUV_TXBJRes);

using namespace JsonFields;

void NUV_TXBJRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto json = NUV_PublicMethod::JsonRes(body);
    if (!json || !json->isArray()) return;
    const auto& items = *json->arrayPtr();
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        if (!item.isDictionary()) continue; // null elements, and any other shape, are skipped
        // The position decides the type, not the first usable element. For [null, A, B] the list
        // holds two expiries and no underlying, so a reader must check the type of the first
        // object.
        if (i == 0) {
            auto underlying = NUV_TXBJ_StockData::create();
            underlying->nChangePercent = value(item, "change_percent");
            underlying->nCurPrice = value(item, "cur_price");
            underlying->nStockCode = value(item, "stock_code");
            underlying->nStockMarket = value(item, "stock_market");
            underlying->nStockName = value(item, "stock_name");
            nGGQQT_Arr.push_back(std::move(underlying));
            continue;
        }
        auto expiry = NUV_TXBJ_ALLDatas::create();
        expiry->nExpireDate = value(item, "ExpireDate");
        expiry->unpackBodyWithNSData(item["optionData"]);
        nGGQQT_Arr.push_back(std::move(expiry));
    }
}
