#include "QuoteServiceFixture.h"

#include "station/quotes/QuoteMessages.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

using namespace station;
using namespace stationtest;

TEST(QuoteWordTest, PacksUnitDigitsAndMantissa) {
    EXPECT_EQ(quoteWord(1234500, 1, 2), 197529);
    EXPECT_EQ(quoteWord(-1.25, 0, 1), -204);
    EXPECT_EQ(quoteWord(2.5, 0, 0), 48);
    EXPECT_EQ(quoteWord(-2.5, 0, 0), -48);
    EXPECT_EQ(quoteUnitFor(100000), 0);
    EXPECT_EQ(quoteUnitFor(100001), 1);
    EXPECT_EQ(quoteUnitFor(100000001), 2);
}

TEST_F(QuoteServiceTest, EndpointsAgreeOnTheSameStock) {
    protobuf::multi_stock_united_req united;
    auto* r = united.add_reqs();
    r->set_wmarketid(2);
    r->set_spszcode("600000");
    r->set_wtype(0);
    auto* k = r->mutable_kline_req();
    k->set_wkxtype(513);
    k->set_dwkxdate(0);
    k->set_dwkxtime(0);
    k->set_wkxcount(20);
    k->set_wfqtype(0);
    r->mutable_timedivision_req()->set_dwfsdate(0);
    r->mutable_timedivision_req()->set_dwfstime(0);
    r->mutable_tradedetail_req()->set_count(5);
    auto ur = post<protobuf::multi_stock_united_rep>("pb_stockUnited", united);
    ASSERT_EQ(ur.reps_size(), 1);
    const auto& details = ur.reps(0).details_data();
    EXPECT_EQ(details.stock_code(), "600000");
    EXPECT_EQ(ur.reps(0).kline_data().kline_data_arr_size(), 20);
    EXPECT_EQ(ur.reps(0).timedivision_data().data_arr_size(), 73); // 09:30 .. 10:42
    EXPECT_EQ(ur.reps(0).tradedetail_data().data_arr_size(), 5);
    EXPECT_EQ(ur.reps(0).kline_data().kline_data_arr(19).nclose(), details.nzjcj());

    protobuf::multi_selectedStocks_req selected;
    auto* s = selected.add_reqs();
    s->set_pszcodes("600000,399001,000000");
    s->set_marketlist("2,1,1");
    *s->mutable_options() = option(3, 0, true, 0, 10);
    auto sr = post<protobuf::multi_selectedStocks_rep>("pb_selected", selected);
    ASSERT_EQ(sr.reps(0).rep().dataarr_size(), 3);
    EXPECT_EQ(sr.reps(0).rep().dataarr(0).nzjcj(), details.nzjcj());
    EXPECT_EQ(sr.reps(0).rep().dataarr(1).stock_name(), "深证成指");
    // An unknown code keeps its place, named as the quote service names a delisted stock, every value zero.
    protobuf::stock_details_data unknown;
    unknown.set_marketid(1);
    unknown.set_stock_code("000000");
    unknown.set_stock_name("unknow code");
    EXPECT_EQ(sr.reps(0).rep().dataarr(2).SerializeAsString(), unknown.SerializeAsString());

    // The stock appears in the all-A ranking with the same last price.
    protobuf::multi_stockRank_req rank;
    auto* rr = rank.add_reqs();
    *rr->mutable_options() = option(0, 8, true, 0, 1000);
    rr->set_wmarketid(3);
    rr->set_sbkcode("");
    auto rk = post<protobuf::multi_stockRank_rep>("pb_stockRank", rank);
    const auto& rows = rk.reps(0).rep();
    EXPECT_EQ(rows.options().wtotalcount(), rows.dataarr_size());
    bool found = false;
    for (int i = 0; i < rows.dataarr_size(); ++i) {
        if (i > 0) {
            EXPECT_GE(wordValue(rows.dataarr(i - 1).nzdf()), wordValue(rows.dataarr(i).nzdf()));
        }
        if (rows.dataarr(i).stock_code() == "600000" && rows.dataarr(i).marketid() == 2) {
            found = true;
            EXPECT_EQ(rows.dataarr(i).nzjcj(), details.nzjcj());
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(QuoteServiceTest, RankingsPageSectorsAndCodeList) {
    protobuf::multi_stockRank_req rank;
    auto* a = rank.add_reqs();
    *a->mutable_options() = option(0, 8, false, 10, 5);
    a->set_wmarketid(3);
    a->set_sbkcode("");
    auto* b = rank.add_reqs();
    *b->mutable_options() = option(0, 8, true, 0, 10);
    b->set_wmarketid(3);
    b->set_sbkcode("BK0001");
    auto rk = post<protobuf::multi_stockRank_rep>("pb_stockRank", rank);
    ASSERT_EQ(rk.reps_size(), 2);
    EXPECT_EQ(rk.reps(0).rep().dataarr_size(), 5);
    EXPECT_EQ(rk.reps(0).rep().options().wfrom(), 10);
    EXPECT_TRUE(rk.reps(1).has_block_rep());
    const auto& bk = rk.reps(1).block_rep();
    EXPECT_EQ(bk.block_upnum() + bk.block_downnum() + bk.block_zeronum(), rk.reps(1).rep().options().wtotalcount());

    protobuf::multi_blockRank_req blocks;
    *blocks.add_reqs()->mutable_options() = option(1, 8, true, 0, 6);
    auto br = post<protobuf::multi_blockRank_rep>("pb_blockRank", blocks);
    ASSERT_EQ(br.reps(0).dataarr_size(), 6);
    EXPECT_GE(wordValue(br.reps(0).dataarr(0).fzdf()), wordValue(br.reps(0).dataarr(5).fzdf()));
    EXPECT_FALSE(br.reps(0).dataarr(0).pszstockname().empty());

    protobuf::multi_selectedStocks_req empty;
    auto fut = post<protobuf::multi_selectedStocks_rep>("pb_futures_index", empty);
    EXPECT_EQ(fut.reps(0).rep().dataarr_size(), 3);
}

// The code list answers by list identity: the shipped generation gets the change to the current one, the current
// one nothing, any other identity (or none) with an older version the whole current list after a wipe.
TEST_F(QuoteServiceTest, CodeListAnswersByListIdentity) {
    const auto shipped = market->codeListIdentity(SampleMarket::kShippedGeneration);
    const auto current = market->codeListIdentity(SampleMarket::kCurrentGeneration);
    const Security& gone = market->delisted();
    const auto added = market->newListings();
    ASSERT_EQ(added.size(), 2u);
    std::vector<std::string> whole{"initCodeList"};
    for (const Security* s : market->codeList(SampleMarket::kCurrentGeneration))
        whole.push_back(s->code + "_" + std::to_string(s->marketId));
    struct Case {
        const char* name;
        int version;
        std::optional<std::string> uuid;
        std::vector<std::string> changes; // deletions, then additions
    };
    const std::vector<Case> cases{
        {"shipped list",
         0,
         shipped,
         {gone.code + "_" + std::to_string(gone.marketId), added[0]->code + "_2", added[1]->code + "_1"}},
        {"current list", 0, current, {}},
        {"no identity, older", 0, std::nullopt, whole},
        {"another identity, older", 7, std::string("station-2-g1"), whole},
        {"no identity, current version", 20260101, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        protobuf::codeList_req request;
        request.set_version(c.version);
        if (c.uuid) request.set_uuid_version(*c.uuid);
        auto reply = post<protobuf::codeList_rep>("pb_codeList", request);
        std::vector<std::string> changes;
        for (const auto& d : reply.del_arr())
            changes.push_back(d.code() + (d.has_market_id() ? "_" + std::to_string(d.market_id()) : ""));
        for (const auto& a : reply.add_arr()) changes.push_back(a.code() + "_" + std::to_string(a.market_id()));
        EXPECT_EQ(changes, c.changes) << c.name;
        EXPECT_EQ(reply.uuid_version(), current) << c.name;
        EXPECT_EQ(reply.version(), 20260101) << c.name;
    }

    // The new listings have quotes; the delisted stock answers as an unknown code.
    protobuf::multi_selectedStocks_req selected;
    auto* s = selected.add_reqs();
    s->set_pszcodes(added[0]->code + "," + added[1]->code + "," + gone.code);
    s->set_marketlist("2,1," + std::to_string(gone.marketId));
    *s->mutable_options() = option(3, 0, true, 0, 10);
    auto sr = post<protobuf::multi_selectedStocks_rep>("pb_selected", selected);
    ASSERT_EQ(sr.reps(0).rep().dataarr_size(), 3);
    EXPECT_EQ(sr.reps(0).rep().dataarr(0).stock_name(), added[0]->name);
    EXPECT_GT(sr.reps(0).rep().dataarr(0).nzjcj(), 0);
    EXPECT_GT(sr.reps(0).rep().dataarr(1).nzjcj(), 0);
    EXPECT_EQ(sr.reps(0).rep().dataarr(2).stock_name(), "unknow code");
}

// The market trades what the current code list lists: no ranking, whole or by sector, carries the delisted stock.
TEST_F(QuoteServiceTest, RankingsNoLongerListTheDelistedStock) {
    const Security& gone = market->delisted();
    std::vector<std::string> sectorsOfGone;
    for (const auto& sector : market->sectors())
        for (size_t i : sector.members)
            if (&market->securities()[i] == &gone) sectorsOfGone.push_back(sector.code);
    struct Case {
        int market, type;
        std::string sector;
    };
    std::vector<Case> cases{{3, 0, ""}, {gone.marketId, 0, ""}, {gone.marketId, gone.productType, ""}};
    for (const auto& code : sectorsOfGone) cases.push_back({3, 2, code});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.market) + "/" + std::to_string(c.type) + "/" + c.sector);
        std::vector<std::string> listed;
        int total = 0;
        for (int from = 0; from == 0 || from < total; from += 100) {
            protobuf::multi_stockRank_req rank;
            auto* r = rank.add_reqs();
            *r->mutable_options() = option(c.type, 8, true, from, 100);
            r->set_wmarketid(c.market);
            r->set_sbkcode(c.sector);
            auto rk = post<protobuf::multi_stockRank_rep>("pb_stockRank", rank);
            ASSERT_EQ(rk.reps_size(), 1);
            total = rk.reps(0).rep().options().wtotalcount();
            for (const auto& row : rk.reps(0).rep().dataarr())
                listed.push_back(row.stock_code() + "_" + std::to_string(row.marketid()));
            if (rk.reps(0).rep().dataarr_size() == 0) break;
        }
        EXPECT_EQ(int(listed.size()), total);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), gone.code + "_" + std::to_string(gone.marketId)), 0);
    }
}

