#include "station/quotes/QuoteService.h"

#include "station/Station.h"
#include "station/quotes/SampleMarket.h"

#include "quote.pb.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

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

uint64_t pseudo(uint64_t seed, size_t index, uint64_t salt) {
    uint64_t x = seed * 0x9E3779B97F4A7C15ull ^ (index + 1) * 0xBF58476D1CE4E5B9ull ^ salt;
    x = (x ^ (x >> 31)) * 0x94D049BB133111EBull;
    return x ^ (x >> 29);
}

double peRatio(const SampleMarket& m, const Security& s, double last) {
    double eps = 0.05 + double(pseudo(m.seed(), s.index, 5) % 300) / 100.0;
    return s.codeType == 1 ? last / eps : 0;
}

void fillDetails(const SampleMarket& m, const Security& s, const Quote& q, protobuf::stock_details_data* d) {
    d->set_marketid(s.marketId);
    d->set_stock_code(s.code);
    d->set_stock_name(s.name);
    d->set_pszmark(s.mark);
    d->set_wtype(s.wType);
    d->set_nzrsp(price(s, q.preClose));
    d->set_njrkp(price(s, q.open));
    d->set_nzgcj(price(s, q.high));
    d->set_nzdcj(price(s, q.low));
    d->set_nzjcj(price(s, q.last));
    d->set_ncjss(big(lots(s, q.volume)));
    d->set_nzf(percent(q.amplitude));
    d->set_ncjje(big(q.amount));
    d->set_nbjg1(price(s, q.bid[0]));
    d->set_nsjg1(price(s, q.ask[0]));
    d->set_nbsl1(big(lots(s, q.bidVol[0])));
    d->set_nssl1(big(lots(s, q.askVol[0])));
    d->set_nzd(price(s, q.change));
    d->set_nzdf(percent(q.changePercent));
    d->set_nlb(percent(q.volumeRatio));
    d->set_n5min(percent(q.fiveMinChange));
    d->set_bsuspended(s.suspended);
    d->set_nhsl(percent(q.turnover));
    d->set_nsyl(percent(peRatio(m, s, q.last)));
    d->set_wstockstatus(q.status);
    d->set_nltp(big(s.floatShares * q.last));
    d->set_nzsz(big(s.totalShares * q.last));
    if (s.limit > 0) {
        d->set_nlimup(price(s, std::round(q.preClose * (1 + s.limit) * std::pow(10, s.digits)) / std::pow(10, s.digits)));
        d->set_nlimdown(price(s, std::round(q.preClose * (1 - s.limit) * std::pow(10, s.digits)) / std::pow(10, s.digits)));
    }
    auto* levels = d->mutable_tradeclassify_data_arr();
    for (int i = 0; i < 5; ++i) {
        auto* l = levels->add_tradeclassify_data();
        l->set_nbjg(price(s, q.bid[i]));
        l->set_nbsl(big(lots(s, q.bidVol[i])));
        l->set_nsjg(price(s, q.ask[i]));
        l->set_nssl(big(lots(s, q.askVol[i])));
        auto* b = levels->add_buy_pair();
        b->set_price(price(s, q.bid[i]));
        b->set_volume(big(lots(s, q.bidVol[i])));
        b->set_pos(i + 1);
        auto* a = levels->add_sell_pair();
        a->set_price(price(s, q.ask[i]));
        a->set_volume(big(lots(s, q.askVol[i])));
        a->set_pos(i + 1);
    }
    if (const Sector* sec = m.sector(s.industry)) {
        d->set_blockid(int32_t(std::stoi(sec->code.substr(2))));
        d->set_blockname(sec->name);
        d->set_blockzdf(percent(m.sectorQuote(*sec, q.date, q.time).changePercent));
    }
    if (s.codeType == 16) {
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
    auto* ext = d->mutable_ext_d();
    ext->set_ma_price(price(s, q.avgPrice));
    ext->set_ltg(big(s.floatShares));
    ext->set_zgb(big(s.totalShares));
    double bidSum = 0, askSum = 0;
    for (int i = 0; i < 5; ++i) {
        bidSum += q.bidVol[i];
        askSum += q.askVol[i];
    }
    ext->set_wb(percent(bidSum + askSum > 0 ? (bidSum - askSum) / (bidSum + askSum) * 100 : 0));
    ext->set_wc(big(lots(s, bidSum - askSum)));
    d->set_date(q.date);
    d->set_time(q.time);
}

// Sort keys by the rankings' sort-field numbers; ties fall back to the code so pages are stable.
double sortKey(const SampleMarket& m, const Security& s, const Quote& q, int field) {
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
    case 11: return peRatio(m, s, q.last);
    case 13: return q.volumeRatio;
    case 14: return q.fiveMinChange;
    case 15: return q.open;
    case 16: return q.change;
    default: return 0;
    }
}

