#include "LandscapeChartFixture.h"

#include "platform/ui/Label.h"
#include "stock_detail/NUV_FSHorTopLabelView.h"

using namespace landscapetest;
using station::Fault;

namespace {

class LandscapeChartDataTest : public LandscapeChartFixture {
protected:
    // Bars strictly in time order: no bar twice, none out of place.
    static void expectOrdered(const protobuf::stock_kline_rep& bars) {
        for (int i = 1; i < bars.kline_data_arr_size(); ++i) {
            const auto &a = bars.kline_data_arr(i - 1), &b = bars.kline_data_arr(i);
            ASSERT_TRUE(a.ndate() < b.ndate() || (a.ndate() == b.ndate() && a.ntime() < b.ntime()))
                << "at " << i << ": " << a.ndate() << " " << a.ntime() << " then " << b.ndate() << " " << b.ntime();
        }
    }
    static protobuf::stock_kline_req lastKLineAsk(const std::vector<protobuf::stock_united_req>& asks) {
        return asks.back().kline_req();
    }
};

} // namespace

TEST_F(LandscapeChartDataTest, AFewHandedOverBarsAreShownAtOnceAndOlderOnesAreAsked) {
    auto base = fetch(2, "600000", 513, 80);
    const size_t before = askedCount();
    // The older page is held back a while, so that a slow first turn cannot take it in before the check.
    at(0).setFault("/api/quote/pb_stockUnited", Fault::delay(1));
    auto screen = present(base, 1);
    // Shown before any reply.
    ASSERT_EQ(bars(*screen).kline_data_arr_size(), 80);
    EXPECT_EQ(screen->KLineView_->klineRep()->kline_data_arr_size(), 80);
    EXPECT_EQ(screen->topLabelInforView_->codeLabel_->text(), "600000");
    settle();
    at(0).clearFaults();
    auto asks = asked();
    ASSERT_EQ(asks.size(), before + 1);
    const auto& k = lastKLineAsk(asks);
    EXPECT_EQ(k.wkxtype(), 513);
    EXPECT_EQ(k.wkxcount(), 186);
    EXPECT_FALSE(k.reqnewklines());
    EXPECT_EQ(k.dwkxdate(), base->kline_data().kline_data_arr(0).ndate());
    EXPECT_EQ(asks.back().fields_bitmap(), Screen::kFieldsBitMap);
    // The older page went in front.
    EXPECT_EQ(bars(*screen).kline_data_arr_size(), 80 + 186);
    EXPECT_EQ(bars(*screen).kline_data_arr(186).ndate(), base->kline_data().kline_data_arr(0).ndate());
    expectOrdered(bars(*screen));

    // With enough bars nothing is asked until a refresh.
    auto many = fetch(2, "600000", 513, 150);
    const size_t again = askedCount();
    auto second = present(many, 1);
    settle();
    EXPECT_EQ(askedCount(), again);
    EXPECT_EQ(bars(*second).kline_data_arr_size(), 150);
}

TEST_F(LandscapeChartDataTest, ARefreshContinuesFromTheNewestBarReplacingItOrAppendingLaterDays) {
    auto base = fetch(2, "600000", 513, 150);
    auto screen = present(base, 1);
    settle();
    const auto newest = base->kline_data().kline_data_arr(149);
    screen->handMovementRefresh();
    settle();
    auto k = lastKLineAsk(asked());
    EXPECT_EQ(k.wkxcount(), 120);
    EXPECT_TRUE(k.reqnewklines());
    EXPECT_EQ(k.dwkxdate(), newest.ndate());
    EXPECT_EQ(bars(*screen).kline_data_arr_size(), 150); // today's bar replaced
    EXPECT_EQ(bars(*screen).kline_data_arr(149).ndate(), newest.ndate());
    expectOrdered(bars(*screen));

    // The next trading day appends its bar.
    clock().setLocal(2026, 3, 3, 10, 30, 0);
    screen->handMovementRefresh();
    settle();
    EXPECT_EQ(lastKLineAsk(asked()).dwkxdate(), newest.ndate());
    EXPECT_EQ(bars(*screen).kline_data_arr_size(), 151);
    EXPECT_EQ(bars(*screen).kline_data_arr(150).ndate(), 20260303);
    expectOrdered(bars(*screen));
}

TEST_F(LandscapeChartDataTest, AMinuteRefreshLaterTheSameDayFinishesTheLastBarAndLosesNone) {
    auto base = fetch(2, "600000", 257, 150);
    auto screen = present(base, 4);
    settle();
    ASSERT_EQ(screen->currentKLineIndex_, 4);
    const int held = bars(*screen).kline_data_arr_size();
    const auto last = bars(*screen).kline_data_arr(held - 1);
    clock().advance(30 * 60);
    screen->handMovementRefresh();
    settle();
    const auto& k = lastKLineAsk(asked());
    EXPECT_EQ(k.wkxtype(), 257);
    EXPECT_EQ(k.wfqtype(), 0);
    EXPECT_EQ(k.dwkxtime(), last.ntime());
    // Half an hour of 5-minute bars: the forming one finished, six more.
    EXPECT_EQ(bars(*screen).kline_data_arr_size(), held + 6);
    expectOrdered(bars(*screen));
    // Exactly what the station holds for the same stretch.
    auto whole = fetch(2, "600000", 257, held + 6);
    for (int i = 0; i < held + 6; ++i)
        ASSERT_EQ(bars(*screen).kline_data_arr(i).SerializeAsString(),
                  whole->kline_data().kline_data_arr(i).SerializeAsString())
            << i;
}