TEST_F(QuoteServiceTest, StockRankingsAreNarrowedByTheOptionsType) {
    struct Case {
        int market, type;
        const char* sector;
        int total;             // wTotalCount, the whole list's length
        std::set<int> markets; // the markets the rows come from
        int codeType;          // of every row; 0: sector members, any type
        int rowType = 0;       // the code type every row's details carry; 0: not checked
    } cases[] = {
        {3, 0, "", 500, {1, 2}, 1},      // every Shanghai and Shenzhen stock: several 100-row windows
        {1, 0, "", 259, {1}, 1},         // Shenzhen alone, less its delisted stock
        {2, 0, "", 241, {2}, 1},         // Shanghai alone
        {3, 16, "", 13, {1, 2}, 16},     // the mainland indices (the CSI 300 on both exchanges)
        {5, 16, "", 3, {5}, 16},         // the Hong Kong indices
        {33, 257, "", 40, {33}, 1, 517}, // the Hong Kong page: the Hong Kong stocks of the Shanghai connect only
        {33, 0, "", 40, {33}, 1, 517},   // the Stock Connect page: the same listings
        {5, 257, "", 80, {5}, 1, 257},   // every Hong Kong stock on Hong Kong's own market
        {32, 257, "", 27, {32}, 1, 529}, // the Shenzhen connect's
        {3, 257, "", 0, {}, 1},          // the mainland lists no Hong Kong stock
        {3, 2, "BK0001", -1, {1, 2}, 0}, // a sector's members whatever the type
    };
    for (const auto& c : cases) {
        protobuf::multi_stockRank_req rank;
        auto* r = rank.add_reqs();
        *r->mutable_options() = option(c.type, 8, true, 0, 100);
        r->set_wmarketid(c.market);
        r->set_sbkcode(c.sector);
        auto rk = post<protobuf::multi_stockRank_rep>("pb_stockRank", rank);
        ASSERT_EQ(rk.reps_size(), 1);
        const auto& rows = rk.reps(0).rep();
        const int total = rows.options().wtotalcount();
        if (c.total >= 0) {
            EXPECT_EQ(total, c.total) << c.market << "/" << c.type;
        }
        EXPECT_EQ(rows.dataarr_size(), std::min(total, 100)) << c.market << "/" << c.type;
        for (const auto& row : rows.dataarr()) {
            EXPECT_TRUE(c.markets.count(row.marketid())) << row.stock_code();
            const Security* s = market->find(row.marketid(), row.stock_code());
            ASSERT_TRUE(s) << row.stock_code();
            if (c.codeType) {
                EXPECT_EQ(s->codeType, c.codeType) << row.stock_code();
            }
            if (c.rowType) {
                EXPECT_EQ(row.wtype(), c.rowType) << row.stock_code();
            }
        }
    }

    // The same sector asked with another type lists the same members.
    auto members = [&](int type) {
        protobuf::multi_stockRank_req rank;
        auto* r = rank.add_reqs();
        *r->mutable_options() = option(type, 8, true, 0, 1000);
        r->set_wmarketid(3);
        r->set_sbkcode("BK0001");
        return post<protobuf::multi_stockRank_rep>("pb_stockRank", rank).reps(0).rep().options().wtotalcount();
    };
    EXPECT_GT(members(1), 0);
    EXPECT_EQ(members(1), members(3));
    EXPECT_EQ(members(1), members(16));

    // A later window of the Shenzhen list keeps the full total.
    protobuf::multi_stockRank_req later;
    auto* r = later.add_reqs();
    *r->mutable_options() = option(0, 8, true, 200, 100);
    r->set_wmarketid(1);
    r->set_sbkcode("");
    auto rk = post<protobuf::multi_stockRank_rep>("pb_stockRank", later);
    EXPECT_EQ(rk.reps(0).rep().options().wtotalcount(), 259);
    EXPECT_EQ(rk.reps(0).rep().dataarr_size(), 59);
}

