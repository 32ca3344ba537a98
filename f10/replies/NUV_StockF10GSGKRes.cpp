/*
 * Reads seven text fields from the "news" object through a key table that is created once and
 * shared by all replies of this class.
 */
#include "f10/replies/NUV_StockF10GSGKRes.h"

#include "f10/replies/F10ReplyBody.h"

APP_REGISTER_CLASS(NUV_StockF10GSGKRes);

const platform::json::Fields<NUV_StockF10GSGKRes>& NUV_StockF10GSGKRes::fields() {
    using R = NUV_StockF10GSGKRes;
    // The key string has to match the reply, while the member it is paired with could be renamed
    // without changing what is read.
    static const auto table = platform::json::Fields<R>()
                                  .text("gsmc", &R::gsmc)
                                  .text("ssrq", &R::ssrq)
                                  .text("fxjg", &R::fxjg)
                                  .text("fxsl", &R::fxsl)
                                  .text("ssdq", &R::ssdq)
                                  .text("sshy", &R::sshy)
                                  .text("zyyw", &R::zyyw);
    return table;
}

void NUV_StockF10GSGKRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    F10ReplyBody::fillObject(*this, body);
}
