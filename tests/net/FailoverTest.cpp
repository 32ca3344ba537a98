/*
 * Runs requests through the connection manager against local stations that have been told to fail,
 * and checks where each request goes next and what its receiver hears. A test sets faults or
 * routes on the stations, starts a request, runs the loop until the receiver has an event, and
 * then compares the requests the stations captured with the selected station. The selection is
 * kept in the server table rather than in the request, so a request starts at the station an
 * earlier one left selected. The time-out tests create their test clock before starting the
 * request and move it by hand, and only after a station has captured the attempt being timed.
 */
#include "NetRequestSupport.h"

#include "net/NUV_ConnectionManager.h"
#include "platform/core/AppHome.h"
#include "platform/core/Clock.h"
#include "platform/network/LoadLimits.h"
#include "platform/network/URLError.h"
#include "quote.pb.h"
#include "support/RawPeer.h"
#include "support/RealTimeWait.h"
#include "support/ScopedClasses.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using namespace nettest;
using station::Fault;
using station::HttpRequest;
using station::HttpResponse;

namespace {

// What the push service sends: its own message, to the push station's address + "push/login".
class PushReq : public TestReq {
    APP_OBJECT(PushReq, TestReq)
public:
    protobuf::codeList_req message;
    // The pointer leads into the request itself, so it is good only while the request lives. The
    // test fills in the message before starting the request.
    const google::protobuf::Message* protobufMessage() const override { return &message; }

protected:
    PushReq() = default;
};

// Three stations serving user services (204) and push (208).
class FailoverTest : public StationsTest {
protected:
    void SetUp() override {
        // The tests cast the received data to TestJsonRes, the type this factory makes.
        replies.add("NUV_SelectAllZiXuanRes", [] { return TestJsonRes::create(); });
        startStations({serving({204, 208}, "一"), serving({204, 208}, "二"), serving({204, 208}, "三")});
        for (size_t i = 0; i < 3; ++i) {
            // Each station answers with its own number, so the body tells which one served the
            // request. The index is captured by value because the handler outlives the loop
            // variable.
            at(i).route("*", "/api/*", [i](const HttpRequest& r) {
                return HttpResponse::json(platform::Value::dictionary({{"station", int(i)}, {"path", r.path}}));
            });
        }
    }
    std::shared_ptr<Receiver> send(int16_t slaveFun = 4) {
        auto req = TestReq::create(5, slaveFun, "system/favor/select/app1/");
        auto receiver = std::make_shared<Receiver>();
        manager()->startRequest(req, receiver);
        return receiver;
    }
    // Runs the loop until nothing is under way, to show that nothing more arrives.
    static void settle() { EXPECT_TRUE(testsupport::waitUntilQuiet()); }
    // One number per station, in station order, covering requests on any path since the last
    // clearCaptured().
    std::vector<size_t> counts() { return {at(0).capturedCount(), at(1).capturedCount(), at(2).capturedCount()}; }

