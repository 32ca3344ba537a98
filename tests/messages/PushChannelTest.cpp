/*
 * A real NUV_WebSocketPushManager talks over a web socket to test stations, and the tests compare
 * the frames a station read, the property list the manager keeps, and what its delegate received.
 * A session goes Hello, Register, Login, SetAliases, and Register is skipped when an id is on
 * file. Retries run on the test clock while frames travel in real time, so tests wait for frames
 * first, then settle, then advance the clock. Later tests send unasked, oversized or garbled
 * answers and check that the session keeps its registration.
 */
#include "messages/NUV_PushReqManager.h"
#include "messages/NUV_WebSocketPushManager.h"

#include "Hello.pb.h"
#include "Login.pb.h"
#include "PullHistoryMessages.pb.h"
#include "PushMessage.pb.h"
#include "Register.pb.h"
#include "SetAliases.pb.h"

#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"
#include "platform/core/RunLoop.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "station/sites/PushService.h"
#include "support/Mutations.h"
#include "support/StationFixture.h"

#include <google/protobuf/stubs/common.h>
#include <gtest/gtest.h>

namespace {

using Manager = NUV_WebSocketPushManager;
using station::PushService;

constexpr const char* kAppKey = "c4d4cbedfa2578d8";
constexpr const char* kChannel = "com.example.broker";
// The leading 0a shows that the hex form keeps its zero, and ff that high bytes are not
// sign-extended.
const platform::Data kToken = {0x0a, 0xb1, 0xc2, 0xff};
constexpr const char* kTokenHex = "0ab1c2ff";

// Keeps what the manager reports, in order of arrival, so tests can wait for a list to fill and
// then check its length for surplus calls.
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

// Starts two stations and sets the manager up as at launch, but opens no socket. Tests open one
// themselves, after setting the user, faults or stored file that the session is to meet.
class PushChannelTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        startStations({testsupport::serving({204, 208}, "一"), testsupport::serving({204, 208}, "二")});
        clock();
        setUpLaunch(true);
    }
    // What the application delegate gives the channel at launch.
    void setUpLaunch(bool withToken) {
        // Each launch gets a new delegate with empty lists, and the fixture holds a reference to
        // it for as long as the test reads it.
        delegate = std::make_shared<RecordingDelegate>();
        Manager::setupWithOption({}, kAppKey, kChannel, false);
        Manager::setWebSocketDelegate(delegate);
        if (withToken) Manager::registerDeviceToken(kToken);
    }
    std::shared_ptr<PushService> service(size_t i) { return station::pushServiceOf(at(i)); }
    // The address has to be set before the socket is opened. It is also the address that the
    // manager writes to its information file.
    void open(size_t i) {
        Manager::setServerUrl(at(i).webSocketURL("/push/channel"));
        Manager::shareInstance()->openWebSocket();
    }
    // Lists the frames since the station started, across sessions. A test that opens more than one
    // session on a station must remember the count beforehand and compare only the tail.
    std::vector<std::string> cmds(size_t i) {
        std::vector<std::string> names;
        for (const auto& f : service(i)->frames()) names.push_back(f.cmd);
        return names;
    }
    // Runs the main loop until the station has read so many frames.
    bool waitForFrames(size_t i, size_t count) {
        // At least so many, not exactly: surplus frames go unnoticed here, so exact checks compare
        // the whole list after settling.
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
    // Parses the message inside the envelope, not the envelope. The caller picks T to match the
    // cmd at that index; an index past the end throws from at().
    template <class T>
    T frameAs(size_t i, size_t index) {
        T message;
        EXPECT_TRUE(message.ParseFromString(service(i)->frames().at(index).body));
        return message;
    }
    // Reads the file anew on each call, so it can be polled while the manager writes. A missing or
    // unreadable file gives an empty value, whose keys then simply do not match.
    platform::Value pushInfo() {
        auto read = platform::plist::readFile(Manager::pushInfoPath());
        return read ? *read : platform::Value();
    }
    // Opens a session on the station and waits until the station has confirmed the user's alias: a first run
    // sends four frames, a run with a kept id three.
    void loggedIn(size_t i, size_t frames = 4) {
        open(i);
        // A failed ASSERT leaves this helper only; the calling test carries on with its next line.
        ASSERT_TRUE(waitForFrames(i, frames));
        // The frame count shows that the alias request was sent, and the file shows that its
        // answer was taken. With no user signed in, the expected list is one empty string, not an
        // empty list.
        const platform::Value user = platform::Value::array({NUV_SettingManager::shareInstance()->sIdentifierId()});
        ASSERT_TRUE(waitFor([&] { return pushInfo()["Alias"] == user; }));
    }
    std::shared_ptr<RecordingDelegate> delegate;
};

