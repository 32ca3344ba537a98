#include "station/quotes/QuoteMessages.h"

#include "station/quotes/NeeqGroups.h"

#include "quote.pb.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace station {

int quoteUnitFor(double value) {
    if (value > 100000000) return 2;
    if (value > 100000) return 1;
    return 0;
}

int32_t quoteWord(double value, int unit, int digits) {
    if (unit == 2) value /= 100000000;
    if (unit == 1) value /= 10000;
    double scale = digits == 3 ? 1000 : digits == 2 ? 100 : digits == 1 ? 10 : 1;
    int64_t mantissa = value > 0 ? int64_t(value * scale + 0.5) : -int64_t(0.5 - value * scale);
    return int32_t(uint32_t(int64_t(unit) + 4 * int64_t(digits) + 16 * mantissa));
}

namespace {

int32_t price(const Security& s, double v) { return quoteWord(v, 0, s.digits); }
int32_t percent(double v) { return quoteWord(v, 0, 2); }
int32_t big(double v) { return quoteWord(v, quoteUnitFor(std::fabs(v)), 2); }

// A-share volumes are sent in lots of 100 shares.
double lots(const Security& s, double shares) {
    return (s.marketId == 1 || s.marketId == 2 || s.marketId == 4) ? shares / 100 : shares;
}

// Volumes are whole lots or shares: no decimals, except once they are counted in 万 or 亿.
int32_t volume(const Security& s, double shares) {
    const double v = lots(s, shares);
    const int unit = quoteUnitFor(std::fabs(v));
    return quoteWord(v, unit, unit == 0 ? 0 : 2);
}

uint64_t pseudo(uint64_t seed, size_t index, uint64_t salt) {
    uint64_t x = seed * 0x9E3779B97F4A7C15ull ^ (index + 1) * 0xBF58476D1CE4E5B9ull ^ salt;
    x = (x ^ (x >> 31)) * 0x94D049BB133111EBull;
    return x ^ (x >> 29);
}

double earningsPerShare(const SampleMarket& m, const Security& s) { return m.earningsPerShare(s); }

double peRatio(const SampleMarket& m, const Security& s, double last) {
    return s.codeType == 1 ? last / earningsPerShare(m, s) : 0;
}

// The static P/E: the price over last year's earnings, which trail this year's by a seeded share.
double staticPeRatio(const SampleMarket& m, const Security& s, double last) {
    const double lastYear = earningsPerShare(m, s) * (0.7 + double(pseudo(m.seed(), s.index, 11) % 30) / 100.0);
    return s.codeType == 1 ? last / lastYear : 0;
}

// The newest trade's volume: none before the first trade of the day or while suspended.
double newestTradeVolume(const SampleMarket& m, const Security& s, const Quote& q) {
    if (q.suspended) return 0;
    auto newest = m.ticks(s, q.date, q.time, 1);
    return newest.empty() ? 0 : newest.back().volume;
}

void fillLevels(const Security& s, const Quote& q, protobuf::stock_details_data* d) {
    auto* levels = d->mutable_tradeclassify_data_arr();
    for (int i = 0; i < 5; ++i) {
        auto* l = levels->add_tradeclassify_data();
        l->set_nbjg(price(s, q.bid[i]));
        l->set_nbsl(volume(s, q.bidVol[i]));
        l->set_nsjg(price(s, q.ask[i]));
        l->set_nssl(volume(s, q.askVol[i]));
        auto* b = levels->add_buy_pair();
        b->set_price(price(s, q.bid[i]));
        b->set_volume(volume(s, q.bidVol[i]));
        b->set_pos(i + 1);
        auto* a = levels->add_sell_pair();
        a->set_price(price(s, q.ask[i]));
        a->set_volume(volume(s, q.askVol[i]));
        a->set_pos(i + 1);
    }
}

// An index counts the stocks of its market that rise, fall and stay flat.
void fillBreadth(const SampleMarket& m, const Security& s, const Quote& q, protobuf::stock_details_data* d) {
    int up = 0, down = 0, flat = 0;
    for (const auto& other : m.securities()) {
        if (other.marketId != s.marketId || other.codeType != 1) continue;
        double c = m.quote(other, q.date, q.time).change;
        (c > 0 ? up : c < 0 ? down : flat)++;
    }
    d->set_wzjs(up);
    d->set_wdjs(down);
    d->set_wpjs(flat);
}

void fillExtension(const SampleMarket& m, const Security& s, const Quote& q, protobuf::stock_details_data* d) {
    auto* ext = d->mutable_ext_d();
    ext->set_new_vol(volume(s, newestTradeVolume(m, s, q)));
    ext->set_sylj(percent(staticPeRatio(m, s, q.last)));
    ext->set_ma_price(price(s, q.avgPrice));
    ext->set_ltg(big(s.floatShares));
    ext->set_zgb(big(s.totalShares));
    double bidSum = 0, askSum = 0;
    for (int i = 0; i < 5; ++i) {
        bidSum += q.bidVol[i];
        askSum += q.askVol[i];
    }
    ext->set_wb(percent(bidSum + askSum > 0 ? (bidSum - askSum) / (bidSum + askSum) * 100 : 0));
    ext->set_wc(volume(s, bidSum - askSum));
}

bool listedInHongKong(const Security& s) {
    return (s.marketId == 5 || s.marketId == 32 || s.marketId == 33) && s.codeType == 1;
}

// The volatility control of the one stock it cooled off, and the closing auction of every Hong Kong stock; each band
// keeps to the tick grid inside its percentage.
void fillHongKongAuctions(const SampleMarket& m, const Security& s, const Quote& q, protobuf::stock_details_data* d) {
    if (!listedInHongKong(s) || q.suspended) return;
    const Security* cooled = volatilityControlledStock(m);
    if (cooled && cooled->index == s.index && q.time >= kVolatilityControlStart) {
        auto* hcd = d->mutable_hcd();
        hcd->set_starttime(kVolatilityControlStart);
        hcd->set_endtime(kVolatilityControlEnd);
        // The reference is the price five minutes before the trigger (09:55); trades kept within 10% of it.
        const double reference = m.quote(s, q.date, 95500).last;
        hcd->set_vcm_refprice(price(s, reference));
        hcd->set_vcm_lowprice(price(s, SampleMarket::onTickToward(s, reference * 0.9, reference)));
        hcd->set_vcm_upprice(price(s, SampleMarket::onTickToward(s, reference * 1.1, reference)));
    }
    if (q.time >= kClosingAuctionStart) {
        auto* hcd = d->mutable_hcd();
        hcd->set_cas_refprice(price(s, q.last));
        hcd->set_cas_lowprice(price(s, SampleMarket::onTickToward(s, q.last * 0.95, q.last)));
        hcd->set_cas_upprice(price(s, SampleMarket::onTickToward(s, q.last * 1.05, q.last)));
        // The side with orders left over and how many; none on a balanced day.
        const uint64_t draw = pseudo(m.seed(), s.index, 0xCA5ull << 32 | uint64_t(q.date));
        const int side = int(draw % 3);
        hcd->set_direction(side == 0 ? "B" : side == 1 ? "S" : "N");
        hcd->set_qty(volume(s, side == 2 ? 0 : 1000.0 * double(1 + draw / 3 % 500)));
    }
}

constexpr int kReverseRepoProductType = 530;

// The days a reverse repo lends the money for, read from its name ("GC007", "R-014").
int repoDays(const std::string& name) {
    size_t digits = name.find_last_not_of("0123456789");
    return digits == std::string::npos || digits + 1 >= name.size() ? 1 : std::atoi(name.c_str() + digits + 1);
}

// Sort keys by the rankings' sort-field numbers.
double sortKey(const SampleMarket& m, const QuoteRow& row, int field) {
    const Quote& q = row.quote;
    switch (field) {
    case 2: return q.preClose;
    case 3: return q.high;
    case 4: return q.low;
    case 5: return q.last;
    case 6: return q.volume;
    case 7: return q.amount;
    case 8: return q.changePercent;
    case 9: return q.amplitude;
    case 10: return q.turnover;
    case 11: return peRatio(m, *row.security, q.last);
    case 13: return q.volumeRatio;
    case 14: return q.fiveMinChange;
    case 15: return q.open;
    case 16: return q.change;
    default: return 0;
    }
}

// Field 0 keeps the order asked for; ties fall back to the code so pages are stable.
void sortRows(const SampleMarket& m, std::vector<QuoteRow>& rows, int field, bool descending) {
    if (field == 0) return;
    std::stable_sort(rows.begin(), rows.end(), [&](const QuoteRow& a, const QuoteRow& b) {
        const std::string &ca = a.security->code, &cb = b.security->code;
        if (field == 1) return descending ? ca > cb : ca < cb;
        double ka = sortKey(m, a, field), kb = sortKey(m, b, field);
        if (ka != kb) return descending ? ka > kb : ka < kb;
        return ca < cb;
    });
}

// The rows [from, from + count) of the option's page; a count of 0 means all.
std::pair<int, int> pageOf(const protobuf::rank_option& option, size_t rows) {
    int from = std::max(0, option.wfrom());
    int count = option.wcount() > 0 ? option.wcount() : int(rows);
    // In 64 bits: a request may ask for the largest numbers.
    return {from, int(std::min<int64_t>(int64_t(rows), int64_t(from) + count))};
}

} // namespace