struct Row {
    const Security* s;
    Quote q;
};

void sortRows(const SampleMarket& m, std::vector<Row>& rows, int field, bool descending) {
    if (field == 0) return; // keep the order asked for
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        if (field == 1) return descending ? a.s->code > b.s->code : a.s->code < b.s->code;
        double ka = sortKey(m, *a.s, a.q, field), kb = sortKey(m, *b.s, b.q, field);
        if (ka != kb) return descending ? ka > kb : ka < kb;
        return a.s->code < b.s->code;
    });
}

void fillPage(const SampleMarket& m, std::vector<Row> rows, const protobuf::rank_option& option,
              protobuf::multiStocks_rep* rep) {
    sortRows(m, rows, option.bsort(), option.bdirect());
    *rep->mutable_options() = option;
    rep->mutable_options()->set_wtotalcount(int32_t(rows.size()));
    int from = std::max(0, option.wfrom());
    int count = option.wcount() > 0 ? option.wcount() : int(rows.size());
    for (int i = from; i < int(rows.size()) && i < from + count; ++i) fillDetails(m, *rows[i].s, rows[i].q, rep->add_dataarr());
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, ',')) out.push_back(item);
    if (!text.empty() && text.back() == ',') out.push_back("");
    return out;
}

HttpResponse protobufReply(const google::protobuf::Message& message) {
    std::string body;
    message.SerializePartialToString(&body);
    return HttpResponse::bytes(std::move(body), "application/octet-stream");
}

HttpResponse badRequest() { return HttpResponse::text("unreadable request", 400); }

} // namespace

