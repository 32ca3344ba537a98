#include "messages/AppDelegate+Push.h"
#include "messages/NUV_ProtobufPushManager.h"
#include "messages/NUV_WebSocketPushManager.h"
#include "shell/AppDelegate.h"

#include "PushMessage.pb.h"

#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "station/sites/PushService.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

class PushDelegateTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        startStations({testsupport::serving({204, 208}, "一"), testsupport::serving({204, 208}, "二")});
        clock();
        app = AppDelegate::create();
    }
    size_t asked(size_t i) { return at(i).capturedRequests("/push/login").size(); }
    std::shared_ptr<AppDelegate> app;
};

TEST_F(PushDelegateTest, AFailureOrACloseAsksTheNextStationAMinuteAfterTheFirstReport) {
    app->nuv_webSokcetDidFailError(1, "closed");
    auto timer = app->socketTimer;
    ASSERT_TRUE(timer && timer->isValid());
    clock().advance(10);
    app->nuv_webSokcetDidFailError(0, "network");
    EXPECT_EQ(app->socketTimer, timer) << "one reconnect at a time";
    ASSERT_TRUE(advanceAndWaitForReplies(49));
    EXPECT_EQ(asked(0) + asked(1), 0u);
    ASSERT_TRUE(advanceAndWaitForReplies(1));
    EXPECT_FALSE(app->socketTimer);
    EXPECT_EQ(asked(0), 0u);
    EXPECT_EQ(asked(1), 1u);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !station::pushServiceOf(at(1))->frames().empty(); },
                                                   testsupport::kRealTimeWait))
        << "a socket opens on the next station";
}

TEST_F(PushDelegateTest, OnlyAChannelMessageCancelsAPendingReconnectAndARefusedHelloSetsNone) {
    app->nuv_webSokcetDidFailError(2, "x");
    EXPECT_FALSE(app->socketTimer);
    app->nuv_webSokcetDidFailError(0, "network");
    ASSERT_TRUE(app->socketTimer);
    app->nuv_webSocketDidReceivePushMessage(
        NUV_PushNotice(Value::dictionary({{"extras", Value::dictionary({{"type", "1"}})}})));
    EXPECT_TRUE(app->socketTimer && app->socketTimer->isValid()) << "a notification says nothing of the channel";
    app->nuv_webSocketDidReceivePushMessage(NUV_PushNotice(std::make_shared<const pbmessage::PushMessage>()));
    EXPECT_FALSE(app->socketTimer);
    ASSERT_TRUE(advanceAndWaitForReplies(120));
    EXPECT_EQ(asked(0) + asked(1), 0u);
}

TEST_F(PushDelegateTest, TheSwitchRegistersTheAppAndTheTokenAndAliasAreKept) {
    NUV_SettingManager::shareInstance()->setSIdentifierId("");
    NUV_SupportFunManager::shareInstance()->bSupportInfoPush = false;
    app->configJPushServiceAliasWithOptions({});
    EXPECT_TRUE(platform::ui::Application::shared()->currentUserNotificationSettings().isNull());

    NUV_SupportFunManager::shareInstance()->bSupportInfoPush = true;
    app->configJPushServiceAliasWithOptions({});
    EXPECT_EQ(platform::ui::Application::shared()->currentUserNotificationSettings()["types"].asInteger(), 7);
    EXPECT_EQ(NUV_WebSocketPushManager::shareInstance()->Alias, std::vector<std::string>{""});
    NUV_SettingManager::shareInstance()->setSIdentifierId("13800000001");
    app->setForJPushServiceAlias();
    EXPECT_EQ(NUV_WebSocketPushManager::shareInstance()->Alias, std::vector<std::string>{"13800000001"});

    const platform::Data token = {0x0a, 0xb1, 0x00};
    app->applicationDidRegisterForRemoteNotificationsWithDeviceToken(*platform::ui::Application::shared(), token);
    EXPECT_EQ(platform::UserDefaults::standard().data("kDeviceTokenStr"), token) << "raw bytes";
    EXPECT_EQ(NUV_WebSocketPushManager::deviceTokenText(), "0ab100");

    app->tagsAliasCallback(0, Value(), "13800000001");
    EXPECT_EQ(NUV_SettingManager::shareInstance()->alias(), "13800000001");
    app->tagsAliasCallback(6002, Value(), "13800000001");
    EXPECT_EQ(NUV_SettingManager::shareInstance()->alias(), "");
}

TEST_F(PushDelegateTest, OpeningANotificationEmptiesTheUsersUnreadPushes) {
    NUV_SettingManager::shareInstance()->setSIdentifierId("13800000001");
    NUV_ProtobufPushManager::saveUnReadMessage(Value("m1"));
    EXPECT_EQ(NUV_ProtobufPushManager::getUnReadMessageNum(), 1);
    app->cleanUnReadMessage();
    EXPECT_EQ(platform::UserDefaults::standard().object("protobufPush_13800000001"), Value(platform::ValueArray{}));
    NUV_ProtobufPushManager::saveUnReadMessageArr(std::nullopt);
    EXPECT_EQ(NUV_ProtobufPushManager::getUnReadMessageNum(), 0);
}

} // namespace
