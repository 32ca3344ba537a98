#pragma once

#include <memory>

namespace protobuf {
class multi_stock_united_req;
class multi_stock_united_rep;
class multi_selectedStocks_req;
class multi_selectedStocks_rep;
class codeList_req;
class codeList_rep;
class multi_blockRank_req;
class multi_blockRank_rep;
class multi_stockRank_req;
class multi_stockRank_rep;
} // namespace protobuf

namespace station {

class Station;
class SampleMarket;

// Serves the protobuf quote endpoints below "/api/quote/" from the sample market.
void installQuoteService(Station& station, std::shared_ptr<const SampleMarket> market);

// A code that closes a script string and calls out of it.
inline constexpr const char* kHostileRepoCode = "\");alert(1);(\"";
// A test route over the quote service: stock rankings answer as usual, except that the first reverse repo of each
// page carries kHostileRepoCode as its code.
void installHostileRepoCodeRoute(Station& station, std::shared_ptr<const SampleMarket> market);

} // namespace station

namespace station::protobufQuotes {

// The protobuf answers at a local date (yyyymmdd) and time (hhmmss). The older binary calls answer from the
// same ones, so that a stock shows the same figures and a ranking the same order in both forms.
protobuf::multi_stock_united_rep stockUnited(const SampleMarket& market, int date, int time,
                                             const protobuf::multi_stock_united_req& request);
protobuf::multi_selectedStocks_rep selectedStocks(const SampleMarket& market, int date, int time,
                                                  const protobuf::multi_selectedStocks_req& request);
protobuf::codeList_rep codeList(const SampleMarket& market, int date, int time, const protobuf::codeList_req& request);
protobuf::multi_blockRank_rep blockRank(const SampleMarket& market, int date, int time,
                                        const protobuf::multi_blockRank_req& request);
protobuf::multi_stockRank_rep stockRank(const SampleMarket& market, int date, int time,
                                        const protobuf::multi_stockRank_req& request);

} // namespace station::protobufQuotes
