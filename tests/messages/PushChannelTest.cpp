#include "messages/NUV_PushReqManager.h"
#include "messages/NUV_WebSocketPushManager.h"

#include "Login.pb.h"
#include "PullHistoryMessages.pb.h"
#include "PushMessage.pb.h"
#include "Register.pb.h"
#include "SetAliases.pb.h"

#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"
#include "platform/core/RunLoop.h"
#include "startup/NUV_SettingManager.h"
#include "station/sites/PushService.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

namespace {

using Manager = NUV_WebSocketPushManager;
using station::PushService;

constexpr const char* kAppKey = "c4a7e83b5f29d06a";
constexpr const char* kChannel = "com.example.broker";
const platform::Data kToken = {0x0a, 0xb1, 0xc2, 0xff};
constexpr const char* kTokenHex = "0ab1c2ff";

class RecordingDelegate : public NUV_WebSocketPushDelegate {
public:
    void nuv_webSocketDidReceivePushMessage(const NUV_PushNotice& message) override { pushed.push_back(message); }
    void nuv_webSokcetDidFailError(int64_t kind, const std::string& text) override { failures.push_back({kind, text}); }
    void nuv_webSocketDidReceivePullHistoryMessagesResponse(const pbmessage::PullHistoryMessagesResponse& r) override {
        histories.push_back(r);
    }
    std::vector<NUV_PushNotice> pushed;
    std::vector<std::pair<int64_t, std::string>> failures;
    std::vector<pbmessage::PullHistoryMessagesResponse> histories;
};

class PushChannelTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        startStations({testsupport::serving({204, 208}, "一"), testsupport::serving({204, 208}, "二")});
        clock();
        setUpLaunch(true);
    }
    // What the application delegate gives the channel at launch.
    void setUpLaunch(bool withToken) {
        delegate = std::make_shared<RecordingDelegate>();
        Manager::setupWithOption({}, kAppKey, kChannel, false);
        Manager::setWebSocketDelegate(delegate);
        if (withToken) Manager::registerDeviceToken(kToken);
    }
    std::shared_ptr<PushService> service(size_t i) { return station::pushServiceOf(at(i)); }
    void open(size_t i) {
        Manager::setServerUrl(at(i).webSocketURL("/push/channel"));
        Manager::shareInstance()->openWebSocket();
    }
    std::vector<std::string> cmds(size_t i) {
        std::vector<std::string> names;
        for (const auto& f : service(i)->frames()) names.push_back(f.cmd);
        return names;
    }
    // Runs the main loop until the station has read so many frames.
    bool waitForFrames(size_t i, size_t count) {
        return platform::RunLoop::main().runUntil([&] { return service(i)->frames().size() >= count; },
                                                  testsupport::kRealTimeWait);
    }
    bool waitFor(const std::function<bool()>& condition) {
        return platform::RunLoop::main().runUntil(condition, testsupport::kRealTimeWait);
    }
    // Lets answers in flight arrive (real time) without moving the clock; for checks that nothing more comes.
    void settle() {
        platform::RunLoop::main().runUntil([] { return false; }, 0.5);
    }
    template <class T>
    T frameAs(size_t i, size_t index) {
        T message;
        EXPECT_TRUE(message.ParseFromString(service(i)->frames().at(index).body));
        return message;
    }
    platform::Value pushInfo() {
        auto read = platform::plist::readFile(Manager::pushInfoPath());
        return read ? *read : platform::Value();
    }
    // Opens a session on the station and waits until the station has confirmed the user's alias: a first run
    // sends four frames, a run with a kept id three.
    void loggedIn(size_t i, size_t frames = 4) {
        open(i);
        ASSERT_TRUE(waitForFrames(i, frames));
        const platform::Value user = platform::Value::array({NUV_SettingManager::shareInstance()->sIdentifierId()});
        ASSERT_TRUE(waitFor([&] { return pushInfo()["Alias"] == user; }));
    }
    std::shared_ptr<RecordingDelegate> delegate;
};