    testsupport::ScopedClasses replies;
    // Asks with main function 5, the one send() uses. The test of error statuses resets the same
    // selection through service key 204.
    int64_t selected() { return NUV_ServerManager::serverManager()->getSelectSiteIndexWithMainFun(5); }
    static std::shared_ptr<NUV_ConnectionManager> manager() { return NUV_ConnectionManager::connection(); }
};

TEST_F(FailoverTest, ErrorStatusesAndTransportErrorsMoveToTheNextStationButNot401Or403) {
    struct Case {
        std::string name;
        Fault fault;
        // Requests expected at stations 0, 1 and 2: {1, 1, 0} is one failure and one successful
        // retry, {1, 0, 0} an answer handed over without a retry.
        std::vector<size_t> counts;
        std::string body; // what the requester reads
        int64_t selectedAfter;
        // A connection closed before any answer may be tried once more by the platform before it fails.
        size_t firstStationAtMost = 1;
    };
    const std::vector<Case> cases = {
        {"404", Fault::statusCode(404, "not here"), {1, 1, 0}, "\"station\":1", 1},
        {"599", Fault::statusCode(599), {1, 1, 0}, "\"station\":1", 1},
        {"dropped connection", Fault::dropConnection(), {1, 1, 0}, "\"station\":1", 1, 2},
        {"cut body", Fault::dropMidBody(), {1, 1, 0}, "\"station\":1", 1},
        {"401 is a reply", Fault::statusCode(401, R"({"errCode":401})"), {1, 0, 0}, R"({"errCode":401})", 0},
        {"403 is a reply", Fault::statusCode(403, R"({"errCode":403})"), {1, 0, 0}, R"({"errCode":403})", 0},
        {"399 is a reply", Fault::statusCode(399, R"({"errCode":399})"), {1, 0, 0}, R"({"errCode":399})", 0},
    };
    for (auto& c : cases) {
        // An earlier case may have left station 1 selected. The next request would then start
        // there, miss the fault on station 0 and prove nothing.
        NUV_ServerManager::serverManager()->getFunSiteSelIndexDic()[204] = "0";
        for (size_t i = 0; i < 3; ++i) at(i).clearCaptured();
        at(0).clearFaults();
        at(0).setFault("/api/*", c.fault);
        auto receiver = send();
        ASSERT_TRUE(waitFor(*receiver)) << c.name;
        // Running on after the first event gives a second one the chance to arrive, so that the
        // count below can catch it.
        settle();
        ASSERT_EQ(receiver->events.size(), 1u) << c.name;
        auto& event = receiver->events[0];
        EXPECT_EQ(event.kind, "finish") << c.name;
        auto reply = event.data->dataAs<TestJsonRes>();
        ASSERT_TRUE(reply) << c.name;
        EXPECT_NE(reply->body.find(c.body), std::string::npos) << c.name << ": " << reply->body;
        auto seen = counts();
        // Evens out the platform's permitted repeat. For the dropped connection the limit is 2, so
        // {2, 1, 0} becomes {1, 1, 0} and matches. In the other cases the limit is 1, so a count
        // of 2 stays 2 and fails the comparison.
        if (seen[0] <= c.firstStationAtMost) seen[0] = std::min(seen[0], c.counts[0]);
        EXPECT_EQ(seen, c.counts) << c.name;
        EXPECT_EQ(selected(), c.selectedAfter) << c.name;
    }
    EXPECT_TRUE(manager()->connectionArray().empty());
}

TEST_F(FailoverTest, WhenEveryStationFailsTheRequesterHearsOneFailure) {
    for (size_t i = 0; i < 3; ++i) at(i).setFault("/api/*", Fault::statusCode(500));
    auto receiver = send();
    ASSERT_TRUE(waitFor(*receiver));
    settle();
    auto& event = receiver->only();
    EXPECT_EQ(event.kind, "fail");
    EXPECT_FALSE(event.error.has_value()); // an HTTP status, not a transport error
    EXPECT_FALSE(event.data->hasData());
    EXPECT_FALSE(event.data->errorMeg.has_value());
    EXPECT_EQ(event.data->url, "system/favor/select/app1/");
    EXPECT_EQ(counts(), (std::vector<size_t>{1, 1, 1}));
    EXPECT_EQ(selected(), 0); // the walk came back to where it began

    // Second round, with transport errors in place of statuses. The captured requests are cleared
    // because the first round left one at each station, which would be added to the counts below.
    for (size_t i = 0; i < 3; ++i) {
        at(i).clearFaults();
        at(i).clearCaptured();
        at(i).setFault("/api/*", Fault::dropConnection());
    }
    receiver = send();
    ASSERT_TRUE(waitFor(*receiver));
    settle();
    ASSERT_EQ(receiver->only().kind, "fail");
    ASSERT_TRUE(receiver->only().error.has_value()); // the last transport error
    EXPECT_EQ(receiver->only().error->domain, platform::kURLErrorDomain);
    for (size_t n : counts()) EXPECT_TRUE(n == 1 || n == 2) << n;
    EXPECT_TRUE(manager()->connectionArray().empty());
}

TEST_F(FailoverTest, AStationSendingWithoutEndFailsAtTheReplyBoundAndTheRequesterHearsWhy) {
    testsupport::EndlessBodyPeer endless("application/json", platform::LoadLimits::kReplyBody);
    for (size_t i = 0; i < 3; ++i) at(i).setFault("/api/*", Fault::statusCode(500));
    // The new row goes to the end of the table and must be there before the request starts. The
    // walk begins at station 0 and meets three 500 replies first, so the endless station is the
    // last one tried and its error is the one reported.
    NUV_ServerManager::serverManager()->addDefaultIP(endless.url(), "四", "0", "204");
    auto receiver = send();
    ASSERT_TRUE(waitFor(*receiver));
    settle();
    ASSERT_EQ(receiver->only().kind, "fail");
    ASSERT_TRUE(receiver->only().error.has_value());
    EXPECT_EQ(receiver->only().error->code, platform::URLErrorCode::DataLengthExceedsMaximum);
    // The peer can have written more than was read, since bytes wait in the socket buffers; hence
    // the slack on top of the bound.
    EXPECT_LT(endless.sent(), platform::LoadLimits::kReplyBody + testsupport::EndlessBodyPeer::kBufferSlack);
    EXPECT_EQ(counts(), (std::vector<size_t>{1, 1, 1}));
    EXPECT_TRUE(manager()->connectionArray().empty());
}

TEST_F(FailoverTest, TimeOutsAreTransportErrorsOnTheClock) {
    platform::TestClock clock;
    for (size_t i = 0; i < 3; ++i) at(i).setFault("/api/*", Fault::stall());
    auto req = TestReq::create(5, 4, "system/favor/select/app1/"); // no time-out of its own: 15 s
    auto receiver = std::make_shared<Receiver>();
    manager()->startRequest(req, receiver);
    // Each attempt has its own 15 seconds: nothing is heard at 14.9, and the last 0.1 moves the
    // request on, 45 seconds in all for three stations. The capture is awaited before the clock
    // moves, so that the time counts against the attempt at station i.
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(at(i).waitForCaptured(1)) << i;
        clock.advance(14.9);
        EXPECT_TRUE(receiver->events.empty());
        clock.advance(0.1); // the retry's own time-out starts now
    }
    ASSERT_TRUE(waitFor(*receiver));
    ASSERT_EQ(receiver->only().kind, "fail");
    ASSERT_TRUE(receiver->only().error.has_value());
    EXPECT_EQ(receiver->only().error->code, platform::URLErrorCode::TimedOut);
    // Lets go of the held requests but leaves the faults set, as the second half needs station 0
    // to stall again.
    for (size_t i = 0; i < 3; ++i) at(i).releaseStalls();

