/*
 * Drives the landscape chart screen through its period bar, adjustment column, cross line, side
 * panels and exits, and checks what it then asks the station for, shows and caches. The usual path
 * is to fetch a first reply, present a screen with it and a period index, settle, act, settle
 * again and look at the last request or the shown data. What is checked between an action and
 * settle() comes from the screen's own cache, since no reply has been handled yet. Chosen indexes
 * also land in the shared NUV_SupportFunManager, where the tests read them back.
 */
#include "LandscapeChartFixture.h"

#include "charts/NUV_BuySellFiveRangeView.h"
#include "charts/NUV_FSView.h"
#include "charts/NUV_FenBiView.h"
#include "me/UQ_MeSysSettingKLineHorViewController.h"
#include "me/ma_settings/NUV_MALineSetModel.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "quote_protocol/NFloat.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "stock_detail/NUV_FSHorTopLabelView.h"
#include "widgets/NUV_OptionControl.h"
#include "widgets/NUV_SegmentedControlView.h"

using namespace landscapetest;
using platform::Rect;
using station::Fault;
namespace ui = platform::ui;

namespace {

class LandscapeChartSwitchesTest : public LandscapeChartFixture {
protected:
    // Goes through the period bar itself, so the path from the control to the screen is tested
    // too. In these tests 0 is time sharing, 1 days, 2 weeks, and 6 and 7 are minute periods.
    static void select(Screen& s, int64_t index) { s.fsKLineHorSegment_->setSegmentControlSelectIndex(index); }
    // Hands the screen a reply as the connection would.
    static void deliver(Screen& s, const std::vector<Reply>& replies) {
        // The replies are copied into the message, so the caller's objects stay as they are. An
        // empty list gives a message without any stock. Nothing goes through the station, so no
        // request is counted.
        auto multi = std::make_shared<protobuf::multi_stock_united_rep>();
        for (const auto& r : replies) *multi->add_reps() = r;
        auto record = ReceiverData::create();
        record->messageData = multi;
        s.URLDataReceiverDidFinish(record);
    }
    // Turns a price or volume word of the protocol into the text a header label is expected to
    // show.
    static std::string text(int32_t word) { return NFloat::initWithValue(word)->toString(); }
};

} // namespace

TEST_F(LandscapeChartSwitchesTest, ADayPeriodChosenAgainShowsItsCachedBarsAndContinuesFromTheNewest) {
    auto screen = present(fetch(2, "600000", 513, 150), 1);
    settle();
    // A copy, not a reference, so it still holds the day bars after the chart has moved on to
    // other data.
    const auto dayBars = bars(*screen);
    select(*screen, 6);
    // Checked before settle(): the 30-minute bars were not loaded yet, so the chart has to be
    // empty rather than keep the day bars.
    EXPECT_EQ(bars(*screen).kline_data_arr_size(), 0) << "no day bars under the 30-minute title";
    settle();
    EXPECT_EQ(bars(*screen).wkxtype(), 262);
    ASSERT_GT(bars(*screen).kline_data_arr_size(), 0);
    auto funs = NUV_SupportFunManager::shareInstance();
    // A minute period is stored as two numbers: 4 for the place on the main period choice and the
    // rest for the minute choice. Index 6 gives 4 and 6 - 4 = 2.
    EXPECT_EQ(funs->nFSKLineSegSelectIndex, 4);
    EXPECT_EQ(funs->nMinKLineSegSelectIndex, 2);

    select(*screen, 1);
    // At once, before any reply.
    EXPECT_EQ(bars(*screen).SerializeAsString(), dayBars.SerializeAsString());
    const auto& newest = dayBars.kline_data_arr(dayBars.kline_data_arr_size() - 1);
    settle();
    auto ask = asked().back().kline_req();
    EXPECT_EQ(ask.wkxtype(), 513);
    // The request continues from the newest cached bar and is marked as one for newer bars, so the
    // cached ones need not be loaded again. The bar comes from the copy above, as the chart's own
    // data may have grown by now.
    EXPECT_EQ(ask.dwkxdate(), newest.ndate());
    EXPECT_EQ(ask.dwkxtime(), newest.ntime());
    EXPECT_EQ(ask.wkxcount(), 186);
    EXPECT_TRUE(ask.reqnewklines());
    EXPECT_EQ(funs->nFSKLineSegSelectIndex, 1);

    // The shown period again: nothing.
    const size_t before = askedCount();
    select(*screen, 1);
    settle();
    EXPECT_EQ(askedCount(), before);
}

