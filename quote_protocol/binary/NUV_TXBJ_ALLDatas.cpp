/*
 * Builds one NUV_TXBJ_CPData per dictionary in the array and appends it in order; a value that is
 * not an array adds no rows.
 */
#include "quote_protocol/binary/NUV_TXBJ_ALLDatas.h"

#include "quote_protocol/binary/NUV_TXBJ_CPData.h"

void NUV_TXBJ_ALLDatas::unpackBodyWithNSData(const platform::Value& array) {
    const auto* rows = array.arrayPtr();
    if (!rows) return;
    for (const auto& row : *rows) {
        if (!row.isDictionary()) continue;
        auto strike = NUV_TXBJ_CPData::create();
        strike->unpackBodyWithNSData(row);
        nOptionDataArr.push_back(std::move(strike));
    }
}