    // A time-out of the request's own.
    req->timeoutInterval = 2;
    receiver = std::make_shared<Receiver>();
    // The same request object is started a second time, so nothing of its finished walk may stop
    // it from trying the stations afresh.
    manager()->startRequest(req, receiver);
    ASSERT_TRUE(at(0).waitForCaptured(2)); // the finished walk left the selection on station 0
    clock.advance(1.9);
    // The one request here is from the first half. At 1.9 of 2 seconds the retry must not have
    // been sent yet.
    EXPECT_EQ(at(1).capturedCount(), 1u);
    clock.advance(0.1);
    ASSERT_TRUE(at(1).waitForCaptured(2));
    for (size_t i = 0; i < 3; ++i) at(i).releaseStalls();
    // The request has not finished its walk, so it is cancelled rather than left to go on after
    // the test.
    manager()->cancelObjectRequest(receiver.get());
}

TEST_F(FailoverTest, ARetriedRequestWalksTheStationsOnceWhileOthersAreSent) {
    platform::TestClock clock;
    const std::string stalled = "/api/system/favor/select/app1/";
    // The fault is on one exact path, so the other request sent below still gets the ordinary
    // answer from the same stations.
    for (size_t i = 0; i < 3; ++i) at(i).setFault(stalled, Fault::stall());
    // Counts by path, because each station also captures the other request and counts() would mix
    // the two.
    auto tried = [&](size_t station) { return at(station).capturedRequests(stalled).size(); };
    auto receiver = send();
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return tried(i) == 1; }, testsupport::kRealTimeWait)) << i;
        // Another request sent meanwhile, answered by the station now selected.
        auto other = TestReq::create(5, 5, "system/favor/other/");
        auto otherReceiver = std::make_shared<Receiver>();
        manager()->startRequest(other, otherReceiver);
        ASSERT_TRUE(waitFor(*otherReceiver)) << i;
        EXPECT_EQ(otherReceiver->only().kind, "finish") << i;
        // The other request has already finished, so these 15 seconds run out only for the stalled
        // one, which moves to the next station.
        clock.advance(15);
    }
    ASSERT_TRUE(waitFor(*receiver));
    settle();
    EXPECT_EQ(receiver->only().kind, "fail");
    // A walk that restarted after one of the other requests succeeded would show up here as a
    // second try at some station.
    EXPECT_EQ((std::vector<size_t>{tried(0), tried(1), tried(2)}), (std::vector<size_t>{1, 1, 1}));
    for (size_t i = 0; i < 3; ++i) at(i).releaseStalls();
    EXPECT_TRUE(manager()->connectionArray().empty());
}

