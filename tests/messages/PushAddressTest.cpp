/*
 * Two test stations stand in for the push service, and the client singleton NUV_MainHandlePush is
 * driven against them. Each test makes a call, moves the test clock so that replies can arrive,
 * then reads the requests that the stations captured at /push/login and the frames or sessions on
 * their push channels. The address tests cover a good answer, unusable answers and failing
 * stations. The last test covers the unread-totals check, whose outcome is seen through a counting
 * block.
 */
#include "messages/AppDelegate+Push.h"
#include "messages/NUV_MainHandlePush.h"
#include "messages/NUV_MessageNumManager.h"
#include "messages/NUV_WebSocketPushManager.h"

#include "BaseMessage.pb.h"
#include "GetAddress.pb.h"

#include "platform/core/AppHome.h"
#include "platform/core/RunLoop.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "station/sites/PushService.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using station::Fault;
using station::HttpRequest;
using station::HttpResponse;
using station::PushService;

// Two stations are started because several tests must tell "the next station was asked" from
// "nothing more was asked". Index 0 is the one asked first.
class PushAddressTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        startStations({testsupport::serving({204, 208}, "一"), testsupport::serving({204, 208}, "二")});
        clock();
    }
    std::shared_ptr<PushService> service(size_t i) { return station::pushServiceOf(at(i)); }
    std::vector<HttpRequest> asked(size_t i) { return at(i).capturedRequests("/push/login"); }
    // Undoes the two layers of a request: the HTTP body is a BaseMessage, and its body field holds
    // the serialized GetAddressRequest. The checks are EXPECT, so a bad body is reported and the
    // test goes on with whatever fields were parsed.
    pbmessage::GetAddressRequest askedFields(const HttpRequest& request) {
        pbmessage::BaseMessage envelope;
        pbmessage::GetAddressRequest fields;
        EXPECT_TRUE(envelope.ParseFromString(request.body));
        EXPECT_EQ(envelope.cmd(), "GetAddressRequest");
        EXPECT_TRUE(fields.ParseFromString(envelope.body()));
        return fields;
    }
    bool waitFor(const std::function<bool()>& condition) {
        return platform::RunLoop::main().runUntil(condition, testsupport::kRealTimeWait);
    }
    // The condition is never true, so the loop runs for the full half second. Call it before
    // checking that something did not happen, or a late reply could arrive after the check.
    void settle() {
        platform::RunLoop::main().runUntil([] { return false; }, 0.5);
    }
};

TEST_F(PushAddressTest, TheAddressRequestNamesTheDeviceAndTheAnswerOpensTheChannel) {
    auto handle = NUV_MainHandlePush::getInstance();
    handle->nuv_getPushAddress();
    ASSERT_TRUE(advanceAndWaitForReplies());
    // Asserted, not expected, because the next line indexes the list.
    ASSERT_EQ(asked(0).size(), 1u);
    auto first = askedFields(asked(0)[0]);
    EXPECT_EQ(first.devicetype(), pbmessage::IOS);
    EXPECT_TRUE(first.deviceid().empty()) << "no token yet";
    EXPECT_EQ(first.appkey(), "c4d4cbedfa2578d8");
    EXPECT_TRUE(first.registrationid().empty()) << "no id kept";
    // The socket is opened after the HTTP reply is handled, so its first frame needs a wait of its
    // own. A HelloRequest at the station proves that the returned address was really used.
    ASSERT_TRUE(waitFor([&] { return !service(0)->frames().empty(); }));
    EXPECT_EQ(service(0)->frames()[0].cmd, "HelloRequest");
    EXPECT_TRUE(asked(1).empty());

    // The token is sent as lower-case hex with leading zeros kept: bytes 0a and b1 become "0ab1",
    // not "ab1".
    AppDelegatePush::saveDeviceToken({0x0a, 0xb1});
    // The registration id reaches the address request through the information written by the
    // socket manager, so the two singletons meet in this key.
    NUV_WebSocketPushManager::shareInstance()->writePushInfo({platform::Value("R0123456789ab")}, {"RegisterId"});
    handle->nuv_getPushAddress();
    ASSERT_TRUE(advanceAndWaitForReplies());
    // Captures add up within a test, so the second request is at index 1.
    ASSERT_EQ(asked(0).size(), 2u);
    auto second = askedFields(asked(0)[1]);
    EXPECT_EQ(second.deviceid(), "0ab1");
    EXPECT_EQ(second.registrationid(), "R0123456789ab");
}

