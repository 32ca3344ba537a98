#include "stock_detail/DetailScreenFixture.h"

#include "charts/NUV_KLineView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/testing/Input.h"
#include "shell/ShellNames.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "stock_detail/NUV_FSHorTopLabelView.h"
#include "stock_detail/NUV_FSKLineHorViewController.h"
#include "stock_detail/NUV_StockInfoToolBar.h"
#include "support/ScopedClasses.h"
#include "widgets/NUV_SegmentedControlView.h"

namespace detailtest {
namespace {

namespace ui = platform::ui;
using Landscape = NUV_FSKLineHorViewController;

class DetailScreenLandscape : public DetailScreenFixture {
protected:
    std::shared_ptr<Landscape> presented(Detail& detail) {
        return std::dynamic_pointer_cast<Landscape>(detail.presentedViewController());
    }
    void expectPushFromTheRight() {
        auto transition = std::dynamic_pointer_cast<ui::Transition>(window->layer()->animationForKey("transition"));
        ASSERT_TRUE(transition);
        EXPECT_EQ(transition->duration, 0.5);
        EXPECT_EQ(transition->type, "push");
        EXPECT_EQ(transition->subtype, "fromRight");
    }
};

// A tap on the K-line chart opens the landscape screen on the shown period, with the held reply.
TEST_F(DetailScreenLandscape, AKLineTapOpensLandscapeOnTheShownPeriod) {
    struct Case {
        int64_t period, minute, landscapeIndex;
    } const cases[] = {{2, -1, 2}, {4, 3, 7}, {1, -1, 1}};
    auto detail = open(record("600000", 2, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.landscapeIndex);
        detail->fsKLineSegment_->setSegmentControlSelectIndex(c.period);
        if (c.minute >= 0) detail->minKLineSegment_->setSegmentControlSelectIndex(c.minute);
        ASSERT_TRUE(advanceAndWaitForReplies());
        detail->KLineViewHandleTapFromRecognizer(0, true);
        auto landscape = presented(*detail);
        ASSERT_TRUE(landscape);
        expectPushFromTheRight();
        EXPECT_EQ(landscape->segmentIndex, c.landscapeIndex);
        EXPECT_EQ(landscape->baseData, detail->lastStockRes);
        ASSERT_TRUE(advanceAndWaitForReplies(1));
        landscape->changeToVerticalView();
        ASSERT_TRUE(advanceAndWaitForReplies(1));
        EXPECT_FALSE(detail->presentedViewController());
    }
}

// A tap on the time-sharing chart opens the landscape screen in time-sharing mode; other taps keep portrait.
TEST_F(DetailScreenLandscape, TimeSharingTaps) {
    auto detail = open(record("600000", 2, 1));
    for (auto [type, change] : {std::pair{1, true}, {0, false}}) {
        detail->fsViewHandleTapFromRecognizer(type, change);
        detail->KLineViewHandleTapFromRecognizer(type, change);
        EXPECT_FALSE(detail->presentedViewController());
    }
    detail->fsViewHandleTapFromRecognizer(0, true);
    auto landscape = presented(*detail);
    ASSERT_TRUE(landscape);
    expectPushFromTheRight();
    EXPECT_EQ(landscape->segmentIndex, 0);
    EXPECT_EQ(landscape->baseData, detail->lastStockRes);
}

// Back from landscape the portrait screen shows the period chosen there.
TEST_F(DetailScreenLandscape, BackFromLandscapeShowsThePeriodChosenThere) {
    auto detail = open(record("600000", 2, 1));
    detail->fsViewHandleTapFromRecognizer(0, true);
    auto landscape = presented(*detail);
    ASSERT_TRUE(landscape);
    ASSERT_TRUE(advanceAndWaitForReplies(1));
    landscape->fsKLineHorSegment_->setSegmentControlSelectIndex(3);
    ASSERT_TRUE(advanceAndWaitForReplies());
    clearCaptured();
    landscape->changeToVerticalView();
    ASSERT_TRUE(advanceAndWaitForReplies(1));
    ASSERT_FALSE(detail->presentedViewController());
    EXPECT_EQ(NUV_SupportFunManager::shareInstance()->nFSKLineSegSelectIndex, 3);
    const auto asked = unitedRequests();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().kline_req().wkxtype(), 1025);
    EXPECT_FALSE(detail->KLineView_->hidden());
    EXPECT_TRUE(detail->fsVerticalView_->hidden());
    EXPECT_EQ(detail->lastStockRes->kline_data().wkxtype(), 1025);
}

// A real tap on the landscape header's close button brings the portrait screen back.
TEST_F(DetailScreenLandscape, TheCloseButtonReturnsToPortrait) {
    auto detail = open(record("600000", 2, 1));
    detail->fsViewHandleTapFromRecognizer(0, true);
    ASSERT_TRUE(advanceAndWaitForReplies(1));
    auto landscape = presented(*detail);
    ASSERT_TRUE(landscape);
    auto close = landscape->topLabelInforView_->closeButton_;
    EXPECT_GT(close->frame().size.width, 0);
    ASSERT_TRUE(ui::drive::tap(*close));
    ASSERT_TRUE(advanceAndWaitForReplies(1));
    EXPECT_FALSE(detail->presentedViewController());
    EXPECT_EQ(navigation->topViewController(), detail);
    EXPECT_FALSE(ui::Application::shared()->statusBarHidden());
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(navigation->navigationBar()->frame().origin.y, 20);
}

// The moving-average button pushes the settings screen made by its class name.
TEST_F(DetailScreenLandscape, MovingAverageSettings) {
    testsupport::ScopedClasses classes;
    std::shared_ptr<ui::ViewController> made;
    classes.add("NUV_MeSysSetKlineMALineViewController", [&] {
        made = ui::ViewController::create();
        return made;
    });
    auto detail = open(record("600000", 2, 1));
    detail->SetButtonClick();
    ASSERT_TRUE(made);
    EXPECT_EQ(navigation->topViewController(), made);
    EXPECT_TRUE(navigation->lastTransitionAnimated());
}

// Back in the foreground the toolbar is rebuilt.
TEST_F(DetailScreenLandscape, TheForegroundRebuildsTheToolbar) {
    auto detail = open(record("600000", 2, 1));
    auto old = NUV_StockInfoToolBar::create(platform::Rect{0, 0, 395, 50});
    detail->view()->addSubview(old);
    detail->toolView_ = old;
    platform::NotificationCenter::defaultCenter().post(shell_names::kDidEnterForeground);
    EXPECT_NE(detail->toolView_, old);
    EXPECT_FALSE(old->superview());
}

} // namespace
} // namespace detailtest
