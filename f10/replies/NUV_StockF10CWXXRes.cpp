/*
 * Maps the keys of a "news" object to the reply's text fields. unpackBodyWithNSData hands the
 * reply and body to fillObject, which does the reading by the table from fields().
 */
#include "f10/replies/NUV_StockF10CWXXRes.h"

#include "f10/replies/F10ReplyBody.h"

APP_REGISTER_CLASS(NUV_StockF10CWXXRes);

const platform::json::Fields<NUV_StockF10CWXXRes>& NUV_StockF10CWXXRes::fields() {
    using R = NUV_StockF10CWXXRes;
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // and later replies reuse it. A new field needs its own entry here, or it is never filled.
    static const auto table = platform::json::Fields<R>()
                                  .text("jzrq", &R::jzrq)
                                  .text("mgsy", &R::mgsy)
                                  .text("yysr", &R::yysr)
                                  .text("zysrzzl", &R::zysrzzl)
                                  .text("yylr", &R::yylr)
                                  .text("tzsy", &R::tzsy)
                                  .text("jlr", &R::jlr)
                                  .text("mgjzc", &R::mgjzc)
                                  .text("jzcsyl", &R::jzcsyl)
                                  .text("zczj", &R::zczj)
                                  .text("fzzj", &R::fzzj)
                                  .text("gdqy", &R::gdqy)
                                  .text("mgxjl", &R::mgxjl)
                                  .text("jyxjlje", &R::jyxjlje)
                                  .text("tzxjlje", &R::tzxjlje)
                                  .text("czxjlje", &R::czxjlje);
    return table;
}

void NUV_StockF10CWXXRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    // A body without "news" leaves the fields as they were.
    F10ReplyBody::fillObject(*this, body);
}