TEST_F(LandscapeChartSwitchesTest, ALateReplyOfThePeriodLeftBehindIsNotShownAsTheNewOne) {
    auto day = fetch(2, "600000", 513, 150);
    auto screen = present(day, 1);
    settle();
    // The weekly request is held back, so the day reply handed in below is the one that reaches
    // the screen first.
    at(0).setFault("/api/quote/pb_stockUnited", Fault::stall());
    select(*screen, 2); // weeks, never loaded
    // This reply is of type 513 while the screen waits for 769. The screen has to compare the two
    // and drop it, or day bars would stand under the weekly title.
    deliver(*screen, {*day});
    EXPECT_EQ(bars(*screen).kline_data_arr_size(), 0);
    // Clearing lets later requests through, and releasing ends the one that is still held.
    at(0).clearFaults();
    at(0).releaseStalls();
    settle();
    // Asks once more, so that weekly bars are there whatever became of the held request.
    screen->handMovementRefresh();
    settle();
    EXPECT_EQ(bars(*screen).wkxtype(), 769);
    EXPECT_GT(bars(*screen).kline_data_arr_size(), 0);
    EXPECT_EQ(screen->KLineView_->KLineType, 769);
}

TEST_F(LandscapeChartSwitchesTest, ForwardAdjustmentOnMinuteBarsAsksItOnceAndRefreshesAskNone) {
    auto screen = present(fetch(2, "600000", 268, 150), 7);
    settle();
    // Index 1 in the adjustment column goes out as wfqtype 1 and is also stored for the other
    // periods.
    screen->optionControlFQ_->setSelectIndex(1);
    settle();
    EXPECT_EQ(asked().back().kline_req().wfqtype(), 1);
    EXPECT_EQ(NUV_SupportFunManager::shareInstance()->nFSKLineFQSelectIndex, 1);
    // The stored choice is still 1, yet a refresh of minute bars sends wfqtype 0. The value
    // therefore depends on the period and on whether the choice was just made, not on the stored
    // index alone.
    screen->handMovementRefresh();
    settle();
    EXPECT_EQ(asked().back().kline_req().wkxtype(), 268);
    EXPECT_EQ(asked().back().kline_req().wfqtype(), 0);
    // Day bars of the same stock do carry it.
    select(*screen, 1);
    settle();
    EXPECT_EQ(asked().back().kline_req().wfqtype(), 1);
}

TEST_F(LandscapeChartSwitchesTest, TimeSharingAsksTheWholeDayFirstThenFromTheLastCachedPoint) {
    auto screen = present(fetch(2, "600000", 513, 150), 1);
    settle();
    select(*screen, 0);
    settle();
    auto ask = asked().back();
    EXPECT_TRUE(ask.has_timedivision_req());
    // Nothing is cached for time sharing yet, so the start time is 0, which asks for the day from
    // its beginning. The latest trades travel in the same request.
    EXPECT_EQ(ask.timedivision_req().dwfstime(), 0);
    EXPECT_EQ(ask.tradedetail_req().count(), 20);
    const auto& points = screen->FSView_->basefsData()->timedivision_data().data_arr();
    ASSERT_GT(points.size(), 0);
    // Taken as a plain number now, because the list it comes from belongs to the chart and may
    // change during the switches below.
    const int32_t lastTime = points.Get(points.size() - 1).ntime();
    // Leaving and coming back makes the screen find its cached points, and the request then starts
    // at the last of them instead of at 0.
    select(*screen, 1);
    settle();
    select(*screen, 0);
    settle();
    EXPECT_EQ(asked().back().timedivision_req().dwfstime(), lastTime);
}

