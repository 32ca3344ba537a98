#pragma once

// The payloads of the older binary quote calls written from the quote service's protobuf answers, so that
// both forms of a stock carry the same packed words.

#include "station/quotes/BinaryPayload.h"
#include "station/quotes/SampleMarket.h"

#include <string>
#include <utility>
#include <vector>

namespace protobuf {
class stock_details_data;
class codeList_add_repeated;
class blockRank_repeated;
class multi_stock_united_rep;
class stock_united_rep;
} // namespace protobuf

namespace station {

void writeRankingRow(PayloadWriter& out, const SampleMarket& market, const protobuf::stock_details_data& d,
                     int cmdVersion);
void writeWatchListRow(PayloadWriter& out, const SampleMarket& market, const protobuf::stock_details_data& d);
void writeCodeListEntry(PayloadWriter& out, const protobuf::codeList_add_repeated& entry, int cmdVersion);
void writeSectorRow(PayloadWriter& out, const SampleMarket& market, const protobuf::blockRank_repeated& row, int kind);

// Codes the code list dropped: none of them is in the market.
struct DelistedCode {
    std::string code;
    int marketId = 0;
};
std::vector<DelistedCode> delistedCodes(const SampleMarket& market);

// The market's main indices (market, code), sent with every time-sharing answer.
std::vector<std::pair<int, std::string>> mainIndices();
// The K-line period codes the charts use: 257, 259, 262 and 268 minute bars, 513 days, 769 weeks, 1025 months.
bool isKLineType(int type);

// The whole time-sharing payload: the stock's answer first, the main indices after it.
std::string timeSharingPayload(const SampleMarket& market, const Security& s,
                               const protobuf::multi_stock_united_rep& reply, int cmdVersion);
std::string klinePayload(const SampleMarket& market, const Security& s, int type,
                         const protobuf::stock_united_rep& reply, int cmdVersion);

} // namespace station
