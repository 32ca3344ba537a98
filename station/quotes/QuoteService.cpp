// The quote service: POST "/api/quote/<name>" with a protobuf request as the body, answered with a protobuf
// reply, from the sample market at the local time of the request.
#include "station/quotes/QuoteService.h"

#include "station/Routes.h"
#include "station/quotes/NeeqGroups.h"
#include "station/quotes/QuoteMessages.h"
#include "station/quotes/SampleMarket.h"

#include "quote.pb.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <sstream>

namespace station {

namespace {

// How the quote service names a code it does not know.
constexpr const char* kUnknownCodeName = "unknow code";

// What every quote handler reads: the market and the local date and time the request arrived at.
struct QuoteCall {
    const SampleMarket& market;
    int date = 0; // yyyymmdd
    int time = 0; // hhmmss

    static QuoteCall now(const SampleMarket& market) {
        QuoteCall call{market};
        SampleMarket::localNow(call.date, call.time);
        return call;
    }
};

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, ',')) out.push_back(item);
    if (!text.empty() && text.back() == ',') out.push_back("");
    return out;
}

// Security types of the sample market that rankings tell apart.
constexpr int kStockType = 1;
constexpr int kIndexType = 16;
// The Hong Kong stocks of the market the ranking names: Hong Kong's own (5) or a connect's listings (32, 33; the Hong
// Kong page asks them on 33). No other market lists any.
constexpr int kHongKongStocksType = 257;
// An index's constituents, named by its block key ("sh#000001"); none for an index without one.
constexpr int kConstituentsType = 518;

// ---- Handlers, one per endpoint.

// Bars before the first answered one that the moving averages reach back to.
constexpr int kAverageReach = 29;

// A bar's time as the clients send it back: hhmmss, or hhmm from older clients.
int requestMinute(int time) { return time >= 10000 ? time / 100 : time; }

// The newest bars; a continuation (`reqNewKlines` with a date) from its bar on, that bar included; a history
// request (a date without `reqNewKlines`) the bars strictly older than its bar. Each list comes with the bars
// its averages reach back to in front, and where the answered bars begin.
std::pair<std::vector<Bar>, size_t> klineBars(const QuoteCall& call, const Security& s,
                                              const protobuf::stock_kline_req& k) {
    const auto& m = call.market;
    const int count = std::clamp(k.wkxcount(), 0, 1000);
    const int hhmm = call.time / 100;
    const int date = k.dwkxdate(), minute = requestMinute(k.dwkxtime());
    std::vector<Bar> bars;
    size_t first = 0;
    if (date > 0 && k.reqnewklines()) {
        bars = m.barsBefore(s, k.wkxtype(), kAverageReach, call.date, hhmm, date, minute);
        first = bars.size();
        auto newer = m.barsFrom(s, k.wkxtype(), count, call.date, hhmm, date, minute);
        bars.insert(bars.end(), newer.begin(), newer.end());
    } else {
        bars = date > 0 ? m.barsBefore(s, k.wkxtype(), count + kAverageReach, call.date, hhmm, date, minute)
                        : m.bars(s, k.wkxtype(), count + kAverageReach, call.date, hhmm);
        first = bars.size() > size_t(count) ? bars.size() - size_t(count) : 0;
    }
    m.adjust(s, bars, k.wfqtype(), SampleMarket::tradingDay(s.marketId, call.date));
    return {std::move(bars), first};
}

// One stock's details with the series its request asks for; an unknown code is named so.
void unitedStock(const QuoteCall& call, const protobuf::stock_united_req& r, protobuf::stock_united_rep* out) {
    out->set_wmarketid(r.wmarketid());
    out->set_spszcode(r.spszcode());
    const Security* s = call.market.find(r.wmarketid(), r.spszcode());
    if (!s) {
        out->mutable_details_data()->set_marketid(r.wmarketid());
        out->mutable_details_data()->set_stock_code(r.spszcode());
        out->mutable_details_data()->set_stock_name(kUnknownCodeName);
        return;
    }
    Quote q = call.market.quote(*s, call.date, call.time);
    fillDetails(call.market, *s, q, out->mutable_details_data());
    if (r.has_kline_req()) {
        auto* kline = out->mutable_kline_data();
        kline->set_wkxtype(r.kline_req().wkxtype());
        kline->set_needfq(SampleMarket::adjustable(*s));
        auto [bars, first] = klineBars(call, *s, r.kline_req());
        fillKLine(*s, bars, kline, first);
    }
    if (r.has_timedivision_req()) {
        fillTimeDivision(*s, q, call.market.minutes(*s, call.date, call.time / 100), r.timedivision_req().dwfstime(),
                         out->mutable_timedivision_data());
    }
    if (r.has_tradedetail_req()) {
        fillTradeDetail(*s, q, call.market.ticks(*s, call.date, call.time, r.tradedetail_req().count()),
                        out->mutable_tradedetail_data());
    }
}