void installQuoteService(Station& station, std::shared_ptr<const SampleMarket> market) {
    auto handle = [&station, market](const std::string& path,
                                     std::function<HttpResponse(const SampleMarket&, const std::string&)> fn) {
        station.route("POST", "/api/quote/" + path,
                      [market, fn](const HttpRequest& request) { return fn(*market, request.body); });
    };

    handle("pb_stockUnited", [](const SampleMarket& m, const std::string& body) {
        protobuf::multi_stock_united_req req;
        if (!req.ParsePartialFromString(body)) return badRequest();
        int d, t;
        SampleMarket::localNow(d, t);
        protobuf::multi_stock_united_rep rep;
        for (const auto& r : req.reqs()) {
            auto* out = rep.add_reps();
            out->set_wmarketid(r.wmarketid());
            out->set_spszcode(r.spszcode());
            const Security* s = m.find(r.wmarketid(), r.spszcode());
            if (!s) {
                out->mutable_details_data()->set_marketid(r.wmarketid());
                out->mutable_details_data()->set_stock_code(r.spszcode());
                out->mutable_details_data()->set_stock_name("unknow code");
                continue;
            }
            Quote q = m.quote(*s, d, t);
            fillDetails(m, *s, q, out->mutable_details_data());
            if (r.has_kline_req()) {
                const auto& k = r.kline_req();
                auto* kr = out->mutable_kline_data();
                kr->set_wkxtype(k.wkxtype());
                kr->set_needfq(k.wfqtype() != 0);
                auto bars = m.bars(*s, k.wkxtype(), std::max(0, k.wkxcount()), d, t / 100);
                // A continuation asks only for bars from its date and time on.
                if (k.reqnewklines() && k.dwkxdate() > 0) {
                    std::erase_if(bars, [&](const Bar& b) {
                        return b.date < k.dwkxdate() || (b.date == k.dwkxdate() && b.time < k.dwkxtime());
                    });
                }
                for (size_t i = 0; i < bars.size(); ++i) {
                    const Bar& b = bars[i];
                    auto* o = kr->add_kline_data_arr();
                    o->set_ndate(b.date);
                    o->set_ntime(b.time);
                    o->set_nyclose(price(*s, b.preClose));
                    o->set_nopen(price(*s, b.open));
                    o->set_nzgcj(price(*s, b.high));
                    o->set_nzdcj(price(*s, b.low));
                    o->set_nclose(price(*s, b.close));
                    o->set_nzdf(percent(b.preClose > 0 ? (b.close - b.preClose) / b.preClose * 100 : 0));
                    o->set_ncjje(big(b.amount));
                    o->set_ncjss(big(lots(*s, b.volume)));
                    o->set_nzd(price(*s, b.close - b.preClose));
                    for (int n : {5, 10, 20}) {
                        double sum = 0;
                        int have = 0;
                        for (size_t j = i + 1; j-- > 0 && have < n;) {
                            sum += bars[j].close;
                            ++have;
                        }
                        o->add_nma(price(*s, sum / have));
                    }
                }
            }
            if (r.has_timedivision_req()) {
                const auto& f = r.timedivision_req();
                auto* fr = out->mutable_timedivision_data();
                auto points = m.minutes(*s, d, t / 100);
                double maxVol = 0;
                for (const auto& p : points) maxVol = std::max(maxVol, p.volume);
                fr->set_nmaxvol(big(lots(*s, maxVol)));
                for (size_t i = 0; i < points.size(); ++i) {
                    const auto& p = points[i];
                    if (f.dwfstime() > 0 && p.time <= f.dwfstime()) continue;
                    auto* o = fr->add_data_arr();
                    o->set_ntime(p.time);
                    o->set_nzjcj(price(*s, p.price));
                    o->set_nzdf(percent(q.preClose > 0 ? (p.price - q.preClose) / q.preClose * 100 : 0));
                    o->set_ncjss(big(lots(*s, p.volume)));
                    o->set_ncjje(big(p.amount));
                    o->set_ncjjj(quoteWord(p.avgPrice, 0, std::min(3, s->digits + 1)));
                    o->set_npos(int32_t(i));
                    o->set_ndate(q.date);
                    o->set_nzd(price(*s, p.price - q.preClose));
                }
            }
            if (r.has_tradedetail_req()) {
                auto* tr = out->mutable_tradedetail_data();
                auto ticks = m.ticks(*s, d, t, r.tradedetail_req().count());
                double buy = 0, all = 0;
                for (const auto& tk : ticks) {
                    auto* o = tr->add_data_arr();
                    o->set_dwtime(tk.time);
                    o->set_bcjlb(tk.buy ? "B" : "S");
                    o->set_nzjcj(price(*s, tk.price));
                    o->set_ncjss(big(lots(*s, tk.volume)));
                    o->set_ncjje(big(tk.amount));
                    all += tk.volume;
                    if (tk.buy) buy += tk.volume;
                }
                tr->set_nbuyp(percent(all > 0 ? buy / all * 100 : 0));
                tr->set_nselp(percent(all > 0 ? 100 - buy / all * 100 : 0));
            }
        }
        return protobufReply(rep);
    });

    handle("pb_selected", [](const SampleMarket& m, const std::string& body) {
        protobuf::multi_selectedStocks_req req;
        if (!req.ParsePartialFromString(body)) return badRequest();
        int d, t;
        SampleMarket::localNow(d, t);
        protobuf::multi_selectedStocks_rep rep;
        for (const auto& r : req.reqs()) {
            auto codes = split(r.pszcodes());
            auto markets = split(r.marketlist());
            std::vector<Row> rows;
            for (size_t i = 0; i < codes.size(); ++i) {
                int market = i < markets.size() ? std::atoi(markets[i].c_str()) : 3;
                if (const Security* s = m.find(market, codes[i])) rows.push_back({s, m.quote(*s, d, t)});
            }
            fillPage(m, std::move(rows), r.options(), rep.add_reps()->mutable_rep());
        }
        return protobufReply(rep);
    });

    handle("pb_futures_index", [](const SampleMarket& m, const std::string& body) {
        protobuf::multi_selectedStocks_req req;
        if (!req.ParsePartialFromString(body)) return badRequest();
        int d, t;
        SampleMarket::localNow(d, t);
        std::vector<Row> rows;
        for (const auto& s : m.securities())
            if (s.marketId == 21) rows.push_back({&s, m.quote(s, d, t)});
        protobuf::rank_option all;
        all.set_wcount(int32_t(rows.size()));
        protobuf::multi_selectedStocks_rep rep;
        fillPage(m, std::move(rows), all, rep.add_reps()->mutable_rep());
        return protobufReply(rep);
    });

    handle("pb_codeList", [](const SampleMarket& m, const std::string& body) {
        protobuf::codeList_req req;
        if (!req.ParsePartialFromString(body)) return badRequest();
        // One list version per market seed; an older client version gets the whole list.
        const int32_t version = 20260101;
        const std::string uuid = "station-" + std::to_string(m.seed());
        protobuf::codeList_rep rep;
        rep.set_version(version);
        rep.set_uuid_version(uuid);
        if (req.version() < version || req.uuid_version() != uuid) {
            for (const auto& s : m.securities()) {
                auto* a = rep.add_add_arr();
                a->set_market_id(s.marketId);
                a->set_code_type(s.codeType);
                a->set_code(s.code);
                a->set_pinyin(s.pinyin);
                a->set_pszmark(s.mark);
                a->set_name(s.name);
            }
        }
        return protobufReply(rep);
    });

    handle("pb_blockRank", [](const SampleMarket& m, const std::string& body) {
        protobuf::multi_blockRank_req req;
        if (!req.ParsePartialFromString(body)) return badRequest();
        int d, t;
        SampleMarket::localNow(d, t);
        protobuf::multi_blockRank_rep rep;
        for (const auto& r : req.reqs()) {
            const auto& o = r.options();
            struct SectorRow {
                const Sector* sec;
                Quote q;
                const Security* leader;
                Quote lq;
            };
            std::vector<SectorRow> rows;
            for (const auto& sec : m.sectors()) {
                if (o.wtype() != 0 && sec.kind != o.wtype()) continue;
                SectorRow row{&sec, m.sectorQuote(sec, d, t), nullptr, {}};
                for (size_t i : sec.members) {
                    Quote q = m.quote(m.securities()[i], d, t);
                    if (!row.leader || q.changePercent > row.lq.changePercent) {
                        row.leader = &m.securities()[i];
                        row.lq = q;
                    }
                }
                rows.push_back(row);
            }
            if (o.bsort() != 0) {
                std::stable_sort(rows.begin(), rows.end(), [&](const SectorRow& a, const SectorRow& b) {
                    double ka = o.bsort() == 20 ? a.lq.changePercent : a.q.changePercent;
                    double kb = o.bsort() == 20 ? b.lq.changePercent : b.q.changePercent;
                    if (ka != kb) return o.bdirect() ? ka > kb : ka < kb;
                    return a.sec->code < b.sec->code;
                });
            }
            auto* out = rep.add_reps();
            *out->mutable_options() = o;
            out->mutable_options()->set_wtotalcount(int32_t(rows.size()));
            int from = std::max(0, o.wfrom());
            int count = o.wcount() > 0 ? o.wcount() : int(rows.size());
            for (int i = from; i < int(rows.size()) && i < from + count; ++i) {
                auto* row = out->add_dataarr();
                row->set_fzdf(percent(rows[i].q.changePercent));
                row->set_scode(rows[i].sec->code);
                row->set_pszbkname(rows[i].sec->name);
                if (rows[i].leader) {
                    row->set_sstockcode(rows[i].leader->code);
                    row->set_pszstockname(rows[i].leader->name);
                    row->set_first_zdf(percent(rows[i].lq.changePercent));
                    row->set_first_price(price(*rows[i].leader, rows[i].lq.last));
                }
            }
        }
        return protobufReply(rep);
    });

    handle("pb_stockRank", [](const SampleMarket& m, const std::string& body) {
        protobuf::multi_stockRank_req req;
        if (!req.ParsePartialFromString(body)) return badRequest();
        int d, t;
        SampleMarket::localNow(d, t);
        protobuf::multi_stockRank_rep rep;
        for (const auto& r : req.reqs()) {
            std::vector<Row> rows;
            auto* out = rep.add_reps();
            const std::string& bk = r.sbkcode();
            if (!bk.empty()) {
                std::vector<size_t> members;
                const Sector* sec = m.sector(bk);
                if (sec)
                    members = sec->members;
                else
                    members = m.constituents(bk);
                for (size_t i : members) rows.push_back({&m.securities()[i], m.quote(m.securities()[i], d, t)});
                if (sec) {
                    Quote sq = m.sectorQuote(*sec, d, t);
                    auto* desc = out->mutable_block_rep();
                    desc->set_block_index(price(m.securities()[0], sq.last));
                    desc->set_block_upnum(sq.upCount);
                    desc->set_block_downnum(sq.downCount);
                    desc->set_block_zeronum(sq.flatCount);
                }
            } else {
                int market = r.wmarketid();
                for (const auto& s : m.securities()) {
                    bool inMarket = market == 3 ? (s.marketId == 1 || s.marketId == 2) : s.marketId == market;
                    if (inMarket && s.codeType == 1) rows.push_back({&s, m.quote(s, d, t)});
                }
            }
            fillPage(m, std::move(rows), r.options(), out->mutable_rep());
        }
        return protobufReply(rep);
    });
}

} // namespace station
