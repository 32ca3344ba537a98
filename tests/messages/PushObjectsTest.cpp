#include "messages/AppDelegate+Push.h"
#include "messages/NUV_MainHandlePush.h"
#include "messages/NUV_MessagePushRes.h"
#include "messages/NUV_WarnPushManager.h"

#include "net/NUV_ConnectionManager.h"
#include "platform/core/Json.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "startup/settings/store/NUV_SettingManager.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
Value parsed(const std::string& text) { return *platform::json::parse(text); }
} // namespace

TEST(MessagePushRes, ReadsARemoteNotificationsPayload) {
    auto res = NUV_MessagePushRes::create();
    res->unpackInforPushDataWithDictionary(parsed(R"({
        "_j_msgid": 20250312, "aps": {"alert": {"title": "价格预警", "body": "平安银行 涨到 12.00"}},
        "marketId": 1, "newsTime": "2026-03-02 10:30:00", "newsType": "1", "stockCode": "000001",
        "stockName": "平安银行", "newsId": "88"})"));
    EXPECT_EQ(res->_j_msgid, 20250312);
    ASSERT_TRUE(res->aps);
    EXPECT_EQ(res->aps->alert["body"].asString(), "平安银行 涨到 12.00");
    EXPECT_EQ(res->marketId, "1") << "a number reads as its text";
    EXPECT_EQ(res->newsTime, "2026-03-02 10:30:00");
    EXPECT_EQ(res->newsType, "1");
    EXPECT_EQ(res->stockCode, "000001");
    EXPECT_EQ(res->stockName, "平安银行");
    EXPECT_EQ(res->newsId, "88");

    // Missing keys, an "aps" that is not a dictionary, and a payload that is no dictionary fill nothing.
    auto sparse = NUV_MessagePushRes::create();
    sparse->unpackInforPushDataWithDictionary(parsed(R"({"aps": "text", "_j_msgid": "x"})"));
    EXPECT_EQ(sparse->_j_msgid, 0);
    EXPECT_FALSE(sparse->aps);
    EXPECT_FALSE(sparse->newsType);
    auto none = NUV_MessagePushRes::create();
    none->unpackInforPushDataWithDictionary(parsed(R"(["newsType", "1"])"));
    EXPECT_FALSE(none->newsType);
}

TEST(WarnPushManager, TheBadgeFlagBelongsToTheSignedInUser) {
    auto settings = NUV_SettingManager::shareInstance();
    auto& defaults = UserDefaults::standard();
    settings->setSIdentifierId("");
    NUV_WarnPushManager::setShowBadge(true);
    EXPECT_FALSE(NUV_WarnPushManager::isShowBadge());
    EXPECT_FALSE(defaults.object(""));

    settings->setSIdentifierId("13800000001");
    EXPECT_FALSE(NUV_WarnPushManager::isShowBadge()) << "never stored";
    NUV_WarnPushManager::setShowBadge(true);
    EXPECT_TRUE(NUV_WarnPushManager::isShowBadge());
    EXPECT_TRUE(defaults.boolean("13800000001"));

    settings->setSIdentifierId("13800000002");
    EXPECT_FALSE(NUV_WarnPushManager::isShowBadge());
    settings->setSIdentifierId("13800000001");
    NUV_WarnPushManager::setShowBadge(false);
    EXPECT_FALSE(NUV_WarnPushManager::isShowBadge());
    settings->setSIdentifierId("");
    EXPECT_FALSE(NUV_WarnPushManager::isShowBadge());
}

TEST(WarnPushManager, KeepsTheLastRemoteMessageForTheLaunch) {
    EXPECT_FALSE(NUV_WarnPushManager::getRemoteMessageUserInfo());
    auto payload = parsed(R"({"aps": {"alert": "新消息"}, "extras": {"type": "2"}})");
    NUV_WarnPushManager::setRemoteMessageUserInfo(payload);
    EXPECT_EQ(NUV_WarnPushManager::getRemoteMessageUserInfo(), payload);
    NUV_WarnPushManager::setRemoteMessageUserInfo(std::nullopt);
    EXPECT_FALSE(NUV_WarnPushManager::getRemoteMessageUserInfo());

    NUV_WarnPushManager::setRemoteMessageUserInfo(payload);
    LaunchScope::begin();
    EXPECT_FALSE(NUV_WarnPushManager::getRemoteMessageUserInfo());
}

