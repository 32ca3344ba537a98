#include "stock_detail/DetailScreenFixture.h"
#include "stock_detail/SwipeListScreen.h"
#include "support/SnapshotOutput.h"
#include "widgets/NUV_SegmentedControlView.h"

#include "charts/NUV_FSView.h"
#include "charts/NUV_KLineView.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/SwipeBackGesture.h"
#include "platform/ui/testing/Finger.h"
#include "platform/ui/testing/Input.h"
#include "shell/BaseViewControllerDelegate.h"
#include "shell/NUV_ViewCommonCaseHandler.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "stock_detail/NUV_StockDetailOperateGuideViewController.h"

namespace detailtest {
namespace {

using platform::IndexPath;
using platform::Point;
using Row = NUV_ViewCommonCaseHandler::Row;

// The main controller's side of the refresh timer: the messages the screens send it.
class TimerRouter : public BaseViewControllerDelegate {
public:
    std::vector<int64_t> messages;
    bool respondsToDispatchData() const override { return true; }
    void dispatchData(const platform::Value&, int64_t msgID, int32_t) override { messages.push_back(msgID); }
};

class DetailSwipe : public DetailScreenFixture {
protected:
    void SetUp() override {
        DetailScreenFixture::SetUp();
        // No guide over the screens unless a test asks for it.
        NUV_SupportFunManager::shareInstance()->bFSKLineOperateGuide = true;
        const auto stocks = SwipeList::shanghaiStocks(4);
        ASSERT_EQ(stocks.size(), 4u);
        a = stocks[0], b = stocks[1], c = stocks[2], d = stocks[3];
    }
    void TearDown() override {
        platform::ui::SwipeBackGesture::shared()->setGestureType(platform::ui::SwipeBackGesture::kGestureTypeNone);
        DetailScreenFixture::TearDown();
    }
    // The list with rows a, placeholder, b, c, d shown, and a detail screen of one row pushed above it.
    std::shared_ptr<Detail> openFromList(size_t row) {
        swipeList = SwipeList::create();
        swipeList->rows = {a, nullptr, b, c, d};
        show<NUV_BaseNavigationController>(swipeList);
        auto detail = Detail::create();
        navigation->pushViewController(detail, false);
        detail->setReqStockData(swipeList->rows[row]);
        detail->setFsKLineVerDelegate(swipeList);
        detail->setIndexPath(IndexPath::forRow(int64_t(row), 0));
        detail->setBaseDelegate(router);
        platform::RunLoop::main().runOnce();
        EXPECT_TRUE(advanceAndWaitForReplies());
        router->messages.clear();
        return detail;
    }
    std::shared_ptr<Detail> top() const { return std::dynamic_pointer_cast<Detail>(navigation->topViewController()); }
    // A horizontal drag across the middle of the screen: to the left asks for the next stock.
    void swipe(bool toTheLeft) {
        if (toTheLeft)
            platform::ui::drive::panAt(window, {300, 380}, {80, 380});
        else
            platform::ui::drive::panAt(window, {80, 380}, {300, 380});
        platform::RunLoop::main().runOnce();
    }

    Row a, b, c, d;
    std::shared_ptr<SwipeList> swipeList;
    std::shared_ptr<TimerRouter> router = std::make_shared<TimerRouter>();
};

// Swipes move to the neighbouring rows; two left swipes leave one detail screen above the list, and back returns to
// it; the timer is stopped before a new screen comes.
TEST_F(DetailSwipe, SwipesMoveAmongTheRowsOfTheOpeningList) {
    auto first = openFromList(2);
    swipe(true);
    auto second = top();
    ASSERT_TRUE(second);
    ASSERT_NE(second, first);
    EXPECT_EQ(second->reqStockData(), c);
    EXPECT_EQ(second->indexPath(), IndexPath::forRow(3, 0));
    EXPECT_EQ(second->fsKLineVerDelegate(), swipeList);
    EXPECT_EQ(router->messages, std::vector<int64_t>{16}) << "stopped; the new screen starts it again";
    ASSERT_TRUE(advanceAndWaitForReplies());
    ASSERT_TRUE(second->lastStockRes);
    EXPECT_EQ(second->lastStockRes->details_data().stock_code(), c->stock_code());

    swipe(true);
    auto third = top();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->reqStockData(), d);
    ASSERT_EQ(navigation->viewControllers().size(), 2u) << "one detail screen above the list";
    EXPECT_EQ(navigation->viewControllers()[0], swipeList);
    ASSERT_TRUE(advanceAndWaitForReplies());

    // Back to the previous row: the list's row c comes in as if going back.
    swipe(false);
    auto back = top();
    ASSERT_TRUE(back);
    EXPECT_NE(back, third);
    EXPECT_EQ(back->reqStockData(), c);
    EXPECT_EQ(back->indexPath(), IndexPath::forRow(3, 0));
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_TRUE(navigation->lastTransitionAnimated());
    ASSERT_TRUE(advanceAndWaitForReplies());

