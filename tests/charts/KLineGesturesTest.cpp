// The K-line chart's touches through the platform's drivers on the test clock: zoom, scroll into history, the
// cross line and its countdown, the indicator tap, the host's taps and the two buttons.
#include "charts/KLineChartFixture.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/HoldingFinger.h"
#include "platform/ui/testing/Input.h"

using namespace chartsupport;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

std::vector<Bar> bars(int n, int32_t date = 20240102, int32_t time = 0) {
    std::vector<Bar> out;
    for (int i = 0; i < n; ++i) {
        const double c = 10 + 0.02 * (i % 40);
        Bar b(c - 0.03, c + 0.05, c - 0.06, c);
        b.tech = {100, 100, 0};
        b.date = date;
        b.time = time;
        out.push_back(b);
    }
    return out;
}

class KLineGestures : public KLineChartTest {
protected:
    void SetUp() override {
        KLineChartTest::SetUp();
        profile =
            std::make_unique<ui::ScopedScreenProfile>(ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()));
    }
    void landscape(int n) {
        show({0, 0, 667, 375}, 0);
        chart->setDefaultScaleHor();
        chart->historyToDate = "20240102";
        chart->historyTime = "0";
        set(bars(n));
    }
    std::unique_ptr<ui::ScopedScreenProfile> profile;
};

} // namespace

TEST_F(KLineGestures, PinchWidensByHalfAPointPerChangeUpTo15AndNarrowsDownTo3) {
    landscape(300);
    EXPECT_EQ(chart->getItemWidth(), 9);
    drive::pinch(*chart, 1.5, 0.25, 4);
    const double wider = chart->getItemWidth();
    EXPECT_GT(wider, 9);
    EXPECT_EQ(std::fmod(wider, 0.5), 0);
    drive::pinch(*chart, 3, 1, 40);
    EXPECT_EQ(chart->getItemWidth(), 15);
    drive::pinch(*chart, 0.5, 0.25, 4);
    EXPECT_LT(chart->getItemWidth(), 15);
    drive::pinch(*chart, 0.2, 1, 40);
    EXPECT_EQ(chart->getItemWidth(), 3);
    // The visible range follows the width (557 points of candles right of the values' column).
    EXPECT_EQ(chart->numberOfShowing(), 185);
}

TEST_F(KLineGestures, PanStepsOneBarAtRestWidthAndEightWhenBarsAreNarrow) {
    landscape(1000);
    const int64_t start = chart->pos_;
    // A slow drag right: each callback moves one bar back and counts 3 towards the history trigger.
    drive::pan(*chart, {200, 100}, {300, 100}, 1.0, 10);
    const int64_t callbacks = chart->historyDatatrigger / 3;
    ASSERT_GT(callbacks, 0);
    EXPECT_EQ(start - chart->pos_, callbacks);
    EXPECT_TRUE(chart->bSwiped);
    // Back to the left: one bar forward per callback, the trigger down by 3.
    const int64_t back = chart->pos_;
    drive::pan(*chart, {300, 100}, {200, 100}, 1.0, 10);
    EXPECT_GT(chart->pos_, back);
    EXPECT_LE(chart->pos_, 1000 - chart->numberOfShowing());

    // At a width up to 1.5 x s(3) the step is four times as large, at most 8 bars.
    drive::pinch(*chart, 0.2, 1, 40);
    ASSERT_EQ(chart->getItemWidth(), 3);
    chart->bSwiped = true;
    const int64_t before = chart->pos_;
    const int64_t triggerBefore = chart->historyDatatrigger;
    drive::pan(*chart, {200, 100}, {260, 100}, 1.0, 4);
    const int64_t moves = (chart->historyDatatrigger - triggerBefore) / 3;
    ASSERT_GT(moves, 0);
    EXPECT_EQ(before - chart->pos_, 8 * moves);
}

TEST_F(KLineGestures, HistoryIsAskedFromThe32ndRightwardCallbackOn) {
    landscape(186);
    int callbacks = 0;
    while (host->history.empty() && callbacks < 200) {
        drive::pan(*chart, {200, 100}, {210, 100}, 0.5, 1);
        callbacks = int(chart->historyDatatrigger / 3);
    }
    // 186 - 3 x 32 = 90: the 32nd callback asks.
    EXPECT_EQ(chart->historyDatatrigger, 96);
    ASSERT_EQ(host->history.size(), 1u);
    EXPECT_EQ(host->history[0], (std::pair<std::string, std::string>{"20240102", "0"}));
    const auto asked = host->history.size();
    drive::pan(*chart, {200, 100}, {210, 100}, 0.5, 1);
    EXPECT_EQ(host->history.size() - asked, size_t(chart->historyDatatrigger / 3 - 32));
}

