/*
 * Turns a JSON array body into one NUV_GGQQT_StockData per dictionary item, each of which unpacks
 * itself.
 */
#include "quote_protocol/binary/NUV_GGQQRes.h"

#include "foundation/NUV_PublicMethod.h"
#include "quote_protocol/binary/NUV_GGQQT_StockData.h"

APP_REGISTER_CLASS(NUV_GGQQRes);

void NUV_GGQQRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto json = NUV_PublicMethod::JsonRes(body);
    if (!json || !json->isArray()) return;
    for (const auto& item : *json->arrayPtr()) {
        if (!item.isDictionary()) continue;
        auto underlying = NUV_GGQQT_StockData::create();
        underlying->unpackBodyWithNSData(item);
        // Rows are appended, so a second call on the same reply would add to the first call's
        // rows.
        nGGQQT_StockArr.push_back(std::move(underlying));
    }
}
