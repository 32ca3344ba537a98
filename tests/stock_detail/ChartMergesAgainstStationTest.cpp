// The merges meet the station's continuations and history pages: a held reply and what the station sends on
// later add up to what the station would send whole.
#include "station/Station.h"
#include "station/quotes/QuoteService.h"
#include "station/quotes/SampleMarket.h"
#include "stock_detail/UQ_FSKLineCache.h"

#include "platform/core/Clock.h"
#include "platform/network/URLConnection.h"
#include "quote.pb.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <iostream>

namespace {

using Reply = protobuf::stock_united_rep;
using Cache = UQ_FSKLineCache;

class ChartMergesAgainstStationTest : public testing::Test {
protected:
    void SetUp() override {
        clock.setLocal(2026, 3, 4, 10, 31, 0);
        station::installQuoteService(server, std::make_shared<station::SampleMarket>(7));
        ASSERT_TRUE(server.start().ok());
    }

    // One stock's reply: time-sharing from `fsTime` when it is set, else bars of `type` with the request's
    // point, count and continuation flag.
    std::shared_ptr<Reply> ask(std::optional<int> fsTime, int type = 0, int date = 0, int time = 0, int count = 0,
                               bool newKlines = false) {
        // An fsTime of 0 is a real request for the whole day, so an absent optional, and not 0,
        // selects bars. Date and time 0 ask for the newest bars. The continuation flag is set only
        // when wanted and otherwise stays absent from the message.
        protobuf::multi_stock_united_req united;
        auto* r = united.add_reqs();
        r->set_wmarketid(2);
        r->set_spszcode("600000");
        r->set_wtype(0);
        if (fsTime) {
            r->mutable_timedivision_req()->set_dwfsdate(0);
            r->mutable_timedivision_req()->set_dwfstime(*fsTime);
        } else {
            auto* k = r->mutable_kline_req();
            k->set_wkxtype(type);
            k->set_dwkxdate(date);
            k->set_dwkxtime(time);
            k->set_wkxcount(count);
            k->set_wfqtype(0);
            if (newKlines) k->set_reqnewklines(true);
        }
        platform::URLRequest request(server.baseURL() + "api/quote/pb_stockUnited", 10);
        request.httpMethod = "POST";
        std::string body;
        united.SerializePartialToString(&body);
        request.setHTTPBody(body);
        auto result = platform::URLConnection::sendSynchronousRequest(request);
        protobuf::multi_stock_united_rep reply;
        // The partial form accepts messages that lack required fields. ASSERT cannot be used in a
        // function that returns a value, so a bad answer is recorded as a failure and an empty
        // Reply is returned instead of reading reps(0) out of range.
        EXPECT_TRUE(reply.ParsePartialFromArray(result.data.data(), int(result.data.size())));
        EXPECT_EQ(reply.reps_size(), 1);
        return std::make_shared<Reply>(reply.reps_size() ? reply.reps(0) : Reply());
    }

    // The last `n` bars of a list.
    static protobuf::stock_kline_rep tail(const protobuf::stock_kline_rep& bars, int n) {
        protobuf::stock_kline_rep out;
        out.set_wkxtype(bars.wkxtype());
        out.set_needfq(bars.needfq());
        // With 189 bars and n = 186 copying starts at index 3; a list shorter than n is copied
        // whole.
        for (int i = std::max(0, bars.kline_data_arr_size() - n); i < bars.kline_data_arr_size(); ++i)
            *out.add_kline_data_arr() = bars.kline_data_arr(i);
        return out;
    }

    // An unset field counts as equal to one set to its default. The report string has to be
    // registered before Compare, which fills it; its first 600 characters are printed on a
    // difference.
    static bool same(const google::protobuf::Message& a, const google::protobuf::Message& b) {
        google::protobuf::util::MessageDifferencer d;
        d.set_message_field_comparison(google::protobuf::util::MessageDifferencer::EQUIVALENT);
        std::string report;
        d.ReportDifferencesToString(&report);
        const bool equal = d.Compare(a, b);
        if (!equal) std::cerr << report.substr(0, 600) << "\n";
        return equal;
    }

    platform::TestClock clock;
    station::Station server;
};

} // namespace

TEST_F(ChartMergesAgainstStationTest, ARefreshFromTheHeldEndAddsUpToTheWholeReply) {
    // Held at 10:31, then refreshed at 10:47, so the last point and bars held here may still
    // change and newer ones may follow.
    auto heldPoints = ask(0);
    std::map<int, std::shared_ptr<Reply>> heldBars;
    for (int type : {513, 769, 257, 262}) heldBars[type] = ask(std::nullopt, type, 0, 0, 186);

    clock.setLocal(2026, 3, 4, 10, 47, 0);
    const auto& lastPoint =
        heldPoints->timedivision_data().data_arr(heldPoints->timedivision_data().data_arr_size() - 1);
    // The request starts at the last held minute and not after it, so that minute arrives again in
    // its later state and replaces the held one.
    auto points = Cache::mergeFenShiZHResWithLatterRes(ask(lastPoint.ntime()), heldPoints);
    EXPECT_TRUE(same(points->timedivision_data().data_arr(0), ask(0)->timedivision_data().data_arr(0)));
    auto whole = ask(0);
    ASSERT_EQ(points->timedivision_data().data_arr_size(), whole->timedivision_data().data_arr_size());
    for (int i = 0; i < whole->timedivision_data().data_arr_size(); ++i)
        EXPECT_TRUE(same(points->timedivision_data().data_arr(i), whole->timedivision_data().data_arr(i))) << i;

    for (const auto& [type, held] : heldBars) {
        const auto& bars = held->kline_data();
        const auto& last = bars.kline_data_arr(bars.kline_data_arr_size() - 1);
        auto fresh = ask(std::nullopt, type, last.ndate(), last.ntime(), 120, true);
        auto wholeBars = ask(std::nullopt, type, 0, 0, 186)->kline_data();

        // mergeBarList changes its list in place. The copy keeps the held reply as it was for the
        // second merge below, which has to reach the same result by the other route.
        protobuf::stock_kline_rep list = bars;
        auto change = Cache::mergeBarList(list, fresh->kline_data(), type);
        EXPECT_TRUE(change.replacedLast) << type;
        // The merged list has outgrown the 186 bars asked for by whatever was appended, so only
        // its end can equal a fresh reply of 186.
        EXPECT_TRUE(same(tail(list, 186), wholeBars)) << type;

        auto merged = Cache::mergeKLineResWithLatterRes(fresh, held);
        EXPECT_TRUE(same(tail(merged->kline_data(), 186), wholeBars)) << type;
    }
}

TEST_F(ChartMergesAgainstStationTest, HistoryPagesPutInFrontAddUpToALongerReply) {
    for (int type : {513, 268}) {
        auto newest = ask(std::nullopt, type, 0, 0, 100)->kline_data();
        // A reference into newest, so it is used for the request before the merge puts bars in
        // front of it.
        const auto& oldest = newest.kline_data_arr(0);
        auto older = ask(std::nullopt, type, oldest.ndate(), oldest.ntime(), 100)->kline_data();
        auto change = Cache::mergeBarList(newest, older, type);
        // All 100 bars count as new, so the page ends before the bar it was asked from, and 100 +
        // 100 must match a single reply of 200.
        EXPECT_EQ(change.prepended, 100) << type;
        EXPECT_TRUE(same(newest, ask(std::nullopt, type, 0, 0, 200)->kline_data())) << type;
    }
}