TEST_F(FailoverTest, CancellingDuringARetrySilencesTheRequest) {
    at(0).setFault("/api/*", Fault::statusCode(404));
    at(1).setFault("/api/*", Fault::stall());
    auto receiver = send();
    // Waiting until station 1 holds the request makes sure that the retry is cancelled, not the
    // first attempt.
    ASSERT_TRUE(
        platform::RunLoop::main().runUntil([&] { return at(1).capturedCount() == 1; }, testsupport::kRealTimeWait));
    manager()->cancelObjectRequest(receiver.get());
    EXPECT_TRUE(manager()->connectionArray().empty());
    // Ending the held connection would send a request that was still alive on to station 2, which
    // is checked below.
    at(1).releaseStalls();
    settle();
    EXPECT_TRUE(receiver->events.empty());
    EXPECT_EQ(at(2).capturedCount(), 0u);
}

TEST_F(FailoverTest, ARelaunchEndsThePendingCallsOfTheOldLaunch) {
    at(0).setFault("/api/*", Fault::stall());
    auto receiver = send();
    ASSERT_TRUE(at(0).waitForCaptured(1));
    // The root keeps its value; the call alone is what counts as a new launch.
    platform::AppHome::setRoot(platform::AppHome::root());
    // Left running, the closed connection would fail over or end in a failure for the requester.
    at(0).releaseStalls();
    settle();
    EXPECT_TRUE(receiver->events.empty());
}

TEST_F(FailoverTest, ThePushAddressIsAskedOfTheNextPushStationOnFailure) {
    at(0).setFault("/push/*", Fault::dropConnection());
    for (size_t i = 1; i < 3; ++i) {
        at(i).route("POST", "/push/login", [](const HttpRequest& r) {
            protobuf::codeList_rep reply;
            // Sends the request body back in the reply, so the test can see that the retry carried
            // the same message as the first attempt.
            reply.set_uuid_version("ws://127.0.0.1/push|" + r.body);
            return HttpResponse::bytes(reply.SerializeAsString(), "application/octet-stream");
        });
    }
    // Gives null when the bytes do not parse. It is set before the request starts, so it is in
    // place when the reply comes.
    NUV_ConnectionManager::setPushEnvelopeReader([](const platform::Data& body) {
        auto message = std::make_shared<protobuf::codeList_rep>();
        return message->ParseFromArray(body.data(), int(body.size())) ? message : nullptr;
    });
    // This request names station 0 in a full address, while the others give only a path. The retry
    // has to exchange the station's address and keep "push/login".
    auto req = PushReq::create(1000, 7770, at(0).baseURL() + "push/login");
    req->message.set_version(9);
    auto receiver = std::make_shared<Receiver>();
    manager()->startRequest(req, receiver);
    ASSERT_TRUE(waitFor(*receiver));
    ASSERT_EQ(receiver->only().kind, "finish");
    auto envelope = receiver->only().data->messageAs<protobuf::codeList_rep>();
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->uuid_version(), "ws://127.0.0.1/push|" + req->message.SerializeAsString());
    ASSERT_EQ(at(1).capturedCount(), 1u);
    EXPECT_EQ(at(1).capturedRequests()[0].target, "/push/login");
    EXPECT_EQ(NUV_ServerManager::serverManager()->getSelectSiteIndexWithMainFun(1000), 1);
}

} // namespace