TEST_F(QuoteServiceTest, EveryEndpointRefusesABodyThatIsNotItsRequest) {
    for (const char* name :
         {"pb_stockUnited", "pb_selected", "pb_futures_index", "pb_codeList", "pb_blockRank", "pb_stockRank"}) {
        platform::URLRequest r(server.baseURL() + "api/quote/" + name, 10);
        r.httpMethod = "POST";
        r.setHTTPBody(std::string("\xff\xff\xff", 3));
        auto result = platform::URLConnection::sendSynchronousRequest(r);
        ASSERT_TRUE(result.response) << name;
        EXPECT_EQ(result.response->statusCode(), 400) << name;
    }
}

TEST_F(QuoteServiceTest, PagesNearTheLargestNumbersAreClampedNotOverflowed) {
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        int from, count, rows;
    } cases[] = {{kMax, kMax, 0}, {2, kMax, -1}, {kMax - 1, 2, 0}, {-5, 3, 3}};
    for (const auto& c : cases) {
        protobuf::multi_stockRank_req rank;
        auto* r = rank.add_reqs();
        *r->mutable_options() = option(0, 8, true, c.from, c.count);
        r->set_wmarketid(3);
        r->set_sbkcode("");
        protobuf::multi_blockRank_req blocks;
        *blocks.add_reqs()->mutable_options() = option(1, 8, true, c.from, c.count);

        auto rk = post<protobuf::multi_stockRank_rep>("pb_stockRank", rank);
        auto br = post<protobuf::multi_blockRank_rep>("pb_blockRank", blocks);
        ASSERT_EQ(rk.reps_size(), 1);
        ASSERT_EQ(br.reps_size(), 1);
        int stocks = rk.reps(0).rep().options().wtotalcount(), sectors = br.reps(0).options().wtotalcount();
        EXPECT_EQ(rk.reps(0).rep().dataarr_size(), c.rows < 0 ? stocks - 2 : c.rows) << c.from << " " << c.count;
        EXPECT_EQ(br.reps(0).dataarr_size(), c.rows < 0 ? sectors - 2 : c.rows) << c.from << " " << c.count;
    }
}

