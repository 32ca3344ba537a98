#include "account/WXApiManager.h"
#include "account/analytics/UQ_AppLaunchTool.h"
#include "account/analytics/UQ_BaiduManager.h"

#include "platform/services/Analytics.h"
#include "platform/services/MessagingApp.h"
#include "startup/settings/store/NUV_SettingManager.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(AppLaunchTool, StartsTheStatisticsServiceOnlyWithAnAppKey) {
    auto settings = NUV_SettingManager::shareInstance();
    auto analytics = Analytics::shared();

    settings->sAnalysisAppKey = "";
    UQ_AppLaunchTool::startStatististicsAnalysis();
    EXPECT_FALSE(analytics->isStarted("Baidu"));
    EXPECT_TRUE(analytics->records().empty());
    // Its events are handed over all the same.
    UQ_BaiduManager::setBaiduEventWithLogString("market003", "个股详情展开");
    EXPECT_EQ(analytics->events().size(), 1u);

    settings->sAnalysisAppKey = "a1b2c3";
    UQ_AppLaunchTool::startStatististicsAnalysis();
    EXPECT_TRUE(analytics->isStarted("Baidu"));
    EXPECT_EQ(analytics->appKey("Baidu"), "a1b2c3");
}

TEST(WXApiManager, IsTheLaunchsOneReceiverOfTheMessagingAppsHandBack) {
    auto manager = WXApiManager::sharedManager();
    EXPECT_EQ(manager, WXApiManager::sharedManager());
    auto app = MessagingApp::shared();
    app->registerApp("wxd930ea5d5a258f4f");
    EXPECT_TRUE(app->handleOpenURL("wxd930ea5d5a258f4f://oauth?code=0a1&state=login", manager));
    EXPECT_FALSE(app->handleOpenURL("nuvbroker://open", manager));
}