namespace {

// A station that answers at once and then sends its body one byte at a time, a byte each time the test allows.
class TricklingPeer {
public:
    TricklingPeer()
        : peer_([this](int socket, const std::string&) {
              // Promises 1000 bytes, far more than the test allows, so the body stays incomplete
              // and the request cannot finish here.
              testsupport::RawPeer::send(socket, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
              std::unique_lock lock(mutex_);
              while (true) {
                  // The wait gives up the mutex, so allowOneByte() can take it. Permits are
                  // counted, so one given before the thread gets here is not lost.
                  cv_.wait(lock, [&] { return permits_ > 0 || stopped_; });
                  if (stopped_) return;
                  --permits_;
                  if (!testsupport::RawPeer::send(socket, "x")) return;
              }
          }) {}
    // Wakes the peer's thread to let it leave its loop. Without the flag it would go on waiting
    // for a permit while peer_ is being destroyed.
    ~TricklingPeer() {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        cv_.notify_all();
    }
    void allowOneByte() {
        {
            std::lock_guard lock(mutex_);
            ++permits_;
        }
        cv_.notify_all();
    }
    std::string url() const { return peer_.url("/"); }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    int permits_ = 0;
    bool stopped_ = false;
    // Being declared last also makes it the last to be constructed, so the mutex and the counters
    // exist before its handler can run.
    testsupport::RawPeer peer_; // last: its thread stops before the state it uses goes
};

class TricklingStationTest : public StationsTest {
protected:
    // Starts no stations: the test does so itself, next to the trickling peer.
    void SetUp() override {
        replies.add("NUV_SelectAllZiXuanRes", [] { return TestJsonRes::create(); });
    }

    testsupport::ScopedClasses replies;
};

TEST_F(TricklingStationTest, AStationThatTricklesGivesWayAtTheRequestsTimeOutLikeASilentOne) {
    platform::TestClock clock;
    TricklingPeer trickling;
    startStations({serving({204}, "二")});
    at(0).route("*", "/api/*", [](const HttpRequest&) {
        return HttpResponse::json(platform::Value::dictionary({{"station", 0}}));
    });
    auto table = NUV_ServerManager::serverManager();
    table->addDefaultIP(trickling.url(), "慢", "0", "204");
    // Makes the trickling station the one the request starts with. The row is the last in the
    // table only because it has just been added.
    table->setSelectSiteWithStationInfo(table->getServerArray().back(), -1);

    auto req = TestReq::create(5, 4, "system/favor/select/app1/");
    req->timeoutInterval = 2;
    auto receiver = std::make_shared<Receiver>();
    auto manager = NUV_ConnectionManager::connection();
    manager->startRequest(req, receiver);
    // Bytes held so far by the first pending connection, or 0 when there is none. Looking at the
    // first is enough, as the test starts a single request.
    auto received = [&]() -> size_t {
        const auto& pending = manager->connectionArray();
        return pending.empty() ? 0 : pending[0].data->receiveData.size();
    };
    // A byte every half second: never idle for the two seconds of the time-out.
    for (int i = 0; i < 10 && at(0).capturedCount() == 0; ++i) {
        size_t before = received();
        trickling.allowOneByte();
        // The byte must have arrived before the clock moves, or the connection would look idle.
        // The second condition ends the wait once the request has moved on and the trickled bytes
        // no longer count.
        platform::RunLoop::main().runUntil([&] { return received() > before || at(0).capturedCount() > 0; },
                                           testsupport::kRealTimeWait);
        clock.advance(0.5);
    }
    ASSERT_TRUE(at(0).waitForCaptured(1, 2));
    ASSERT_TRUE(waitFor(*receiver));
    // The ten bytes allowed at most cannot complete the 1000 promised, so a finish can come only
    // from the other station.
    EXPECT_EQ(receiver->only().kind, "finish");
}

} // namespace