TEST_F(QuoteServiceTest, StockDetailsCarryTheReplyDateAndTimeAsMonthDayHourMinute) {
    struct Case {
        int month, day, hour, minute;
        int32_t rqsj;
    };
    for (auto c : {Case{3, 4, 10, 42, 3041042}, Case{12, 15, 14, 30, 12151430}, Case{1, 5, 9, 31, 1050931}}) {
        clock.setLocal(2026, c.month, c.day, c.hour, c.minute, 0);
        protobuf::multi_stock_united_req united;
        auto* r = united.add_reqs();
        r->set_wmarketid(2);
        r->set_spszcode("600000");
        r->set_wtype(0);
        auto reply = post<protobuf::multi_stock_united_rep>("pb_stockUnited", united);
        ASSERT_EQ(reply.reps_size(), 1);
        EXPECT_EQ(reply.reps(0).details_data().nrqsj(), c.rqsj) << c.month << "-" << c.day;
    }
}

namespace {

// One stock's K-line reply for a request of the given period, point, count, adjustment and continuation flag.
struct KLineAsk {
    int type;
    int date = 0, time = 0, count = 186, fq = 0;
    bool newKlines = false;
};

protobuf::multi_stock_united_req klineRequest(int market, const std::string& code, const KLineAsk& ask) {
    protobuf::multi_stock_united_req united;
    auto* r = united.add_reqs();
    r->set_wmarketid(market);
    r->set_spszcode(code);
    r->set_wtype(0);
    auto* k = r->mutable_kline_req();
    k->set_wkxtype(ask.type);
    k->set_dwkxdate(ask.date);
    k->set_dwkxtime(ask.time);
    k->set_wkxcount(ask.count);
    k->set_wfqtype(ask.fq);
    if (ask.newKlines) k->set_reqnewklines(true);
    return united;
}

// Date and time as one ordered number.
int64_t pointOf(const protobuf::stock_kline_data& b) { return int64_t(b.ndate()) * 1000000 + b.ntime(); }

} // namespace

