/*
 * Turns the JSON body of an older news list into its type and row objects, keeping a row even when
 * some of its texts are missing.
 */
#include "news/older/NUV_ZHZiXunRes.h"

#include "foundation/NUV_PublicMethod.h"

APP_REGISTER_CLASS(NUV_ZHZiXunRes);

namespace {
std::string textOf(const platform::Value& value) { return value.isString() ? value.asString() : std::string(); }
} // namespace

void NUV_ZHZiXunRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto json = NUV_PublicMethod::JsonRes(body);
    if (!json) return;
    if (const auto* t = (*json)["type"].stringPtr()) type = *t;
    const auto* rows = (*json)["news"].arrayPtr();
    if (!rows) return;
    // Rows are added to whatever newsArray already holds, so an object should unpack one body.
    for (const auto& row : *rows) {
        auto data = NUV_ZHZiXunData::create();
        data->time = textOf(row["time"]);
        data->title = textOf(row["title"]);
        data->titleID = textOf(row["titleID"]);
        newsArray.push_back(std::move(data));
    }
}
