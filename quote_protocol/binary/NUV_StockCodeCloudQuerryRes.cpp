/*
 * Turns the cloud query's JSON body into code-list entries, appended in the order of the reply. A
 * body that does not parse, or is not an array, leaves codeListArr as it was.
 */
#include "quote_protocol/binary/NUV_StockCodeCloudQuerryRes.h"

#include "foundation/NUV_PublicMethod.h"
#include "quote_protocol/binary/JsonFields.h"
#include "quote_protocol/binary/NUV_CodeListData.h"

APP_REGISTER_CLASS(NUV_StockCodeCloudQuerryRes);

using namespace JsonFields;

void NUV_StockCodeCloudQuerryRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto json = NUV_PublicMethod::JsonRes(body);
    if (!json || !json->isArray()) return;
    for (const auto& item : *json->arrayPtr()) {
        // One malformed element costs only its own entry; the rest are still read.
        if (!item.isDictionary()) continue;
        auto entry = NUV_CodeListData::create();
        entry->nCodeType = int16_t(integer(item, "stock_type"));
        entry->nMarketID = int16_t(integer(item, "stock_market"));
        entry->sPszCode = text(item, "stock_code");
        entry->sPszMark = text(item, "stock_mark");
        entry->sPszName = text(item, "stock_name");
        entry->sPYCode = text(item, "stock_pinyin");
        codeListArr.push_back(std::move(entry));
    }
}