class ChartSeriesTest : public QuoteServiceTest {
protected:
    protobuf::stock_united_rep ask(int market, const std::string& code, const KLineAsk& k) {
        auto reply = post<protobuf::multi_stock_united_rep>("pb_stockUnited", klineRequest(market, code, k));
        EXPECT_EQ(reply.reps_size(), 1);
        return reply.reps_size() ? reply.reps(0) : protobuf::stock_united_rep();
    }
    protobuf::stock_kline_rep bars(const KLineAsk& k) { return ask(2, "600000", k).kline_data(); }
    // The newest bar of every period and the newest point close at the quote's latest price at that time.
    void agreeAt(int hour, int minute);
};

TEST_F(ChartSeriesTest, HistoryPagesGoBackStrictlyOlderUntilTheSampleEnds) {
    struct Case {
        int type;
        int64_t reachesBefore; // the oldest bar is older than this (date*10^6 + time)
        size_t maxPages;
    } cases[] = {
        {513, 20130101000000, 30},
        {769, 20130101000000, 10},
        {1025, 20130101000000, 3},
        {257, 20251215000000, 20},
    };
    for (const auto& c : cases) {
        auto page = bars({c.type});
        ASSERT_GT(page.kline_data_arr_size(), 0) << c.type;
        std::vector<int64_t> all;
        for (const auto& b : page.kline_data_arr()) all.push_back(pointOf(b));
        size_t pages = 0;
        while (page.kline_data_arr_size() > 0 && ++pages <= c.maxPages) {
            const auto& oldest = page.kline_data_arr(0);
            page = bars({c.type, oldest.ndate(), oldest.ntime()});
            std::vector<int64_t> older;
            for (const auto& b : page.kline_data_arr()) older.push_back(pointOf(b));
            if (!older.empty()) {
                EXPECT_LT(older.back(), all.front()) << c.type << " strictly older";
            }
            all.insert(all.begin(), older.begin(), older.end());
        }
        EXPECT_EQ(page.kline_data_arr_size(), 0) << c.type << ": the history ends";
        EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
        EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << c.type << ": no bar twice";
        EXPECT_LT(all.front(), c.reachesBefore) << c.type;
    }
}

TEST_F(ChartSeriesTest, ContinuationsIncludeTheAskedBarAndMinute) {
    for (int type : {513, 769, 257, 268}) {
        auto newest = bars({type, 0, 0, 20});
        ASSERT_GE(newest.kline_data_arr_size(), 3);
        const auto& from = newest.kline_data_arr(newest.kline_data_arr_size() - 3);
        auto more = bars({type, from.ndate(), from.ntime(), 120, 0, true});
        ASSERT_EQ(more.kline_data_arr_size(), 3) << type;
        EXPECT_EQ(pointOf(more.kline_data_arr(0)), pointOf(from)) << type;
        EXPECT_EQ(more.kline_data_arr(2).SerializeAsString(), newest.kline_data_arr(19).SerializeAsString()) << type;
    }

    protobuf::multi_stock_united_req united;
    auto* r = united.add_reqs();
    r->set_wmarketid(2);
    r->set_spszcode("600000");
    r->set_wtype(0);
    r->mutable_timedivision_req()->set_dwfsdate(0);
    r->mutable_timedivision_req()->set_dwfstime(1030);
    auto fs = post<protobuf::multi_stock_united_rep>("pb_stockUnited", united).reps(0).timedivision_data();
    ASSERT_EQ(fs.data_arr_size(), 13) << "10:30 .. 10:42";
    EXPECT_EQ(fs.data_arr(0).ntime(), 1030);
}

TEST_F(ChartSeriesTest, BarsCarryTimesPreviousClosesAndAverages) {
    for (int type : {513, 257}) {
        auto page = bars({type, 0, 0, 186});
        const auto& list = page.kline_data_arr();
        ASSERT_EQ(list.size(), 186);
        for (int i = 0; i < list.size(); ++i) {
            const auto& b = list[i];
            if (type == 257) {
                EXPECT_EQ(b.ntime() % 100, 0) << "hhmmss";
                EXPECT_GE(b.ntime(), 93500);
                EXPECT_LE(b.ntime(), 150000);
            } else {
                EXPECT_EQ(b.ntime(), 0);
            }
            if (i > 0) {
                EXPECT_EQ(b.nyclose(), list[i - 1].nclose()) << type << " bar " << i;
            }
            ASSERT_EQ(b.nma_size(), 3);
            ASSERT_EQ(b.ntech_size(), 3);
            EXPECT_EQ(b.ntech(2), 0);
            if (i < 29) continue;
            auto mean = [&](int n, auto value) {
                double sum = 0;
                for (int k = 0; k < n; ++k) sum += value(list[i - k]);
                return sum / n;
            };
            auto close = [](const auto& x) { return wordValue(x.nclose()); };
            auto volume = [](const auto& x) { return wordValue(x.ncjss()); };
            EXPECT_NEAR(wordValue(b.nma(0)), mean(5, close), 0.006);
            EXPECT_NEAR(wordValue(b.nma(1)), mean(10, close), 0.006);
            EXPECT_NEAR(wordValue(b.nma(2)), mean(30, close), 0.006);
            EXPECT_NEAR(wordValue(b.ntech(0)), mean(5, volume), mean(5, volume) * 0.001 + 1);
            EXPECT_NEAR(wordValue(b.ntech(1)), mean(10, volume), mean(10, volume) * 0.001 + 1);
        }
    }
    // The first bar of a history page reaches back too: its 30-bar average is not its own close.
    auto page = bars({513, 20250602, 0, 5});
    ASSERT_EQ(page.kline_data_arr_size(), 5);
    EXPECT_NE(page.kline_data_arr(0).nma(2), page.kline_data_arr(0).nclose());
}

