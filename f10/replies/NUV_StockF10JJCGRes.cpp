/*
 * Decodes the "news" list into row objects, each filled by the shared field table.
 */
#include "f10/replies/NUV_StockF10JJCGRes.h"

APP_REGISTER_CLASS(NUV_StockF10JJCGRes);

const platform::json::Fields<NUV_StockF10JJCGData>& NUV_StockF10JJCGData::fields() {
    using R = NUV_StockF10JJCGData;
    static const auto table =
        platform::json::Fields<R>().text("jjmc", &R::jjmc).text("zgbl", &R::zgbl).text("cgbd", &R::cgbd);
    return table;
}

void NUV_StockF10JJCGRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    // Always assigned, so a body without a list clears rows from an earlier one.
    newsArray = F10ReplyBody::newsRows<NUV_StockF10JJCGData>(body);
}