TEST_F(LandscapeChartSwitchesTest, AStockThatCannotBeAdjustedGetsTheIndicatorColumnOverTheAdjustmentColumn) {
    auto index = fetch(2, "999999", 513, 150);
    // The layout below depends on this flag of the reply, so the test stops here if the station
    // sends another kind of stock.
    ASSERT_FALSE(index->kline_data().needfq());
    auto screen = present(index, 1);
    settle();
    // The column is 245.456 - 10 = 235.456 points high. Its place is the one the adjustment column
    // would take.
    expectRect(screen->optionControl_->frame(), {586, 26, 50, 245.456 - 10}, "indicator column");
}

TEST_F(LandscapeChartSwitchesTest, OpenedOnMinuteBarsBeforeAnyReplyItSwitchesViewsAndStoresThePeriodOnly) {
    const size_t before = askedCount();
    // Without a first reply the screen has to come up on its index alone: the K-line view is
    // shown, the time-sharing view hidden, and the minute choice stored as 6 - 4 = 2.
    auto screen = present(nullptr, 6);
    settle();
    EXPECT_EQ(askedCount(), before);
    EXPECT_EQ(screen->currentKLineIndex_, 6);
    EXPECT_FALSE(screen->KLineHorizontalView_->hidden());
    EXPECT_TRUE(screen->fsHorizontalView_->hidden());
    EXPECT_EQ(NUV_SupportFunManager::shareInstance()->nMinKLineSegSelectIndex, 2);
}

TEST_F(LandscapeChartSwitchesTest, ACrossLineShowsTheTouchedBarOrPointInTheHeaderUntilItGoes) {
    auto screen = present(fetch(2, "600000", 513, 150), 1);
    settle();
    auto& header = *screen->topLabelInforView_;
    // Copied, because the refresh further down may replace the bars the chart holds.
    const auto bar = bars(*screen).kline_data_arr(10);
    // Calls what the chart calls while a finger moves: the index of the touched bar and true.
    // Index -1 with false ends the cross line.
    screen->KLineViewTouchDataIndex(10, true);
    EXPECT_TRUE(screen->optionControl_->hidden());
    EXPECT_TRUE(screen->optionControlFQ_->hidden());
    EXPECT_EQ(header.zxjLabel_->text(), text(bar.nclose()));
    EXPECT_EQ(header.ZSLabel_->text(), text(bar.nyclose()));
    // A refresh meanwhile leaves the header on the bar.
    clock().advance(60);
    screen->handMovementRefresh();
    settle();
    EXPECT_EQ(header.zxjLabel_->text(), text(bar.nclose()));
    screen->KLineViewTouchDataIndex(-1, false);
    EXPECT_FALSE(screen->optionControl_->hidden());
    // The header returns to the price of the latest reply, which arrived during the touch, and not
    // to the one shown before it.
    EXPECT_EQ(header.zxjLabel_->text(), text(screen->lastStockRes()->details_data().nzjcj()));

    // A touched time-sharing point leaves open, high, low and previous close as they were.
    select(*screen, 0);
    settle();
    // Stored as strings before the touch, so that the later comparison is with the old text and
    // not with the label itself.
    const std::string open = header.JKLabel_->text(), prev = header.ZSLabel_->text();
    const auto& point = screen->FSView_->basefsData()->timedivision_data().data_arr(5);
    screen->changeTouchFSToSelectFSDataIndex(5, true);
    EXPECT_EQ(header.zxjLabel_->text(), text(point.nzjcj()));
    EXPECT_EQ(header.JKLabel_->text(), open);
    EXPECT_EQ(header.ZSLabel_->text(), prev);
    screen->changeTouchFSToSelectFSDataIndex(-1, false);
    EXPECT_NE(header.zxjLabel_->text(), "");
}