int detailsCodeType(const Security& s) {
    if (s.marketId == 21) return s.productType;
    switch (s.codeType) {
    case 3: return 4;
    case 16:
    case 32: return s.codeType;
    default: break;
    }
    switch (s.marketId) {
    case 4: return neeqGroup(s);
    case 5: return 257;
    case 32: return 529;
    case 33: return 517;
    default: return s.codeType;
    }
}

const Security* volatilityControlledStock(const SampleMarket& m) {
    for (const auto& s : m.securities())
        if (s.marketId == 5 && s.codeType == 1) return &s;
    return nullptr;
}

void fillDetails(const SampleMarket& m, const Security& s, const Quote& q, protobuf::stock_details_data* d) {
    d->set_marketid(s.marketId);
    d->set_stock_code(s.code);
    d->set_stock_name(s.name);
    d->set_pszmark(s.mark);
    d->set_wtype(detailsCodeType(s));
    d->set_nzrsp(price(s, q.preClose));
    d->set_njrkp(price(s, q.open));
    d->set_nzgcj(price(s, q.high));
    d->set_nzdcj(price(s, q.low));
    d->set_nzjcj(price(s, q.last));
    d->set_ncjss(volume(s, q.volume));
    d->set_nzf(percent(q.amplitude));
    d->set_ncjje(big(q.amount));
    d->set_nbjg1(price(s, q.bid[0]));
    d->set_nsjg1(price(s, q.ask[0]));
    d->set_nbsl1(volume(s, q.bidVol[0]));
    d->set_nssl1(volume(s, q.askVol[0]));
    d->set_nzd(price(s, q.change));
    d->set_nzdf(percent(q.changePercent));
    d->set_nlb(percent(q.volumeRatio));
    d->set_n5min(percent(q.fiveMinChange));
    d->set_bsuspended(s.suspended || q.suspended);
    d->set_nhsl(percent(q.turnover));
    d->set_nsyl(percent(peRatio(m, s, q.last)));
    d->set_wstockstatus(q.status);
    d->set_nltp(big(s.floatShares * q.last));
    d->set_nzsz(big(s.totalShares * q.last));
    if (s.limit > 0) {
        d->set_nlimup(price(s, SampleMarket::limitPrice(s, q.preClose, 1)));
        d->set_nlimdown(price(s, SampleMarket::limitPrice(s, q.preClose, -1)));
    }
    fillLevels(s, q, d);
    if (const Sector* sec = m.sector(s.industry)) {
        d->set_blockid(int32_t(std::stoi(sec->code.substr(2))));
        d->set_blockname(sec->name);
        d->set_blockzdf(percent(m.sectorQuote(*sec, q.date, q.time).changePercent));
    }
    if (s.codeType == 16) fillBreadth(m, s, q, d);
    fillExtension(m, s, q, d);
    fillHongKongAuctions(m, s, q, d);
    if (s.productType == kReverseRepoProductType) d->mutable_ad()->set_zkts(repoDays(s.name));
    if (s.marketId == 4) fillNeeqTypes(s, d);
    d->set_date(q.date);
    d->set_time(q.time);
    // The reply's date and time as [M]MDDHHMM, the month without a leading zero.
    d->set_nrqsj(q.date / 100 % 100 * 1000000 + q.date % 100 * 10000 + q.time / 100);
}

