#pragma once

// The watch-list screen as the user reaches it: the app's main controller at the root of a window, the quotes tab
// chosen, its first segment on screen, against one development station serving every site on a Wednesday morning
// of the test clock. The init exchange settles before the tab opens, so the test arranges the stored list and the
// advert first; what the screen asked the station is decoded.

#include "quotes/MarketTestPages.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_Cookie.h"
#include "platform/core/Json.h"
#include "platform/core/Reachability.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/network/HTTPClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "quotes/NUV_HangQingViewController.h"
#include "quotes/table/NUV_ListText.h"
#include "shell/NUV_MainViewController.h"
#include "shell/TabRootStandIns.h"
#include "shell/UQ_AutoRefreshHandle.h"
#include "shell/UQ_MainTabbarController.h"
#include "startup/MainInitExchange.h"
#include "startup/UQ_UpdateGlobalData.h"
#include "startup/UQ_ZiXuanHeadInfoData.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "station/quotes/SampleMarket.h"
#include "support/RealTimeWait.h"
#include "support/ScopedClasses.h"
#include "support/StationFixture.h"
#include "watchlist/NUV_ZiXuanViewController.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace watchlisttest {

class ZiXuanScreenFixture : public testsupport::StationFixture {
protected:
    using Store = NUV_ZiXuanDataStroe;

    void SetUp() override {
        quotestest::useAppResources();
        startStations({testsupport::serving({201, 202, 203, 204, 205, 206, 207, 208})});
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        for (const char* name : kTabRootStandInNames) classes.keep(name);
        standIns = registerTabRootStandIns();
        quotestest::withoutAppMarketPages(classes);
        clock().setLocal(2026, 3, 4, 10, 30, 0); // a Wednesday in the morning session
        // The day's new-share check has run: its pop-up stays off the main screen.
        NUV_SettingManager::shareInstance()->nwStockNoticeDate = NUV_Manage::nuv_dateStrWithToday();
        NUV_SettingManager::shareInstance()->writeUserDefaultDataWithKey(NUV_SettingKeys::kNewStockNoticeDate);
        platform::Reachability::setStatusForTesting(platform::ReachableViaWiFi);
        NUV_SupportFunManager::shareInstance()->netWorkstatus = 2;
    }
    void TearDown() override {
        if (main && main->updateData && main->updateData->homeCardTask()) {
            auto task = main->updateData->homeCardTask();
            platform::RunLoop::main().runUntil([&] { return task->state() == platform::HTTPTask::State::Completed; },
                                               testsupport::kRealTimeWait);
        }
        advanceAndWaitForReplies();
        if (main && main->autoRefreshHandle) main->autoRefreshHandle->uq_stopRefresh();
        if (main && main->initExchange) main->initExchange->startNoNetworkTimer(false);
        if (window) window->setHidden(true);
        platform::Reachability::setStatusForTesting(std::nullopt);
        StationFixture::TearDown();
    }

