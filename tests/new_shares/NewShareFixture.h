#pragma once

// The new-share screens as their openers show them: pushed over a plain screen in a navigation controller beside
// one development station serving every site, on the test clock (a weekday), with a trade entry whose trade login
// the test decides.

#include "platform/core/LaunchScope.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/NUV_BaseViewController.h"
#include "shell/ShellScreens.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/ScreenFixture.h"
#include "web/NUV_TradeEntrace.h"

#include <memory>
#include <string>
#include <vector>

namespace newsharetest {

// The trade entry with a trade account logged in or not.
class TradeLogin : public NUV_TradeEntrace {
    APP_OBJECT(TradeLogin, NUV_TradeEntrace)
public:
    bool loggedIn = false;
    bool tradeLoginStatus() override { return loggedIn; }

protected:
    TradeLogin() = default;
};

// The plain screen the new-share screens are pushed over.
class Home : public NUV_BaseViewController {
    APP_OBJECT(Home, NUV_BaseViewController)
protected:
    Home() = default;
};

class NewShareFixture : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        shelltest::useAppResources();
        NUV_Skin::setSkinType(0);
        startStations({testsupport::serving({201, 202, 203, 204, 205, 206, 207, 208})});
        trade = TradeLogin::create();
        platform::LaunchScope::set<NUV_TradeEntrace>(trade);
        home = Home::create();
        show<NUV_BaseNavigationController>(home);
    }
    // Pushes the screen over the home screen and lets its first requests come back.
    void open(const std::shared_ptr<platform::ui::ViewController>& screen) {
        navigation->pushViewController(screen, false);
        platform::RunLoop::main().runOnce();
        settle();
    }
    void settle() { ASSERT_TRUE(advanceAndWaitForReplies()); }
    // The news20 list requests the station saw, as (type, page) pairs, in order.
    std::vector<std::pair<std::string, int>> listsAsked() {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& r : at(0).capturedRequests("/api/news20/list")) {
            auto items = r.queryItems();
            out.emplace_back(items["req_funType"], std::stoi(items["req_sinceId"]));
        }
        return out;
    }
    void switchSkin(const std::string& style) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
        platform::NotificationCenter::defaultCenter().post("Notification_SettingSkin");
        platform::RunLoop::main().runOnce();
    }
    static void signIn(const std::string& id) { NUV_SettingManager::shareInstance()->setSIdentifierId(id); }

    std::shared_ptr<TradeLogin> trade;
    std::shared_ptr<Home> home;
};

} // namespace newsharetest
