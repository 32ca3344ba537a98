#include "station/quotes/QuoteService.h"
#include "station/Station.h"
#include "station/quotes/QuoteMessages.h"
#include "station/quotes/SampleMarket.h"

#include "platform/core/Clock.h"
#include "platform/network/URLConnection.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

using namespace station;

namespace {

class QuoteServiceTest : public testing::Test {
protected:
    void SetUp() override {
        clock.setLocal(2026, 3, 4, 10, 42, 0); // a Wednesday morning
        market = std::make_shared<SampleMarket>(7);
        installQuoteService(server, market);
        ASSERT_TRUE(server.start().ok());
    }

    template <class Reply>
    Reply post(const std::string& path, const google::protobuf::Message& request) {
        platform::URLRequest r(server.baseURL() + "api/quote/" + path, 10);
        r.httpMethod = "POST";
        std::string body;
        request.SerializePartialToString(&body);
        r.setHTTPBody(body);
        auto result = platform::URLConnection::sendSynchronousRequest(r);
        Reply reply;
        EXPECT_FALSE(result.error.has_value());
        EXPECT_TRUE(result.response && result.response->statusCode() == 200);
        EXPECT_TRUE(reply.ParsePartialFromArray(result.data.data(), int(result.data.size())));
        return reply;
    }

    static protobuf::rank_option option(int type, int sort, bool desc, int from, int count) {
        protobuf::rank_option o;
        o.set_wtype(type);
        o.set_bsort(sort);
        o.set_bdirect(desc);
        o.set_wfrom(from);
        o.set_wcount(count);
        o.set_fields_bitmap(0);
        return o;
    }

    platform::TestClock clock;
    std::shared_ptr<SampleMarket> market;
    Station server;
};

// The value of a packed quote word.
double wordValue(int32_t w) {
    int unit = w & 3, digits = (w >> 2) & 3;
    double v = double(w >> 4);
    for (int i = 0; i < digits; ++i) v /= 10;
    return unit == 1 ? v * 1e4 : unit == 2 ? v * 1e8 : v;
}

} // namespace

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
    ASSERT_EQ(sr.reps(0).rep().dataarr_size(), 2) << "an unknown code is left out";
    EXPECT_EQ(sr.reps(0).rep().dataarr(0).nzjcj(), details.nzjcj());
    EXPECT_EQ(sr.reps(0).rep().dataarr(1).stock_name(), "深证成指");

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

    protobuf::codeList_req codes;
    codes.set_version(0);
    auto cl = post<protobuf::codeList_rep>("pb_codeList", codes);
    EXPECT_EQ(size_t(cl.add_arr_size()), market->securities().size());
    codes.set_version(cl.version());
    codes.set_uuid_version(cl.uuid_version());
    EXPECT_EQ(post<protobuf::codeList_rep>("pb_codeList", codes).add_arr_size(), 0);

    protobuf::multi_selectedStocks_req empty;
    auto fut = post<protobuf::multi_selectedStocks_rep>("pb_futures_index", empty);
    EXPECT_EQ(fut.reps(0).rep().dataarr_size(), 3);
}

TEST_F(QuoteServiceTest, StockRankingsAreNarrowedByTheOptionsType) {
    struct Case {
        int market, type;
        const char* sector;
        int total;             // wTotalCount, the whole list's length
        std::set<int> markets; // the markets the rows come from
        int codeType;          // of every row; 0: sector members, any type
    } cases[] = {
        {3, 0, "", 500, {1, 2}, 1},      // every Shanghai and Shenzhen stock: several 100-row windows
        {1, 0, "", 260, {1}, 1},         // Shenzhen alone
        {2, 0, "", 240, {2}, 1},         // Shanghai alone
        {3, 16, "", 12, {1, 2}, 16},     // the mainland indices
        {5, 16, "", 3, {5}, 16},         // the Hong Kong indices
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
    EXPECT_EQ(rk.reps(0).rep().options().wtotalcount(), 260);
    EXPECT_EQ(rk.reps(0).rep().dataarr_size(), 60);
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