TEST(MainHandlePush, KeepsItsShowBlockAndOpensNoChannelYet) {
    auto push = NUV_MainHandlePush::getInstance();
    EXPECT_EQ(push, NUV_MainHandlePush::getInstance());
    int shown = 0;
    push->setShowBlock([&] { ++shown; });
    ASSERT_TRUE(push->showBlock);
    push->showBlock();
    EXPECT_EQ(shown, 1);
    push->nuv_createWebSocketConnection();
    EXPECT_TRUE(NUV_ConnectionManager::connection()->connectionArray().empty());
}

TEST(DeviceToken, IsStoredAsTheRawBytesThePlatformDelivers) {
    EXPECT_FALSE(AppDelegatePush::storedDeviceToken());
    const Data token = {0x00, 0x3c, 0xff, 0x20, 0x2d, 0x3e, 0x7a};
    AppDelegatePush::saveDeviceToken(token);
    EXPECT_EQ(UserDefaults::standard().data("kDeviceTokenStr"), token);
    EXPECT_EQ(AppDelegatePush::storedDeviceToken(), token);

    // The platform's own token replaces it byte for byte, and it outlives a relaunch of the defaults.
    AppDelegatePush::saveDeviceToken(ui::Application::deviceToken());
    ASSERT_TRUE(UserDefaults::standard().synchronize());
    UserDefaults::standard().reload();
    EXPECT_EQ(AppDelegatePush::storedDeviceToken(), ui::Application::deviceToken());
}

TEST(WarnPushManager, TellsPriceAlertsApartAndKeepsTheUsersUnreadList) {
    EXPECT_TRUE(NUV_WarnPushManager::isYuJing(parsed(R"({"newsType": "1", "stockCode": "600000"})")));
    EXPECT_FALSE(NUV_WarnPushManager::isYuJing(parsed(R"({"newsType": 2})")));
    EXPECT_FALSE(NUV_WarnPushManager::isYuJing(parsed(R"({"extras": {"type": "1"}})")));
    EXPECT_TRUE(NUV_WarnPushManager::isNeedJump(true, parsed("{}")));
    EXPECT_FALSE(NUV_WarnPushManager::isNeedJump(false, parsed("{}")));
    EXPECT_FALSE(NUV_WarnPushManager::isNeedJump(true, std::nullopt));

    auto settings = NUV_SettingManager::shareInstance();
    settings->setSIdentifierId("13800000001");
    EXPECT_EQ(NUV_WarnPushManager::getUnReadMessageNum(), 0);
    EXPECT_FALSE(NUV_WarnPushManager::getUnReadMessageArr());
    NUV_WarnPushManager::saveUnReadMessage(parsed(R"({"newsId": "1"})"));
    NUV_WarnPushManager::saveUnReadMessage(parsed(R"({"newsId": "2"})"));
    EXPECT_EQ(NUV_WarnPushManager::getUnReadMessageNum(), 2);
    EXPECT_EQ(UserDefaults::standard().object("id_13800000001"), parsed(R"([{"newsId": "1"}, {"newsId": "2"}])"));

    settings->setSIdentifierId("13800000002");
    EXPECT_EQ(NUV_WarnPushManager::getUnReadMessageNum(), 0) << "each user has a list";
    settings->setSIdentifierId("13800000001");
    NUV_WarnPushManager::saveUnReadMessageArr(std::nullopt);
    EXPECT_EQ(NUV_WarnPushManager::getUnReadMessageNum(), 2) << "no list keeps the stored one";
    NUV_WarnPushManager::saveUnReadMessageArr(ValueArray{parsed(R"({"newsId": "3"})")});
    EXPECT_EQ(NUV_WarnPushManager::getUnReadMessageArr(), ValueArray{parsed(R"({"newsId": "3"})")});
    NUV_WarnPushManager::clearReadMessageNum();
    EXPECT_FALSE(UserDefaults::standard().object("id_13800000001"));
    EXPECT_EQ(NUV_WarnPushManager::getYuJingContent(Value("x")), Value("x"));
}
