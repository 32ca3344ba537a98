/*
 * Turns a main-business reply into a list of row objects, each row type naming its own two text
 * items, whatever the command version.
 */
#include "f10/replies/NUV_StockF10ZYGCRes.h"

APP_REGISTER_CLASS(NUV_StockF10ZYGCRes);

const platform::json::Fields<NUV_StockF10ZYGCData>& NUV_StockF10ZYGCData::fields() {
    using R = NUV_StockF10ZYGCData;
    static const auto table = platform::json::Fields<R>().text("ywmc", &R::ywmc).text("ywsr", &R::ywsr);
    return table;
}

void NUV_StockF10ZYGCRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    newsArray = F10ReplyBody::newsRows<NUV_StockF10ZYGCData>(body);
}
