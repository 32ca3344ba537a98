#include "platform/services/SystemPush.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "station/sites/PushService.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using platform::ui::Application;
using platform::ui::ApplicationState;
using platform::ui::BackgroundFetchResult;

// Records each remote notification with the form it came in and the app's state then.
class Recorder : public platform::ui::ApplicationDelegate {
public:
    struct Got {
        Value payload;
        bool fetchForm;
        ApplicationState state;
    };
    bool fetchForm = true;
    std::vector<Got> got;
    bool respondsToDidReceiveRemoteNotificationFetchCompletionHandler() const override { return fetchForm; }
    void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
        Application& application, const Value& payload, std::function<void(BackgroundFetchResult)> done) override {
        got.push_back({payload, true, application.applicationState()});
        done(BackgroundFetchResult::NewData);
    }
    void applicationDidReceiveRemoteNotification(Application& application, const Value& payload) override {
        got.push_back({payload, false, application.applicationState()});
    }
};

class SystemPushTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        startStations({testsupport::serving({208})});
        clock();
        service = station::pushServiceOf(at(0));
        platform::SystemPush::shared()->setDeliveryAddress(at(0).webSocketURL("/system-push/"));
        recorder = std::make_shared<Recorder>();
        ASSERT_TRUE(Application::shared()->launch(recorder));
    }
    void TearDown() override {
        Application::shared()->setDelegate(nullptr);
        StationFixture::TearDown();
    }
    bool waitFor(const std::function<bool()>& condition) {
        return platform::RunLoop::main().runUntil(condition, testsupport::kRealTimeWait);
    }
    // A push of the station, as the runner asks for one.
    void push(const char* kind) {
        station::PushService::Push p;
        p.kind = kind;
        service->push(p);
    }
    std::shared_ptr<station::PushService> service;
    std::shared_ptr<Recorder> recorder;
};

TEST_F(SystemPushTest, ConnectsForTheDeliveredTokenAndDeliversAtOnceWhileActive) {
    auto push = platform::SystemPush::shared();
    EXPECT_FALSE(push->isConnected()) << "no token yet";
    Application::shared()->deliverDeviceToken({0x0a, 0xb1});
    ASSERT_TRUE(waitFor([&] { return service->systemPushDevices() == 1 && push->isConnected(); }));

    this->push("stock");
    ASSERT_TRUE(waitFor([&] { return !recorder->got.empty(); }));
    const auto& got = recorder->got[0];
    EXPECT_TRUE(got.fetchForm) << "the fetch form in place of the plain one";
    EXPECT_EQ(got.state, ApplicationState::Active);
    EXPECT_EQ(got.payload["extras"]["type"], Value("1"));
    EXPECT_EQ(got.payload["aps"]["badge"], Value(int64_t(1)));
    EXPECT_TRUE(push->shownNotifications().empty());

    recorder->fetchForm = false;
    this->push("web");
    ASSERT_TRUE(waitFor([&] { return recorder->got.size() == 2; }));
    EXPECT_FALSE(recorder->got[1].fetchForm) << "a delegate without it gets the plain form";
}

TEST_F(SystemPushTest, WhileNotActiveTheNotificationIsShownAndOpeningItBringsTheAppForward) {
    auto push = platform::SystemPush::shared();
    Application::shared()->deliverDeviceToken({0x01, 0x02});
    // The station files the device once its side of the upgrade is done, which can come after the app's.
    ASSERT_TRUE(waitFor([&] { return service->systemPushDevices() == 1 && push->isConnected(); }));
    auto app = Application::shared();
    app->enterBackground();
    this->push("stock");
    this->push("announcement");
    ASSERT_TRUE(waitFor([&] { return push->shownNotifications().size() == 2; }));
    EXPECT_TRUE(recorder->got.empty());

    EXPECT_FALSE(push->openNotification(2));
    ASSERT_TRUE(push->openNotification(1));
    ASSERT_EQ(recorder->got.size(), 1u);
    EXPECT_EQ(recorder->got[0].state, ApplicationState::Inactive) << "the payload comes before the app is active";
    EXPECT_EQ(recorder->got[0].payload["extras"]["type"], Value("2"));
    EXPECT_EQ(app->applicationState(), ApplicationState::Active);
    ASSERT_EQ(push->shownNotifications().size(), 1u);
    EXPECT_EQ(push->shownNotifications()[0]["extras"]["type"], Value("1"));
}

} // namespace
