#pragma once

// The price-alert chat as an opener would show it: pushed over a plain screen in the app's navigation controller,
// beside one development station serving every site, on the test clock.

#include "messages/alerts/NUV_MeMessageDetailViewController.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/NUV_BaseViewController.h"
#include "shell/ShellScreens.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/Labels.h"
#include "support/ScreenFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace alertchattest {

// The plain screen the chat is pushed over.
class Home : public NUV_BaseViewController {
    APP_OBJECT(Home, NUV_BaseViewController)
protected:
    Home() = default;
};

// The chat counting the failed replies it is told of; it keeps the chat's class name, which the base screen gives
// its indicator by.
class Chat : public NUV_MeMessageDetailViewController {
    APP_OBJECT(Chat, NUV_MeMessageDetailViewController, "NUV_MeMessageDetailViewController")
public:
    int failures = 0;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override {
        ++failures;
        NUV_MeMessageDetailViewController::URLDataReceiverFail(reply, error);
    }
    const std::shared_ptr<NUV_ProgressHUD>& indicator() const { return ProgressHUK_; }

protected:
    Chat() = default;
};

class AlertChatFixture : public testsupport::ScreenFixture {
protected:
    static constexpr const char* kUser = "13800000000";
    static constexpr const char* kContentPath = "/api/alarm/smscontent/";
    static constexpr const char* kClearPath = "/api/alarm/clear/";

    void SetUp() override {
        shelltest::useAppResources();
        NUV_Skin::setSkinType(0);
        startStations({testsupport::serving({201, 202, 203, 204, 205, 206, 207, 208})});
        home = Home::create();
        show<NUV_BaseNavigationController>(home);
    }
    // Pushes a new chat and lets its first requests come back.
    std::shared_ptr<Chat> open() {
        auto chat = Chat::create();
        navigation->pushViewController(chat, false);
        platform::RunLoop::main().runOnce();
        settle();
        return chat;
    }
    void settle() { EXPECT_TRUE(advanceAndWaitForReplies()); }
    static void signIn(const std::string& id) { NUV_SettingManager::shareInstance()->setSIdentifierId(id); }
    // The bodies the station received at the path, as JSON, in order.
    std::vector<platform::Value> bodies(const std::string& path) {
        std::vector<platform::Value> out;
        for (const auto& request : at(0).capturedRequests(path)) {
            auto parsed = platform::json::parse(request.body);
            out.push_back(parsed.ok() ? parsed.value() : platform::Value());
        }
        return out;
    }
    // Whether a visible label in the window shows the text (toasts).
    bool shown(const std::string& text) const {
        return testsupport::findLabel(window, text, {testsupport::LabelsSeen::unhiddenViews}) != nullptr;
    }
    void switchSkin(const std::string& style) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
        platform::NotificationCenter::defaultCenter().post("Notification_SettingSkin");
        platform::RunLoop::main().runOnce();
    }

    std::shared_ptr<Home> home;
};

} // namespace alertchattest
