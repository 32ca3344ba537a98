// The older binary quote calls: POST "/api/quote/<name>" with one request packet as the body, answered with one
// reply packet. Each answer is made from the quote service's protobuf answer at the same local time, so the
// binary and the protobuf forms of a stock agree.
#include "station/quotes/BinaryQuoteService.h"

#include "platform/core/Text.h"
#include "station/Routes.h"
#include "station/quotes/BinaryPayload.h"
#include "station/quotes/BinaryRecords.h"
#include "station/quotes/QuoteService.h"
#include "station/quotes/SampleMarket.h"

#include "quote.pb.h"

#include <algorithm>
#include <cstdlib>

namespace station {

namespace {

struct BinaryQuotes {
    std::shared_ptr<const SampleMarket> market;
    packet::ReplyForm form;
};

// What a handler gives back: a payload, or an error with its message.
struct Answer {
    std::string payload;
    std::u16string error;

    static Answer failed(std::u16string message) { return {{}, std::move(message)}; }
};

struct BinaryCall {
    const SampleMarket& market;
    const packet::Request& request;
    int date = 0;
    int time = 0;
};

protobuf::rank_option rankOption(int type, int sort, int direction, int from, int count) {
    protobuf::rank_option o;
    o.set_wtype(type);
    o.set_bsort(sort);
    o.set_bdirect(direction == 1);
    o.set_wfrom(std::max(0, from));
    o.set_wcount(std::max(0, count));
    o.set_fields_bitmap(0);
    return o;
}

// ---- Handlers, one per endpoint.

// A page of a market's stocks (3: both exchanges), of a sector or of an index's members.
Answer paixu(const BinaryCall& call) {
    PayloadReader in(call.request.payload);
    int market = in.int16(), type = in.int16(), sort = in.u8(), direction = in.u8();
    int from = in.int16(), count = in.int16();
    std::string sector = in.zText();
    if (!in.ok()) return Answer::failed(u"请求数据不完整");
    protobuf::multi_stockRank_req request;
    auto* r = request.add_reqs();
    *r->mutable_options() = rankOption(type, sort, direction, from, count);
    r->set_wmarketid(market);
    r->set_sbkcode(sector);
    auto reply = protobufQuotes::stockRank(call.market, call.date, call.time, request);
    const auto& page = reply.reps(0).rep();
    PayloadWriter out;
    out.int16(from);
    out.u8(sort);
    out.u8(direction);
    out.int16(page.dataarr_size());
    for (const auto& d : page.dataarr()) writeRankingRow(out, call.market, d, call.request.cmdVersion);
    out.int16(page.options().wtotalcount());
    return {out.bytes(), {}};
}

// The listed stocks, sorted and paged; unknown codes are left out.
Answer zixuan(const BinaryCall& call) {
    PayloadReader in(call.request.payload);
    int count = in.int16();
    std::string codes = in.zText();
    int sort = in.u8(), direction = in.u8(), from = in.int16();
    std::string markets = in.zText();
    if (!in.ok()) return Answer::failed(u"请求数据不完整");
    // Unknown codes go before the sorting and paging (the protobuf call answers them in place).
    const auto codeList = platform::text::components(codes, ","), marketList = platform::text::components(markets, ",");
    std::string knownCodes, knownMarkets;
    for (size_t i = 0; i < codeList.size(); ++i) {
        const std::string market = i < marketList.size() ? marketList[i] : "3";
        if (!call.market.find(std::atoi(market.c_str()), codeList[i])) continue;
        knownCodes += (knownCodes.empty() ? "" : ",") + codeList[i];
        knownMarkets += (knownMarkets.empty() ? "" : ",") + market;
    }
    protobuf::multi_selectedStocks_req request;
    auto* r = request.add_reqs();
    r->set_pszcodes(knownCodes);
    r->set_marketlist(knownMarkets);
    *r->mutable_options() = rankOption(0, sort, direction, from, count);
    auto reply = protobufQuotes::selectedStocks(call.market, call.date, call.time, request);
    const auto& page = reply.reps(0).rep();
    PayloadWriter out;
    out.int16(from);
    out.int16(page.dataarr_size());
    for (const auto& d : page.dataarr()) writeWatchListRow(out, call.market, d);
    return {out.bytes(), {}};
}

// The code list of the protobuf call's version: an older version gets every security and the delisted codes.
Answer codelist(const BinaryCall& call) {
    PayloadReader in(call.request.payload);
    int32_t version = in.int32();
    in.int16(); // the market: the list is one for all markets
    if (!in.ok()) return Answer::failed(u"请求数据不完整");
    protobuf::codeList_req request;
    request.set_version(version);
    auto reply = protobufQuotes::codeList(call.market, call.date, call.time, request);
    const bool current = version >= reply.version();
    PayloadWriter out;
    out.int32(reply.version());
    out.int16(current ? 0 : reply.add_arr_size());
    if (!current)
        for (const auto& a : reply.add_arr()) writeCodeListEntry(out, a, call.request.cmdVersion);
    const auto deleted = current ? std::vector<DelistedCode>{} : delistedCodes(call.market);
    out.int16(int(deleted.size()));
    for (const auto& d : deleted) {
        out.zText(d.code);
        out.int16(d.marketId);
    }
    return {out.bytes(), {}};
}

// A page of the sectors of a kind (0 all, 1 industry, 2 concept, 3 region) with their leaders.
Answer bankuai(const BinaryCall& call) {
    PayloadReader in(call.request.payload);
    in.int16(); // the market: sectors span both exchanges
    int kind = in.int16(), sort = in.u8(), direction = in.u8(), from = in.int16(), count = in.int16();
    in.zText();
    if (!in.ok()) return Answer::failed(u"请求数据不完整");
    protobuf::multi_blockRank_req request;
    *request.add_reqs()->mutable_options() = rankOption(kind, sort, direction, from, count);
    auto reply = protobufQuotes::blockRank(call.market, call.date, call.time, request);
    const auto& page = reply.reps(0);
    PayloadWriter out;
    out.int16(from);
    out.int16(page.dataarr_size());
    for (const auto& row : page.dataarr()) writeSectorRow(out, call.market, row, kind);
    out.int16(page.options().wtotalcount());
    return {out.bytes(), {}};
}

// One stock's request head: market and the 9-byte code.
const Security* requestedStock(const SampleMarket& market, PayloadReader& in) {
    int marketId = in.int16();
    std::string code = in.code9();
    return in.ok() ? market.find(marketId, code) : nullptr;
}

// The time-sharing composite: quote head, book, main indices, latest ticks, minute points after the time asked.
Answer fszh(const BinaryCall& call) {
    PayloadReader in(call.request.payload);
    const Security* s = requestedStock(call.market, in);
    in.int32(); // the date: always the current trading day
    in.int16(); // the point frequency: always one minute
    int32_t after = in.int32();
    if (!in.ok()) return Answer::failed(u"请求数据不完整");
    if (!s) return Answer::failed(u"股票代码不存在");
    protobuf::multi_stock_united_req request;
    auto* r = request.add_reqs();
    r->set_wmarketid(s->marketId);
    r->set_spszcode(s->code);
    r->set_wtype(0);
    r->mutable_timedivision_req()->set_dwfsdate(0);
    r->mutable_timedivision_req()->set_dwfstime(after);
    r->mutable_tradedetail_req()->set_count(10);
    for (const auto& [market, code] : mainIndices()) {
        auto* index = request.add_reqs();
        index->set_wmarketid(market);
        index->set_spszcode(code);
        index->set_wtype(0);
    }
    auto reply = protobufQuotes::stockUnited(call.market, call.date, call.time, request);
    // This older call answers the minutes after the one asked, that one left out.
    if (after > 0 && reply.reps_size() > 0) {
        auto* points = reply.mutable_reps(0)->mutable_timedivision_data()->mutable_data_arr();
        while (!points->empty() && points->Get(0).ntime() <= after) points->DeleteSubrange(0, 1);
    }
    return {timeSharingPayload(call.market, *s, reply, call.request.cmdVersion), {}};
}

// K-line bars of a period code, oldest first: the newest ones, or those from the date and time asked.
Answer kx(const BinaryCall& call) {
    PayloadReader in(call.request.payload);
    const Security* s = requestedStock(call.market, in);
    int32_t date = in.int32();
    int type = in.int16(), count = in.int16();
    int32_t time = in.int32();
    int adjust = in.int16();
    if (!in.ok()) return Answer::failed(u"请求数据不完整");
    if (!s) return Answer::failed(u"股票代码不存在");
    if (!isKLineType(type)) return Answer::failed(u"不支持的K线类型");
    protobuf::multi_stock_united_req request;
    auto* r = request.add_reqs();
    r->set_wmarketid(s->marketId);
    r->set_spszcode(s->code);
    r->set_wtype(0);
    auto* k = r->mutable_kline_req();
    k->set_wkxtype(type);
    k->set_dwkxdate(date);
    k->set_dwkxtime(time);
    k->set_wkxcount(std::max(0, count));
    k->set_wfqtype(adjust);
    k->set_reqnewklines(date > 0);
    auto reply = protobufQuotes::stockUnited(call.market, call.date, call.time, request);
    return {klinePayload(call.market, *s, type, reply.reps(0), call.request.cmdVersion), {}};
}

// ---- The service's one decoder and one encoder.

using BinaryHandler = Answer (*)(const BinaryCall&);

HttpResponse answer(const BinaryQuotes& state, const HttpRequest& http, int16_t subFun, BinaryHandler handler) {
    auto request = packet::read(http.body);
    if (!request) return HttpResponse::text("not a request packet", 400);
    BinaryCall call{*state.market, *request};
    SampleMarket::localNow(call.date, call.time);
    Answer a = request->mainFun == 1 && request->subFun == subFun ? handler(call) : Answer::failed(u"不支持的功能号");
    std::string body =
        a.error.empty() ? packet::reply(request->mainFun, request->subFun, request->cmdVersion, a.payload, state.form)
                        : packet::errorReply(request->mainFun, request->subFun, request->cmdVersion, -1, a.error);
    return HttpResponse::bytes(std::move(body), "application/octet-stream");
}

template <int16_t subFun, BinaryHandler handler>
HttpResponse binaryCall(const BinaryQuotes& state, const HttpRequest& request) {
    return answer(state, request, subFun, handler);
}

// ---- The route table.

constexpr ServiceRoute<BinaryQuotes> kBinaryQuoteRoutes[] = {
    {"POST", "/api/quote/paixu", binaryCall<2, paixu>},        {"POST", "/api/quote/zixuan", binaryCall<3, zixuan>},
    {"POST", "/api/quote/codelist", binaryCall<16, codelist>}, {"POST", "/api/quote/bankuai", binaryCall<12, bankuai>},
    {"POST", "/api/quote/fszh", binaryCall<14, fszh>},         {"POST", "/api/quote/kx", binaryCall<4, kx>},
};

} // namespace

void installBinaryQuoteService(Station& station, std::shared_ptr<const SampleMarket> market, packet::ReplyForm form) {
    installRoutes(station, std::make_shared<const BinaryQuotes>(BinaryQuotes{std::move(market), form}),
                  kBinaryQuoteRoutes);
}

} // namespace station
