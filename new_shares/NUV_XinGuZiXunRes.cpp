#include "new_shares/NUV_XinGuZiXunRes.h"

#include "foundation/NUV_PublicMethod.h"
#include "new_shares/NewShareReplyFields.h"

APP_REGISTER_CLASS(NUV_XinGuZiXunRes);

void NUV_XinGuZiXunRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto json = NUV_PublicMethod::JsonRes(body);
    if (!json || !json->isDictionary()) return;
    using NewShareReplyFields::text;
    code = text(*json, "code");
    message = text(*json, "message");
    const auto* rows = (*json)["stock"].arrayPtr();
    if (!rows || rows->empty()) return;
    stockArray.emplace();
    for (const auto& row : *rows) {
        if (!row.isDictionary()) continue;
        auto data = NUV_XinGuZiXunData::create();
        auto field = [&](const char* key) { return NewShareReplyFields::empty(row, key); };
        data->jysdm = field("jysdm");
        data->zqdm = field("zqdm");
        data->zqmc = field("zqmc");
        data->sgdm = field("sgdm");
        data->fxrq = field("fxrq");
        data->zfxsl = field("zfxsl");
        data->fxjg = field("fxjg");
        data->sgxe = field("sgxe");
        data->zqgbrq = field("zqgbrq");
        data->wsfxsl = field("wsfxsl");
        data->fxsyl = field("fxsyl");
        data->zjjdrq = field("zjjdrq");
        stockArray->push_back(std::move(data));
    }
}
