#include "stock_detail/DetailScreenFixture.h"

#include "charts/NUV_BuySellFiveRangeView.h"
#include "charts/NUV_FenBiView.h"
#include "foundation/NUV_LocalizedText.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/ScreenInput.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "stock_detail/NUV_FSKLineHorViewController.h"
#include "stock_detail/StockTitleView.h"
#include "widgets/NUV_SegmentedControlView.h"

namespace detailtest {
namespace {

namespace ui = platform::ui;

class DetailScreenRequests : public DetailScreenFixture {
protected:
    std::shared_ptr<NUV_SupportFunManager> settings() { return NUV_SupportFunManager::shareInstance(); }
    // Taps a bar item (setting the index acts like a tap) and waits for the answers.
    void choose(NUV_SegmentedControlView& bar, int64_t index) {
        bar.setSegmentControlSelectIndex(index);
        EXPECT_TRUE(advanceAndWaitForReplies());
    }
};

// Opening a stock asks once for its time-sharing points with 20 ticks and the quote fields; the station answers
// and the screen holds the reply.
TEST_F(DetailScreenRequests, OpeningAsksForTheTimeSharingWithTicks) {
    auto detail = open(record("600000", 2, 1));
    const auto asked = unitedRequests();
    ASSERT_EQ(asked.size(), 1u);
    const auto& r = asked[0];
    EXPECT_EQ(r.wmarketid(), 2);
    EXPECT_EQ(r.spszcode(), "600000");
    EXPECT_EQ(r.wtype(), 0);
    EXPECT_EQ(uint64_t(r.fields_bitmap()), 0x218B03FB0FFull);
    ASSERT_TRUE(r.has_timedivision_req());
    EXPECT_EQ(r.timedivision_req().dwfsdate(), 0);
    EXPECT_EQ(r.timedivision_req().dwfstime(), 0);
    EXPECT_FALSE(r.has_kline_req());
    EXPECT_EQ(r.tradedetail_req().count(), 20);
    EXPECT_TRUE(rankRequests().empty());
    ASSERT_TRUE(detail->lastStockRes);
    EXPECT_GT(detail->lastStockRes->timedivision_data().data_arr_size(), 0);
}

// The field bitmap by code type; a screen opened with code and market alone asks with code type 0.
TEST_F(DetailScreenRequests, FieldBitmapByCodeType) {
    struct Case {
        int codeType;
        uint64_t bitmap;
    } const cases[] = {{1, 0x218B03FB0FFull}, {32, 0x118803F90FFull}, {0, 0x218B03FB0FFull}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codeType);
        clearCaptured();
        open(record("600000", 2, c.codeType));
        const auto asked = unitedRequests();
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(uint64_t(asked[0].fields_bitmap()), c.bitmap);
        navigation->popToRootViewControllerAnimated(false);
    }
}

// A screen the router opens with code and market asks with code type 0 and the default bitmap, and takes the
// stock's name and kind from its first reply.
TEST_F(DetailScreenRequests, OpenedWithCodeAndMarketAlone) {
    list = ListScreen::create();
    show<NUV_BaseNavigationController>(list);
    auto detail = Detail::create();
    navigation->pushViewController(detail, false);
    detail->setCode("600000", 2);
    ASSERT_TRUE(advanceAndWaitForReplies());
    const auto asked = unitedRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(uint64_t(asked[0].fields_bitmap()), 0x218B03FB0FFull);
    EXPECT_EQ(asked[0].spszcode(), "600000");
    ASSERT_TRUE(detail->sCodeName_);
    EXPECT_FALSE(detail->sCodeName_->empty());
}

// An index also asks for its constituents ranking: the Shanghai composite by its block, other indices with an
// empty block code.
TEST_F(DetailScreenRequests, AnIndexAsksForItsConstituents) {
    settings()->bSupportFSKLineCFG = true;
    struct Case {
        const char* code;
        int market;
        const char* block;
    } const cases[] = {{"999999", 2, "sh#000001"}, {"399001", 1, "sz#399001"}, {"000016", 2, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        clearCaptured();
        open(record(c.code, c.market, 16));
        const auto ranks = rankRequests();
        ASSERT_FALSE(ranks.empty());
        const auto& r = ranks.back();
        EXPECT_EQ(r.wmarketid(), 3);
        EXPECT_EQ(r.sbkcode(), c.block);
        EXPECT_EQ(r.options().wtype(), 518);
        EXPECT_EQ(r.options().bsort(), 8);
        EXPECT_TRUE(r.options().bdirect());
        EXPECT_EQ(r.options().wfrom(), 0);
        EXPECT_EQ(r.options().wcount(), 10);
        EXPECT_EQ(r.options().fields_bitmap(), 0x8000);
        navigation->popToRootViewControllerAnimated(false);
    }
}

// The constituents bar chooses the ranking: falling (ascending), then turnover (sort 10).
TEST_F(DetailScreenRequests, ConstituentsBarChoosesTheRanking) {
    settings()->bSupportFSKLineCFG = true;
    auto detail = open(record("999999", 2, 16));
    // The station gives every security code type 0 so far: the index's own reply is made one.
    auto reply = fetch(2, "999999");
    reply->mutable_details_data()->set_wtype(16);
    deliver(*detail, *reply);
    struct Case {
        int64_t item, sort;
        bool direct;
    } const cases[] = {{1, 8, false}, {2, 10, true}, {0, 8, true}};
    for (const Case& c : cases) {
        clearCaptured();
        choose(*detail->chengfenguSegment_, c.item);
        const auto ranks = rankRequests();
        ASSERT_EQ(ranks.size(), 1u);
        EXPECT_EQ(ranks[0].options().bsort(), c.sort);
        EXPECT_EQ(ranks[0].options().bdirect(), c.direct);
        EXPECT_EQ(settings()->nCFGSegSelectIndex, c.item);
    }
}

// Day, week and month ask for 186 bars of their period with 20 ticks.
TEST_F(DetailScreenRequests, PeriodsAskForTheirBars) {
    auto detail = open(record("600000", 2, 1));
    for (auto [item, type] : {std::pair{1, 513}, {2, 769}, {3, 1025}}) {
        SCOPED_TRACE(type);
        clearCaptured();
        choose(*detail->fsKLineSegment_, item);
        const auto asked = unitedRequests();
        ASSERT_EQ(asked.size(), 1u);
        ASSERT_TRUE(asked[0].has_kline_req());
        EXPECT_FALSE(asked[0].has_timedivision_req());
        EXPECT_EQ(asked[0].kline_req().wkxtype(), type);
        EXPECT_EQ(asked[0].kline_req().wkxcount(), 186);
        EXPECT_TRUE(asked[0].kline_req().reqnewklines());
        EXPECT_EQ(asked[0].tradedetail_req().count(), 20);
        EXPECT_EQ(settings()->nFSKLineSegSelectIndex, item);
        EXPECT_TRUE(detail->fsVerticalView_->hidden());
        EXPECT_FALSE(detail->KLineView_->hidden());
        EXPECT_EQ(detail->lastStockRes->kline_data().wkxtype(), type);
    }
}

// "Minutes" opens and closes its drop-down without asking; "15" asks for 259 with one tick and renames the item.
TEST_F(DetailScreenRequests, TheMinuteDropDown) {
    auto detail = open(record("600000", 2, 1));
    clearCaptured();
    choose(*detail->fsKLineSegment_, 4);
    EXPECT_EQ(detail->fsKLineSegment_->getLastButtonSegButPointType(), 2);
    EXPECT_FALSE(detail->minKLineSegment_->hidden());
    EXPECT_EQ(detail->minKLineSegment_->frame().size.height, detail->fMinKLineSeg_Height_);
    choose(*detail->fsKLineSegment_, 4);
    EXPECT_EQ(detail->fsKLineSegment_->getLastButtonSegButPointType(), 3);
    clock().advance(0.5);
    platform::RunLoop::main().runOnce();
    EXPECT_TRUE(detail->minKLineSegment_->hidden());
    EXPECT_TRUE(unitedRequests().empty());

    choose(*detail->fsKLineSegment_, 4);
    choose(*detail->minKLineSegment_, 1);
    const auto asked = unitedRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kline_req().wkxtype(), 259);
    EXPECT_EQ(asked[0].kline_req().wfqtype(), 0);
    EXPECT_EQ(asked[0].tradedetail_req().count(), 1);
    EXPECT_EQ(detail->fsKLineSegment_->getSegmentControlButtonNameWithIndex(4), NUV_LocalizedText("HQ_GGXQ_Seg_15FK"));
    EXPECT_EQ(detail->fsKLineSegment_->getLastButtonSegButPointType(), 3);
    EXPECT_EQ(settings()->nMinKLineSegSelectIndex, 1);

    // Back on a day period the item reads "minutes" again.
    choose(*detail->fsKLineSegment_, 1);
    EXPECT_EQ(detail->fsKLineSegment_->getSegmentControlButtonNameWithIndex(4), NUV_LocalizedText("HQ_GGXQ_Seg_FZ"));
}

// Day, week, day: the second day request continues from the newest stored day bar, not from 0.
TEST_F(DetailScreenRequests, ABackToAStoredPeriodContinuesFromItsNewestBar) {
    auto detail = open(record("600000", 2, 1));
    choose(*detail->fsKLineSegment_, 1);
    ASSERT_TRUE(detail->fsKLineDic.count("513"));
    const auto dayBars = detail->fsKLineDic["513"]->kline_data().kline_data_arr();
    ASSERT_GT(dayBars.size(), 0);
    const auto newest = dayBars.Get(dayBars.size() - 1);
    choose(*detail->fsKLineSegment_, 2);
    EXPECT_TRUE(detail->fsKLineDic.count("769"));
    clearCaptured();
    choose(*detail->fsKLineSegment_, 1);
    const auto asked = unitedRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kline_req().dwkxdate(), newest.ndate());
    EXPECT_EQ(asked[0].kline_req().dwkxtime(), newest.ntime());
    EXPECT_EQ(detail->lastStockRes->kline_data().kline_data_arr_size(), dayBars.size());
}

