#pragma once

// The main controller shown at the root of a window beside one development station serving every site, on the
// test clock. Its first load runs the init exchange against the station; the fixture lets that exchange settle
// before the screen appears, so what the answer brings (notices, the activity, release notes) is in place, and
// the test then arranges the start-up pop-ups' inputs.

#include "ShellScreens.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "net/NUV_ConnectionManager.h"
#include "platform/core/Reachability.h"
#include "platform/core/RunLoop.h"
#include "platform/network/HTTPClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "shell/NUV_MainViewController.h"
#include "shell/TabRootStandIns.h"
#include "shell/UQ_AutoRefreshHandle.h"
#include "shell/UQ_MainTabbarController.h"
#include "startup/MainInitExchange.h"
#include "startup/UQ_KeepInitResData.h"
#include "startup/UQ_UpdateGlobalData.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/RealTimeWait.h"
#include "support/ScopedClasses.h"
#include "support/StationFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace maintest {

// A top screen that records what the router delivers.
class Receiver : public shelltest::Screen {
    APP_OBJECT(Receiver, shelltest::Screen)
public:
    std::vector<std::pair<platform::Value, int64_t>> got;
    void reciveData(const platform::Value& data, int64_t msgID) override { got.emplace_back(data, msgID); }

protected:
    Receiver() = default;
};

class MainViewControllerTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        shelltest::useAppResources();
        // Every site on one station, so what the main controller asks for stays on this machine.
        startStations({testsupport::serving({201, 202, 203, 204, 205, 206, 207, 208})});
        // The launch has seeded the kept configuration before the main controller runs.
        UQ_KeepInitResData::settingInitFileToDocument();
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        // The stand-ins go again at the end, whatever the test registers under their names.
        for (const char* name : kTabRootStandInNames) classes.keep(name);
        standIns = registerTabRootStandIns();
        clock().setLocal(2026, 3, 2, 10, 30, 0);
        // The day's new-share check has run, so its pop-up stays out of the start-up under test (it has tests of
        // its own).
        auto settings = NUV_SettingManager::shareInstance();
        settings->nwStockNoticeDate = NUV_Manage::nuv_dateStrWithToday();
        settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kNewStockNoticeDate);
        NUV_SettingManager::shareInstance()->nRefreshTimer = 5;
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
        if (main && main->initExchange) main->initExchange->startNoNetworkTimer(false);
        if (window) window->setHidden(true);
        platform::Reachability::setStatusForTesting(std::nullopt);
        StationFixture::TearDown();
    }

    // The pop-up inputs a fresh install has before any answer: no release notes, notices or activity.
    static void noPopUps() {
        auto settings = NUV_SettingManager::shareInstance();
        settings->upgradeInfoArray.clear();
        settings->noticeArray.clear();
        settings->actionDataDic.clear();
    }

    // Made by class name, as the application delegate makes it, and loaded in a key window; its init exchange
    // runs to its end, the test arranges what the first appearance reads, then it becomes the window's root.
    void show(const std::function<void()>& arrange = noPopUps) {
        load();
        settleInitExchange();
        if (arrange) arrange();
        appear();
    }
    // The first load, which starts the init exchange.
    void load() {
        auto object = platform::ClassRegistry::create("NUV_MainViewController");
        main = std::dynamic_pointer_cast<NUV_MainViewController>(object);
        ASSERT_TRUE(main);
        window = platform::ui::Window::create();
        window->makeKeyAndVisible();
        main->view();
    }
    // The first appearance, at the window's root.
    void appear() {
        window->setRootViewController(main);
        platform::RunLoop::main().runOnce();
        tabs = main->mainTabBarController();
    }
    // Runs the exchange through its speed test, init login and upgrade check.
    void settleInitExchange() {
        for (int i = 0; i < 4; ++i) advanceAndWaitForReplies();
    }
    // How many init logins the stations have seen.
    size_t initLogins() {
        size_t n = 0;
        for (size_t i = 0; i < group->size(); ++i) n += at(i).capturedRequests("/api/system/init/*").size();
        return n;
    }
    // A recording screen pushed on the tab at the position.
    std::shared_ptr<Receiver> pushReceiver(size_t position) {
        auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabs->viewControllers().at(position));
        auto receiver = Receiver::create();
        nav->pushViewController(receiver, false);
        return receiver;
    }
    int dots() const {
        int n = 0;
        for (const auto& vc : tabs->viewControllers()) n += vc->tabBarItem()->badgeValue().has_value();
        return n;
    }

    std::vector<std::string> standIns;
    testsupport::ScopedClasses classes;
    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<NUV_MainViewController> main;
    std::shared_ptr<UQ_MainTabbarController> tabs;
};

} // namespace maintest
