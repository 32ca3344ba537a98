#include "search/codeList_add_repeated+History.h"

#include "platform/core/JsonMapper.h"
#include "quote.pb.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

namespace History {

namespace {
// An entry written by hand or by an older build may hold a number as text ("33", " 32"): read it as the platform
// reads integers from text, a number as it is.
int32_t integerField(const platform::Value& entry, const char* key) {
    return int32_t(platform::json::mapping::integerOf(entry[key]).value_or(0));
}
} // namespace

protobuf::codeList_add_repeated initWithHistoryDict(const platform::Value& entry) {
    protobuf::codeList_add_repeated row;
    row.set_code_type(integerField(entry, "nCodeType"));
    row.set_market_id(integerField(entry, "nMarketID"));
    if (const auto* s = entry["sPszCode"].stringPtr()) row.set_code(*s);
    if (const auto* s = entry["sPszMark"].stringPtr()) row.set_pszmark(*s);
    if (const auto* s = entry["sPszName"].stringPtr()) row.set_name(*s);
    if (const auto* s = entry["sPYCode"].stringPtr()) row.set_pinyin(*s);
    return row;
}

platform::Value NUV_codeListDataToDictionary(const protobuf::codeList_add_repeated& row) {
    platform::Value entry = platform::Value::dictionary();
    if (row.has_market_id()) entry.set("nMarketID", int16_t(row.market_id()));
    if (row.has_code_type()) entry.set("nCodeType", int16_t(row.code_type()));
    if (row.has_code()) entry.set("sPszCode", row.code());
    if (row.has_pinyin()) entry.set("sPYCode", row.pinyin());
    if (row.has_pszmark()) entry.set("sPszMark", row.pszmark());
    if (row.has_name()) entry.set("sPszName", row.name());
    return entry;
}

bool bZiXuan(const protobuf::codeList_add_repeated& row) {
    return NUV_ZiXuanDataStroe::isZiXuan(row.code(), row.market_id());
}

} // namespace History