void fillKLine(const Security& s, const std::vector<Bar>& bars, protobuf::stock_kline_rep* out, size_t first) {
    for (size_t i = first; i < bars.size(); ++i) {
        const Bar& b = bars[i];
        auto* o = out->add_kline_data_arr();
        o->set_ndate(b.date);
        o->set_ntime(b.time * 100);
        o->set_nyclose(price(s, b.preClose));
        o->set_nopen(price(s, b.open));
        o->set_nzgcj(price(s, b.high));
        o->set_nzdcj(price(s, b.low));
        o->set_nclose(price(s, b.close));
        o->set_nzdf(percent(b.preClose > 0 ? (b.close - b.preClose) / b.preClose * 100 : 0));
        o->set_ncjje(big(b.amount));
        o->set_ncjss(volume(s, b.volume));
        o->set_nzd(price(s, b.close - b.preClose));
        for (size_t n : {5, 10, 30}) {
            size_t have = std::min(n, i + 1);
            double sum = 0;
            for (size_t k = 0; k < have; ++k) sum += bars[i - k].close;
            o->add_nma(price(s, sum / double(have)));
        }
        // Three indicator words: the volume averages over 5 and 10 bars, which the volume panel draws, and 0.
        for (size_t n : {5, 10}) {
            size_t have = std::min(n, i + 1);
            double sum = 0;
            for (size_t k = 0; k < have; ++k) sum += lots(s, bars[i - k].volume);
            o->add_ntech(big(sum / double(have)));
        }
        o->add_ntech(0);
    }
}

