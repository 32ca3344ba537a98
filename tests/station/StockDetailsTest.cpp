#include "QuoteServiceFixture.h"

#include "station/quotes/NeeqGroups.h"
#include "station/quotes/QuoteMessages.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace station;
using namespace stationtest;

namespace {

// What the detail screens read of one stock besides the common quote fields.
class StockDetailsTest : public QuoteServiceTest {
protected:
    struct Asked {
        int market;
        std::string code;
    };

    // The combined reply of several stocks, each with the given number of ticks.
    protobuf::multi_stock_united_rep details(const std::vector<Asked>& stocks, int ticks = 0) {
        protobuf::multi_stock_united_req united;
        for (const auto& s : stocks) {
            auto* r = united.add_reqs();
            r->set_wmarketid(s.market);
            r->set_spszcode(s.code);
            r->set_wtype(0);
            if (ticks > 0) r->mutable_tradedetail_req()->set_count(ticks);
        }
        auto reply = post<protobuf::multi_stock_united_rep>("pb_stockUnited", united);
        EXPECT_EQ(reply.reps_size(), int(stocks.size()));
        return reply;
    }
    protobuf::stock_details_data detailsOf(const Security& s, int ticks = 0) {
        auto reply = details({{s.marketId, s.code}}, ticks);
        return reply.reps_size() ? reply.reps(0).details_data() : protobuf::stock_details_data();
    }

    const Security& first(int marketId, int codeType) {
        for (const auto& s : market->securities())
            if (s.marketId == marketId && s.codeType == codeType) return s;
        ADD_FAILURE() << "no security of market " << marketId << " and type " << codeType;
        return market->securities().front();
    }
    // The Hong Kong stock the volatility control stopped, and one it did not.
    const Security& cooled() { return *volatilityControlledStock(*market); }
    const Security& calm() {
        for (const auto& s : market->securities())
            if (s.marketId == 5 && s.codeType == 1 && s.index != cooled().index) return s;
        return cooled();
    }

    // A band of a share either side of a reference: its edges on the tick grid, inside the band by less than a tick.
    static void expectBand(const Security& s, int32_t low, int32_t reference, int32_t high, double share) {
        const double lo = wordValue(low), ref = wordValue(reference), hi = wordValue(high);
        EXPECT_DOUBLE_EQ(lo, SampleMarket::onTick(s, lo));
        EXPECT_DOUBLE_EQ(hi, SampleMarket::onTick(s, hi));
        EXPECT_GE(lo, ref * (1 - share) - 1e-9);
        EXPECT_LT(lo - SampleMarket::tickSize(s, lo), ref * (1 - share));
        EXPECT_LE(hi, ref * (1 + share) + 1e-9);
        EXPECT_GT(hi + SampleMarket::tickSize(s, hi), ref * (1 + share));
    }
};

} // namespace