TEST_F(ChartSeriesTest, AdjustableStocksMoveAcrossTheirExDividendDay) {
    struct Case {
        int market;
        const char* code;
        bool adjustable;
    } cases[] = {
        {2, "600000", true}, {1, "000001", true}, {2, "999999", false}, {2, "510050", false}, {5, "00001", false}};
    for (const auto& c : cases) {
        const Security* s = market->find(c.market, c.code);
        if (!s) continue; // codes of the sample market drawn by seed
        EXPECT_EQ(ask(c.market, c.code, {513, 0, 0, 5, 1}).kline_data().needfq(), c.adjustable) << c.code;
    }

    const Security& s = *market->find(2, "600000");
    const int ex = market->exDividendDay(s, 2025);
    ASSERT_GT(ex, 20250601);
    ASSERT_LT(ex, 20250901);
    auto plain = bars({513, 0, 0, 250, 0});
    auto forward = bars({513, 0, 0, 250, 1});
    auto backward = bars({513, 0, 0, 250, 2});
    ASSERT_EQ(plain.kline_data_arr_size(), 250);
    ASSERT_LT(plain.kline_data_arr(0).ndate(), ex);
    // Forward adjustment lowers the bars before the day by the payout; backward adjustment raises the bars from
    // it on, on top of the payouts of the years before.
    const double keep = 1 - market->dividendRate(s, 2025);
    double backwardBefore = 0, backwardAfter = 0;
    for (int i = 0; i < 250; ++i) {
        const double p = wordValue(plain.kline_data_arr(i).nclose());
        const double f = wordValue(forward.kline_data_arr(i).nclose());
        const double b = wordValue(backward.kline_data_arr(i).nclose());
        EXPECT_GT(b, p);
        if (plain.kline_data_arr(i).ndate() < ex) {
            EXPECT_NEAR(f / p, keep, 0.002);
            backwardBefore = b / p;
        } else {
            EXPECT_DOUBLE_EQ(f, p);
            if (backwardAfter == 0) backwardAfter = b / p;
        }
    }
    EXPECT_NEAR(backwardBefore / backwardAfter, keep, 0.002);
}

TEST_F(ChartSeriesTest, TheHistoryHoldsSuspensionsGapsAndLimitDays) {
    int suspended = 0, gaps = 0, limitUp = 0, limitDown = 0;
    int checked = 0;
    for (const auto& s : market->securities()) {
        if (!SampleMarket::adjustable(s) || s.suspended || checked++ >= 8) continue;
        auto days = market->bars(s, 513, 700, 20260304, 1042);
        for (size_t i = 1; i < days.size(); ++i) {
            const Bar& b = days[i];
            EXPECT_DOUBLE_EQ(b.preClose, days[i - 1].close);
            EXPECT_LE(std::abs(b.close / b.preClose - 1), s.limit + 0.006) << s.code << " " << b.date;
            if (b.volume == 0) {
                ++suspended;
                EXPECT_EQ(b.open, b.preClose);
                EXPECT_EQ(b.high, b.preClose);
                EXPECT_EQ(b.low, b.preClose);
                EXPECT_EQ(b.close, b.preClose);
            }
            int between = 0;
            for (int d = SampleMarket::previousTradingDay(2, b.date); d > days[i - 1].date;
                 d = SampleMarket::previousTradingDay(2, d))
                ++between;
            if (between >= 2) ++gaps;
            const double up = std::round(b.preClose * (1 + s.limit) * 100) / 100;
            const double down = std::round(b.preClose * (1 - s.limit) * 100) / 100;
            if (std::abs(b.close - up) < 1e-9) ++limitUp;
            if (std::abs(b.close - down) < 1e-9) ++limitDown;
        }
    }
    EXPECT_GT(suspended, 0);
    EXPECT_GT(gaps, 0);
    EXPECT_GT(limitUp, 0);
    EXPECT_GT(limitDown, 0);
}

