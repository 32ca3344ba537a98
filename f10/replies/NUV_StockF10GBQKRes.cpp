/*
 * Fills four text fields from the "news" object by a static key table.
 */
#include "f10/replies/NUV_StockF10GBQKRes.h"

#include "f10/replies/F10ReplyBody.h"

APP_REGISTER_CLASS(NUV_StockF10GBQKRes);

const platform::json::Fields<NUV_StockF10GBQKRes>& NUV_StockF10GBQKRes::fields() {
    using R = NUV_StockF10GBQKRes;
    static const auto table = platform::json::Fields<R>()
                                  .text("zgb", &R::zgb)
                                  .text("ltag", &R::ltag)
                                  .text("gdrs", &R::gdrs)
                                  .text("rjcg", &R::rjcg);
    return table;
}

void NUV_StockF10GBQKRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    // The version argument is ignored, so each body is read the same way; without "news" no field
    // changes.
    F10ReplyBody::fillObject(*this, body);
}
