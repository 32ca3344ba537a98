/*
 * Copies the text fields of one news item's JSON answer into the members of the same names.
 */
#include "news/older/NUV_ZiXunContentRes.h"

#include "foundation/NUV_PublicMethod.h"

APP_REGISTER_CLASS(NUV_ZiXunContentRes);

void NUV_ZiXunContentRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto json = NUV_PublicMethod::JsonRes(body);
    // Without JSON the fields keep their earlier values; with it, each of them is overwritten.
    if (!json) return;
    auto text = [&](const char* key) { return (*json)[key].isString() ? (*json)[key].asString() : std::string(); };
    time = text("time");
    title = text("title");
    titleID = text("titleID");
    content = text("content");
    source = text("source");
    categoryCode = text("categoryCode");
    categoryName = text("categoryName");
    stockCode = text("stockCode");
}
