/*
 * Fills an income statement reply from item codes in the "news" object. fields() ties each code to
 * a member, and unpackBodyWithNSData passes the reply to fillObject, which reads by that table.
 */
#include "f10/replies/NUV_StockF10LiRunRes.h"

#include "f10/replies/F10ReplyBody.h"

APP_REGISTER_CLASS(NUV_StockF10LiRunRes);

const platform::json::Fields<NUV_StockF10LiRunRes>& NUV_StockF10LiRunRes::fields() {
    using R = NUV_StockF10LiRunRes;
    // The codes say nothing of the members they fill, and all the members have the same type, so a
    // swapped pair would compile and put a figure in the wrong field. For example, "FD01" fills
    // jlr and "FB01" fills yylr.
    static const auto table = platform::json::Fields<R>()
                                  .text("FA01", &R::yycb)
                                  .text("FA02", &R::yysjjfj)
                                  .text("FA03", &R::xsfy)
                                  .text("FA04", &R::glfy)
                                  .text("FA05", &R::cwfy)
                                  .text("FA06", &R::zcjzss)
                                  .text("FA07", &R::gyjzbdsy)
                                  .text("FA08", &R::tzsy)
                                  .text("FA09", &R::dlyqyhhyqydtzsy)
                                  .text("FB01", &R::yylr)
                                  .text("FB02", &R::yywsr)
                                  .text("FB03", &R::yywzc)
                                  .text("FB04", &R::fldzcczss)
                                  .text("FC01", &R::lrze)
                                  .text("FC02", &R::sdsfy)
                                  .text("FD01", &R::jlr)
                                  .text("FD02", &R::gsymgssyzdjl)
                                  .text("FD03", &R::ssgdsy)
                                  .text("FE01", &R::jbmgsy)
                                  .text("FE02", &R::xsmgsy);
    return table;
}

void NUV_StockF10LiRunRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    // Without "news" nothing is written and every field keeps its value.
    F10ReplyBody::fillObject(*this, body);
}