TEST_F(ChartSeriesTest, TheNewestBarsAndPointAgreeWithTheQuote) { agreeAt(10, 42); }

TEST_F(ChartSeriesTest, BeforeTheOpenTheNewestBarsAreYesterdays) {
    agreeAt(9, 10);
    auto days = bars({513, 0, 0, 3});
    ASSERT_EQ(days.kline_data_arr_size(), 3);
    EXPECT_EQ(days.kline_data_arr(2).ndate(), 20260303);
}

void ChartSeriesTest::agreeAt(int hour, int minute) {
    clock.setLocal(2026, 3, 4, hour, minute, 0);
    for (const auto& [marketId, code] :
         std::vector<std::pair<int, std::string>>{{2, "600000"}, {1, "000001"}, {2, "999999"}, {1, "399001"}}) {
        for (int type : {513, 769, 1025, 257, 259, 262, 268}) {
            auto reply = ask(marketId, code, {type, 0, 0, 30});
            const auto& list = reply.kline_data().kline_data_arr();
            ASSERT_GT(list.size(), 0) << code << " " << type;
            EXPECT_EQ(list[list.size() - 1].nclose(), reply.details_data().nzjcj()) << code << " " << type;
        }
        protobuf::multi_stock_united_req united;
        auto* r = united.add_reqs();
        r->set_wmarketid(marketId);
        r->set_spszcode(code);
        r->set_wtype(0);
        r->mutable_timedivision_req()->set_dwfsdate(0);
        r->mutable_timedivision_req()->set_dwfstime(0);
        auto rep = post<protobuf::multi_stock_united_rep>("pb_stockUnited", united).reps(0);
        const auto& points = rep.timedivision_data().data_arr();
        if (hour * 100 + minute < 930) {
            EXPECT_EQ(points.size(), 0);
            continue;
        }
        ASSERT_GT(points.size(), 0);
        EXPECT_EQ(points[points.size() - 1].nzjcj(), rep.details_data().nzjcj()) << code;
    }
}

// The calls of the indices, sectors and Hong Kong pages: selected codes in any order of markets, the futures index,
// the three sector kinds with their leading stocks, and the Hong Kong rankings echoing sort, direction and bitmap.
TEST_F(QuoteServiceTest, TheMarketPagesCallsAreAnswered) {
    protobuf::multi_selectedStocks_req selected;
    auto* indices = selected.add_reqs();
    indices->set_pszcodes("999999,399001,399300,000016,399006,399005,000004,000005,399241,000007,000008,000003");
    indices->set_marketlist("2,1,1,2,1,1,2,2,1,2,2,2");
    *indices->mutable_options() = option(33, 0, true, 0, 12);
    indices->mutable_options()->set_fields_bitmap(4096);
    auto* hongKong = selected.add_reqs();
    hongKong->set_pszcodes("HSI,HZ5014,HZ5015");
    hongKong->set_marketlist("5,5,5");
    *hongKong->mutable_options() = option(5, 0, true, 0, 3);
    auto sel = post<protobuf::multi_selectedStocks_rep>("pb_selected", selected);
    ASSERT_EQ(sel.reps_size(), 2);
    EXPECT_EQ(sel.reps(0).rep().dataarr_size(), 12);
    EXPECT_EQ(sel.reps(0).rep().options().fields_bitmap(), 4096);
    ASSERT_EQ(sel.reps(1).rep().dataarr_size(), 3);
    for (const auto& row : sel.reps(1).rep().dataarr()) EXPECT_EQ(row.marketid(), 5);

    auto futures = post<protobuf::multi_selectedStocks_rep>("pb_futures_index", protobuf::multi_selectedStocks_req{});
    ASSERT_EQ(futures.reps_size(), 1);
    for (const auto& row : futures.reps(0).rep().dataarr()) EXPECT_EQ(row.marketid(), 21);

    for (int kind : {1, 2, 3}) {
        protobuf::multi_blockRank_req blocks;
        *blocks.add_reqs()->mutable_options() = option(kind, 8, true, 0, 5);
        auto br = post<protobuf::multi_blockRank_rep>("pb_blockRank", blocks);
        ASSERT_EQ(br.reps_size(), 1);
        EXPECT_EQ(br.reps(0).options().wtype(), kind);
        ASSERT_EQ(br.reps(0).dataarr_size(), 5) << kind;
        for (const auto& row : br.reps(0).dataarr()) {
            const Sector* sector = market->sector(row.scode());
            ASSERT_TRUE(sector) << row.scode();
            EXPECT_EQ(sector->kind, kind);
            EXPECT_FALSE(row.pszstockname().empty()) << row.scode();
            EXPECT_FALSE(row.sstockcode().empty()) << row.scode();
        }
    }

    struct Ranking {
        int sort;
        bool descending;
        int64_t bitmap;
    } rankings[] = {{8, true, 0}, {8, false, 0}, {10, true, 32768}, {14, true, 16384}, {9, true, 64}, {13, true, 8192}};
    protobuf::multi_stockRank_req rank;
    for (const auto& k : rankings) {
        auto* r = rank.add_reqs();
        *r->mutable_options() = option(257, k.sort, k.descending, 0, 10);
        r->mutable_options()->set_fields_bitmap(k.bitmap);
        r->set_wmarketid(33);
        r->set_sbkcode("");
    }
    auto rk = post<protobuf::multi_stockRank_rep>("pb_stockRank", rank);
    ASSERT_EQ(rk.reps_size(), int(std::size(rankings)));
    for (size_t i = 0; i < std::size(rankings); ++i) {
        const auto& rep = rk.reps(int(i)).rep();
        EXPECT_EQ(rep.options().bsort(), rankings[i].sort) << i;
        EXPECT_EQ(rep.options().bdirect(), rankings[i].descending) << i;
        EXPECT_EQ(rep.options().fields_bitmap(), rankings[i].bitmap) << i;
        EXPECT_EQ(rep.dataarr_size(), 10) << i;
        for (const auto& row : rep.dataarr()) EXPECT_EQ(row.marketid(), 33) << row.stock_code();
    }
    // Gainers first in one, losers first in the other.
    const auto first = [&](int i) { return wordValue(rk.reps(i).rep().dataarr(0).nzdf()); };
    EXPECT_GT(first(0), first(1));
}