// The stored adjustment goes with day, week and month of an adjustable stock; a minute period sends 0 when chosen
// or refreshed and the adjustment itself when it is changed there, from the first bar.
TEST_F(DetailScreenRequests, PriceAdjustmentByPeriod) {
    auto detail = open(record("600000", 2, 1));
    settings()->nFSKLineFQSelectIndex = 1;
    clearCaptured();
    choose(*detail->fsKLineSegment_, 1);
    auto asked = unitedRequests();
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_TRUE(detail->lastStockRes->kline_data().needfq());
    EXPECT_EQ(asked[0].kline_req().wfqtype(), 1);

    choose(*detail->fsKLineSegment_, 4);
    clearCaptured();
    choose(*detail->minKLineSegment_, 2);
    asked = unitedRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kline_req().wkxtype(), 262);
    EXPECT_EQ(asked[0].kline_req().wfqtype(), 0);
    clearCaptured();
    detail->handMovementRefresh();
    ASSERT_TRUE(advanceAndWaitForReplies());
    asked = unitedRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kline_req().wfqtype(), 0);
    EXPECT_NE(asked[0].kline_req().dwkxdate(), 0);

    clearCaptured();
    choose(*detail->fqSegment, 2);
    asked = unitedRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kline_req().wkxtype(), 262);
    EXPECT_EQ(asked[0].kline_req().wfqtype(), 2);
    EXPECT_EQ(asked[0].kline_req().dwkxdate(), 0);
    EXPECT_EQ(asked[0].kline_req().dwkxtime(), 0);
    EXPECT_EQ(asked[0].tradedetail_req().count(), 1);
    EXPECT_EQ(settings()->nFSKLineFQSelectIndex, 2);
    // The bars now are those of the new adjustment alone.
    const auto bars = detail->lastStockRes->kline_data().kline_data_arr();
    const auto fresh = detail->fsKLineDic["262"]->kline_data().kline_data_arr();
    EXPECT_EQ(bars.size(), fresh.size());
    EXPECT_LE(bars.size(), 186);
}

