/*
 * Maps the item codes of a balance-sheet reply to the text members of the reply object. The
 * mapping is a single table of code and member-pointer pairs, and unpacking hands the object
 * together with the raw body to the shared fill routine. Values stay optional text and are not
 * parsed into numbers here. Totals such as FA12 or FC01 are items of their own in the reply, not
 * sums worked out from the other members.
 */
#include "f10/replies/NUV_StockF10ZCFZBRes.h"

#include "f10/replies/F10ReplyBody.h"

APP_REGISTER_CLASS(NUV_StockF10ZCFZBRes);

// The table is built on the first call, once even if several threads arrive together, and later
// calls return the same object. The reference therefore stays valid until the program's static
// objects are destroyed.
const platform::json::Fields<NUV_StockF10ZCFZBRes>& NUV_StockF10ZCFZBRes::fields() {
    using R = NUV_StockF10ZCFZBRes;
    // All the member pointers have one type, so a code paired with the wrong member still compiles
    // and puts a figure under the wrong heading; check each pair against the header when editing.
    // The digits number the items inside a lettered group: FA12, total current assets, closes
    // group A. Every code here has two digits, FA10 and not FA010, unlike two codes of the
    // cash-flow statement. Plain auto makes the table a value of its own, not a reference into the
    // temporary chain.
    static const auto table = platform::json::Fields<R>()
                                  .text("FA01", &R::hbjj)
                                  .text("FA02", &R::jyxjrzc)
                                  .text("FA03", &R::yspj)
                                  .text("FA04", &R::ysgl)
                                  .text("FA05", &R::yslx)
                                  .text("FA06", &R::yszk)
                                  .text("FA07", &R::qtysk)
                                  .text("FA08", &R::yfkx)
                                  .text("FA09", &R::ch)
                                  .text("FA10", &R::ynndqdfldzc)
                                  .text("FA11", &R::qtldzc)
                                  .text("FA12", &R::ldzchj)
                                  .text("FB01", &R::kgcsjrzc)
                                  .text("FB02", &R::cyzdqtz)
                                  .text("FB03", &R::tzxfdc)
                                  .text("FB04", &R::cqgqtz)
                                  .text("FB05", &R::cqysk)
                                  .text("FB06", &R::gdzc)
                                  .text("FB07", &R::gcwz)
                                  .text("FB08", &R::zjgc)
                                  .text("FB09", &R::gdzcql)
                                  .text("FB10", &R::scxswzc)
                                  .text("FB11", &R::yqzc)
                                  .text("FB12", &R::wxzc)
                                  .text("FB13", &R::kfzc)
                                  .text("FB14", &R::sy)
                                  .text("FB15", &R::cqdtfy)
                                  .text("FB16", &R::dysdszc)
                                  .text("FB17", &R::qtfldzc)
                                  .text("FB18", &R::fldzchj)
                                  .text("FC01", &R::zczj)
                                  .text("FD01", &R::dqjk)
                                  .text("FD02", &R::jyxjrfz)
                                  .text("FD03", &R::yfpj)
                                  .text("FD04", &R::yfzk)
                                  .text("FD05", &R::yfdqzq)
                                  .text("FD06", &R::yskx)
                                  .text("FD07", &R::yfzgxc)
                                  .text("FD08", &R::yfgl)
                                  .text("FD09", &R::yjsf)
                                  .text("FD10", &R::yflx)
                                  .text("FD11", &R::qtyfk)
                                  .text("FD12", &R::ynndqdfldfz)
                                  .text("FD13", &R::qtldfz)
                                  .text("FD14", &R::ldfzhj)
                                  .text("FE01", &R::cqjk)
                                  .text("FE02", &R::yfzq)
                                  .text("FE03", &R::cqyfk)
                                  .text("FE04", &R::zxyfk)
                                  .text("FE05", &R::dysdsfz)
                                  .text("FE06", &R::qtfldfz)
                                  .text("FE07", &R::fldfzhj)
                                  .text("FF01", &R::fzhj)
                                  .text("FG01", &R::sszb)
                                  .text("FG02", &R::zbgj)
                                  .text("FG03", &R::kcg)
                                  .text("FG04", &R::yygj)
                                  .text("FG05", &R::wfplr)
                                  .text("FG06", &R::gsmgsgdqyhj)
                                  .text("FG07", &R::ssgdqy)
                                  .text("FG08", &R::syzqy)
                                  .text("FG09", &R::fzhsyzqyzj);
    return table;
}

// The command version is left unnamed because it plays no part: every version is unpacked in the
// same way.
void NUV_StockF10ZCFZBRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    F10ReplyBody::fillObject(*this, body);
}
