#include "MarketTestPages.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "platform/core/Clock.h"
#include "platform/core/Reachability.h"
#include "platform/core/RunLoop.h"
#include "platform/network/HTTPClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "quotes/NUV_HangQingViewController.h"
#include "quotes/NUV_MarketViewController.h"
#include "shell/NUV_MainViewController.h"
#include "shell/TabRootStandIns.h"
#include "shell/UQ_AutoRefreshHandle.h"
#include "shell/UQ_MainTabbarController.h"
#include "startup/UQ_UpdateGlobalData.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/RealTimeWait.h"
#include "support/StationFixture.h"
#include "watchlist/NUV_ZiXuanViewController.h"

#include <gtest/gtest.h>

using namespace quotestest;
namespace ui = platform::ui;

namespace {

// The quotes tab as the app's main controller holds it, reached through the router.
class QuotesTabRouterTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        useAppResources();
        startStations({testsupport::serving({201, 202, 203, 204, 205, 206, 207, 208})});
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        // The stand-ins go again at the end, whatever the test registers under their names.
        for (const char* name : kTabRootStandInNames) classes.keep(name);
        standIns = registerTabRootStandIns();
        withoutAppMarketPages(classes);
        classes.add("NUV_MarketHSViewController", [] { return HSPage::create(); });
        classes.add("NUV_MarketBKViewController", [] { return SectorsPage::create(); });
        // Before the session: the app starts on the home tab.
        clock().setLocal(2026, 3, 4, 8, 0, 0);
        // The day's new-share check has run: its pop-up stays off the main screen.
        NUV_SettingManager::shareInstance()->nwStockNoticeDate = NUV_Manage::nuv_dateStrWithToday();
        NUV_SettingManager::shareInstance()->writeUserDefaultDataWithKey(NUV_SettingKeys::kNewStockNoticeDate);
        platform::Reachability::setStatusForTesting(platform::ReachableViaWiFi);
        NUV_SupportFunManager::shareInstance()->netWorkstatus = 2;
    }
    void TearDown() override {
        // What the first appearance asked for is answered before the stations go.
        if (main && main->updateData && main->updateData->homeCardTask()) {
            auto task = main->updateData->homeCardTask();
            platform::RunLoop::main().runUntil([&] { return task->state() == platform::HTTPTask::State::Completed; },
                                               testsupport::kRealTimeWait);
        }
        advanceAndWaitForReplies();
        if (main && main->autoRefreshHandle) main->autoRefreshHandle->uq_stopRefresh();
        if (window) window->setHidden(true);
        platform::Reachability::setStatusForTesting(std::nullopt);
        StationFixture::TearDown();
    }
    void show() {
        main = std::dynamic_pointer_cast<NUV_MainViewController>(
            platform::ClassRegistry::create("NUV_MainViewController"));
        ASSERT_TRUE(main);
        window = ui::Window::create();
        window->setRootViewController(main);
        window->makeKeyAndVisible();
        platform::RunLoop::main().runOnce();
        tabs = main->mainTabBarController();
    }
    std::shared_ptr<NUV_HangQingViewController> quotesRoot() const {
        auto nav = std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers().at(1));
        return nav ? std::dynamic_pointer_cast<NUV_HangQingViewController>(nav->viewControllers().front()) : nullptr;
    }

    std::vector<std::string> standIns;
    testsupport::ScopedClasses classes;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<NUV_MainViewController> main;
    std::shared_ptr<UQ_MainTabbarController> tabs;
};

} // namespace

TEST_F(QuotesTabRouterTest, AJumpToAMarketPageBeforeTheTabWasShownOpensThatPageAndMessage9TheWatchList) {
    show();
    ASSERT_EQ(tabs->selectedIndex(), 0);
    auto root = quotesRoot();
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->isViewLoaded());

    main->jumpToSubViewControllersWith(platform::Value::dictionary({{"functionCode", "NUV_HangQingHome_BK"}}));
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(tabs->selectedIndex(), 1);
    ASSERT_TRUE(root->isViewLoaded());
    EXPECT_EQ(root->currentSegmentIndex, 1);
    auto market = root->marketViewController();
    ASSERT_EQ(market->allFunViewControllerArray().size(), 2u);
    EXPECT_EQ(market->currentSegmentIndex, 1);
    auto sectors = std::dynamic_pointer_cast<TestPage>(market->allFunViewControllerArray()[1]);
    EXPECT_EQ(sectors->asked, 1);
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(sectors->replies, 1);

    // The router's watch-list message shows the tab root's watch-list segment.
    main->dispatchData(platform::Value(), NUV_MainViewController::kMsgZiXuan, NUV_MainViewController::kFrameSelf);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(root->currentSegmentIndex, 0);
    EXPECT_EQ(root->ziXuanViewController()->view()->superview(), root->view());
}