// An adjustment chosen on the time-sharing period is stored and asks for nothing.
TEST_F(DetailScreenRequests, AdjustmentOnTheTimeSharingAsksNothing) {
    auto detail = open(record("600000", 2, 1));
    clearCaptured();
    choose(*detail->fqSegment, 1);
    EXPECT_TRUE(unitedRequests().empty());
    EXPECT_EQ(settings()->nFSKLineFQSelectIndex, 1);
}

// With the chart store off every chart request asks from the start, each reply replaces the held one, and the
// store and continuation point stay untouched; a period change still takes the new period's replies.
TEST_F(DetailScreenRequests, WithTheChartStoreOff) {
    settings()->bSupportFSKLineCashe = false;
    auto detail = open(record("600000", 2, 1));
    EXPECT_TRUE(detail->fsKLineDic.empty());
    EXPECT_EQ(detail->reqTime, 0);
    clearCaptured();
    detail->handMovementRefresh();
    ASSERT_TRUE(advanceAndWaitForReplies());
    choose(*detail->fsKLineSegment_, 1);
    detail->handMovementRefresh();
    ASSERT_TRUE(advanceAndWaitForReplies());
    const auto asked = unitedRequests();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].timedivision_req().dwfstime(), 0);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(asked[i].kline_req().wkxtype(), 513);
        EXPECT_EQ(asked[i].kline_req().dwkxdate(), 0);
        EXPECT_EQ(asked[i].kline_req().dwkxtime(), 0);
    }
    EXPECT_EQ(detail->lastStockRes->kline_data().wkxtype(), 513);
    EXPECT_GT(detail->lastStockRes->kline_data().kline_data_arr_size(), 1);
    EXPECT_TRUE(detail->fsKLineDic.empty());
    EXPECT_EQ(detail->reqDate, 0);
}