protobuf::multi_stock_united_rep stockUnited(const QuoteCall& call, const protobuf::multi_stock_united_req& request) {
    protobuf::multi_stock_united_rep reply;
    for (const auto& r : request.reqs()) unitedStock(call, r, reply.add_reps());
    return reply;
}

// The watch list: codes with their markets ("2,1,..."; market 3 where the list is short). A code the market does
// not know keeps its place as a row of that code and market named "unknow code", every value zero, as the quote
// service answers a delisted stock.
protobuf::multi_selectedStocks_rep selectedStocks(const QuoteCall& call,
                                                  const protobuf::multi_selectedStocks_req& request) {
    protobuf::multi_selectedStocks_rep reply;
    for (const auto& r : request.reqs()) {
        auto codes = split(r.pszcodes());
        auto markets = split(r.marketlist());
        std::vector<QuoteRow> rows;
        // A deque keeps the placeholders where the rows point while more are added.
        std::deque<Security> unknown;
        for (size_t i = 0; i < codes.size(); ++i) {
            int market = i < markets.size() ? std::atoi(markets[i].c_str()) : 3;
            if (const Security* s = call.market.find(market, codes[i])) {
                rows.push_back({s, call.market.quote(*s, call.date, call.time)});
                continue;
            }
            Security& s = unknown.emplace_back();
            s.marketId = market;
            s.code = codes[i];
            s.name = kUnknownCodeName;
            s.codeType = 0;
            // Suspended, so that no trade of the day is looked up for it; its row is cleared below.
            Quote none;
            none.suspended = true;
            rows.push_back({&s, none});
        }
        auto* rep = reply.add_reps()->mutable_rep();
        fillPage(call.market, std::move(rows), r.options(), rep);
        for (auto& d : *rep->mutable_dataarr()) {
            if (d.stock_name() != kUnknownCodeName) continue;
            protobuf::stock_details_data row;
            row.set_marketid(d.marketid());
            row.set_stock_code(d.stock_code());
            row.set_stock_name(kUnknownCodeName);
            d = std::move(row);
        }
    }
    return reply;
}

// Every index future, whatever was asked.
protobuf::multi_selectedStocks_rep futuresIndex(const QuoteCall& call, const protobuf::multi_selectedStocks_req&) {
    std::vector<QuoteRow> rows;
    for (const auto& s : call.market.securities())
        if (s.marketId == 21) rows.push_back({&s, call.market.quote(s, call.date, call.time)});
    protobuf::rank_option all;
    all.set_wcount(int32_t(rows.size()));
    protobuf::multi_selectedStocks_rep reply;
    fillPage(call.market, std::move(rows), all, reply.add_reps()->mutable_rep());
    return reply;
}

void addCodeListRow(const Security& s, protobuf::codeList_rep& reply) {
    auto* a = reply.add_add_arr();
    a->set_market_id(s.marketId);
    a->set_code_type(s.codeType);
    a->set_code(s.code);
    a->set_pinyin(s.pinyin);
    a->set_pszmark(s.mark);
    a->set_name(s.name);
}

// The code list answered by list identity: the shipped generation gets the change to the current one, the current
// one nothing; another identity, or none, with an older version starts again from the whole current list.
protobuf::codeList_rep codeList(const QuoteCall& call, const protobuf::codeList_req& request) {
    const int32_t version = 20260101;
    const SampleMarket& m = call.market;
    protobuf::codeList_rep reply;
    reply.set_version(version);
    reply.set_uuid_version(m.codeListIdentity(SampleMarket::kCurrentGeneration));
    if (request.uuid_version() == m.codeListIdentity(SampleMarket::kCurrentGeneration)) return reply;
    if (request.uuid_version() == m.codeListIdentity(SampleMarket::kShippedGeneration)) {
        auto* gone = reply.add_del_arr();
        gone->set_market_id(m.delisted().marketId);
        gone->set_code(m.delisted().code);
        for (const Security* s : m.newListings()) addCodeListRow(*s, reply);
        return reply;
    }
    if (request.version() >= version) return reply;
    reply.add_del_arr()->set_code("initCodeList");
    for (const Security* s : m.codeList(SampleMarket::kCurrentGeneration)) addCodeListRow(*s, reply);
    return reply;
}