TEST_F(QuoteServiceTest, WorldIndicesAndReverseReposAreAskedByTheirProductType) {
    auto ask = [&](int marketId, int type, int sort, bool desc) {
        protobuf::multi_stockRank_req rank;
        auto* r = rank.add_reqs();
        *r->mutable_options() = option(type, sort, desc, 0, 100);
        r->set_wmarketid(marketId);
        r->set_sbkcode("");
        return post<protobuf::multi_stockRank_rep>("pb_stockRank", rank).reps(0).rep();
    };
    auto codes = [](const protobuf::multiStocks_rep& rows) {
        std::vector<std::string> out;
        for (const auto& row : rows.dataarr()) out.push_back(row.stock_code());
        return out;
    };

    // Field 21 keeps the station's regional order, in either direction, and is echoed.
    const auto world = ask(8, 4, 21, false);
    ASSERT_EQ(world.dataarr_size(), 30);
    EXPECT_EQ(world.options().bsort(), 21);
    EXPECT_EQ(world.dataarr(0).stock_name(), "道琼工业");
    EXPECT_EQ(codes(ask(8, 4, 21, true)), codes(world));
    // Fields 5 and 8 rank by the latest value and the change percentage.
    const auto byValue = ask(8, 4, 5, true);
    for (int i = 1; i < byValue.dataarr_size(); ++i)
        EXPECT_GE(wordValue(byValue.dataarr(i - 1).nzjcj()), wordValue(byValue.dataarr(i).nzjcj()));
    const auto byChange = ask(8, 4, 8, false);
    for (int i = 1; i < byChange.dataarr_size(); ++i)
        EXPECT_LE(wordValue(byChange.dataarr(i - 1).nzdf()), wordValue(byChange.dataarr(i).nzdf()));

    struct Repos {
        int marketId;
        const char *first, *firstName, *last;
        double unitAmount;
    };
    for (const Repos& c :
         {Repos{2, "204001", "GC001", "204182", 100000}, Repos{1, "131810", "R-001", "131806", 1000}}) {
        SCOPED_TRACE(c.first);
        const auto repos = ask(c.marketId, 530, 0, false);
        ASSERT_EQ(repos.dataarr_size(), 9);
        EXPECT_EQ(repos.dataarr(0).stock_code(), c.first);
        EXPECT_EQ(repos.dataarr(8).stock_code(), c.last);
        for (const auto& row : repos.dataarr()) {
            SCOPED_TRACE(row.stock_code());
            const int days = row.ad().zkts();
            EXPECT_EQ(row.repurchase_name().substr(row.repurchase_name().size() - 3), (days < 10    ? "00"
                                                                                       : days < 100 ? "0"
                                                                                                    : "") +
                                                                                          std::to_string(days));
            // The yield with three decimals, in a realistic range, and the unit's income over the days.
            EXPECT_EQ((row.apy() >> 2) & 3, 3);
            const double yield = wordValue(row.apy());
            EXPECT_GT(yield, 0.5);
            EXPECT_LT(yield, 6);
            EXPECT_NEAR(wordValue(row.earnings()), yield / 100 * c.unitAmount * days / 365, 0.01);
        }
        EXPECT_EQ(repos.dataarr(0).repurchase_name(), c.firstName);
    }
}