// The side-panel bar and a tap on either panel switch the five levels and the ticks; the choice is stored.
TEST_F(DetailScreenRequests, SidePanelSwitches) {
    auto detail = open(record("600000", 2, 1));
    auto front = [&] { return detail->fsVerticalView_->subviews().back(); };
    detail->clickBuySellFiveRangeView();
    EXPECT_EQ(front(), detail->fenBiView_);
    EXPECT_EQ(settings()->nWDMXSegSelectIndex, 1);
    detail->clickFenBiView();
    EXPECT_EQ(front(), detail->buySellFiveView_);
    EXPECT_EQ(settings()->nWDMXSegSelectIndex, 0);
    detail->wdmxSegment_->setSegmentControlSelectIndex(1);
    EXPECT_EQ(front(), detail->fenBiView_);
}

// The next detail screen opens on the selections made on the last one.
TEST_F(DetailScreenRequests, TheNextScreenOpensOnTheStoredSelections) {
    auto detail = open(record("600000", 2, 1));
    choose(*detail->fsKLineSegment_, 2);
    navigation->popToRootViewControllerAnimated(false);
    clearCaptured();
    auto next = open(record("000001", 1, 1));
    const auto asked = unitedRequests();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().kline_req().wkxtype(), 769);
    EXPECT_EQ(asked.back().spszcode(), "000001");
    EXPECT_FALSE(next->KLineView_->hidden());
}

// The timer refreshes only while the market trades; the pull-down refreshes at once.
TEST_F(DetailScreenRequests, TimerAndPullDown) {
    auto detail = open(record("600000", 2, 1));
    clearCaptured();
    detail->autoRefresh();
    ASSERT_TRUE(advanceAndWaitForReplies());
    auto asked = unitedRequests();
    ASSERT_EQ(asked.size(), 1u);
    // Only the points after the newest one held are asked.
    EXPECT_GT(asked[0].timedivision_req().dwfstime(), 0);

    clearCaptured();
    detail->refreshAction();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(unitedRequests().size(), 1u);

    clock().setLocal(2026, 3, 2, 20, 0, 0);
    clearCaptured();
    detail->autoRefresh();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_TRUE(unitedRequests().empty());
}