TEST_F(StockDetailsTest, EverySecurityCarriesItsCodeTypeInEveryEndpoint) {
    const Security& neeq = first(4, 1);
    const Security& hongKong = calm();
    const Security* shanghaiConnect = market->find(33, cooled().code);
    const Security* shenzhenConnect = market->find(32, cooled().code);
    ASSERT_TRUE(shanghaiConnect && shenzhenConnect);
    struct Case {
        Asked stock;
        int codeType;
    } cases[] = {
        {{2, "600000"}, 1},                 // Shanghai A share
        {{1, "000001"}, 1},                 // Shenzhen A share
        {{2, "900901"}, 2},                 // Shanghai B share
        {{2, "999999"}, 16},                // mainland index
        {{1, "399006"}, 16},                //
        {{5, "HSI"}, 16},                   // Hong Kong index
        {{8, "DJI"}, 16},                   // world index, ranked under product type 4
        {{5, hongKong.code}, 257},          // Hong Kong stock
        {{33, shanghaiConnect->code}, 517}, // its Shanghai connect listing
        {{32, shenzhenConnect->code}, 529}, // and Shenzhen's
        {{2, "019547"}, 32},                // government bond
        {{2, "204001"}, 32},                // reverse repo, ranked under product type 530
        {{1, "131810"}, 32},                //
        {{2, "510050"}, 4},                 // listed funds
        {{1, "159915"}, 4},                 //
        {{21, "IFL0"}, 590},                // index futures keep their goods codes
        {{21, "ICL0"}, 592},                //
        {{4, neeq.code}, neeqGroup(neeq)},  // NEEQ: the transfer group
    };
    std::vector<Asked> stocks;
    std::string codes, markets;
    for (const auto& c : cases) {
        stocks.push_back(c.stock);
        codes += (codes.empty() ? "" : ",") + c.stock.code;
        markets += (markets.empty() ? "" : ",") + std::to_string(c.stock.market);
    }
    const auto united = details(stocks);
    protobuf::multi_selectedStocks_req selected;
    auto* s = selected.add_reqs();
    s->set_pszcodes(codes);
    s->set_marketlist(markets);
    *s->mutable_options() = option(0, 0, true, 0, 100);
    const auto rows = post<protobuf::multi_selectedStocks_rep>("pb_selected", selected).reps(0).rep();
    ASSERT_EQ(rows.dataarr_size(), int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].stock.code);
        EXPECT_EQ(united.reps(int(i)).details_data().wtype(), cases[i].codeType);
        EXPECT_EQ(rows.dataarr(int(i)).wtype(), cases[i].codeType) << "the watch-list row";
    }
    EXPECT_GE(neeqGroup(neeq), 513);
    EXPECT_LE(neeqGroup(neeq), 516);

    // A NEEQ group's ranking lists only stocks of that transfer type; the Hong Kong ranking Hong Kong stocks.
    for (int group = 513; group <= 516; ++group) {
        protobuf::multi_stockRank_req rank;
        auto* r = rank.add_reqs();
        *r->mutable_options() = option(group, 8, true, 0, 100);
        r->set_wmarketid(4);
        const auto neeqRows = post<protobuf::multi_stockRank_rep>("pb_stockRank", rank).reps(0).rep();
        EXPECT_GT(neeqRows.dataarr_size(), 0) << group;
        for (const auto& row : neeqRows.dataarr()) EXPECT_EQ(row.wtype(), group) << row.stock_code();
    }
    protobuf::multi_stockRank_req rank;
    auto* r = rank.add_reqs();
    *r->mutable_options() = option(257, 8, true, 0, 100);
    r->set_wmarketid(5);
    const auto hongKongRows = post<protobuf::multi_stockRank_rep>("pb_stockRank", rank).reps(0).rep();
    EXPECT_EQ(hongKongRows.dataarr_size(), 80);
    for (const auto& row : hongKongRows.dataarr()) EXPECT_EQ(row.wtype(), 257) << row.stock_code();
}

TEST_F(StockDetailsTest, TheNewestTradesVolumeAndTheStaticPriceEarningsRatio) {
    const Security& stock = *market->find(2, "600000");
    auto reply = details({{2, "600000"}, {2, "999999"}}, 1);
    const auto& d = reply.reps(0).details_data();
    ASSERT_EQ(reply.reps(0).tradedetail_data().data_arr_size(), 1);
    EXPECT_EQ(d.ext_d().new_vol(), reply.reps(0).tradedetail_data().data_arr(0).ncjss()) << "the newest tick";
    EXPECT_GT(wordValue(d.ext_d().new_vol()), 0);
    // Last year's earnings trail this year's, so the static ratio is the higher one.
    EXPECT_GE(wordValue(d.ext_d().sylj()), wordValue(d.nsyl()));
    EXPECT_LT(wordValue(d.ext_d().sylj()), wordValue(d.nsyl()) / 0.7 + 0.01);
    const auto& index = reply.reps(1).details_data();
    EXPECT_EQ(wordValue(index.ext_d().sylj()), 0) << "an index has no earnings";
    EXPECT_EQ(index.ext_d().new_vol(), reply.reps(1).tradedetail_data().data_arr(0).ncjss());

    const Security* suspended = nullptr;
    for (const auto& s : market->securities())
        if (s.suspended && (s.marketId == 1 || s.marketId == 2)) suspended = &s;
    ASSERT_TRUE(suspended);
    EXPECT_EQ(wordValue(detailsOf(*suspended).ext_d().new_vol()), 0) << "no trade while suspended";
    clock.setLocal(2026, 3, 4, 9, 20, 0);
    EXPECT_EQ(wordValue(detailsOf(stock).ext_d().new_vol()), 0) << "no trade before the open";
}