TEST_F(LandscapeChartDataTest, ScrollingBackLoadsOlderPagesUntilTheHistoryEnds) {
    auto base = fetch(2, "600000", 1025, 150); // months: a short history
    auto screen = present(base, 3);
    settle();
    int pages = 0;
    for (; pages < 20; ++pages) {
        const int before = bars(*screen).kline_data_arr_size();
        // Scrolled back: the bars on screen stay there while older ones arrive.
        auto& chart = *screen->KLineView_;
        chart.bSwiped = true;
        const int32_t shown = chart.klineRep()->kline_data_arr(int(chart.pos_)).ndate();
        screen->KLineViewLoadHistoryDataWithCurrentDateWithTime(screen->KLineView_->historyToDate,
                                                                screen->KLineView_->historyTime);
        settle();
        expectOrdered(bars(*screen));
        EXPECT_EQ(chart.klineRep()->kline_data_arr(int(chart.pos_)).ndate(), shown);
        if (bars(*screen).kline_data_arr_size() == before) break;
    }
    EXPECT_GE(pages, 1);
    EXPECT_LT(pages, 20);
    // Nothing older came: the same point may be asked again.
    EXPECT_FALSE(screen->historyReqDate);
    const size_t before = askedCount();
    screen->KLineViewLoadHistoryDataWithCurrentDateWithTime(screen->KLineView_->historyToDate,
                                                            screen->KLineView_->historyTime);
    settle();
    EXPECT_EQ(askedCount(), before + 1);
}

TEST_F(LandscapeChartDataTest, OneRequestPerOldestPointUnlessItFailed) {
    auto base = fetch(2, "600000", 262, 150);
    auto screen = present(base, 6);
    settle();
    const std::string date = screen->KLineView_->historyToDate, time = screen->KLineView_->historyTime;
    ASSERT_NE(time, "0");
    const size_t before = askedCount();
    at(0).setFault("/api/quote/pb_stockUnited", Fault::statusCode(500));
    screen->KLineViewLoadHistoryDataWithCurrentDateWithTime(date, time);
    screen->KLineViewLoadHistoryDataWithCurrentDateWithTime(date, time);
    settle();
    EXPECT_EQ(askedCount(), before + 1);
    at(0).clearFaults();
    EXPECT_EQ(bars(*screen).kline_data_arr_size(), 150) << "a failure changes nothing";
    screen->KLineViewLoadHistoryDataWithCurrentDateWithTime(date, time);
    settle();
    EXPECT_EQ(askedCount(), before + 2);
    EXPECT_EQ(bars(*screen).kline_data_arr_size(), 150 + 186);
    expectOrdered(bars(*screen));
}

TEST_F(LandscapeChartDataTest, ABarListDeliveredNewestFirstIsTurnedAround) {
    auto base = fetch(2, "600000", 513, 3);
    auto reversed = std::make_shared<Reply>(*base);
    auto* list = reversed->mutable_kline_data()->mutable_kline_data_arr();
    std::reverse(list->begin(), list->end());
    at(0).setFault("/api/quote/pb_stockUnited", Fault::stall()); // keep the history page away
    auto screen = present(reversed, 1);
    ASSERT_EQ(bars(*screen).kline_data_arr_size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bars(*screen).kline_data_arr(i).ndate(), base->kline_data().kline_data_arr(i).ndate());
    EXPECT_EQ(reversed->kline_data().kline_data_arr(0).ndate(), base->kline_data().kline_data_arr(2).ndate())
        << "the opener's reply is its own";
    at(0).clearFaults();
    at(0).releaseStalls();
    settle();
}

TEST_F(LandscapeChartDataTest, TheTimerRefreshesOnlyDuringTradingHours) {
    auto base = fetch(2, "600000", 513, 150);
    auto screen = present(base, 1);
    settle();
    const size_t before = askedCount();
    clock().setLocal(2026, 3, 2, 12, 0, 0); // the midday break
    screen->autoRefresh();
    settle();
    EXPECT_EQ(askedCount(), before);
    clock().setLocal(2026, 3, 2, 13, 30, 0);
    screen->autoRefresh();
    settle();
    EXPECT_EQ(askedCount(), before + 1);
}

TEST_F(LandscapeChartDataTest, ARefreshCancelsAPendingHistoryPageWhichMayThenBeAskedAgain) {
    auto screen = present(fetch(2, "600000", 513, 150), 1);
    settle();
    const std::string date = screen->KLineView_->historyToDate, time = screen->KLineView_->historyTime;
    const size_t before = askedCount();
    at(0).setFault("/api/quote/pb_stockUnited", Fault::stall());
    screen->KLineViewLoadHistoryDataWithCurrentDateWithTime(date, time);
    ASSERT_TRUE(at(0).waitForCaptured(before + 1));
    at(0).clearFaults();
    screen->handMovementRefresh();
    EXPECT_FALSE(screen->historyReqDate);
    at(0).releaseStalls();
    settle();
    EXPECT_EQ(bars(*screen).kline_data_arr_size(), 150) << "the refresh replaced today's bar only";
    screen->KLineViewLoadHistoryDataWithCurrentDateWithTime(date, time);
    settle();
    EXPECT_EQ(bars(*screen).kline_data_arr_size(), 150 + 186);
    expectOrdered(bars(*screen));
}