// Pulling the page down asks again at once and the header ends with the answer; scrolling the page sets the
// title from the held reply.
TEST_F(DetailScreenRequests, PullingThePageDown) {
    auto detail = open(record("600000", 2, 1, "浦发"));
    clearCaptured();
    ASSERT_TRUE(ui::drive::pullToRefresh(*detail->backScrollView_));
    auto header = ui::RefreshHeader::of(*detail->backScrollView_);
    ASSERT_TRUE(advanceAndWaitForReplies(1));
    EXPECT_EQ(unitedRequests().size(), 1u);
    EXPECT_FALSE(header->isRefreshing());

    auto title = std::dynamic_pointer_cast<ui::Label>(
        detail->navigationItem()->titleView()->viewWithTag(StockTitleView::kTitleLabelTag));
    ASSERT_TRUE(title);
    title->setText("");
    detail->backScrollView_->setContentOffset({0, 40});
    const auto& d = detail->lastStockRes->details_data();
    EXPECT_EQ(title->attributedText().string(), d.stock_name() + " (" + d.stock_code() + ")");
}

// The refresh item refreshes.
TEST_F(DetailScreenRequests, RefreshItem) {
    auto detail = open(record("600000", 2, 1));
    NUV_SettingManager::shareInstance()->isAutoRefresh = true;
    clearCaptured();
    ASSERT_TRUE(detail->navRightItemRefreshButt);
    detail->navRightItemClick(*detail->navRightItemRefreshButt);
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(unitedRequests().size(), 1u);
}

// While the landscape screen is presented the tick goes to it.
TEST_F(DetailScreenRequests, TheTimerTickGoesToThePresentedLandscapeScreen) {
    auto detail = open(record("600000", 2, 1));
    detail->fsViewHandleTapFromRecognizer(0, true);
    ASSERT_TRUE(advanceAndWaitForReplies(1));
    auto landscape = std::dynamic_pointer_cast<NUV_FSKLineHorViewController>(detail->presentedViewController());
    ASSERT_TRUE(landscape);
    clearCaptured();
    detail->autoRefresh();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(unitedRequests().size(), 1u);
    EXPECT_TRUE(detail->presentedViewController());
}

// Message 24 on a shown screen switches it to another stock: the chart is cleared and asked from 0, and a late
// answer for the old stock is dropped.
TEST_F(DetailScreenRequests, AnotherStockOnAShownScreenStartsOver) {
    auto detail = open(record("600000", 2, 1));
    choose(*detail->fsKLineSegment_, 1);
    const auto oldReply = *detail->lastStockRes;
    ASSERT_GT(detail->reqDate, 0);
    clearCaptured();
    detail->setCode("000001", 1);
    EXPECT_FALSE(detail->lastStockRes);
    EXPECT_TRUE(detail->fsKLineDic.empty());
    EXPECT_EQ(detail->reqDate, 0);
    ASSERT_TRUE(advanceAndWaitForReplies());
    const auto asked = unitedRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].spszcode(), "000001");
    EXPECT_EQ(asked[0].wmarketid(), 1);
    EXPECT_EQ(asked[0].kline_req().dwkxdate(), 0);
    ASSERT_TRUE(detail->lastStockRes);
    EXPECT_EQ(detail->lastStockRes->details_data().stock_code(), "000001");
    const int bars = detail->lastStockRes->kline_data().kline_data_arr_size();
    deliver(*detail, oldReply);
    EXPECT_EQ(detail->lastStockRes->details_data().stock_code(), "000001");
    EXPECT_EQ(detail->lastStockRes->kline_data().kline_data_arr_size(), bars);
}

} // namespace
} // namespace detailtest
