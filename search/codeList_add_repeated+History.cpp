#include "search/codeList_add_repeated+History.h"

#include "quote.pb.h"
#include "watchlist/NUV_ZiXuanDataStroe.h"

namespace History {

protobuf::codeList_add_repeated initWithHistoryDict(const platform::Value& entry) {
    protobuf::codeList_add_repeated row;
    row.set_code_type(int32_t(entry["nCodeType"].asInteger()));
    row.set_market_id(int32_t(entry["nMarketID"].asInteger()));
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
