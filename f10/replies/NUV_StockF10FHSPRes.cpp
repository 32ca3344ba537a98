/*
 * Decodes a "news" list into row objects through one field table.
 */
#include "f10/replies/NUV_StockF10FHSPRes.h"

APP_REGISTER_CLASS(NUV_StockF10FHSPRes);

const platform::json::Fields<NUV_StockF10FHSPData>& NUV_StockF10FHSPData::fields() {
    using R = NUV_StockF10FHSPData;
    static const auto table =
        platform::json::Fields<R>().text("fhfa", &R::fhfa).text("fhnd", &R::fhnd).text("cqrq", &R::cqrq);
    return table;
}

void NUV_StockF10FHSPRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    // Replaces earlier rows; three elements of which one is a string give two rows.
    newsArray = F10ReplyBody::newsRows<NUV_StockF10FHSPData>(body);
}