    back->navItemClickBack(nullptr);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(navigation->topViewController(), swipeList);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

// At the ends of the list or onto a placeholder row nothing changes, and the timer runs on; each gesture asks at
// most once, however it moves.
TEST_F(DetailSwipe, NothingChangesAtTheEndsOrOntoAPlaceholderAndTheTimerRunsOn) {
    struct Case {
        const char* what;
        size_t row;
        bool toTheLeft;
    } cases[] = {
        {"left on the last row", 4, true},
        {"right on the first row", 0, false},
        {"right onto the placeholder", 2, false},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.what);
        auto detail = openFromList(cs.row);
        swipe(cs.toTheLeft);
        EXPECT_EQ(top(), detail);
        EXPECT_EQ(navigation->viewControllers().size(), 2u);
        EXPECT_EQ(swipeList->translations, 1);
        EXPECT_EQ(router->messages, (std::vector<int64_t>{16, 15}));
        ASSERT_TRUE(advanceAndWaitForReplies());
        window->setHidden(true);
    }

    // A slow start, then a fast long drag, then back the other way: still one ask.
    auto detail = openFromList(4);
    using platform::ui::drive::Finger;
    double t = Finger::now();
    Finger finger(window, {300, 380}, t);
    for (int i = 1; i <= 4; ++i) finger.moveTo({300 - 4.0 * i, 380}, t += 0.1);
    for (int i = 1; i <= 6; ++i) finger.moveTo({284 - 30.0 * i, 380}, t += 0.01);
    for (int i = 1; i <= 6; ++i) finger.moveTo({104 + 30.0 * i, 380}, t += 0.01);
    finger.lift(t += 0.01);
    Finger::used(t);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(swipeList->translations, 1);
    EXPECT_EQ(router->messages, (std::vector<int64_t>{16, 15}));
    // The next gesture asks again.
    swipe(true);
    EXPECT_EQ(swipeList->translations, 2);
}

// A drag from the left screen edge is the navigation controller's swipe back, not a swipe to another stock.
TEST_F(DetailSwipe, AnEdgeSwipeStillGoesBack) {
    platform::ui::SwipeBackGesture::shared()->setGestureType(platform::ui::SwipeBackGesture::kGestureTypeLeftEdge);
    openFromList(2);
    platform::ui::drive::panAt(window, {3, 380}, {300, 380});
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(navigation->topViewController(), swipeList);
    EXPECT_EQ(swipeList->translations, 0);
    EXPECT_TRUE(router->messages.empty());
}

// On a constituent's screen a swipe to the left moves to the next constituent, and one to the right goes back
// to the index screen below it.
TEST_F(DetailSwipe, OnAConstituentSwipesMoveAmongTheConstituentsAndBackToTheIndex) {
    NUV_SupportFunManager::shareInstance()->nCFGSegSelectIndex = 0;
    auto index = open(record("999999", 2, 16, "上证指数"));
    ASSERT_TRUE(advanceAndWaitForReplies());
    ASSERT_GE(index->cfgDataArr_.size(), 3u);
    index->NUV_HangQingGGTCollectionViewCellDidClick(IndexPath::forItem(1, 0));
    ASSERT_TRUE(advanceAndWaitForReplies());
    auto constituent = top();
    ASSERT_NE(constituent, index);

    swipe(true);
    auto next = top();
    ASSERT_TRUE(next);
    EXPECT_NE(next, constituent);
    EXPECT_EQ(next->reqStockData(), index->cfgDataArr_[2]);
    EXPECT_EQ(next->fsKLineVerDelegate(), index);
    EXPECT_EQ(next->indexPath(), IndexPath::forItem(2, 0));
    ASSERT_EQ(navigation->viewControllers().size(), 3u);
    ASSERT_TRUE(advanceAndWaitForReplies());

    swipe(false);
    EXPECT_EQ(navigation->topViewController(), index);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

class DetailGuide : public DetailSwipe {
protected:
    void SetUp() override {
        DetailSwipe::SetUp();
        NUV_SettingManager::shareInstance()->nFSKLineOperateGuideNum = 2;
        NUV_SettingManager::shareInstance()->writeUserDefaultDataWithKey("FSKLineOperateGuideNum");
        NUV_SupportFunManager::shareInstance()->bFSKLineOperateGuide = false;
    }
    // A new run: the switch starts off again and the count comes from the stored value.
    void relaunch() {
        NUV_SupportFunManager::shareInstance()->bFSKLineOperateGuide = false;
        NUV_SettingManager::shareInstance()->readUserDefaultData();
    }
    static std::shared_ptr<platform::Image> page(const std::string& name) { return platform::Image::named(name); }
};

// With two showings left and the switch off, each of two runs shows the guide once over the key window, then no
// run shows it again; leaving the screen takes it away.
TEST_F(DetailGuide, TheGuideShowsOncePerRunAsOftenAsTheCountSays) {
    auto detail = openFromList(0);
    auto overlay = detail->yindaotuImageView;
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->superview(), window);
    EXPECT_EQ(overlay->frame(), platform::Rect(0, 0, 375, 667));
    EXPECT_EQ(overlay->image(), page("stockDetailOpeGuide_Img1_1136.png"));
    EXPECT_EQ(platform::UserDefaults::standard().integer("FSKLineOperateGuideNum"), 1);
    EXPECT_TRUE(NUV_SupportFunManager::shareInstance()->bFSKLineOperateGuide);

    // Another screen over it takes the guide away; the next detail screen of this run shows none.
    navigation->pushViewController(Detail::create(), false);
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(overlay->superview());
    EXPECT_FALSE(detail->yindaotuImageView);
    EXPECT_FALSE(top()->yindaotuImageView);
    ASSERT_TRUE(advanceAndWaitForReplies());
    window->setHidden(true);

    relaunch();
    EXPECT_TRUE(openFromList(0)->yindaotuImageView);
    EXPECT_EQ(platform::UserDefaults::standard().integer("FSKLineOperateGuideNum"), 0);
    ASSERT_TRUE(advanceAndWaitForReplies());
    window->setHidden(true);

    relaunch();
    EXPECT_FALSE(openFromList(0)->yindaotuImageView);
}

// On a 320 × 480 screen the guide takes the 960 pages; taps page through them and the last removes it.
TEST_F(DetailGuide, TheSmallScreenTakesThe960PagesAndTapsPageThrough) {
    platform::ui::Screen::main().setProfile({320, 480, 2});
    auto detail = openFromList(0);
    auto overlay = detail->yindaotuImageView;
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->frame(), platform::Rect(0, 0, 320, 480));
    ASSERT_TRUE(page("stockDetailOpeGuide_Img1_960.png"));
    EXPECT_EQ(overlay->image(), page("stockDetailOpeGuide_Img1_960.png"));
    EXPECT_EQ(overlay->animationImages(),
              (std::vector{page("stockDetailOpeGuide_Img1_960.png"), page("stockDetailOpeGuide_Img2_960.png")}));
    EXPECT_EQ(platform::ui::drive::hitView(window, {160, 30}), overlay) << "above the navigation bar";
    auto shot = platform::ui::snapshotImage(*window, 2);
    ASSERT_TRUE(shot);
    SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, "960"));

    ASSERT_TRUE(platform::ui::drive::tap(*overlay));
    EXPECT_EQ(overlay->image(), page("stockDetailOpeGuide_Img2_960.png"));
    EXPECT_EQ(overlay->superview(), window);
    ASSERT_TRUE(platform::ui::drive::tap(*overlay));
    EXPECT_FALSE(overlay->superview());
    EXPECT_FALSE(detail->yindaotuImageView);
}

