#include "station/quotes/BinaryRecords.h"

#include "station/quotes/QuoteMessages.h"

#include "quote.pb.h"

namespace station {

namespace {

const Sector* sectorOf(const SampleMarket& market, const protobuf::stock_details_data& d) {
    const Security* s = market.find(d.marketid(), d.stock_code());
    return s ? market.sector(s->industry) : nullptr;
}

int codeTypeOf(const SampleMarket& market, const protobuf::stock_details_data& d) {
    const Security* s = market.find(d.marketid(), d.stock_code());
    return s ? s->codeType : 0;
}

// The head every stock row starts with: market, type, code, name and mark.
void writeStockHead(PayloadWriter& out, const SampleMarket& market, const protobuf::stock_details_data& d) {
    out.int16(d.marketid());
    out.int16(codeTypeOf(market, d));
    out.code9(d.stock_code());
    out.name26(d.stock_name());
    out.zText(d.pszmark());
}

const protobuf::stock_tradeClassify_data* level(const protobuf::stock_details_data& d, int i) {
    const auto& levels = d.tradeclassify_data_arr().tradeclassify_data();
    return i < levels.size() ? &levels[i] : nullptr;
}

// Margin trading flags: most stocks of the two exchanges may be bought on margin, fewer sold short.
void writeMarginFlags(PayloadWriter& out, const Security& s) {
    bool mainland = (s.marketId == 1 || s.marketId == 2) && s.codeType == 1;
    out.u8(mainland && s.index % 3 != 0 ? 'T' : 'F');
    out.u8(mainland && s.index % 2 == 0 ? 'T' : 'F');
}

// The contract block: the index futures of market 21 have values, every other security zeros.
void writeContract(PayloadWriter& out, const Security& s, const protobuf::stock_details_data& d) {
    const bool future = s.marketId == 21;
    const auto* l = level(d, 0);
    auto v = [&](int32_t word) { out.word(future ? word : 0); };
    v(l ? l->nbjg() : 0);
    v(l ? l->nsjg() : 0);
    v(0); // no exercise price for futures
    v(l ? l->nbsl() : 0);
    v(l ? l->nssl() : 0);
    v(quoteWord(80000 + double(s.index % 97) * 100, 0, 0));
    v(d.nzgcj());
    v(d.nzdcj());
    v(quoteWord(double(int(s.index % 41) - 20) * 10, 0, 0));
    out.int32(future ? 300 : 0);
    out.int32(future ? 20 : 0);
}

} // namespace

void writeRankingRow(PayloadWriter& out, const SampleMarket& market, const protobuf::stock_details_data& d,
                     int cmdVersion) {
    writeStockHead(out, market, d);
    const auto* l = level(d, 0);
    for (int32_t w :
         {d.nzrsp(), 0, d.njrkp(), d.nzgcj(), d.nzdcj(), d.nzjcj(), d.ncjss(), d.ncjje(), 0, 0, d.nbjg1(), d.nsjg1()})
        out.word(w);
    if (cmdVersion >= 2) {
        out.word(l ? l->nbsl() : 0);
        out.word(l ? l->nssl() : 0);
    }
    for (int32_t w : {d.nzd(), d.nzdf(), d.nzf(), 0, d.ext_d().wb(), d.nlb(), d.n5min()}) out.word(w);
    out.u8(d.bsuspended() ? 1 : 0);
    for (int32_t w : {d.nhsl(), d.nsyl(), 0, 0, 0}) out.word(w);
    out.zText("");
    out.int32(0);
    for (int32_t w : {0, 0, d.nzsz(), 0}) out.word(w);
    out.zText("");
    const Sector* sec = sectorOf(market, d);
    out.zText(sec ? sec->code : "");
    out.name26(sec ? sec->name : "");
    out.word(d.blockzdf());
}

void writeWatchListRow(PayloadWriter& out, const SampleMarket& market, const protobuf::stock_details_data& d) {
    writeStockHead(out, market, d);
    for (int32_t w : {d.nzrsp(), 0, d.njrkp(), d.nzgcj(), d.nzdcj(), d.nzjcj(), d.ncjss(), d.ncjje(), 0, 0, d.nlimup(),
                      d.nlimdown()})
        out.word(w);
    for (int i = 0; i < 5; ++i) {
        const auto* l = level(d, i);
        out.word(l ? l->nbjg() : 0);
        out.word(l ? l->nbsl() : 0);
    }
    for (int i = 0; i < 5; ++i) {
        const auto* l = level(d, i);
        out.word(l ? l->nsjg() : 0);
        out.word(l ? l->nssl() : 0);
    }
    for (int32_t w : {d.nzd(), d.nzdf(), 0, d.ext_d().wb(), d.nlb(), d.n5min(), d.ext_d().ma_price()}) out.word(w);
    out.u8(d.bsuspended() ? 1 : 0);
    for (int32_t w : {d.nhsl(), d.nsyl(), 0, 0}) out.word(w);
    out.zText("");
    out.word(0);
    out.zText("");
    const Sector* sec = sectorOf(market, d);
    out.zText(sec ? sec->code : "");
    out.wText(sec ? sec->name : "");
    out.word(d.blockzdf());
}

void writeCodeListEntry(PayloadWriter& out, const protobuf::codeList_add_repeated& a, int cmdVersion) {
    out.int16(a.market_id());
    out.int16(a.code_type());
    out.zText(a.code());
    out.zText(a.pinyin());
    if (cmdVersion >= 2) out.zText(a.pszmark());
    out.name26(a.name());
}

void writeSectorRow(PayloadWriter& out, const SampleMarket&, const protobuf::blockRank_repeated& row, int kind) {
    out.int16(0); // sectors belong to no one exchange
    out.int16(kind);
    out.word(row.fzdf());
    out.zText(row.scode());
    out.name26(row.pszbkname());
    out.zText(row.sstockcode());
    out.name26(row.pszstockname());
    out.word(row.first_zdf());
    out.word(row.first_price());
}

std::vector<DelistedCode> delistedCodes(const SampleMarket& market) {
    std::vector<DelistedCode> out;
    for (const DelistedCode& d : {DelistedCode{"600087", 2}, DelistedCode{"000033", 1}, DelistedCode{"600656", 2}})
        if (!market.find(d.marketId, d.code)) out.push_back(d);
    return out;
}

std::vector<std::pair<int, std::string>> mainIndices() { return {{2, "999999"}, {1, "399001"}, {1, "399006"}}; }

bool isKLineType(int type) {
    for (int t : {257, 259, 262, 268, 513, 769, 1025})
        if (t == type) return true;
    return false;
}

std::string timeSharingPayload(const SampleMarket& market, const Security& s,
                               const protobuf::multi_stock_united_rep& reply, int cmdVersion) {
    const auto& stock = reply.reps(0);
    const auto& d = stock.details_data();
    const auto& points = stock.timedivision_data();
    const auto& ticks = stock.tradedetail_data();
    PayloadWriter out;
    out.int16(s.marketId);
    out.int16(s.codeType);
    out.code9(s.code);
    out.name26(s.name);
    out.int16(d.wstockstatus());
    out.int32(d.date());
    out.int16(0);
    for (int32_t w : {d.nzrsp(), d.njrkp(), d.nzgcj(), d.nzdcj(), d.nzjcj()}) out.word(w);
    out.int32(d.time());
    for (int32_t w : {points.nmaxvol(), 0, d.nzd(), d.nzdf(), d.nzf(), d.ncjss(), d.ncjje()}) out.word(w);
    out.int16(d.wzjs());
    out.int16(d.wdjs());
    const Sector* sec = market.sector(s.industry);
    out.zText(sec ? sec->code : "");
    out.wText(sec ? sec->name : "");
    for (int32_t w : {d.blockzdf(), d.ext_d().wb(), d.ext_d().wc(), d.nlb(), ticks.nbuyp(), ticks.nselp(), d.nlimup(),
                      d.nlimdown()})
        out.word(w);
    out.zText(d.pszmark().empty() ? "0" : "1");
    out.u8(d.bsuspended() ? 1 : 0);

    out.int16(5);
    for (int i = 0; i < 5; ++i) {
        const auto* l = level(d, i);
        for (int32_t w : {l ? l->nbjg() : 0, l ? l->nbsl() : 0, l ? l->nsjg() : 0, l ? l->nssl() : 0}) out.word(w);
    }
    out.int16(reply.reps_size() - 1);
    for (int i = 1; i < reply.reps_size(); ++i) {
        const auto& index = reply.reps(i).details_data();
        out.zText(index.stock_code());
        out.wText(index.stock_name());
        for (int32_t w : {index.nzjcj(), index.nzdf(), index.nzd()}) out.word(w);
    }
    out.int16(ticks.data_arr_size());
    for (const auto& t : ticks.data_arr()) {
        out.int32(t.dwtime());
        out.u8(t.bcjlb() == "B" ? 1 : 2);
        out.word(t.nzjcj());
        out.word(t.ncjss());
    }
    out.int16(points.data_arr_size());
    for (const auto& p : points.data_arr()) {
        out.int32(p.ntime());
        for (int32_t w : {p.nzjcj(), p.nzdf(), p.ncjss(), p.ncjje(), p.ncjjj()}) out.word(w);
        out.wText("");
        out.word(0);
        out.word(0);
        out.int32(0);
        out.int32(0);
    }
    // Key figures from the shares and the price: earnings per share from the price-earnings ratio.
    const double last = double(d.nzjcj() >> 4) / 100, pe = double(d.nsyl() >> 4) / 100;
    const double eps = pe > 0 ? last / pe : 0;
    const int32_t netProfit = quoteWord(eps * s.totalShares, quoteUnitFor(eps * s.totalShares), 2);
    const int32_t netAssets = quoteWord(eps * 8 * s.totalShares, quoteUnitFor(eps * 8 * s.totalShares), 2);
    for (int32_t w : {quoteWord(eps, 0, 3), 0, netAssets, quoteWord(eps > 0 ? 12.5 : 0, 0, 2), 0, 0, 0, netProfit,
                      netAssets, 0, d.nzsz(), 0, 0, 0, d.nhsl(), d.nsyl(), d.ext_d().ltg()})
        out.word(w);
    out.zText("");
    writeMarginFlags(out, s);
    if (cmdVersion >= 2) {
        writeContract(out, s, d);
        out.zText("");
    }
    return out.bytes();
}

std::string klinePayload(const SampleMarket&, const Security& s, int type, const protobuf::stock_united_rep& reply,
                         int cmdVersion) {
    const auto& d = reply.details_data();
    const auto& bars = reply.kline_data().kline_data_arr();
    PayloadWriter out;
    out.int16(s.marketId);
    out.int16(s.codeType);
    out.int16(type);
    out.code9(s.code);
    out.name26(s.name);
    out.int16(d.wstockstatus());
    for (int32_t w :
         {d.nzrsp(), d.njrkp(), d.nzgcj(), d.nzdcj(), d.nzjcj(), d.nzd(), d.nzdf(), d.nzf(), d.ncjss(), d.ncjje()})
        out.word(w);
    out.int16(d.wzjs());
    out.int16(d.wdjs());
    out.int16(d.wpjs());
    for (int32_t w : {0, 0, d.nhsl(), d.nsyl(), d.ext_d().ltg(), d.nzsz()}) out.word(w);
    out.int32(d.nrqsj());
    out.u8(d.bsuspended() ? 1 : 0);
    out.int16(bars.size());
    for (const auto& b : bars) {
        out.int32(b.ndate());
        out.int32(b.ntime());
        for (int32_t w :
             {b.nyclose(), b.nopen(), b.nzgcj(), b.nzdcj(), b.nclose(), b.nzdf(), b.ncjje(), b.ncjss(), b.nccl()})
            out.word(w);
        for (int i = 0; i < 3; ++i) out.word(i < b.nma_size() ? b.nma(i) : 0);
        for (int i = 0; i < 3; ++i) out.word(i < b.ntech_size() ? b.ntech(i) : 0);
        out.word(b.nzd());
    }
    writeMarginFlags(out, s);
    if (cmdVersion >= 3) writeContract(out, s, d);
    return out.bytes();
}

} // namespace station