using Cmds = std::vector<std::string>;

TEST_F(PushChannelTest, AFirstRunRegistersLogsInAndSetsTheAliasesAndTheNextLaunchLogsInWithTheKeptId) {
    NUV_SettingManager::shareInstance()->setSIdentifierId("");
    loggedIn(0);
    EXPECT_EQ(cmds(0), (Cmds{"HelloRequest", "RegisterRequest", "LoginRequest", "SetAliasesRequest"}));
    const std::string id = PushService::registrationIdFor(kAppKey, kTokenHex);
    auto reg = frameAs<pbmessage::RegisterRequest>(0, 1);
    EXPECT_EQ(reg.devicetype(), pbmessage::IOS);
    EXPECT_EQ(reg.deviceid(), kTokenHex);
    EXPECT_EQ(reg.appkey(), kAppKey);
    EXPECT_EQ(reg.iosdevicetoken(), kTokenHex);
    EXPECT_EQ(reg.iosbundleid(), kChannel);
    EXPECT_EQ(frameAs<pbmessage::LoginRequest>(0, 2).registrationid(), id);
    auto aliases = frameAs<pbmessage::SetAliasesRequest>(0, 3);
    EXPECT_EQ(aliases.registrationid(), id);
    ASSERT_EQ(aliases.aliases_size(), 1);
    EXPECT_EQ(aliases.aliases(0), "") << "no user: one empty alias";

    auto info = pushInfo();
    EXPECT_EQ(info["RegisterId"].asString(), id);
    EXPECT_EQ(info["Alias"], platform::Value::array({""}));
    EXPECT_EQ(info["push连接"].asString(), "YES");
    EXPECT_EQ(info["sBundleID"].asString(), kChannel);
    EXPECT_EQ(info["deviceToken"].asString(), kTokenHex);
    EXPECT_EQ(info["推送地址"].asString(), at(0).webSocketURL("/push/channel"));

    // The next launch logs in on the other station with the id it kept.
    platform::AppHome::setRoot(platform::AppHome::root());
    setUpLaunch(true);
    loggedIn(1, 3);
    EXPECT_EQ(cmds(1), (Cmds{"HelloRequest", "LoginRequest", "SetAliasesRequest"}));
    EXPECT_EQ(frameAs<pbmessage::LoginRequest>(1, 1).registrationid(), id);
}

TEST_F(PushChannelTest, AStoredAliasOfAnEarlierUserGivesWayToTheUserSignedInNow) {
    NUV_SettingManager::shareInstance()->setSIdentifierId("13800000001");
    loggedIn(0);
    EXPECT_EQ(pushInfo()["Alias"], platform::Value::array({"13800000001"}));

    platform::AppHome::setRoot(platform::AppHome::root());
    setUpLaunch(true);
    NUV_SettingManager::shareInstance()->setSIdentifierId("13800000002");
    loggedIn(1, 3);
    auto aliases = frameAs<pbmessage::SetAliasesRequest>(1, 2);
    ASSERT_EQ(aliases.aliases_size(), 1);
    EXPECT_EQ(aliases.aliases(0), "13800000002");
    EXPECT_EQ(pushInfo()["Alias"], platform::Value::array({"13800000002"}));
}

