/*
 * Copies item codes of a "news" object into the reply's text fields. The table in fields() is the
 * one place that ties a code to a member; unpackBodyWithNSData only starts the fill and takes no
 * part in the mapping. Nothing is computed here: no field is derived from other items, and figures
 * stay text for the caller to interpret.
 */
#include "f10/replies/NUV_StockF10XJLLBRes.h"

#include "f10/replies/F10ReplyBody.h"

APP_REGISTER_CLASS(NUV_StockF10XJLLBRes);

// Static, so the table can be had without a reply object. Its entries are pointers to members, not
// to the data of one object, which lets one table serve any number of replies.
const platform::json::Fields<NUV_StockF10XJLLBRes>& NUV_StockF10XJLLBRes::fields() {
    using R = NUV_StockF10XJLLBRes;
    // Codes are only unique within one statement: "FA01" fills xssptglwxj here but yycb in
    // NUV_StockF10LiRunRes, and jlr comes from "FE01" here but from "FD01" there. Entries must
    // therefore not be copied between the two tables. The key must match the code in the reply
    // character for character, as a key that is not found just leaves its field unset.
    static const auto table = platform::json::Fields<R>()
                                  .text("FA01", &R::xssptglwxj)
                                  .text("FA02", &R::sffh)
                                  .text("FA03", &R::qtjyhdxj)
                                  .text("FA04", &R::jyhdxjlrxj)
                                  .text("FA05", &R::gmsplwzfxj)
                                  .text("FA06", &R::zfzgjwzgzfxj)
                                  .text("FA07", &R::zfgxsf)
                                  .text("FA08", &R::zfqtjyhdygxj)
                                  .text("FA09", &R::jyhdxjlcxj)
                                  .text("FA10", &R::jyhdcsdxjllje)
                                  .text("FB01", &R::shtzsddxj)
                                  .text("FB02", &R::qdtzsyxj)
                                  .text("FB03", &R::czgdzcwxzccqzcshdxjje)
                                  .text("FB04", &R::czzgsjqtyydwxjje)
                                  .text("FB05", &R::sdqtytzhdygdxj)
                                  .text("FB06", &R::tzhdxjlrxj)
                                  .text("FB07", &R::gjgdzcwxzchcqzczfxj)
                                  .text("FB08", &R::tzzfdxj)
                                  .text("FB09", &R::qdzgsjqtyydwzfdxjje)
                                  .text("FB10", &R::zydkjzje)
                                  .text("FB11", &R::zfqtytzhdygxj)
                                  .text("FB12", &R::tzhdxjlcxj)
                                  .text("FB13", &R::tzhdcsdxjllje)
                                  .text("FC01", &R::xstzsddxj)
                                  .text("FC02", &R::qdjksddxj)
                                  .text("FC03", &R::sdqtyczhdygdxj)
                                  .text("FC04", &R::czhdxjlrxj)
                                  .text("FC05", &R::chzwzfdxj)
                                  .text("FC06", &R::fpgllrhcflxzfxj)
                                  .text("FC07", &R::zfqtyczhdygxj)
                                  .text("FC08", &R::czhdxjlcxj)
                                  .text("FC09", &R::czhdcsdxjllje)
                                  .text("FD01", &R::hlbddxjjxjdjwyx)
                                  .text("FD02", &R::xjjxjdjwjzje)
                                  .text("FD03", &R::qmxjjxjdjwye)
                                  .text("FE01", &R::jlr)
                                  .text("FE02", &R::jzcjzzb)
                                  .text("FE03", &R::gdzczj)
                                  .text("FE04", &R::wxzctx)
                                  .text("FE05", &R::cqdtfytx)
                                  .text("FE06", &R::czzcss)
                                  .text("FE07", &R::gdzcbfss)
                                  .text("FE08", &R::gyjzbdss)
                                  .text("FE09", &R::cwfy)
                                  .text("FE010", &R::tzss)
                                  .text("FE011", &R::dysdszcjs)
                                  .text("FE12", &R::dysdsfzzj)
                                  .text("FE13", &R::chjs)
                                  .text("FE14", &R::jyxysxmjs)
                                  .text("FE15", &R::jyxyfxmzj)
                                  .text("FE16", &R::qt)
                                  .text("FE17", &R::fzjyhdcsxjllje)
                                  .text("FE18", &R::zwzwzb)
                                  .text("FE19", &R::ynndqkzhgszq)
                                  .text("FE20", &R::rzzrgdzc)
                                  .text("FE21", &R::xjdqmye)
                                  .text("FE22", &R::jxjdqcye)
                                  .text("FE23", &R::jxjdjwdqmye)
                                  .text("FE24", &R::jxjdjwdqcye)
                                  .text("FE25", &R::fzxjjxjdjwjzje);
    // The reference outlives the call because the table is static; it is const and not changed
    // after it is built.
    return table;
}

void NUV_StockF10XJLLBRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    // Needs "news" to be an object. When it is missing, nothing is written, so a reply used for a
    // second body would keep the first one's figures.
    F10ReplyBody::fillObject(*this, body);
}