TEST_F(StockDetailsTest, HongKongStocksCarryTheVolatilityControlAndTheClosingAuction) {
    const std::vector<const Security*> cooledListings = {&cooled(), market->find(33, cooled().code),
                                                         market->find(32, cooled().code)};
    for (const auto* s : cooledListings) ASSERT_TRUE(s);
    struct Case {
        int hour, minute;
        bool volatilityControl, closingAuction;
    } cases[] = {
        {9, 59, false, false}, {10, 0, true, false}, {14, 30, true, false}, {15, 59, true, false}, {16, 5, true, true},
    };
    for (const auto& c : cases) {
        clock.setLocal(2026, 3, 4, c.hour, c.minute, 0);
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
        for (const auto* s : cooledListings) {
            SCOPED_TRACE(s->marketId);
            const auto d = detailsOf(*s);
            EXPECT_EQ(d.hcd().has_starttime(), c.volatilityControl);
            EXPECT_EQ(d.hcd().has_cas_refprice(), c.closingAuction);
            if (c.volatilityControl) {
                EXPECT_EQ(d.hcd().starttime(), 100000);
                EXPECT_EQ(d.hcd().endtime(), 100500);
                expectBand(*s, d.hcd().vcm_lowprice(), d.hcd().vcm_refprice(), d.hcd().vcm_upprice(), 0.10);
            }
        }
        const auto other = detailsOf(calm());
        EXPECT_FALSE(other.hcd().has_starttime()) << "only one stock was cooled off";
        EXPECT_EQ(other.hcd().has_cas_refprice(), c.closingAuction);
        EXPECT_FALSE(detailsOf(*market->find(2, "600000")).has_hcd()) << "an A share has neither";
    }
    // The cool-off's reference is the price five minutes before it began.
    clock.setLocal(2026, 3, 4, 9, 55, 0);
    const int32_t before = detailsOf(cooled()).nzjcj();
    clock.setLocal(2026, 3, 4, 11, 0, 0);
    EXPECT_EQ(detailsOf(cooled()).hcd().vcm_refprice(), before);

    // After 16:00 every Hong Kong stock shows its closing auction: the close as the reference price with a band of
    // 5% either side, and the side with orders left over.
    clock.setLocal(2026, 3, 4, 16, 5, 0);
    protobuf::multi_stockRank_req rank;
    auto* r = rank.add_reqs();
    *r->mutable_options() = option(257, 8, true, 0, 100);
    r->set_wmarketid(5);
    const auto rows = post<protobuf::multi_stockRank_rep>("pb_stockRank", rank).reps(0).rep();
    ASSERT_EQ(rows.dataarr_size(), 80);
    std::set<std::string> sides;
    for (const auto& row : rows.dataarr()) {
        SCOPED_TRACE(row.stock_code());
        const auto& hcd = row.hcd();
        EXPECT_EQ(hcd.cas_refprice(), row.nzjcj());
        expectBand(*market->find(row.marketid(), row.stock_code()), hcd.cas_lowprice(), hcd.cas_refprice(),
                   hcd.cas_upprice(), 0.05);
        EXPECT_EQ(wordValue(hcd.qty()) == 0, hcd.direction() == "N") << hcd.direction();
        sides.insert(hcd.direction());
    }
    EXPECT_EQ(sides, (std::set<std::string>{"B", "N", "S"}));
    const Security* connect = market->find(33, cooled().code);
    EXPECT_EQ(detailsOf(*connect).hcd().SerializeAsString(), detailsOf(cooled()).hcd().SerializeAsString())
        << "a connect listing shows its Hong Kong stock's auction";
}

TEST_F(StockDetailsTest, ReverseReposCarryTheDaysTheMoneyIsLent) {
    struct Case {
        Asked stock;
        int days; // 0: no `ad`
    } cases[] = {
        {{2, "204001"}, 1}, {{2, "204007"}, 7}, {{2, "204182"}, 182}, {{1, "131810"}, 1},
        {{1, "131801"}, 7}, {{2, "019547"}, 0}, {{2, "600000"}, 0},
    };
    std::vector<Asked> stocks;
    for (const auto& c : cases) stocks.push_back(c.stock);
    const auto reply = details(stocks);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& d = reply.reps(int(i)).details_data();
        EXPECT_EQ(d.has_ad(), cases[i].days > 0) << cases[i].stock.code;
        EXPECT_EQ(d.ad().zkts(), cases[i].days) << cases[i].stock.code;
    }
}