// The sectors of a kind (0: all), each with its member that rises most.
std::vector<SectorRow> sectorRows(const QuoteCall& call, int kind) {
    const SampleMarket& m = call.market;
    std::vector<SectorRow> rows;
    for (const auto& sec : m.sectors()) {
        if (kind != 0 && sec.kind != kind) continue;
        SectorRow row{&sec, m.sectorQuote(sec, call.date, call.time), nullptr, {}};
        for (size_t i : sec.members) {
            Quote q = m.quote(m.securities()[i], call.date, call.time);
            if (!row.leader || q.changePercent > row.leaderQuote.changePercent) {
                row.leader = &m.securities()[i];
                row.leaderQuote = q;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

protobuf::multi_blockRank_rep blockRank(const QuoteCall& call, const protobuf::multi_blockRank_req& request) {
    protobuf::multi_blockRank_rep reply;
    for (const auto& r : request.reqs())
        fillSectorPage(sectorRows(call, r.options().wtype()), r.options(), reply.add_reps());
    return reply;
}

// The value of a packed quote word without a unit.
double wordValue(int32_t word) {
    const int digits = (word >> 2) & 3;
    return double(word >> 4) / std::pow(10.0, digits);
}

// A reverse repo's row: its name, the yield it trades at and the income of one trading unit over the days the money
// is lent (100,000 yuan in Shanghai, 1,000 in Shenzhen), which its details carry.
void fillRepoFields(const SampleMarket& m, protobuf::stock_details_data* d) {
    const Security* s = m.find(d->marketid(), d->stock_code());
    if (!s || s->productType != 530) return;
    const int days = d->ad().zkts();
    const double yield = std::round(wordValue(d->nzjcj()) * 1000) / 1000;
    const double unitAmount = s->marketId == 2 ? 100000 : 1000;
    d->set_repurchase_name(s->name);
    d->set_apy(quoteWord(yield, 0, 3));
    d->set_earnings(quoteWord(yield / 100 * unitAmount * days / 365, 0, s->marketId == 2 ? 2 : 3));
}

// Securities asked by their product type (world indices, reverse repos, bonds, funds, index futures by goods code) when
// the market has any: field 21 keeps the station's own order, as field 0 does. False when none has the type.
bool rankedByProductType(const QuoteCall& call, const protobuf::stockRank_req& r, protobuf::stockRank_rep* out) {
    const SampleMarket& m = call.market;
    const int type = r.options().wtype();
    if (type == 0 || !r.sbkcode().empty()) return false;
    std::vector<QuoteRow> rows;
    for (const auto& s : m.securities())
        if (s.marketId == int(r.wmarketid()) && s.productType == type && m.listed(s))
            rows.push_back({&s, m.quote(s, call.date, call.time)});
    if (rows.empty()) return false;
    protobuf::rank_option option = r.options();
    if (option.bsort() == 21) option.set_bsort(0);
    fillPage(m, std::move(rows), option, out->mutable_rep());
    out->mutable_rep()->mutable_options()->set_bsort(r.options().bsort());
    for (auto& d : *out->mutable_rep()->mutable_dataarr()) fillRepoFields(m, &d);
    return true;
}

// The members of a sector or index ("BK0001", "sh#000001") whatever the type asked, with the sector's own figures
// when it is one; or else the securities of a market (3: Shanghai and Shenzhen) of the option's type: 16 its
// indices, 257 its Hong Kong stocks (none outside Hong Kong and the connects), 518 (constituents without a block key)
// none, 0 and every other type its stocks (on the NEEQ market, 513-516 only that group's). The field bitmap is echoed
// and otherwise ignored: every row carries every field. The total is always the whole list's length.
void rankedStocks(const QuoteCall& call, const protobuf::stockRank_req& r, protobuf::stockRank_rep* out) {
    if (rankedByProductType(call, r, out)) return;
    const SampleMarket& m = call.market;
    std::vector<QuoteRow> rows;
    if (const std::string& bk = r.sbkcode(); !bk.empty()) {
        const Sector* sec = m.sector(bk);
        for (size_t i : sec ? sec->members : m.constituents(bk))
            if (m.listed(m.securities()[i]))
                rows.push_back({&m.securities()[i], m.quote(m.securities()[i], call.date, call.time)});
        if (sec) fillBlockDescription(m, m.sectorQuote(*sec, call.date, call.time), out->mutable_block_rep());
    } else if (r.options().wtype() != kConstituentsType) {
        const int market = int(r.wmarketid()), type = r.options().wtype();
        const int codeType = type == kIndexType ? kIndexType : kStockType;
        const bool hongKongMarket = market == 5 || market == 32 || market == 33;
        for (const auto& s : m.securities()) {
            bool inMarket = market == 3 ? (s.marketId == 1 || s.marketId == 2) : s.marketId == market;
            if (type == kHongKongStocksType && !hongKongMarket) inMarket = false;
            if (inMarket && s.codeType == codeType && inNeeqRanking(s, r.options().wtype()) && m.listed(s))
                rows.push_back({&s, m.quote(s, call.date, call.time)});
        }
    }
    fillPage(m, std::move(rows), r.options(), out->mutable_rep());
}

protobuf::multi_stockRank_rep stockRank(const QuoteCall& call, const protobuf::multi_stockRank_req& request) {
    protobuf::multi_stockRank_rep reply;
    for (const auto& r : request.reqs()) rankedStocks(call, r, reply.add_reps());
    return reply;
}

// ---- The service's one decoder and one encoder.

template <class Request>
std::optional<Request> decodeRequest(const HttpRequest& request) {
    Request message;
    if (!message.ParsePartialFromString(request.body)) return std::nullopt;
    return message;
}

HttpResponse encodeReply(const google::protobuf::MessageLite& reply) {
    std::string body;
    reply.SerializePartialToString(&body);
    return HttpResponse::bytes(std::move(body), "application/octet-stream");
}

template <class Request, class Reply>
HttpResponse answer(Reply (*handler)(const QuoteCall&, const Request&), const SampleMarket& market,
                    const HttpRequest& request) {
    auto decoded = decodeRequest<Request>(request);
    if (!decoded) return HttpResponse::text("unreadable request", 400);
    return encodeReply(handler(QuoteCall::now(market), *decoded));
}

// A typed handler as a line of the route table.
template <auto handler>
HttpResponse protobufCall(const SampleMarket& market, const HttpRequest& request) {
    return answer(handler, market, request);
}

// ---- The route table.

constexpr ServiceRoute<SampleMarket> kQuoteRoutes[] = {
    {"POST", "/api/quote/pb_stockUnited", protobufCall<stockUnited>},
    {"POST", "/api/quote/pb_selected", protobufCall<selectedStocks>},
    {"POST", "/api/quote/pb_futures_index", protobufCall<futuresIndex>},
    {"POST", "/api/quote/pb_codeList", protobufCall<codeList>},
    {"POST", "/api/quote/pb_blockRank", protobufCall<blockRank>},
    {"POST", "/api/quote/pb_stockRank", protobufCall<stockRank>},
};

} // namespace

namespace protobufQuotes {

protobuf::multi_stock_united_rep stockUnited(const SampleMarket& market, int date, int time,
                                             const protobuf::multi_stock_united_req& request) {
    return station::stockUnited(QuoteCall{market, date, time}, request);
}
protobuf::multi_selectedStocks_rep selectedStocks(const SampleMarket& market, int date, int time,
                                                  const protobuf::multi_selectedStocks_req& request) {
    return station::selectedStocks(QuoteCall{market, date, time}, request);
}
protobuf::codeList_rep codeList(const SampleMarket& market, int date, int time, const protobuf::codeList_req& request) {
    return station::codeList(QuoteCall{market, date, time}, request);
}
protobuf::multi_blockRank_rep blockRank(const SampleMarket& market, int date, int time,
                                        const protobuf::multi_blockRank_req& request) {
    return station::blockRank(QuoteCall{market, date, time}, request);
}
protobuf::multi_stockRank_rep stockRank(const SampleMarket& market, int date, int time,
                                        const protobuf::multi_stockRank_req& request) {
    return station::stockRank(QuoteCall{market, date, time}, request);
}

} // namespace protobufQuotes

void installQuoteService(Station& station, std::shared_ptr<const SampleMarket> market) {
    installRoutes(station, std::move(market), kQuoteRoutes);
}

void installHostileRepoCodeRoute(Station& station, std::shared_ptr<const SampleMarket> market) {
    station.route("POST", "/api/quote/pb_stockRank", [market](const HttpRequest& request) {
        auto decoded = decodeRequest<protobuf::multi_stockRank_req>(request);
        if (!decoded) return HttpResponse::text("unreadable request", 400);
        auto reply = stockRank(QuoteCall::now(*market), *decoded);
        for (auto& rep : *reply.mutable_reps()) {
            for (auto& d : *rep.mutable_rep()->mutable_dataarr()) {
                if (d.has_repurchase_name()) {
                    d.set_stock_code(kHostileRepoCode);
                    break;
                }
            }
        }
        return encodeReply(reply);
    });
}

} // namespace station