// In these cases the station does answer, but the answer gives no address to connect to. That ends
// the request: the second station is left alone, unlike after a failed request.
TEST_F(PushAddressTest, AnAnswerWithoutAUsableAddressOpensAndRetriesNothing) {
    struct Case {
        const char* name;
        std::function<void(station::Station&)> fault;
    };
    // The cases break the answer at different depths: bytes that do not parse (ff ff is an
    // unfinished varint), a wrong cmd in the envelope, an empty address, and a well-formed address
    // whose scheme is not a web socket's.
    const Case cases[] = {
        {"empty address",
         [&](station::Station& s) {
             PushService::Faults f;
             f.emptyAddress = true;
             station::pushServiceOf(s)->setFaults(f);
         }},
        {"another cmd",
         [&](station::Station& s) {
             PushService::Faults f;
             f.addressCmd = "HelloResponse";
             station::pushServiceOf(s)->setFaults(f);
         }},
        {"not an address", [](station::Station& s) { s.setFault("/push/login", Fault::malformedBody("\xff\xff")); }},
        {"ftp address",
         [](station::Station& s) {
             // This replaces the handler itself, while the resets at the end of the loop concern
             // faults. It is the last case, so none runs after it with this route.
             s.route("POST", "/push/login", [](const HttpRequest&) {
                 pbmessage::GetAddressResponse answer;
                 answer.set_address("ftp://127.0.0.1/push/channel");
                 pbmessage::BaseMessage envelope;
                 envelope.set_cmd("GetAddressResponse");
                 envelope.set_body(answer.SerializeAsString());
                 return HttpResponse::bytes(envelope.SerializeAsString(), "application/octet-stream");
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the requests of earlier cases, so that the count of one below belongs to this
        // case.
        at(0).clearCaptured();
        c.fault(at(0));
        NUV_MainHandlePush::getInstance()->nuv_getPushAddress();
        ASSERT_TRUE(advanceAndWaitForReplies());
        settle();
        EXPECT_EQ(asked(0).size(), 1u);
        EXPECT_TRUE(asked(1).empty());
        EXPECT_EQ(service(0)->openSessions() + service(1)->openSessions(), 0u);
        // Faults live in two places, the station and its push service, and a case may have set
        // either one.
        at(0).clearFaults();
        service(0)->setFaults({});
    }
}

TEST_F(PushAddressTest, AFailedRequestAsksTheNextStationsWithTheSameBodyUntilTheChainEnds) {
    const std::pair<const char*, Fault> faults[] = {
        {"server error", Fault::statusCode(500)},
        {"dropped", Fault::dropConnection()},
        {"stalled", Fault::stall()},
    };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        // Setting the same root again stands for a new launch over the same files. The stations
        // are then started afresh, so each fault begins with no captures.
        platform::AppHome::setRoot(platform::AppHome::root());
        startStations({testsupport::serving({204, 208}, "一"), testsupport::serving({204, 208}, "二")});
        at(0).setFault("/push/*", fault);
        at(1).setFault("/push/*", fault);
        NUV_MainHandlePush::getInstance()->nuv_getPushAddress();
        // A stalled request gives no reply, so the wait has to move the clock. Both halves are
        // needed: an empty connection list alone would not show that the second station had been
        // reached.
        ASSERT_TRUE(waitOnClock(
            [&] { return !asked(1).empty() && NUV_ConnectionManager::connection()->connectionArray().empty(); }));
        // The number of asks per station is left open here and compared only with itself after
        // another 120 seconds; the next test fixes it for two of the faults.
        const size_t first = asked(0).size(), second = asked(1).size();
        ASSERT_TRUE(advanceAndWaitForReplies(120));
        EXPECT_EQ(asked(0).size(), first) << "the chain has ended";
        EXPECT_EQ(asked(1).size(), second);
        for (const auto& request : asked(0)) EXPECT_EQ(request.body, asked(0)[0].body);
        // Compared with the first station's first body, so a request rebuilt differently for the
        // second station would fail.
        for (const auto& request : asked(1)) EXPECT_EQ(request.body, asked(0)[0].body);
        EXPECT_EQ(service(0)->openSessions() + service(1)->openSessions(), 0u);
        at(0).releaseStalls();
        at(1).releaseStalls();
    }
}

TEST_F(PushAddressTest, ARoundAsksEachPushStationOnceAndThenEnds) {
    for (const auto& [name, fault] : std::vector<std::pair<const char*, Fault>>{
             {"dropped", Fault::dropConnection()}, {"server error", Fault::statusCode(500)}}) {
        SCOPED_TRACE(name);
        platform::AppHome::setRoot(platform::AppHome::root());
        startStations({testsupport::serving({204, 208}, "一"), testsupport::serving({204, 208}, "二")});
        at(0).setFault("/push/*", fault);
        at(1).setFault("/push/*", fault);
        // The stations in the order they were asked: one ask is on its way at a time.
        std::vector<size_t> order;
        // Rebuilds the order from the capture counts. With order empty and counts 1 and 0, station
        // 0 is added; when the counts become 1 and 1, one 0 has been seen already, so station 1 is
        // added, giving {0, 1}. If both counts grew between two calls, station 0 would be placed
        // first.
        auto note = [&] {
            while (order.size() < asked(0).size() + asked(1).size()) {
                const size_t seen = size_t(std::count(order.begin(), order.end(), size_t(0)));
                order.push_back(asked(0).size() > seen ? 0 : 1);
            }
        };
        auto chainEnds = [&] {
            return waitOnClock([&] {
                // Noted on each poll, so that an ask is recorded before the next one starts.
                note();
                return NUV_ConnectionManager::connection()->connectionArray().empty();
            });
        };
        NUV_MainHandlePush::getInstance()->nuv_getPushAddress();
        ASSERT_TRUE(chainEnds());
        ASSERT_TRUE(advanceAndWaitForReplies(120));
        // An ask made during the extra 120 seconds would lengthen the order and fail the
        // comparison.
        note();
        EXPECT_EQ(order, (std::vector<size_t>{0, 1})) << "each station once, then the chain ends";
        EXPECT_EQ(service(0)->openSessions() + service(1)->openSessions(), 0u);
    }
}

TEST_F(PushAddressTest, TheTotalsCheckRunsTheBlockWhenATypeHasUnreadMessages) {
    NUV_SettingManager::shareInstance()->setSIdentifierId("13800000001");
    auto& numbers = NUV_MessageNumManager::getInstance();
    auto handle = NUV_MainHandlePush::getInstance();
    int calls = 0;
    // The block is set once and holds calls by reference, so the loop can reset the counter for
    // each case.
    handle->setShowBlock([&] { ++calls; });
    // Both stations get the answer, whichever is asked. The handler copies the text because it
    // runs after this lambda has returned.
    auto answer = [&](const std::string& text) {
        for (size_t i = 0; i < 2; ++i)
            at(i).route("POST", "/api/msg-service/get_count_push_sms",
                        [text](const HttpRequest&) { return HttpResponse::jsonText(text); });
    };
    struct Case {
        const char* name;
        std::function<void()> setUp;
        int calls;
    };
    const Case cases[] = {
        {"every type read",
         [&] {
             // saveNum takes the number first and the type second. With 25 saved under each of the
             // five types, the block stays silent.
             for (int t : {1, 2, 3, 7, 8}) numbers.saveNum(25, t);
         },
         0},
        {"two types unread",
         [&] {
             // Only types 2 and 8 change; the others keep what the case before saved, so the order
             // of cases matters. Two unread types still give one call, not two.
             numbers.saveNum(24, 2);
             numbers.saveNum(0, 8);
         },
         1},
        {"refused",
         [&] { answer(R"({"errCode": "1", "errMsg": "失败", "sms": [{"typeCode": "2", "total_num": "9"}]})"); }, 0},
        {"empty list", [&] { answer(R"({"errCode": "0", "errMsg": "成功", "sms": []})"); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        c.setUp();
        handle->nuv_getPushMessageCount();
        ASSERT_TRUE(advanceAndWaitForReplies());
        EXPECT_EQ(calls, c.calls);
    }
}

} // namespace
