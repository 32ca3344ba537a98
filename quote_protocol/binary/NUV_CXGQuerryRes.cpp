/*
 * Reads the JSON page of shares into one NUV_CXG_StockData per list entry, keeping the order of
 * the list.
 */
#include "quote_protocol/binary/NUV_CXGQuerryRes.h"

#include "foundation/NUV_PublicMethod.h"
#include "quote_protocol/binary/JsonFields.h"
#include "quote_protocol/binary/NUV_CXG_StockData.h"

APP_REGISTER_CLASS(NUV_CXGQuerryRes);

using namespace JsonFields;

void NUV_CXGQuerryRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto json = NUV_PublicMethod::JsonRes(body);
    // A body that is not a JSON object leaves the total and the list as they were.
    if (!json || !json->isDictionary()) return;
    total_stocks = value(*json, "total_stocks");
    const auto* list = (*json)["cxg_list"].arrayPtr();
    // The total read above is kept even when the list is missing.
    if (!list) return;
    for (const auto& item : *list) {
        // Entries that are not objects are skipped, so codeListArr can be shorter than the list
        // sent.
        if (!item.isDictionary()) continue;
        auto share = NUV_CXG_StockData::create();
        share->date = value(item, "date");
        share->first_day_change_percent = value(item, "first_day_change_percent");
        share->price = value(item, "price");
        share->stock_code = value(item, "stock_code");
        share->stock_market = value(item, "stock_market");
        share->stock_name = value(item, "stock_name");
        share->to_this_day_change_percent = value(item, "to_this_day_change_percent");
        share->detailID = value(item, "id");
        codeListArr.push_back(std::move(share));
    }
}