using Cmds = std::vector<std::string>;

// Uses the client's own envelope builder, so a forged answer carries the cmd that belongs to its
// message type.
std::string wrapped(const google::protobuf::Message& message) {
    return NUV_PushReqManager::nuv_pushBaseMessage(message).SerializeAsString();
}

// A registration the station never gave this device.
constexpr const char* kOtherId = "Rfedcba987654";

TEST_F(PushChannelTest, AFirstRunRegistersLogsInAndSetsTheAliasesAndTheNextLaunchLogsInWithTheKeptId) {
    NUV_SettingManager::shareInstance()->setSIdentifierId("");
    loggedIn(0);
    EXPECT_EQ(cmds(0), (Cmds{"HelloRequest", "RegisterRequest", "LoginRequest", "SetAliasesRequest"}));
    // The station derives the id from the app key and the token's hex form, so the test can work
    // it out without reading it from an answer.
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
    // The address is stored beside the values, under its own key.
    EXPECT_EQ(info["推送地址"].asString(), at(0).webSocketURL("/push/channel"));

    // The next launch logs in on the other station with the id it kept.
    platform::AppHome::setRoot(platform::AppHome::root());
    // The new launch must be given its key, channel, delegate and token again; the registration id
    // comes from the file.
    setUpLaunch(true);
    // Three frames, because the kept id makes Register unnecessary. Waiting for the default four
    // would time out.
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
    // Set after the relaunch and before the socket opens, while the file still names the earlier
    // user. The wait in loggedIn is for the new user's list, so the old alias cannot satisfy it.
    NUV_SettingManager::shareInstance()->setSIdentifierId("13800000002");
    loggedIn(1, 3);
    auto aliases = frameAs<pbmessage::SetAliasesRequest>(1, 2);
    ASSERT_EQ(aliases.aliases_size(), 1);
    EXPECT_EQ(aliases.aliases(0), "13800000002");
    EXPECT_EQ(pushInfo()["Alias"], platform::Value::array({"13800000002"}));
}

