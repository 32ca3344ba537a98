#include "new_shares/NUV_XinGuZiXunRes.h"

#include "foundation/NUV_PublicMethod.h"

APP_REGISTER_CLASS(NUV_XinGuZiXunRes);

namespace {
std::string textOf(const platform::Value& value) { return value.isString() ? value.asString() : std::string(); }
} // namespace

void NUV_XinGuZiXunRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto json = NUV_PublicMethod::JsonRes(body);
    if (!json) return;
    code = textOf((*json)["code"]);
    message = textOf((*json)["message"]);
    const auto* rows = (*json)["stock"].arrayPtr();
    if (!rows) return;
    for (const auto& row : *rows) {
        auto data = NUV_XinGuZiXunData::create();
        data->zqmc = textOf(row["zqmc"]);
        data->fxrq = textOf(row["fxrq"]);
        stockArray.push_back(std::move(data));
    }
}