// The guide screen, closed by its last touch, has the detail screen refresh.
TEST_F(DetailGuide, ClosingTheGuideScreenRefreshes) {
    NUV_SupportFunManager::shareInstance()->bFSKLineOperateGuide = true;
    auto detail = openFromList(0);
    auto guide = NUV_StockDetailOperateGuideViewController::create();
    guide->operateGuideDelegate = detail;
    detail->presentViewController(guide, false);
    platform::RunLoop::main().runOnce();
    at(0).clearCaptured();
    platform::ui::drive::tapAt(window, {160, 300});
    EXPECT_EQ(guide->imgViewArray().size(), 1u);
    EXPECT_TRUE(at(0).capturedRequests("/api/quote/pb_stockUnited").empty());
    platform::ui::drive::tapAt(window, {160, 300});
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(detail->presentedViewController());
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_FALSE(at(0).capturedRequests("/api/quote/pb_stockUnited").empty());

    // The refresh itself: one combined request.
    at(0).clearCaptured();
    detail->StockDetailOperateGuideViewDismiss();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(at(0).capturedRequests("/api/quote/pb_stockUnited").size(), 1u);
}

} // namespace
} // namespace detailtest

namespace detailtest {
namespace {

// The portrait charts are previews that a touch takes into landscape; a drag across either swipes to the next
// stock instead, and no landscape opens.
TEST_F(DetailSwipe, ADragAcrossAChartPreviewSwipesAndOpensNoLandscape) {
    for (const int64_t period : {0, 1}) {
        SCOPED_TRACE(period);
        auto detail = openFromList(2);
        detail->fsKLineSegment_->setSegmentControlSelectIndex(period);
        ASSERT_TRUE(advanceAndWaitForReplies());
        const platform::ui::View& chart =
            period == 0 ? static_cast<const platform::ui::View&>(*detail->FSView_) : *detail->KLineView_;
        ASSERT_FALSE(period == 0 ? detail->fsVerticalView_->hidden() : detail->KLineView_->hidden());
        platform::Point centre;
        ASSERT_TRUE(platform::ui::drive::centerInWindow(chart, centre));
        platform::ui::drive::panAt(window, {centre.x + 80, centre.y}, {centre.x - 80, centre.y});
        platform::RunLoop::main().runOnce();
        EXPECT_EQ(swipeList->translations, 1);
        ASSERT_TRUE(top());
        EXPECT_EQ(top()->reqStockData(), c);
        EXPECT_FALSE(detail->horizontalViewController_);
        ASSERT_TRUE(advanceAndWaitForReplies(1));
        EXPECT_FALSE(top()->presentedViewController());
        window->setHidden(true);
    }
}

} // namespace
} // namespace detailtest