// Each case gives one faulty answer and checks three moments: what was sent at once, that nothing
// more goes out just before the retry is due, and what follows when it is due.
TEST_F(PushChannelTest, AnswerCodesRetryOnTheClockOrStop) {
    struct Case {
        const char* name;
        PushService::Faults faults;
        Cmds before;      // frames once the answers have come
        double notYet;    // seconds on the clock with nothing more sent
        double rest;      // then the rest of the wait
        std::string next; // what comes then ("" nothing)
    };
    // Builds a fault set in one expression: the passed function changes one field and the rest
    // keep their defaults.
    auto faults = [](auto set) {
        PushService::Faults f;
        set(f);
        return f;
    };
    // The two times pin down the delay. A busy answer is still silent at 59 seconds and retried at
    // 59 + 1 = 60; an unknown id registers again at 0.5 + 0.5 = 1 second. Code 11008 counts as
    // logged in and goes on to the aliases, while 11005 and a registration without an id stop the
    // session, even after 120 seconds.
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
        // A relaunch keeps the files, so an id stored by an earlier case would skip Register and
        // shift the expected frames.
        platform::files::removeItem(Manager::pushInfoPath());
        setUpLaunch(true);
        service(0)->setFaults(c.faults);
        // The station is shared by the cases, so each one counts from where the last one ended.
        const size_t start = service(0)->frames().size();
        open(0);
        ASSERT_TRUE(waitForFrames(0, start + c.before.size()));
        // The frame count shows only that the request arrived. Its answer must also be back before
        // the clock moves, or the retry would be timed from a later moment and miss its second.
        settle();
        auto now = cmds(0);
        // Compares the whole tail, so an extra frame fails as well as a missing one.
        ASSERT_EQ(Cmds(now.begin() + long(start), now.end()), c.before);
        clock().advance(c.notYet);
        settle();
        EXPECT_EQ(service(0)->frames().size(), start + c.before.size()) << "not before its time";
        clock().advance(c.rest);
        if (c.next.empty()) {
            settle();
            EXPECT_EQ(service(0)->frames().size(), start + c.before.size());
        } else {
            // One frame more is enough: the retry may succeed and send further steps, but the
            // frame at this index is the retry itself.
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
    // The station's code 3 does not reach the delegate. It receives the manager's own kind, 2,
    // together with the station's text unchanged.
    refused.helloRefusal = std::make_pair(3u, std::string("x"));
    service(0)->setFaults(refused);
    open(0);
    ASSERT_TRUE(waitFor([&] { return !delegate->failures.empty(); }));
    EXPECT_EQ(delegate->failures, (std::vector<std::pair<int64_t, std::string>>{{2, "x"}}));
    // Twice the sixty seconds of a busy retry, so a refusal wrongly treated as busy would show up
    // as a further frame.
    clock().advance(120);
    settle();
    EXPECT_EQ(cmds(0), Cmds{"HelloRequest"});
}

TEST_F(PushChannelTest, WithoutATokenTheDeviceIsNamedAsUnknown) {
    // SetUp has already registered a token, so a new launch is needed to be without one.
    platform::AppHome::setRoot(platform::AppHome::root());
    setUpLaunch(false);
    loggedIn(0);
    EXPECT_EQ(pushInfo()["deviceToken"].asString(), "获取失败");
    EXPECT_EQ(frameAs<pbmessage::RegisterRequest>(0, 1).deviceid(), "");
    // The missing token appears in two forms. Register, sent during the session's start, has an
    // empty device id; the Login asked for here carries the text that the file holds. It is the
    // fifth frame, hence index 4.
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
    // The acknowledgement travels to the station while the delegate is called locally. Neither
    // proves the other, so both are awaited.
    ASSERT_TRUE(waitFor([&] { return !service(0)->acks().empty() && !delegate->pushed.empty(); }));
    EXPECT_EQ(service(0)->acks()[0].registrationID, id);
    EXPECT_EQ(service(0)->acks()[0].messageID, sent[0]);
    // A notice is a variant. get_if gives null for another alternative, and the shared pointer
    // inside could be null too, so both are checked before use.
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
    // The last frame is 2 << 20 bytes, 2 MiB of fe. Each such byte says that the varint goes on,
    // so not even a first field tag can be read.
    for (const auto& frame : {NUV_PushReqManager::nuv_pushBaseMessage(other).SerializeAsString(),
                              NUV_PushReqManager::nuv_pushBaseMessage(empty).SerializeAsString(),
                              pong.SerializeAsString(), ackAnswer.SerializeAsString(), std::string(2 << 20, '\xfe')})
        service(0)->sendFrame(frame);
    // A history answer afterwards shows the frames before it were read.
    Manager::shareInstance()->pullHistoryMessages(std::nullopt, 10);
    ASSERT_TRUE(waitFor([&] { return !delegate->histories.empty(); }));
    ASSERT_EQ(delegate->histories[0].historymessages_size(), 1);
    EXPECT_EQ(delegate->histories[0].historymessages(0).messageid(), sent[0]);
    // Still one of each: the frame for another device and the one without a message were neither
    // acknowledged nor handed on. The empty failure list shows that bad frames are not reported as
    // errors either.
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
    // With the file gone the next session has no id to log in with, so it registers and meets the
    // busy answer that leaves a delayed step behind.
    platform::files::removeItem(Manager::pushInfoPath());
    Manager::shareInstance()->closeWebSocket();
    open(0);
    ASSERT_TRUE(waitForFrames(0, 2)); // Hello, Register answered busy
    settle();
    // Station 1 already holds the frames of the first session, so the last session is counted from
    // here.
    const size_t onSecond = service(1)->frames().size();
    Manager::shareInstance()->closeWebSocket();
    // Puts the id back, so the new session sends Hello, Login and SetAliases. Any RegisterRequest
    // on it could then come only from the closed socket's waiting retry.
    Manager::shareInstance()->writePushInfo({platform::Value(PushService::registrationIdFor(kAppKey, kTokenHex))},
                                            {"RegisterId"});
    open(1);
    ASSERT_TRUE(waitForFrames(1, onSecond + 3));
    // The sixty seconds after which the first socket's busy Register would have been repeated. It
    // must appear on neither station.
    clock().advance(60);
    settle();
    auto second = cmds(1);
    EXPECT_EQ(Cmds(second.begin() + long(onSecond), second.end()),
              (Cmds{"HelloRequest", "LoginRequest", "SetAliasesRequest"}));
    EXPECT_EQ(cmds(0), (Cmds{"HelloRequest", "RegisterRequest"}));
}

TEST_F(PushChannelTest, ThePushInformationFileTakesNonEmptyValuesOfEqualLists) {
    auto manager = Manager::shareInstance();
    // No socket is opened in this test; the address matters only because writePushInfo stores it
    // along with the values.
    Manager::setServerUrl("ws://127.0.0.1:1/push/channel");
    manager->writePushInfo({platform::Value("old1"), platform::Value("old2")}, {"k1", "k2"});
    Manager::setServerUrl("ws://127.0.0.1:2/push/channel");
    // An empty string means "leave as it is": k1 becomes "a", while k2 keeps "old2".
    manager->writePushInfo({platform::Value("a"), platform::Value("")}, {"k1", "k2"});
    auto info = pushInfo();
    EXPECT_EQ(info["k1"].asString(), "a");
    EXPECT_EQ(info["k2"].asString(), "old2");
    EXPECT_EQ(info["推送地址"].asString(), "ws://127.0.0.1:2/push/channel");

    // A new address is set before the rejected writes, so the comparison of the whole file also
    // shows that they do not store the address.
    Manager::setServerUrl("ws://127.0.0.1:3/push/channel");
    manager->writePushInfo({platform::Value("b")}, {"k1", "k2"});
    manager->writePushInfo({}, {});
    EXPECT_EQ(pushInfo(), info) << "unequal or empty lists write nothing";

    // An address the file cannot hold (a NUL from the push-address reply) is left out; the values still land.
    Manager::setServerUrl(std::string("ws://127.0.0.1:4/push\0channel", 29));
    manager->writePushInfo({platform::Value("c")}, {"k1"});
    EXPECT_EQ(pushInfo()["k1"].asString(), "c");
    EXPECT_EQ(pushInfo()["推送地址"].asString(), "ws://127.0.0.1:2/push/channel");
}

// Once the session is bound, answers to nothing it asked change nothing: not a second Hello, not a Register or
// Login answer naming another registration, not an alias list of 20 000 for another id; that id's pushes stay
// refused and the session's own are still delivered.
TEST_F(PushChannelTest, AnswersToNothingAskedLeaveTheSessionBoundToItsRegistration) {
    NUV_SettingManager::shareInstance()->setSIdentifierId("13800000001");
    loggedIn(0);
    const std::string id = Manager::shareInstance()->registerId;
    // Snapshots of the file and the frame count let the end of the test check that nothing at all
    // changed, not just the fields it thought of.
    const platform::Value kept = pushInfo();
    const size_t sent = service(0)->frames().size();

    pbmessage::HelloResponse hello;
    pbmessage::RegisterResponse registered;
    registered.set_registrationid(kOtherId);
    pbmessage::LoginResponse loggedInElsewhere;
    loggedInElsewhere.set_registrationid(kOtherId);
    // This one names the session's own id, so only the fact that no Login is waiting for an answer
    // can cause it to be ignored. Taken at face value, it would start a new registration.
    pbmessage::LoginResponse unknownId;
    unknownId.set_registrationid(id);
    unknownId.set_errorcode(Manager::kLoginUnknownId);
    pbmessage::SetAliasesResponse takeover;
    takeover.set_registrationid(kOtherId);
    for (int i = 0; i < 20000; ++i) takeover.add_aliases("1390000" + std::to_string(1000 + i));
    // Again the right registration, but no alias request is in flight, so there is nothing for it
    // to confirm.
    pbmessage::SetAliasesResponse ownUnasked;
    ownUnasked.set_registrationid(id);
    ownUnasked.add_aliases("13800000009");
    pbmessage::OnPushMessage forOther;
    forOther.set_registrationid(kOtherId);
    forOther.mutable_pushmessage()->set_messageid("X1");
    // The takeover list is sent a second time after the answer for the session's own id, in case
    // that one had changed what is accepted.
    for (const auto* answer : std::initializer_list<const google::protobuf::Message*>{
             &hello, &registered, &loggedInElsewhere, &unknownId, &takeover, &ownUnasked, &takeover, &forOther})
        service(0)->sendFrame(wrapped(*answer));
    // A real push sent last on the same socket. Frames arrive in order, so once it is delivered
    // the forged ones have been read.
    PushService::Push stock;
    stock.kind = "stock";
    auto pushed = service(0)->push(stock);
    ASSERT_EQ(pushed.size(), 1u);
    ASSERT_TRUE(waitFor([&] { return !delegate->pushed.empty(); }));
    // Goes past the longest retry delay seen in these tests, so a step wrongly scheduled by a
    // forged answer would be sent now.
    clock().advance(Manager::kBusyRetrySeconds + 1);
    settle();

    EXPECT_EQ(Manager::shareInstance()->registerId, id);
    // The list is held in memory as well as in the file, and both must be unchanged.
    EXPECT_EQ(Manager::shareInstance()->Alias, std::vector<std::string>{"13800000001"});
    EXPECT_EQ(pushInfo(), kept);
    auto now = cmds(0);
    // The single new frame is the acknowledgement of the session's own push.
    EXPECT_EQ(Cmds(now.begin() + long(sent), now.end()), Cmds{"PushMessageAckRequest"}) << "no step started again";
    ASSERT_EQ(service(0)->acks().size(), 1u);
    EXPECT_EQ(service(0)->acks()[0].messageID, pushed[0]);
    EXPECT_EQ(delegate->pushed.size(), 1u) << "the other id's push is refused";
}

// An alias answer for the request in flight is taken only as the confirmation of what was asked: one alias a
// user's identifier long at most, for this registration. The right answer after refused ones is still taken.
TEST_F(PushChannelTest, AnAliasAnswerConfirmsNoMoreThanTheListAsked) {
    NUV_SettingManager::shareInstance()->setSIdentifierId("13800000001");
    loggedIn(0);
    auto manager = Manager::shareInstance();
    const std::string id = manager->registerId;
    const platform::Value kept = pushInfo();

    // Puts an alias request in flight. Without it the answers below would be refused as unasked,
    // and their contents would not be tested.
    manager->setPushAlias({"13800000002"});
    // Read before the loop turns, so before the station's own answer.
    pbmessage::SetAliasesResponse many;
    many.set_registrationid(id);
    for (int i = 0; i < 20000; ++i) many.add_aliases("1390000" + std::to_string(1000 + i));
    // Contains the alias that was asked for plus one more, so finding the right entry in the list
    // is not enough.
    pbmessage::SetAliasesResponse two;
    two.set_registrationid(id);
    two.add_aliases("13800000002");
    two.add_aliases("13800000003");
    pbmessage::SetAliasesResponse longAlias;
    longAlias.set_registrationid(id);
    // One byte over the limit, the shortest alias that the length rule must refuse.
    longAlias.add_aliases(std::string(Manager::kMaxAliasBytes + 1, '1'));
    pbmessage::SetAliasesResponse otherId;
    otherId.set_registrationid(kOtherId);
    // The right alias under the wrong registration: the id must match as well.
    otherId.add_aliases("13800000002");
    // Handed straight to the manager instead of through the station, so that they are handled at
    // once, while the request is still waiting.
    for (const auto* answer :
         std::initializer_list<const google::protobuf::Message*>{&many, &two, &longAlias, &otherId})
        manager->backBaseMessageOperate(NUV_PushReqManager::nuv_pushBaseMessage(*answer));
    EXPECT_EQ(pushInfo(), kept);
    EXPECT_EQ(manager->registerId, id);

    const platform::Value confirmed = platform::Value::array({"13800000002"});
    // The station's real answer arrives only now. It is accepted, which shows that the refused
    // ones did not use up the waiting request.
    ASSERT_TRUE(waitFor([&] { return pushInfo()["Alias"] == confirmed; }));
    EXPECT_EQ(manager->Alias, std::vector<std::string>{"13800000002"});
    EXPECT_EQ(manager->registerId, id);
}

// Garbled answers (seeded mutations of every answer the session reads) never re-bind it; real pushes still come.
TEST_F(PushChannelTest, MutatedAnswersNeverReBindTheSession) {
    loggedIn(0);
    const std::string id = Manager::shareInstance()->registerId;
    const platform::Value kept = pushInfo();
    const size_t sent = service(0)->frames().size();

    // One sample of each kind of answer, some naming the session's id and some another. Mutating
    // both lets damage turn one kind into something close to the other.
    pbmessage::HelloResponse hello;
    pbmessage::RegisterResponse registered;
    registered.set_registrationid(kOtherId);
    pbmessage::LoginResponse login;
    login.set_registrationid(id);
    pbmessage::LoginResponse unknownId;
    unknownId.set_registrationid(id);
    unknownId.set_errorcode(Manager::kLoginUnknownId);
    pbmessage::SetAliasesResponse aliases;
    aliases.set_registrationid(id);
    aliases.add_aliases("13800000009");
    pbmessage::OnPushMessage forOther;
    forOther.set_registrationid(kOtherId);
    forOther.mutable_pushmessage()->set_messageid("X1");
    google::protobuf::LogSilencer quiet; // the library logs the texts it refuses; refusing them is the point
    std::vector<platform::Data> samples;
    for (const auto* answer : std::initializer_list<const google::protobuf::Message*>{
             &hello, &registered, &login, &unknownId, &aliases, &forOther}) {
        const std::string bytes = wrapped(*answer);
        samples.emplace_back(bytes.begin(), bytes.end());
    }
    // Mutated frames go through the socket, so the envelope parsing is exercised along with the
    // message parsing.
    testsupport::forEachMutation(samples, 4000, 20, [&](const platform::Data& frame) {
        service(0)->sendFrame(std::string(frame.begin(), frame.end()));
    });
    PushService::Push stock;
    stock.kind = "stock";
    auto pushed = service(0)->push(stock);
    ASSERT_EQ(pushed.size(), 1u);
    // The socket must have survived the garbage for this push to be acknowledged and delivered. As
    // it was sent last, the frames before it have been read.
    ASSERT_TRUE(waitFor([&] { return !service(0)->acks().empty() && !delegate->pushed.empty(); }));
    clock().advance(Manager::kBusyRetrySeconds + 1);
    settle();

    EXPECT_EQ(Manager::shareInstance()->registerId, id);
    EXPECT_EQ(pushInfo(), kept);
    auto now = cmds(0);
    // Exactly one acknowledgement and no other frame: no mutated push was accepted, and no
    // handshake step started again.
    EXPECT_EQ(Cmds(now.begin() + long(sent), now.end()), Cmds{"PushMessageAckRequest"});
    EXPECT_EQ(service(0)->acks().back().messageID, pushed[0]);
}

// A run of retry answers makes one retry: 499 LoginResponse 11002 that answer nothing are ignored, and the two
// that answer Logins in flight leave one Register waiting, not two.
TEST_F(PushChannelTest, RetryAnswersLeaveOneRetryWaiting) {
    PushService::Faults unknown;
    unknown.loginCode = Manager::kLoginUnknownId;
    service(0)->setFaults(unknown);
    open(0);
    ASSERT_TRUE(waitForFrames(0, 3)); // Hello, Register, Login answered 11002
    auto manager = Manager::shareInstance();
    const std::string id = manager->registerId;
    ASSERT_FALSE(id.empty());
    // Two more Logins on top of the one already answered. Each gets its own 11002, so each is a
    // genuine reason to register again.
    manager->loginUQPushReq();
    manager->loginUQPushReq();
    ASSERT_TRUE(waitForFrames(0, 5));
    // Lets both answers arrive, so that no Login is in flight when the 499 copies are sent and
    // they answer nothing.
    settle();
    pbmessage::LoginResponse again;
    again.set_registrationid(id);
    again.set_errorcode(Manager::kLoginUnknownId);
    const std::string frame = wrapped(again);
    for (int i = 0; i < 499; ++i) service(0)->sendFrame(frame);
    // A history answer afterwards shows the frames before it were read.
    pbmessage::PullHistoryMessagesResponse marker;
    marker.set_registrationid(id);
    service(0)->sendFrame(wrapped(marker));
    ASSERT_TRUE(waitFor([&] { return !delegate->histories.empty(); }));
    // Still five frames: the clock has not moved, so the waiting Register has not been sent.
    EXPECT_EQ(cmds(0), (Cmds{"HelloRequest", "RegisterRequest", "LoginRequest", "LoginRequest", "LoginRequest"}));

    clock().advance(Manager::kRegisterAgainSeconds);
    // Five frames so far, plus one Register and the Login that follows it, make seven. That Login
    // is answered 11002 too, but its retry needs the clock to move again.
    ASSERT_TRUE(waitForFrames(0, 7)); // the one Register and its Login
    // Gives a second waiting Register time to show itself; the exact list below would then be
    // longer.
    settle();
    EXPECT_EQ(cmds(0), (Cmds{"HelloRequest", "RegisterRequest", "LoginRequest", "LoginRequest", "LoginRequest",
                             "RegisterRequest", "LoginRequest"}));
}

} // namespace