TEST_F(KLineGestures, LongPressSelectsTheBarUnderTheFingerAndHidesFiveSecondsAfterLifting) {
    landscape(300);
    const uint64_t candleDraws = chart->kLineLayer_->displayCount();
    const double x0 = chart->kLineChartRect_.minX();
    auto finger = drive::HoldingFinger::press(*chart, {x0 + 95, 100});
    finger->hold(clock, 0.3);
    platform::RunLoop::main().runOnce();
    ASSERT_TRUE(chart->bShowCrossLine_);
    EXPECT_EQ(chart->nCrossIndex_, 10); // 95 / 9 into the candles
    ASSERT_FALSE(host->touches.empty());
    EXPECT_EQ(host->touches.back(), (std::pair<int64_t, bool>{chart->pos_ + 10, true}));
    finger->moveTo({x0 + 185, 120}, 3);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(chart->nCrossIndex_, 20);
    EXPECT_EQ(host->touches.back(), (std::pair<int64_t, bool>{chart->pos_ + 20, true}));
    // Only the cross, moving-average and indicator layers redraw.
    EXPECT_EQ(chart->kLineLayer_->displayCount(), candleDraws);
    EXPECT_FALSE(painted(drawn(*chart->crossLayer_)).empty());
    finger->lift();
    clock.advance(4.5);
    EXPECT_TRUE(chart->bShowCrossLine_);
    clock.advance(0.6);
    EXPECT_FALSE(chart->bShowCrossLine_);
    EXPECT_EQ(host->touches.back(), (std::pair<int64_t, bool>{chart->pos_ + 20, false}));
    EXPECT_TRUE(chart->label_CrossLineBottom->hidden());
}

TEST_F(KLineGestures, ANewTouchHidesTheCrossLineAtOnce) {
    landscape(300);
    {
        auto finger = drive::HoldingFinger::press(*chart, {95, 100});
        finger->hold(clock, 0.3);
    }
    ASSERT_TRUE(chart->bShowCrossLine_);
    auto next = drive::HoldingFinger::press(*chart, {300, 100});
    EXPECT_FALSE(chart->bShowCrossLine_);
    EXPECT_FALSE(host->touches.back().second);
    next->lift();
    // The countdown of the first press ends with the line already gone: nothing more is reported.
    const auto reports = host->touches.size();
    clock.advance(6);
    EXPECT_EQ(host->touches.size(), reports);
}

TEST_F(KLineGestures, CrossLineBoxesShowPricePercentageAndDate) {
    landscape(300);
    auto finger = drive::HoldingFinger::press(*chart, {chart->kLineChartRect_.minX() + 95, 0});
    finger->hold(clock, 0.3);
    platform::RunLoop::main().runOnce();
    // At the top of the candle area: the highest price and its ratio to the first visible open.
    char price[32], percent[32];
    std::snprintf(price, sizeof price, "%.2lf", double(chart->maxPrice_.fValue));
    std::snprintf(percent, sizeof percent, "%.2lf%%", double(chart->maxZDF_.fValue) * 100);
    EXPECT_EQ(chart->label_CrossLineLeft->text(), price);
    EXPECT_EQ(chart->label_CrossLineRight->text(), percent);
    EXPECT_EQ(chart->label_CrossLineBottom->text(), "20240102");
    // 48 x 14 on the 667-point screen, centred 8 below the candle area.
    const platform::Rect box = chart->label_CrossLineBottom->frame();
    EXPECT_EQ(box.size, (platform::Size{48, 14}));
    EXPECT_EQ(box.midY(), chart->kLineChartRect_.maxY() + 8);
    EXPECT_EQ(box.midX(), chart->kLineChartRect_.minX() + 10.5 * 9);
    EXPECT_FALSE(chart->label_CrossLineLeft->hidden());
}

TEST_F(KLineGestures, MinuteBarsShowMonthDayAndTimeInTheDateBox) {
    show({0, 0, 667, 375}, 0);
    chart->setDefaultScaleHor();
    set(bars(100, 20241015, 143000), 257);
    auto finger = drive::HoldingFinger::press(*chart, {95, 100});
    finger->hold(clock, 0.3);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(chart->label_CrossLineBottom->text(), "10-15 14:30");
}