// The constituents of the three indices that have them, ranked by change or turnover rate either way, ten at a time.
TEST_F(StockDetailsTest, IndexConstituentsAreRankedByChangeOrTurnover) {
    struct Block {
        const char* key;
        int marketId;
        const char* codePrefix;
    } blocks[] = {{"sh#000001", 2, "6"}, {"sz#399001", 1, ""}, {"sz#399006", 1, "300"}};
    for (const auto& block : blocks) {
        for (int sort : {8, 10}) {
            for (bool descending : {true, false}) {
                SCOPED_TRACE(testing::Message() << block.key << " sort " << sort << (descending ? " desc" : " asc"));
                protobuf::multi_stockRank_req rank;
                auto* r = rank.add_reqs();
                *r->mutable_options() = option(518, sort, descending, 0, 10);
                r->mutable_options()->set_fields_bitmap(0x8000);
                r->set_wmarketid(3);
                r->set_sbkcode(block.key);
                const auto reply = post<protobuf::multi_stockRank_rep>("pb_stockRank", rank);
                ASSERT_EQ(reply.reps_size(), 1);
                const auto& rows = reply.reps(0).rep();
                EXPECT_EQ(rows.options().bdirect(), descending);
                EXPECT_EQ(rows.options().fields_bitmap(), 0x8000);
                const auto members = market->constituents(block.key);
                const auto listed = std::count_if(members.begin(), members.end(),
                                                  [&](size_t i) { return market->listed(market->securities()[i]); });
                EXPECT_EQ(rows.options().wtotalcount(), int(listed));
                ASSERT_EQ(rows.dataarr_size(), 10);
                for (int i = 0; i < rows.dataarr_size(); ++i) {
                    const auto& row = rows.dataarr(i);
                    EXPECT_EQ(row.marketid(), block.marketId);
                    EXPECT_TRUE(row.stock_code().starts_with(block.codePrefix)) << row.stock_code();
                    EXPECT_FALSE(row.stock_name().empty());
                    EXPECT_EQ(row.wtype(), 1);
                    EXPECT_TRUE(row.has_nzjcj() && row.has_nzdf() && row.has_nhsl());
                    if (i == 0) continue;
                    const auto key = [&](const protobuf::stock_details_data& d) {
                        return wordValue(sort == 8 ? d.nzdf() : d.nhsl());
                    };
                    if (descending)
                        EXPECT_GE(key(rows.dataarr(i - 1)), key(row));
                    else
                        EXPECT_LE(key(rows.dataarr(i - 1)), key(row));
                }
            }
        }
    }

    // Another index sends no block key, and has no constituents to show.
    protobuf::multi_stockRank_req rank;
    auto* r = rank.add_reqs();
    *r->mutable_options() = option(518, 8, true, 0, 10);
    r->mutable_options()->set_fields_bitmap(0x8000);
    r->set_wmarketid(3);
    r->set_sbkcode("");
    const auto reply = post<protobuf::multi_stockRank_rep>("pb_stockRank", rank);
    ASSERT_EQ(reply.reps_size(), 1);
    EXPECT_EQ(reply.reps(0).rep().dataarr_size(), 0);
    EXPECT_EQ(reply.reps(0).rep().options().wtotalcount(), 0);
}

// The outer and the inner volume are the day's, so they make its volume whether the screen asks for twenty trades or
// for one (as the landscape chart does).
TEST_F(StockDetailsTest, OuterAndInnerVolumeMakeTheDaysVolumeHoweverManyTradesAreAsked) {
    for (const Security* s : {market->find(2, "600000"), &calm(), market->find(2, "900901"), &first(4, 1)}) {
        SCOPED_TRACE(s->code);
        int32_t outer = 0, inner = 0;
        for (int ticks : {20, 1}) {
            const auto reply = details({{s->marketId, s->code}}, ticks);
            const auto& trades = reply.reps(0).tradedetail_data();
            EXPECT_EQ(trades.data_arr_size(), ticks);
            if (ticks == 20) {
                outer = trades.nbuyp();
                inner = trades.nselp();
                // Each figure is rounded on the wire: to a lot, or to a hundredth of the unit it is counted in.
                const double volume = wordValue(reply.reps(0).details_data().ncjss());
                EXPECT_NEAR(wordValue(outer) + wordValue(inner), volume, volume * 1e-3);
                EXPECT_GT(wordValue(outer), 0);
                EXPECT_GT(wordValue(inner), 0);
            } else {
                EXPECT_EQ(trades.nbuyp(), outer);
                EXPECT_EQ(trades.nselp(), inner);
            }
        }
    }
}

// A Hong Kong stock's time-sharing runs through Hong Kong's sessions, 09:30-12:00 and 13:00-16:00.
TEST_F(StockDetailsTest, AHongKongStocksTimeSharingRunsThroughHongKongsSessions) {
    clock.setLocal(2026, 3, 4, 16, 30, 0);
    for (const Security* s :
         {&calm(), market->find(33, cooled().code), market->find(5, "HSI"), market->find(2, "600000")}) {
        SCOPED_TRACE(s->code);
        protobuf::multi_stock_united_req united;
        auto* r = united.add_reqs();
        r->set_wmarketid(s->marketId);
        r->set_spszcode(s->code);
        r->set_wtype(0);
        r->mutable_timedivision_req()->set_dwfsdate(0);
        const auto points =
            post<protobuf::multi_stock_united_rep>("pb_stockUnited", united).reps(0).timedivision_data();
        const bool hongKong = s->marketId != 2;
        ASSERT_EQ(points.data_arr_size(), hongKong ? 331 : 241);
        EXPECT_EQ(points.data_arr(0).ntime(), 930);
        EXPECT_EQ(points.data_arr(hongKong ? 150 : 120).ntime(), hongKong ? 1200 : 1130);
        EXPECT_EQ(points.data_arr(hongKong ? 151 : 121).ntime(), 1301);
        EXPECT_EQ(points.data_arr(points.data_arr_size() - 1).ntime(), hongKong ? 1600 : 1500);
    }
}