TEST_F(LandscapeChartSwitchesTest, VolumeIsInSharesForConnectAndHongKongMarksAndInLotsOtherwise) {
    auto reply = fetch(2, "600000");
    auto screen = present(reply);
    settle();
    struct Case {
        // 股 stands for shares and 手 for lots. The number stays the same for every mark, and just
        // the unit behind it changes, so nothing is converted.
        const char* mark;
        const char* unit;
    } cases[] = {{"HGT", "股"}, {"SGT", "股"}, {"HK", "股"}, {"SH", "手"}, {"", "手"}};
    for (const auto& c : cases) {
        // Each mark gets its own copy, as the original reply is also the one the screen was
        // presented with.
        auto marked = std::make_shared<Reply>(*reply);
        marked->mutable_details_data()->set_pszmark(c.mark);
        screen->topLabelInforView_->makeValue(marked);
        EXPECT_EQ(screen->topLabelInforView_->CJLabel_->text(), text(reply->details_data().ncjss()) + c.unit) << c.mark;
    }
}

TEST_F(LandscapeChartSwitchesTest, ATapOnEitherSidePanelShowsTheOther) {
    auto screen = present(fetch(2, "600000"));
    settle();
    // Both panels stay in the view and the shown one is brought to the front, so the order of the
    // subviews tells which it is. The index follows: 0 for five levels, 1 for ticks.
    EXPECT_EQ(screen->fsHorizontalView_->subviews().back(), screen->buySellFiveView_);
    screen->clickBuySellFiveRangeView();
    EXPECT_EQ(screen->currentWDMXIndex_, 1);
    EXPECT_EQ(screen->fsHorizontalView_->subviews().back(), screen->fenBiView_);
    screen->clickFenBiView();
    EXPECT_EQ(screen->currentWDMXIndex_, 0);
    EXPECT_EQ(screen->fsHorizontalView_->subviews().back(), screen->buySellFiveView_);
}

TEST_F(LandscapeChartSwitchesTest, ADoubleTapOrTheCloseButtonTurnsBackToPortraitWithAPushFromTheLeft) {
    struct Case {
        const char* name;
        // Each way out is a function, so the same checks run after it on a newly presented screen.
        std::function<void(Screen&)> leave;
    } cases[] = {
        {"time-sharing double tap", [](Screen& s) { s.fsViewHandleTapFromRecognizer(1, true); }},
        {"K-line double tap", [](Screen& s) { s.KLineViewHandleTapFromRecognizer(1, true); }},
        {"close button",
         [](Screen& s) {
             s.topLabelInforView_->closeButton_->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
         }},
    };
    auto reply = fetch(2, "600000");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = present(reply);
        settle();
        // The first argument tells the kind of touch: 0 is a single one and has to leave the
        // screen up, 1 is the double tap used in the cases above.
        screen->fsViewHandleTapFromRecognizer(0, true); // a single touch does nothing
        EXPECT_EQ(portrait->presentedViewController(), screen);
        c.leave(*screen);
        EXPECT_FALSE(portrait->presentedViewController());
        // The screen has to be 375 wide and 667 high again, not just the controller gone.
        EXPECT_EQ(ui::Screen::main().bounds(), Rect(0, 0, 375, 667));
        // The transition runs on the window's layer, since the whole content changes. The cast
        // gives null if there is no animation under that key or one of another kind, and the
        // assertion stops the test then.
        auto transition = std::dynamic_pointer_cast<ui::Transition>(window->layer()->animationForKey("transition"));
        ASSERT_TRUE(transition);
        EXPECT_EQ(transition->type, "push");
        EXPECT_EQ(transition->subtype, "fromLeft");
        EXPECT_EQ(transition->duration, 0.5);
        // Puts this round's window away before the next round presents its screen.
        window->setHidden(true);
    }
}