void fillTimeDivision(const Security& s, const Quote& q, const std::vector<MinutePoint>& points, int fromTime,
                      protobuf::stock_timeDivision_rep* out) {
    double maxVol = 0;
    for (const auto& p : points) maxVol = std::max(maxVol, p.volume);
    out->set_nmaxvol(volume(s, maxVol));
    for (size_t i = 0; i < points.size(); ++i) {
        const auto& p = points[i];
        if (fromTime > 0 && p.time < fromTime) continue;
        auto* o = out->add_data_arr();
        o->set_ntime(p.time);
        o->set_nzjcj(price(s, p.price));
        o->set_nzdf(percent(q.preClose > 0 ? (p.price - q.preClose) / q.preClose * 100 : 0));
        o->set_ncjss(volume(s, p.volume));
        o->set_ncjje(big(p.amount));
        o->set_ncjjj(quoteWord(p.avgPrice, 0, std::min(3, s.digits + 1)));
        o->set_npos(int32_t(i));
        o->set_ndate(q.date);
        o->set_nzd(price(s, p.price - q.preClose));
    }
}

void fillTradeDetail(const Security& s, const Quote& q, const std::vector<Tick>& ticks,
                     protobuf::stock_tradeDetail_rep* out) {
    for (const auto& tk : ticks) {
        auto* o = out->add_data_arr();
        o->set_dwtime(tk.time);
        o->set_bcjlb(tk.buy ? "B" : "S");
        o->set_nzjcj(price(s, tk.price));
        o->set_ncjss(volume(s, tk.volume));
        o->set_ncjje(big(tk.amount));
    }
    out->set_nbuyp(volume(s, q.outerVolume));
    out->set_nselp(volume(s, q.innerVolume));
}

void fillPage(const SampleMarket& m, std::vector<QuoteRow> rows, const protobuf::rank_option& option,
              protobuf::multiStocks_rep* out) {
    sortRows(m, rows, option.bsort(), option.bdirect());
    *out->mutable_options() = option;
    out->mutable_options()->set_wtotalcount(int32_t(rows.size()));
    auto [from, to] = pageOf(option, rows.size());
    for (int i = from; i < to; ++i) {
        const QuoteRow& row = rows[size_t(i)];
        fillDetails(m, *row.security, row.quote, out->add_dataarr());
    }
}

void fillSectorPage(std::vector<SectorRow> rows, const protobuf::rank_option& option, protobuf::blockRank_rep* out) {
    if (option.bsort() != 0) {
        bool byLeader = option.bsort() == 20, descending = option.bdirect();
        std::stable_sort(rows.begin(), rows.end(), [&](const SectorRow& a, const SectorRow& b) {
            double ka = byLeader ? a.leaderQuote.changePercent : a.quote.changePercent;
            double kb = byLeader ? b.leaderQuote.changePercent : b.quote.changePercent;
            if (ka != kb) return descending ? ka > kb : ka < kb;
            return a.sector->code < b.sector->code;
        });
    }
    *out->mutable_options() = option;
    out->mutable_options()->set_wtotalcount(int32_t(rows.size()));
    auto [from, to] = pageOf(option, rows.size());
    for (int i = from; i < to; ++i) {
        const SectorRow& row = rows[size_t(i)];
        auto* o = out->add_dataarr();
        o->set_fzdf(percent(row.quote.changePercent));
        o->set_scode(row.sector->code);
        o->set_pszbkname(row.sector->name);
        if (row.leader) {
            o->set_sstockcode(row.leader->code);
            o->set_pszstockname(row.leader->name);
            o->set_first_zdf(percent(row.leaderQuote.changePercent));
            o->set_first_price(price(*row.leader, row.leaderQuote.last));
        }
    }
}

void fillBlockDescription(const SampleMarket& m, const Quote& sectorQuote, protobuf::block_desc_data* out) {
    out->set_block_index(price(m.securities()[0], sectorQuote.last));
    out->set_block_upnum(sectorQuote.upCount);
    out->set_block_downnum(sectorQuote.downCount);
    out->set_block_zeronum(sectorQuote.flatCount);
}

} // namespace station
