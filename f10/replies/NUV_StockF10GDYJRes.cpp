/*
 * Decodes two separate lists of shareholder rows from one "news" object, using the same row type
 * and field table for both.
 */
#include "f10/replies/NUV_StockF10GDYJRes.h"

APP_REGISTER_CLASS(NUV_StockF10GDYJRes);

const platform::json::Fields<NUV_StockF10GDYJData>& NUV_StockF10GDYJData::fields() {
    using R = NUV_StockF10GDYJData;
    static const auto table = platform::json::Fields<R>()
                                  .text("gdlx", &R::gdlx)
                                  .text("gdpm", &R::gdpm)
                                  .text("gdmc", &R::gdmc)
                                  .text("zgbbl", &R::zgbbl)
                                  .text("agbl", &R::agbl)
                                  .text("cgbd", &R::cgbd);
    return table;
}

void NUV_StockF10GDYJRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto news = F10ReplyBody::news(body);
    // Leaves both arrays untouched when "news" is missing or not an object.
    if (!news || !news->isDictionary()) return;
    // A missing key or an empty list unsets just its own array, so one can hold rows while the
    // other has none.
    news1Array = F10ReplyBody::rows<NUV_StockF10GDYJData>(news->find("1"));
    news2Array = F10ReplyBody::rows<NUV_StockF10GDYJData>(news->find("2"));
}