TEST_F(PushChannelTest, AnswerCodesRetryOnTheClockOrStop) {
    struct Case {
        const char* name;
        PushService::Faults faults;
        Cmds before;      // frames once the answers have come
        double notYet;    // seconds on the clock with nothing more sent
        double rest;      // then the rest of the wait
        std::string next; // what comes then ("" nothing)
    };
    auto faults = [](auto set) {
        PushService::Faults f;
        set(f);
        return f;
    };
    const Case cases[] = {
        {"register busy",
         faults([](auto& f) { f.registerBusy = 1; }),
         {"HelloRequest", "RegisterRequest"},
         59,
         1,
         "RegisterRequest"},
        {"unknown id",
         faults([](auto& f) { f.loginCode = 11002; }),
         {"HelloRequest", "RegisterRequest", "LoginRequest"},
         0.5,
         0.5,
         "RegisterRequest"},
        {"login busy",
         faults([](auto& f) { f.loginCode = 11009; }),
         {"HelloRequest", "RegisterRequest", "LoginRequest"},
         59,
         1,
         "LoginRequest"},
        {"already logged in",
         faults([](auto& f) { f.loginCode = 11008; }),
         {"HelloRequest", "RegisterRequest", "LoginRequest", "SetAliasesRequest"},
         0,
         0,
         ""},
        {"other login code",
         faults([](auto& f) { f.loginCode = 11005; }),
         {"HelloRequest", "RegisterRequest", "LoginRequest"},
         60,
         60,
         ""},
        {"register without id",
         faults([](auto& f) { f.registerWithoutId = true; }),
         {"HelloRequest", "RegisterRequest"},
         60,
         60,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::AppHome::setRoot(platform::AppHome::root());
        platform::files::removeItem(Manager::pushInfoPath());
        setUpLaunch(true);
        service(0)->setFaults(c.faults);
        const size_t start = service(0)->frames().size();
        open(0);
        ASSERT_TRUE(waitForFrames(0, start + c.before.size()));
        settle();
        auto now = cmds(0);
        ASSERT_EQ(Cmds(now.begin() + long(start), now.end()), c.before);
        clock().advance(c.notYet);
        settle();
        EXPECT_EQ(service(0)->frames().size(), start + c.before.size()) << "not before its time";
        clock().advance(c.rest);
        if (c.next.empty()) {
            settle();
            EXPECT_EQ(service(0)->frames().size(), start + c.before.size());
        } else {
            ASSERT_TRUE(waitForFrames(0, start + c.before.size() + 1));
            EXPECT_EQ(service(0)->frames().at(start + c.before.size()).cmd, c.next);
        }
        // Whatever the session sent before its close is read before the next case counts.
        Manager::shareInstance()->closeWebSocket();
        ASSERT_TRUE(waitFor([&] { return service(0)->openSessions() == 0; }));
    }
}

TEST_F(PushChannelTest, ARefusedHelloStopsTheSession) {
    PushService::Faults refused;
    refused.helloRefusal = std::make_pair(3u, std::string("x"));
    service(0)->setFaults(refused);
    open(0);
    ASSERT_TRUE(waitFor([&] { return !delegate->failures.empty(); }));
    EXPECT_EQ(delegate->failures, (std::vector<std::pair<int64_t, std::string>>{{2, "x"}}));
    clock().advance(120);
    settle();
    EXPECT_EQ(cmds(0), Cmds{"HelloRequest"});
}

TEST_F(PushChannelTest, WithoutATokenTheDeviceIsNamedAsUnknown) {
    platform::AppHome::setRoot(platform::AppHome::root());
    setUpLaunch(false);
    loggedIn(0);
    EXPECT_EQ(pushInfo()["deviceToken"].asString(), "获取失败");
    EXPECT_EQ(frameAs<pbmessage::RegisterRequest>(0, 1).deviceid(), "");
    Manager::shareInstance()->loginUQPushReq();
    ASSERT_TRUE(waitForFrames(0, 5));
    EXPECT_EQ(frameAs<pbmessage::LoginRequest>(0, 4).deviceid(), "获取失败");
}

TEST_F(PushChannelTest, PushedMessagesForThisDeviceAreAcknowledgedAndHandedOn) {
    loggedIn(0);
    const std::string id = Manager::shareInstance()->registerId;
    PushService::Push stock;
    stock.kind = "stock";
    auto sent = service(0)->push(stock);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_TRUE(waitFor([&] { return !service(0)->acks().empty() && !delegate->pushed.empty(); }));
    EXPECT_EQ(service(0)->acks()[0].registrationID, id);
    EXPECT_EQ(service(0)->acks()[0].messageID, sent[0]);
    auto* pushed = std::get_if<std::shared_ptr<const pbmessage::PushMessage>>(&delegate->pushed[0]);
    ASSERT_TRUE(pushed && *pushed);
    EXPECT_EQ((*pushed)->messageid(), sent[0]);

    // Frames for another device, without a message, answers to ignore and garbage change nothing.
    pbmessage::OnPushMessage other;
    other.set_registrationid("R000000000000");
    other.mutable_pushmessage()->set_messageid("X1");
    pbmessage::OnPushMessage empty;
    empty.set_registrationid(id);
    pbmessage::BaseMessage pong;
    pong.set_cmd("Pong");
    pbmessage::BaseMessage ackAnswer;
    ackAnswer.set_cmd("PushMessageAckResponse");
    for (const auto& frame : {NUV_PushReqManager::nuv_pushBaseMessage(other).SerializeAsString(),
                              NUV_PushReqManager::nuv_pushBaseMessage(empty).SerializeAsString(),
                              pong.SerializeAsString(), ackAnswer.SerializeAsString(), std::string(2 << 20, '\xfe')})
        service(0)->sendFrame(frame);
    // A history answer afterwards shows the frames before it were read.
    Manager::shareInstance()->pullHistoryMessages(std::nullopt, 10);
    ASSERT_TRUE(waitFor([&] { return !delegate->histories.empty(); }));
    ASSERT_EQ(delegate->histories[0].historymessages_size(), 1);
    EXPECT_EQ(delegate->histories[0].historymessages(0).messageid(), sent[0]);
    EXPECT_EQ(service(0)->acks().size(), 1u);
    EXPECT_EQ(delegate->pushed.size(), 1u);
    EXPECT_TRUE(delegate->failures.empty());
    EXPECT_EQ(Manager::shareInstance()->registerId, id);
}

TEST_F(PushChannelTest, ADelayedStepOfAClosedSocketIsNotSentOnTheNextOne) {
    // The kept id lets the second socket log in without registering.
    loggedIn(1);
    PushService::Faults busy;
    busy.registerBusy = 1;
    service(0)->setFaults(busy);
    platform::files::removeItem(Manager::pushInfoPath());
    Manager::shareInstance()->closeWebSocket();
    open(0);
    ASSERT_TRUE(waitForFrames(0, 2)); // Hello, Register answered busy
    settle();
    const size_t onSecond = service(1)->frames().size();
    Manager::shareInstance()->closeWebSocket();
    Manager::shareInstance()->writePushInfo({platform::Value(PushService::registrationIdFor(kAppKey, kTokenHex))},
                                            {"RegisterId"});
    open(1);
    ASSERT_TRUE(waitForFrames(1, onSecond + 3));
    clock().advance(60);
    settle();
    auto second = cmds(1);
    EXPECT_EQ(Cmds(second.begin() + long(onSecond), second.end()),
              (Cmds{"HelloRequest", "LoginRequest", "SetAliasesRequest"}));
    EXPECT_EQ(cmds(0), (Cmds{"HelloRequest", "RegisterRequest"}));
}

TEST_F(PushChannelTest, ThePushInformationFileTakesNonEmptyValuesOfEqualLists) {
    auto manager = Manager::shareInstance();
    Manager::setServerUrl("ws://127.0.0.1:1/push/channel");
    manager->writePushInfo({platform::Value("old1"), platform::Value("old2")}, {"k1", "k2"});
    Manager::setServerUrl("ws://127.0.0.1:2/push/channel");
    manager->writePushInfo({platform::Value("a"), platform::Value("")}, {"k1", "k2"});
    auto info = pushInfo();
    EXPECT_EQ(info["k1"].asString(), "a");
    EXPECT_EQ(info["k2"].asString(), "old2");
    EXPECT_EQ(info["推送地址"].asString(), "ws://127.0.0.1:2/push/channel");

    Manager::setServerUrl("ws://127.0.0.1:3/push/channel");
    manager->writePushInfo({platform::Value("b")}, {"k1", "k2"});
    manager->writePushInfo({}, {});
    EXPECT_EQ(pushInfo(), info) << "unequal or empty lists write nothing";
}

} // namespace