    // The main controller on screen with its init exchange settled and no start-up pop-ups; nothing of the quotes
    // tab is loaded yet.
    void showMain() {
        main = std::dynamic_pointer_cast<NUV_MainViewController>(
            platform::ClassRegistry::create("NUV_MainViewController"));
        ASSERT_TRUE(main);
        window = platform::ui::Window::create();
        window->makeKeyAndVisible();
        main->view();
        for (int i = 0; i < 4; ++i) advanceAndWaitForReplies();
        auto settings = NUV_SettingManager::shareInstance();
        settings->upgradeInfoArray.clear();
        settings->noticeArray.clear();
        settings->actionDataDic.clear();
        settings->ziXuanAdInfoMessage.clear();
        window->setRootViewController(main);
        platform::RunLoop::main().runOnce();
        tabs = main->mainTabBarController();
        advanceAndWaitForReplies();
    }
    // The stored list replaced (the first stock is the oldest), then the quotes tab chosen: the watch-list segment
    // appears and its first replies are in.
    std::shared_ptr<NUV_ZiXuanViewController> openScreen(const std::vector<std::pair<std::string, int64_t>>& stocks) {
        if (!main) showMain();
        store(stocks);
        at(0).clearCaptured();
        tabs->setSelectedIndex(1);
        auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabs->viewControllers().at(1));
        auto root =
            nav ? std::dynamic_pointer_cast<NUV_HangQingViewController>(nav->viewControllers().front()) : nullptr;
        EXPECT_TRUE(root);
        if (!root) return nullptr;
        quotes = root;
        screen = root->ziXuanViewController();
        settle();
        return screen;
    }
    // Lets the requests in flight answer, then the queued layout and drawing pass run.
    void settle() {
        platform::RunLoop::main().runOnce();
        EXPECT_TRUE(advanceAndWaitForReplies());
        platform::RunLoop::main().runOnce();
    }

    // Replaces the stored list; the first code is the oldest.
    static void store(const std::vector<std::pair<std::string, int64_t>>& stocks) {
        platform::ValueArray entries;
        for (const auto& [code, market] : stocks)
            entries.push_back(
                platform::Value::dictionary({{"keyCode", code}, {"marketId", market}, {"group", "自选"}}));
        Store::reSetZiXuan(entries);
    }
    // The first n Shanghai and Shenzhen A shares of the station's market that trade today.
    static std::vector<std::pair<std::string, int64_t>> shares(size_t n) {
        station::SampleMarket market(1);
        std::vector<std::pair<std::string, int64_t>> out;
        for (const auto& s : market.securities()) {
            if (out.size() == n) break;
            if ((s.marketId == 1 || s.marketId == 2) && s.codeType == 1 && !s.suspended)
                out.emplace_back(s.code, s.marketId);
        }
        return out;
    }

    // The selected-stocks calls the station received, decoded, oldest first.
    std::vector<protobuf::multi_selectedStocks_req> selectedAsked() {
        std::vector<protobuf::multi_selectedStocks_req> out;
        for (const auto& r : at(0).capturedRequests("/api/quote/pb_selected")) {
            protobuf::multi_selectedStocks_req m;
            EXPECT_TRUE(m.ParseFromString(r.body));
            out.push_back(m);
        }
        return out;
    }
    // Only the list windows (the strip's calls ask type 33).
    std::vector<protobuf::selectedStocks_req> listAsked() {
        std::vector<protobuf::selectedStocks_req> out;
        for (const auto& m : selectedAsked())
            if (m.reqs_size() == 1 && m.reqs(0).options().wtype() == NUV_ZiXuanViewController::kListRankType)
                out.push_back(m.reqs(0));
        return out;
    }
    // A rank option as {type, sort, descending, from, count, field bitmap}.
    static std::vector<int64_t> optionOf(const protobuf::rank_option& o) {
        return {int64_t(o.wtype()), int64_t(o.bsort()),  int64_t(o.bdirect()),
                int64_t(o.wfrom()), int64_t(o.wcount()), int64_t(o.fields_bitmap())};
    }
    // The stock codes of the table's rows, "" for a placeholder, "ABC123" for the blank row.
    std::vector<std::string> rowCodes() const {
        std::vector<std::string> out;
        for (const auto& row : screen->hqListTableView()->tableArray) out.push_back(row.at(0)->detailText.value_or(""));
        return out;
    }
    // The pending selected-stocks calls of the screen.
    size_t pendingSelected() const {
        size_t n = 0;
        const URLDataReceiverDelegate* self = screen.get();
        for (const auto& entry : NUV_ConnectionManager::connection()->connectionArray())
            if (entry.data->mainFun == 1 && entry.data->slaveFun == 22 && entry.data->delegate.lock().get() == self)
                ++n;
        return n;
    }

    // A user with a synchronisation identity and the station's login cookie.
    static void signIn() {
        NUV_SupportFunManager::shareInstance()->bSupportZXStockAutoSync = true;
        NUV_SettingManager::shareInstance()->setSIdentifierId("13912345678");
        NUV_Cookie::getInstace()->saveCookieArray("user_id=42; Path=/");
    }
    // The watch-list cloud calls the station received: (action, favors).
    std::vector<std::vector<std::string>> cloudCalls() {
        std::vector<std::vector<std::string>> calls;
        const std::string prefix = "/api/system/favor/";
        for (const auto& r : at(0).capturedRequests()) {
            if (!r.path.starts_with(prefix)) continue;
            auto body = platform::json::parse(r.body);
            EXPECT_TRUE(body.ok());
            calls.push_back({r.path.substr(prefix.size(), r.path.find('/', prefix.size()) - prefix.size()),
                             body.ok() ? body.value()["favors"].asString() : ""});
        }
        return calls;
    }

    std::vector<std::string> standIns;
    testsupport::ScopedClasses classes;
    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<NUV_MainViewController> main;
    std::shared_ptr<UQ_MainTabbarController> tabs;
    std::shared_ptr<NUV_HangQingViewController> quotes;
    std::shared_ptr<NUV_ZiXuanViewController> screen;
};

} // namespace watchlisttest