TEST_F(LandscapeChartSwitchesTest, TheMovingAverageSettingsStoreTheirChangeAndRefreshTheChart) {
    auto screen = present(fetch(2, "600000", 513, 150), 1);
    settle();
    EXPECT_TRUE(ui::Application::shared()->statusBarHidden());
    screen->SetButtonClick();
    const auto events = platform::Analytics::shared()->events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().id, "market005");
    EXPECT_EQ(events.back().label, std::optional<std::string>("MA均线设置"));
    // The settings are not presented but laid into the screen's own view, so the screen keeps them
    // in maSettings_ and they close by leaving their superview.
    auto settings = std::dynamic_pointer_cast<UQ_MeSysSettingKLineHorViewController>(screen->maSettings_);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->view()->superview(), screen->view());
    settings->maLineSetModelArray()[0]->MALineNum = "7";
    // Counted after the settings were opened, so the one request expected below can come just from
    // finishing them.
    const size_t before = askedCount();
    settings->finishBtnAction();
    EXPECT_FALSE(settings->view()->superview());
    // The number is stored as text under the line's index, 0 for the first line.
    EXPECT_EQ(platform::UserDefaults::standard().string("customMALineNum0").value_or(""), "7");
    settle();
    EXPECT_EQ(askedCount(), before + 1);
    // The chart's first line is now the 7-bar average of the closes.
    const auto& rep = *screen->KLineView_->klineRep();
    const int n = rep.kline_data_arr_size();
    double sum = 0;
    // Adds the last seven closes. With n = 150 the loop runs from 143 to 149, and the average
    // belongs to index 149, the newest bar. It needs at least seven bars.
    for (int i = n - 7; i < n; ++i) sum += NFloat::initWithValue(rep.kline_data_arr(i).nclose())->fValue;
    ASSERT_GE(screen->KLineView_->array_MALines.size(), 1u);
    EXPECT_NEAR(screen->KLineView_->array_MALines[0][size_t(n - 1)].fValue, sum / 7, 0.01);
}

