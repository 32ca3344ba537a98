#include "platform/ui/Application.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Responder.h"
#include "platform/ui/testing/ScreenInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

using Log = std::vector<std::string>;

// The app's delegate as the app writes it: a responder adopting the delegate interface.
class RecordingDelegate : public Responder, public ApplicationDelegate {
    APP_OBJECT(RecordingDelegate, Responder)

public:
    Log log;
    bool answersHandleOpenURL = true;
    bool answersSourceApplicationForm = false;

    bool applicationWillFinishLaunchingWithOptions(Application& app, const ValueDictionary& options) override {
        log.push_back("willFinish:" + std::to_string(options.size()) + state(app));
        return true;
    }
    bool applicationDidFinishLaunchingWithOptions(Application& app, const ValueDictionary& options) override {
        auto it = options.find(kApplicationLaunchOptionsRemoteNotificationKey);
        log.push_back("didFinish:" + (it == options.end() ? std::string("-") : it->second["aps"]["alert"].asString()) +
                      state(app));
        return true;
    }
    void applicationDidBecomeActive(Application& app) override { log.push_back("didBecomeActive" + state(app)); }
    void applicationWillResignActive(Application& app) override { log.push_back("willResignActive" + state(app)); }
    void applicationDidEnterBackground(Application& app) override { log.push_back("didEnterBackground" + state(app)); }
    void applicationWillEnterForeground(Application& app) override {
        log.push_back("willEnterForeground" + state(app));
    }
    void applicationWillTerminate(Application&) override { log.push_back("willTerminate"); }
    std::optional<bool> applicationOpenURLSourceApplicationAnnotation(Application&, const std::string& url,
                                                                      const std::optional<std::string>& source,
                                                                      const Value&) override {
        if (!answersSourceApplicationForm) return std::nullopt;
        log.push_back("openURL:" + url + " from " + source.value_or("?"));
        return true;
    }
    std::optional<bool> applicationHandleOpenURL(Application&, const std::string& url) override {
        if (!answersHandleOpenURL) return std::nullopt;
        log.push_back("handleOpenURL:" + url);
        return false;
    }
    void applicationDidRegisterUserNotificationSettings(Application&, const Value& settings) override {
        log.push_back("settings:" + std::to_string(settings.asInteger()));
    }
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application&, const Data& token) override {
        log.push_back("token:" + std::to_string(token.size()));
    }
    void applicationDidFailToRegisterForRemoteNotificationsWithError(Application&, const std::string&) override {
        log.push_back("tokenFailed");
    }
    void applicationDidReceiveRemoteNotification(Application&, const Value& userInfo) override {
        log.push_back("push:" + userInfo["extras"]["type"].asString());
    }

protected:
    RecordingDelegate() = default;

private:
    static std::string state(Application& app) {
        switch (app.applicationState()) {
        case ApplicationState::Active: return "(active)";
        case ApplicationState::Inactive: return "(inactive)";
        case ApplicationState::Background: return "(background)";
        }
        return "";
    }
};

} // namespace

TEST(ApplicationTest, LaunchRunsTheDelegateInOrderAndTheDelegateIsReachableFromAnywhere) {
    auto delegate = RecordingDelegate::create();
    Log posted;
    auto token = NotificationCenter::defaultCenter().addObserverForName(
        kApplicationDidBecomeActiveNotification, [&](const Notification& n) { posted.push_back(n.name); });
    ValueDictionary options{{kApplicationLaunchOptionsRemoteNotificationKey,
                             Value::dictionary({{"aps", Value::dictionary({{"alert", "hi"}})}})}};
    EXPECT_TRUE(Application::shared()->launch(delegate, options));
    EXPECT_EQ(delegate->log, (Log{"willFinish:1(inactive)", "didFinish:hi(inactive)", "didBecomeActive(active)"}));
    EXPECT_EQ(posted, (Log{kApplicationDidBecomeActiveNotification}));
    EXPECT_EQ(Application::shared()->delegate(), delegate);
    EXPECT_EQ(Application::shared()->applicationState(), ApplicationState::Active);
}

TEST(ApplicationTest, BackgroundAndForegroundPassThroughInactive) {
    auto delegate = RecordingDelegate::create();
    Application::shared()->launch(delegate);
    delegate->log.clear();
    drive::sendAppToBackground();
    drive::sendAppToBackground(); // already there: nothing more
    EXPECT_EQ(Application::shared()->applicationState(), ApplicationState::Background);
    drive::bringAppToForeground();
    EXPECT_EQ(delegate->log, (Log{"willResignActive(inactive)", "didEnterBackground(background)",
                                  "willEnterForeground(inactive)", "didBecomeActive(active)"}));
}

TEST(ApplicationTest, TheNewestOpenURLFormTheDelegateImplementsAnswers) {
    auto delegate = RecordingDelegate::create();
    Application::shared()->launch(delegate);
    delegate->log.clear();
    EXPECT_FALSE(Application::shared()->openURLFromSystem("wx1234://pay", "com.other"));
    delegate->answersSourceApplicationForm = true;
    EXPECT_TRUE(Application::shared()->openURLFromSystem("wx1234://pay", "com.other"));
    delegate->answersSourceApplicationForm = false;
    delegate->answersHandleOpenURL = false;
    EXPECT_FALSE(Application::shared()->openURLFromSystem("wx1234://pay"));
    EXPECT_EQ(delegate->log, (Log{"handleOpenURL:wx1234://pay", "openURL:wx1234://pay from com.other"}));
}

TEST(ApplicationTest, RegistrationsAnswerOnTheNextTurnAndPushMessagesReachTheDelegate) {
    auto delegate = RecordingDelegate::create();
    auto app = Application::shared();
    app->launch(delegate);
    delegate->log.clear();
    app->registerUserNotificationSettings(Value(7));
    app->registerForRemoteNotifications();
    EXPECT_TRUE(delegate->log.empty());
    RunLoop::main().runOnce(0);
    EXPECT_EQ(delegate->log, (Log{"settings:7", "token:32"}));
    EXPECT_TRUE(app->isRegisteredForRemoteNotifications());

    delegate->log.clear();
    Application::setDeviceToken({});
    app->registerForRemoteNotifications();
    RunLoop::main().runOnce(0);
    app->receiveRemoteNotification(Value::dictionary({{"extras", Value::dictionary({{"type", "2"}})}}));
    EXPECT_EQ(delegate->log, (Log{"tokenFailed", "push:2"}));

    app->setApplicationIconBadgeNumber(3);
    app->setIdleTimerDisabled(true);
    app->scheduleLocalNotification(Value("remind"));
    app->cancelAllLocalNotifications();
    EXPECT_EQ(app->applicationIconBadgeNumber(), 3);
    EXPECT_TRUE(app->idleTimerDisabled());
    EXPECT_TRUE(app->scheduledLocalNotifications().empty());

    std::optional<std::string> iconError = "not called";
    app->setAlternateIconName("AppIcon_sit", [&](const std::optional<std::string>& e) { iconError = e; });
    RunLoop::main().runOnce(0);
    EXPECT_FALSE(iconError);
    EXPECT_EQ(app->alternateIconName(), std::optional<std::string>("AppIcon_sit"));
    app->setAlternateIconName("");
    EXPECT_FALSE(app->alternateIconName()) << "the empty name is the primary icon";
}
