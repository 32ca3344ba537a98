#pragma once

// The message centre as the home page opens it: pushed over a plain screen in the app's navigation controller beside
// one development station serving every site, on the test clock, with the application delegate's window for its
// alerts and a trade entry whose trade login the test decides.

#include "messages/centre/MessageListScreen.h"
#include "messages/centre/UQ_MeMessageCenterController.h"
#include "platform/core/Json.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/NUV_BaseViewController.h"
#include "shell/ShellScreens.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/ScreenFixture.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/HOLV_AlertView.h"

#include <memory>
#include <string>
#include <vector>

namespace messagetest {

class TradeLogin : public NUV_TradeEntrace {
    APP_OBJECT(TradeLogin, NUV_TradeEntrace)
public:
    bool loggedIn = false;
    bool tradeLoginStatus() override { return loggedIn; }

protected:
    TradeLogin() = default;
};

class Home : public NUV_BaseViewController {
    APP_OBJECT(Home, NUV_BaseViewController)
protected:
    Home() = default;
};

class MessageCentreFixture : public testsupport::ScreenFixture {
protected:
    static constexpr const char* kListPath = "/api/msg-service/get_num_push_sms";
    static constexpr const char* kClearPath = "/api/msg-service/clear";

    void SetUp() override {
        shelltest::useAppResources();
        NUV_Skin::setSkinType(0);
        NUV_SupportFunManager::shareInstance()->is3DesEncode = true;
        startStations({testsupport::serving({201, 202, 203, 204, 205, 206, 207, 208})});
        clock().setLocal(2018, 6, 12, 10, 30, 0);
        trade = TradeLogin::create();
        platform::LaunchScope::set<NUV_TradeEntrace>(trade);
        app = std::make_shared<shelltest::AppDelegate>();
        platform::ui::Application::shared()->setDelegate(app);
        home = Home::create();
        show<NUV_BaseNavigationController>(home);
        app->mainWindow = window;
    }
    void TearDown() override {
        signIn("");
        ScreenFixture::TearDown();
    }

    // Pushes a new centre opening on the tab and lets the three first pages come back.
    std::shared_ptr<UQ_MeMessageCenterController> openCentre(int64_t tab = 0) {
        auto centre = UQ_MeMessageCenterController::create();
        centre->setCurrentSegmentIndex(tab);
        centre->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(centre, false);
        platform::RunLoop::main().runOnce();
        settle();
        platform::RunLoop::main().runOnce();
        return centre;
    }
    void settle() { EXPECT_TRUE(advanceAndWaitForReplies()); }

    // The bodies of the list requests the station saw, in order.
    std::vector<platform::Value> bodies(const char* path = kListPath) {
        std::vector<platform::Value> out;
        for (const auto& r : at(0).capturedRequests(path)) {
            auto parsed = platform::json::parse(r.body);
            out.push_back(parsed.ok() ? parsed.value() : platform::Value());
        }
        return out;
    }
    static size_t rows(MessageListScreen& list) { return list.dataArray().size(); }

    std::shared_ptr<HOLV_AlertView> alertOnScreen() const {
        for (const auto& v : window->subviews())
            if (auto alert = std::dynamic_pointer_cast<HOLV_AlertView>(v)) return alert;
        return nullptr;
    }
    // Whether a label in the window shows the text (a toast, an alert's message).
    bool showing(const std::string& text) const { return shelltest::findLabel(window, text) != nullptr; }
    void switchSkin(const std::string& style) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
        platform::NotificationCenter::defaultCenter().post("Notification_SettingSkin");
        platform::RunLoop::main().runOnce();
    }
    static void signIn(const std::string& id) { NUV_SettingManager::shareInstance()->setSIdentifierId(id); }

    std::shared_ptr<TradeLogin> trade;
    std::shared_ptr<shelltest::AppDelegate> app;
    std::shared_ptr<Home> home;
};

} // namespace messagetest