TEST_F(LandscapeChartSwitchesTest, FailuresLeaveTheChartTheHeaderAndTheCacheAsTheyWere) {
    auto screen = present(fetch(2, "600000", 513, 80), 1);
    settle();
    // The bars are kept as bytes, so one comparison shows a change in any field.
    const auto held = bars(*screen).SerializeAsString();
    const std::string price = screen->topLabelInforView_->zxjLabel_->text();
    const size_t cached = screen->fsKLineDic.size();
    // A message would be added to the window as a further view, so the count reveals one.
    const size_t views = window->subviews().size();
    struct Case {
        const char* name;
        Fault fault;
        // Seconds the test clock moves while waiting. The first three faults answer by themselves,
        // while the stalled request has to run into its time limit.
        double wait;
    } cases[] = {
        {"HTTP 500", Fault::statusCode(500), 0},
        {"dropped connection", Fault::dropConnection(), 0},
        {"unreadable body", Fault::malformedBody("not a reply"), 0},
        {"stalled", Fault::stall(), 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        at(0).setFault("/api/quote/pb_stockUnited", c.fault);
        // Asks for bars older than the oldest shown. Since no case loads anything, all four ask
        // for the same point.
        screen->KLineViewLoadHistoryDataWithCurrentDateWithTime(screen->KLineView_->historyToDate,
                                                                screen->KLineView_->historyTime);
        // The next case must not start while this request is still on its way.
        ASSERT_TRUE(advanceAndWaitForReplies(c.wait));
        at(0).releaseStalls();
        at(0).clearFaults();
        settle();
        EXPECT_EQ(bars(*screen).SerializeAsString(), held);
        EXPECT_EQ(screen->topLabelInforView_->zxjLabel_->text(), price);
        EXPECT_EQ(screen->fsKLineDic.size(), cached);
        // A mark left behind would make the screen take the next request for the same point as
        // already running. The following cases depend on it being cleared.
        EXPECT_FALSE(screen->historyReqDate) << "the same point may be asked again";
        EXPECT_EQ(window->subviews().size(), views) << "no message";
    }
    // Replies with no stock or with neither kind of data change nothing.
    deliver(*screen, {});
    // A copy, so that clearing its fields leaves the screen's last reply whole.
    Reply bare = *screen->lastStockRes();
    bare.clear_kline_data();
    bare.clear_timedivision_data();
    deliver(*screen, {bare});
    EXPECT_EQ(bars(*screen).SerializeAsString(), held);
}

TEST_F(LandscapeChartSwitchesTest, TheHeaderColoursByTheSignAndShowsTheNewestOneForAnIndexPastTheEnd) {
    // The colour is chosen from the sign of the text. Text that is no number, such as "--", counts
    // like 0 and gets the normal colour.
    struct Case {
        const char* text;
        const char* key;
    } cases[] = {{"1.25", "HangQing_Color_ZDZUp"},
                 {"-0.5", "HangQing_Color_ZDZDown"},
                 {"0", "HangQing_Color_ZDZNormal"},
                 {"--", "HangQing_Color_ZDZNormal"}};
    for (const auto& c : cases)
        EXPECT_EQ(NUV_FSHorTopLabelView::getColorWithValueString(c.text)->uq_color(),
                  UQ_SkinCollector::currentColor(c.key))
            << c.text;

    auto screen = present(fetch(2, "600000"));
    settle();
    auto& header = *screen->topLabelInforView_;
    const auto& points = screen->FSView_->basefsData()->timedivision_data().data_arr();
    header.setIsCorss(true);
    // Far more than a day has points, so the index is brought back to the last point instead of
    // being read as it is.
    header.setCurrSelectIndex(100000, false);
    EXPECT_EQ(header.zxjLabel_->text(), text(points.Get(points.size() - 1).nzjcj()));
    // Without points nothing changes.
    auto bare = std::make_shared<Reply>(*screen->FSView_->basefsData());
    // Works on a copy, so points still refers to the full list of the chart. With an empty list
    // there is no last point to fall back to either, and the label has to keep the price set
    // before.
    bare->mutable_timedivision_data()->clear_data_arr();
    header.setBasefsData(bare);
    header.setCurrSelectIndex(3, false);
    EXPECT_EQ(header.zxjLabel_->text(), text(points.Get(points.size() - 1).nzjcj()));
}

TEST_F(LandscapeChartSwitchesTest, ATimeSharingRefreshAsksFromTheLastPointAndJoinsTheDay) {
    auto screen = present(fetch(2, "600000"));
    settle();
    // Copied before the refresh, since the chart's own data is compared with it afterwards.
    const auto held = screen->FSView_->basefsData()->timedivision_data();
    const int32_t last = held.data_arr(held.data_arr_size() - 1).ntime();
    // Five minutes bring five more points, one a minute.
    clock().advance(5 * 60);
    screen->autoRefresh();
    settle();
    EXPECT_EQ(asked().back().timedivision_req().dwfstime(), last);
    const auto& now = screen->FSView_->basefsData()->timedivision_data();
    EXPECT_EQ(now.data_arr_size(), held.data_arr_size() + 5);
    // Times have to rise strictly. The request starts at a point that is already held, so if that
    // point comes again it must replace the old one; added a second time it would give two equal
    // times.
    for (int i = 1; i < now.data_arr_size(); ++i) ASSERT_LT(now.data_arr(i - 1).ntime(), now.data_arr(i).ntime()) << i;
    // The cache has to hold the joined day as well, or switching away and back would bring up the
    // shorter one.
    EXPECT_EQ(screen->fsKLineDic.at("fs"), screen->lastStockRes());
}
