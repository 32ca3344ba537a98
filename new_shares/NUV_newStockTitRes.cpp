#include "new_shares/NUV_newStockTitRes.h"

#include "f10/replies/F10ReplyBody.h"
#include "foundation/NUV_PublicMethod.h"

APP_REGISTER_CLASS(NUV_newStockTitRes);

namespace {
constexpr const char* kMissing = "(null)";
} // namespace

const platform::json::Fields<NUV_newStockTitArr>& NUV_newStockTitArr::fields() {
    using R = NUV_newStockTitArr;
    static const auto table = platform::json::Fields<R>()
                                  .text("fxjg", &R::fxjg)
                                  .text("fxrq", &R::fxrq)
                                  .text("fxsyl", &R::fxsyl)
                                  .text("jysdm", &R::jysdm)
                                  .text("sgdm", &R::sgdm)
                                  .text("sgxe", &R::sgxe)
                                  .text("wsfxsl", &R::wsfxsl)
                                  .text("zfxsl", &R::zfxsl)
                                  .text("zjjdrq", &R::zjjdrq)
                                  .text("zqdm", &R::zqdm)
                                  .text("zqgbrq", &R::zqgbrq)
                                  .text("zqmc", &R::zqmc);
    return table;
}

void NUV_newStockTitRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    code = kMissing;
    auto json = NUV_PublicMethod::JsonRes(body);
    // A top level that is no object reads like an unreadable body.
    if (!json || !json->isDictionary()) return;
    const platform::Value* status = json->find("code");
    if (status && !status->isNull()) code = status->description();
    if (const platform::Value* text = json->find("message")) message = platform::json::mapping::textOf(*text);
    stockArr = F10ReplyBody::rows<NUV_newStockTitArr>(json->find("stock"));
}