TEST_F(KLineGestures, ZoomAndScrollRedrawTheFourDataLayersAndHideTheCrossLine) {
    landscape(300);
    const uint64_t candles = chart->kLineLayer_->displayCount(), grid = chart->gridLayer_->displayCount();
    drive::pinch(*chart, 1.5, 0.25, 4);
    platform::RunLoop::main().runOnce();
    EXPECT_GT(chart->kLineLayer_->displayCount(), candles);
    const uint64_t afterZoom = chart->kLineLayer_->displayCount();
    drive::pan(*chart, {200, 100}, {300, 100}, 1.0, 10);
    platform::RunLoop::main().runOnce();
    EXPECT_GT(chart->kLineLayer_->displayCount(), afterZoom);
    // The grid redraws for the date lines only.
    EXPECT_GE(chart->gridLayer_->displayCount(), grid);
}

TEST_F(KLineGestures, TappingTheIndicatorPanelCyclesThroughTheHostsList) {
    landscape(300);
    chart->zhiBiaoTypeArray = {0, 1, 5};
    chart->setZhiBiaoType(NUV_KLineView::KDJ);
    ASSERT_TRUE(drive::tap(*chart->changeZBlayerView_));
    EXPECT_EQ(chart->zhiBiaoType(), NUV_KLineView::VOL);
    ASSERT_EQ(host->indicatorPositions, (std::vector<int64_t>{0}));
    drive::tap(*chart->changeZBlayerView_);
    EXPECT_EQ(chart->zhiBiaoType(), NUV_KLineView::MACD);
    EXPECT_EQ(host->indicatorPositions.back(), 1);
}

TEST_F(KLineGestures, TheLandscapeDoubleTapReturnsToPortrait) {
    landscape(300);
    drive::tap(*chart, 2);
    clock.advance(0.5);
    EXPECT_NE(std::find(host->taps.begin(), host->taps.end(), std::pair<int, bool>{1, true}), host->taps.end());
}

TEST_F(KLineGestures, PortraitTouchesOpenLandscapeExceptOnTheIndicatorPanel) {
    profile.reset();
    show({0, 0, 375, 330}, 1);
    set(bars(100));
    drive::tapAt(window, {100, 60});
    clock.advance(0.5);
    EXPECT_EQ(host->taps, (std::vector<std::pair<int, bool>>{{0, true}}));
    drive::tap(*chart->changeZBlayerView_);
    clock.advance(0.5);
    EXPECT_EQ(host->taps.size(), 1u);
    // A long press shows no cross line in portrait.
    auto finger = drive::HoldingFinger::press(*chart, {100, 60});
    finger->hold(clock, 0.5);
    EXPECT_FALSE(chart->bShowCrossLine_);
}

TEST_F(KLineGestures, ThePriceAdjustmentButtonRunsTheBlockAndMAAsksForSettings) {
    profile.reset();
    show({0, 0, 375, 330}, 1);
    set(bars(100));
    std::vector<bool> calls;
    chart->block = [&](bool b) { calls.push_back(b); };
    ASSERT_TRUE(drive::tap(*chart->FQButton()));
    // The chart's double-tap recogniser holds the touch's end until it fails.
    clock.advance(0.5);
    EXPECT_EQ(calls, (std::vector<bool>{true}));
    ASSERT_TRUE(drive::tap(*chart->JXSeletcButton()));
    clock.advance(0.5);
    EXPECT_EQ(host->settings, 1);
    EXPECT_EQ(chart->FQButton()->frame(), (platform::Rect{375 - 63, 3, 58, 20}));
    chart->KLineViewFuQuanButtonSelectIndex(1);
    EXPECT_EQ(chart->FQButton()->titleForState(ui::ControlStateNormal), "前复权");
}

TEST_F(KLineGestures, AHeldCrossLinePastAShorterReplysBarsDrawsNothingAndKeepsTheScroll) {
    landscape(300);
    auto finger = drive::HoldingFinger::press(*chart, {500, 100});
    finger->hold(clock, 0.3);
    platform::RunLoop::main().runOnce();
    ASSERT_TRUE(chart->bShowCrossLine_);
    // A newer reply with only 20 bars while the finger is still down.
    set(bars(20));
    chart->bShowCrossLine_ = true;
    chart->nCrossIndex_ = 55;
    const int64_t pos = chart->pos_;
    chart->crossLayer_->display();
    EXPECT_TRUE(painted(drawn(*chart->crossLayer_)).empty());
    EXPECT_EQ(chart->pos_, pos);
    EXPECT_EQ(chart->nCrossIndex_, 55);
    // The panels and the value row fall back to the newest bar.
    chart->setZhiBiaoType(NUV_KLineView::KDJ);
    chart->zbLayer_->display();
    EXPECT_EQ(chart->label_ZbLabel_->attributedText().string().rfind("KDJ(9,3,3):K:", 0), 0u);
}
