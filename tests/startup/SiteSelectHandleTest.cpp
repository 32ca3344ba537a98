/*
 * Runs the station selection against local test stations and checks which station each module ends
 * up with. A run probes the listed stations, files each answer or failure in that station's
 * record, and ends once enough usable answers are in or no probe is open; weighted draws then hand
 * modules to stations. Records and selection are read back from the shared server manager, so they
 * outlast the handle. Ratings and time-outs follow the test clock, which a test moves by hand,
 * while waiting for the network takes real time. The request and reply classes of the probe are
 * tested separately at the end.
 */
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_ServerManager.h"
#include "net/NUV_StationData.h"
#include "net/NUV_StationServerInfo.h"
#include "net/NUV_TestSpeedReq.h"
#include "net/NUV_TestSpeedRes.h"
#include "net/ReceiverData.h"
#include "platform/core/Reachability.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "startup/stations/NUV_SiteSelectHandle.h"
#include "startup/stations/UQ_CasheInitDataHandle.h"
#include "support/RealTimeWait.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using station::Fault;

class CountingDelegate : public NUV_SiteSelectHandleDelegate {
public:
    // A count rather than a flag, so that a run reporting its end twice is noticed.
    int completions = 0;
    void nuv_siteSelectComplete() override { ++completions; }
};

// Builds one station's profile. The weight and load are what the station reports about itself, and
// phoneCarrier is the carrier it reports for the caller, so a case gives its stations the same
// phoneCarrier.
station::SiteProfile site(std::vector<int> sites, std::string carrier, int64_t weight, double load = 0.2,
                          std::string phoneCarrier = "DX") {
    station::SiteProfile p;
    p.siteTypes = std::move(sites);
    p.carrier = std::move(carrier);
    p.clientCarrier = std::move(phoneCarrier);
    p.weight = weight;
    p.load = load;
    return p;
}

const std::vector<int> kAll = {201, 202, 203, 204, 208};
constexpr const char* kStatusPath = "/api/system/sitestatus/*";

class SiteSelectHandleTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        clock();
        // Pins the short time-out of 5 s that the tests advance the clock by; without a reachable
        // network it would be 15 s.
        platform::Reachability::setStatusForTesting(platform::ReachableViaWiFi);
        auto settings = NUV_SettingManager::shareInstance();
        settings->sAppId = "1001";
        // Five is more than the two to four stations most runs here start, so the usable count
        // cannot be reached and a run ends only when every probe has answered or failed. Tests of
        // an early end lower it.
        settings->nStationCount = 5;
        // The default load of site(), 0.2, lies inside this range; the loads 1.5, 3 and 7 used
        // below lie outside and make a station unusable.
        settings->StationLoadRange = {0, 1};
        // Rating and weight count half each: rating 100 and weight 30 give a score of 65.
        settings->fSpeedLoadRate = 0.5;
    }
    void TearDown() override {
        platform::Reachability::setStatusForTesting(std::nullopt);
        StationFixture::TearDown();
    }

    // Starts a run whose draws take the given numbers in turn (0 once they are used up).
    std::shared_ptr<NUV_SiteSelectHandle> start(std::vector<uint32_t> draws = {}) {
        handle = NUV_SiteSelectHandle::create();
        // The queue is shared with the closure, because the handle keeps the closure after this
        // function has returned.
        auto queue = std::make_shared<std::deque<uint32_t>>(draws.begin(), draws.end());
        handle->random = [queue, this] {
            ++drawCount;
            // The cast gives both returns the same type, which the deduced return type of the
            // lambda needs. With scores of zero or more, 0 lies in no interval and misses, so a
            // test has to pin each draw that is meant to hit.
            if (queue->empty()) return uint32_t(0);
            uint32_t next = queue->front();
            queue->pop_front();
            return next;
        };
        // The draw source and the delegate have to be in place before testSiteSpeed starts the
        // probes.
        handle->setDelegate(delegate);
        handle->testSiteSpeed();
        return handle;
    }
    // Returns false when no run has completed within the real-time limit. The count is not reset
    // here, so a second run in the same test needs a new delegate or it would pass at once.
    bool waitForCompletion(double timeout = testsupport::kRealTimeWait) {
        return platform::RunLoop::main().runUntil([&] { return delegate->completions > 0; }, timeout);
    }
    // Site type -> index of the selected station.
    std::map<int, std::string> selection() {
        std::map<int, std::string> out;
        for (auto& [site, index] : NUV_ServerManager::serverManager()->getFunSiteSelIndexDic()) out[int(site)] = index;
        return out;
    }
    // The index is the position in the server list, which equals the order given to startStations
    // as long as the list was empty before.
    std::shared_ptr<NUV_StationServerInfo> record(size_t i) {
        return NUV_ServerManager::serverManager()->getServerArray()[i];
    }
    bool pendingRequests() { return !NUV_ConnectionManager::connection()->connectionArray().empty(); }

    std::shared_ptr<CountingDelegate> delegate = std::make_shared<CountingDelegate>();
    std::shared_ptr<NUV_SiteSelectHandle> handle;
    int drawCount = 0;
};

TEST_F(SiteSelectHandleTest, TwoUsableAndOneFailureEndAfterTheThirdCallbackWhicheverComesLast) {
    // The failure first: the usable answers come later.
    startStations({site(kAll, "DX", 30), site(kAll, "DX", 30), site(kAll, "DX", 30)});
    at(0).setFault(kStatusPath, Fault::delay(0.3));
    at(1).setFault(kStatusPath, Fault::delay(0.3));
    at(2).setFault(kStatusPath, Fault::statusCode(500));
    // One pinned draw is enough: the scores are 65 and 65, their sum is 130, and 1 lies inside (0,
    // 65). Station 0 is drawn and serves every module, so nothing is left to draw for.
    start({1});
    ASSERT_TRUE(waitForCompletion());
    EXPECT_EQ(record(0)->nStatusCode, 1);
    EXPECT_EQ(record(1)->nStatusCode, 1);
    // The status codes seen in these tests are 1 for usable, 0 for a load out of range and -1 for
    // a probe that failed or was cancelled.
    EXPECT_EQ(record(2)->nStatusCode, -1);
    EXPECT_EQ(delegate->completions, 1);
}

TEST_F(SiteSelectHandleTest, AFailureThatComesLastEndsTheRunAtItsTimeOut) {
    startStations({site(kAll, "DX", 30), site(kAll, "DX", 30), site(kAll, "DX", 30)});
    at(2).setFault(kStatusPath, Fault::stall());
    start({1});
    // Both good answers have to be filed before the clock moves, or their probes would time out
    // together with the stalled one.
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [&] { return record(0)->nStatusCode == 1 && record(1)->nStatusCode == 1; }, testsupport::kRealTimeWait));
    // One more turn of the loop gives a completion that came too early the chance to show up.
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(delegate->completions, 0); // the third station may still answer usable
    EXPECT_EQ(handle->timeoutSeconds(), 5);
    clock().advance(5);
    ASSERT_TRUE(waitForCompletion());
    EXPECT_EQ(delegate->completions, 1);
    EXPECT_FALSE(pendingRequests());
}

TEST_F(SiteSelectHandleTest, WithOneStationWantedTheFirstUsableAnswerEndsTheRunAndCancelsTheOthers) {
    // The first usable answer now meets the wanted count, so the two stalled probes need no
    // time-out.
    NUV_SettingManager::shareInstance()->nStationCount = 1;
    startStations({site({202}, "DX", 30), site(kAll, "DX", 30), site(kAll, "DX", 30)});
    at(1).setFault(kStatusPath, Fault::stall());
    at(2).setFault(kStatusPath, Fault::stall());
    start({1});
    ASSERT_TRUE(waitForCompletion());
    EXPECT_FALSE(pendingRequests());
    EXPECT_EQ(record(0)->nStatusCode, 1);
    // A cancelled probe leaves the same -1 as a failed one, although the clock never moved.
    EXPECT_EQ(record(1)->nStatusCode, -1);
    EXPECT_EQ(selection()[202], "0");
    EXPECT_EQ(delegate->completions, 1);
}

TEST_F(SiteSelectHandleTest, WithNoStationWantedAFirstFailureEndsTheRunWithoutChangingTheSelection) {
    // A wanted count of zero is met by whichever callback comes first, even by a failure with no
    // usable station at all.
    NUV_SettingManager::shareInstance()->nStationCount = 0;
    startStations({site({201, 202}, "DX", 30), site(kAll, "DX", 30), site(kAll, "DX", 30)});
    auto table = NUV_ServerManager::serverManager();
    // Station 2 is put into the selection before the snapshot is taken. The fallback to the first
    // station serving a module would pick station 0 for 201 and 202, so a run that fell back here
    // would show as a difference.
    table->setSelectSiteWithStationInfo(record(2), -1);
    const auto before = selection();
    at(0).setFault(kStatusPath, Fault::statusCode(500));
    at(1).setFault(kStatusPath, Fault::stall());
    at(2).setFault(kStatusPath, Fault::stall());
    start({1});
    ASSERT_TRUE(waitForCompletion());
    EXPECT_FALSE(pendingRequests());
    EXPECT_EQ(selection(), before);
}

TEST_F(SiteSelectHandleTest, WhenNoStationIsUsableEachModuleGoesToTheFirstStationServingIt) {
    // Loads out of range, a dead station, a station that times out: nothing usable.
    startStations({site({202}, "DX", 30, 1.5), site(kAll, "DX", 30, 7), site({208}, "DX", 30), site(kAll, "DX", 30)});
    auto table = NUV_ServerManager::serverManager();
    // Starts 208 on station 2 and 201 on station 3, so that the expected move of both to station 1
    // is a real change and not a value left over.
    table->setSelectSiteWithStationInfo(record(2), 208);
    table->setSelectSiteWithStationInfo(record(3), 201);
    at(2).stop();
    at(3).setFault(kStatusPath, Fault::stall());
    start({1});
    // The two answers with a bad load must be in before the clock jumps; code 0 tells them from
    // probes that failed.
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [&] { return record(0)->nStatusCode == 0 && record(1)->nStatusCode == 0; }, testsupport::kRealTimeWait));
    EXPECT_EQ(delegate->completions, 0);
    clock().advance(5);
    ASSERT_TRUE(waitForCompletion());
    EXPECT_EQ(record(0)->sStatusMsg, NUV_StationServerInfo::kStatusMsgLoadOutOfRange);
    // Station 0 serves 202 and comes first for it. The other modules go to station 1, the first in
    // list order that serves them, even 208, which station 2 serves too. Being dead or overloaded
    // does not matter for this fallback.
    EXPECT_EQ(selection(), (std::map<int, std::string>{{201, "1"}, {202, "0"}, {203, "1"}, {204, "1"}, {208, "1"}}));
    // The fallback goes by list order alone and takes no random number.
    EXPECT_EQ(drawCount, 0);
}

TEST_F(SiteSelectHandleTest, ADeadAndATimedOutStationCountAsFailures) {
    startStations({site(kAll, "DX", 30), site(kAll, "DX", 30), site(kAll, "DX", 30)});
    at(1).stop();
    at(2).setFault(kStatusPath, Fault::stall());
    start({1});
    // Station 0 has to answer before the clock is advanced: its rating depends on the clock time
    // its answer took.
    ASSERT_TRUE(
        platform::RunLoop::main().runUntil([&] { return record(0)->nStatusCode == 1; }, testsupport::kRealTimeWait));
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(delegate->completions, 0);
    clock().advance(5);
    ASSERT_TRUE(waitForCompletion());
    // The one usable station takes every module.
    EXPECT_EQ(selection(), (std::map<int, std::string>{{201, "0"}, {202, "0"}, {203, "0"}, {204, "0"}, {208, "0"}}));
    // No clock time passed between probe and answer, which gives the full rating of 100.
    EXPECT_EQ(record(0)->nStationSpeed, 100);
    EXPECT_EQ(record(0)->sStatusMsg, NUV_StationServerInfo::kStatusMsgUsable);
    // The address of the station that was chosen is also left in the settings.
    EXPECT_EQ(NUV_SettingManager::shareInstance()->siteIP_success, record(0)->sStationIp);
}

// Each case lists its stations in the order A, B, C, pins the draws and states the full selection.
// The stations sharing the phone's carrier are drawn from first. A drawn station takes the still
// open modules it serves and leaves the draw, and the other group gets what remains.
TEST_F(SiteSelectHandleTest, TheSameCarrierIsDrawnFirstAndPinnedDrawsGiveTheirStations) {
    struct Case {
        const char* name;
        std::vector<station::SiteProfile> stations;
        std::vector<uint32_t> draws;
        std::map<int, std::string> chosen;
        // Counted where the number of draws is the point: a miss costs a draw, while a group in
        // which no number can hit must end without drawing.
        int drawsMade = -1; // -1: not counted
    };
    // Speed 100 and rate 0.5: the score is 50 + weight / 2.
    const Case cases[] = {
        // Same carrier A (60) and C (70), sum 130: r = 100 hits C, then r = 10 of A's 60 hits A. B is never drawn.
        {"same carrier first",
         {site(kAll, "DX", 20), site(kAll, "YD", 60), site({202, 203}, "DX", 40)},
         {100, 10},
         {{201, "0"}, {202, "2"}, {203, "2"}, {204, "0"}, {208, "0"}}},
        // r = 30 hits A first (0 < 30 < 60), which takes everything.
        {"first station drawn",
         {site(kAll, "DX", 20), site(kAll, "YD", 60), site({202, 203}, "DX", 40)},
         {30},
         {{201, "0"}, {202, "0"}, {203, "0"}, {204, "0"}, {208, "0"}}},
        // The phone is on YD: B alone is the same-carrier group.
        {"phone on another carrier",
         {site(kAll, "DX", 20, 0.2, "YD"), site(kAll, "YD", 60, 0.2, "YD"), site({202, 203}, "DX", 40, 0.2, "YD")},
         {1},
         {{201, "1"}, {202, "1"}, {203, "1"}, {204, "1"}, {208, "1"}}},
        // A serves only 202 and 203; the rest come from the other group [B (80), C (70)]: r = 100 hits C.
        {"modules left open pass to the other group",
         {site({202, 203}, "DX", 20), site(kAll, "YD", 60), site(kAll, "LT", 40)},
         {1, 100},
         {{201, "2"}, {202, "0"}, {203, "0"}, {204, "2"}, {208, "2"}}},
        // Scores 1 and 3 (sum 4): r = 0 and r = 1 miss and draw again, r = 2 hits the second station. The station
        // of score 1 is never drawn, so the group ends and the other modules keep their selection.
        {"misses draw again",
         {site(kAll, "DX", -98), site({202}, "DX", -94), site(kAll, "YD", -98)},
         {0, 1, 2},
         {{201, "0"}, {202, "1"}, {203, "0"}, {204, "0"}, {208, "0"}},
         3},
        // Scores of 0 and 1 can never be hit: both groups end and every module keeps its selection.
        {"scores 0 and 1",
         {site(kAll, "DX", -98), site(kAll, "DX", -100), site(kAll, "YD", -100)},
         {},
         {{201, "0"}, {202, "0"}, {203, "0"}, {204, "0"}, {208, "0"}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startStations(c.stations);
        // A fresh delegate per case, because waitForCompletion looks at a count that is above zero
        // after the first case.
        delegate = std::make_shared<CountingDelegate>();
        drawCount = 0;
        start(c.draws);
        ASSERT_TRUE(waitForCompletion());
        EXPECT_EQ(selection(), c.chosen);
        if (c.drawsMade >= 0) {
            EXPECT_EQ(drawCount, c.drawsMade);
        }
        EXPECT_EQ(delegate->completions, 1);
        // Stops this case's stations and empties the list, so that the next case's stations start
        // again at index 0, which the expected maps rely on.
        group->stop();
        NUV_ServerManager::serverManager()->cleanServerList();
    }
}

TEST_F(SiteSelectHandleTest, NegativeRatingsLeaveNoStationToDrawAndEndTheGroup) {
    // Rate 1: the score is the rating alone. Every rating below zero leaves only empty intervals.
    NUV_SettingManager::shareInstance()->fSpeedLoadRate = 1;
    startStations({site(kAll, "DX", 30), site(kAll, "DX", 30), site(kAll, "DX", 30)});
    // The stalled stations keep the real probes open, so the replies handed in below are the only
    // answers the run gets.
    for (size_t i = 0; i < 3; ++i) at(i).setFault(kStatusPath, Fault::stall());
    start({7, 7, 7});
    // Answers read as arriving 5.5 s after the start: each rates -10 and stays usable.
    clock().setDate(platform::Date{clock().now().secondsSince1970 + 5.5});
    for (size_t i = 0; i < 3; ++i) {
        auto reply = NUV_TestSpeedRes::create();
        // A reply is matched to its record by this address.
        reply->stationURL = record(i)->sStationIp;
        reply->stationWeight = "30";
        reply->stationLoad = "0.2";
        reply->modulelist = std::vector<std::string>{"201", "202", "203", "204", "208"};
        auto data = ReceiverData::create();
        data->mainFun = 5;
        data->slaveFun = 11;
        data->data = reply;
        handle->URLDataReceiverDidFinish(data);
    }
    EXPECT_EQ(delegate->completions, 1);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(record(i)->nStationSpeed, -10);
        EXPECT_EQ(record(i)->nStatusCode, 1);
    }
    // With three scores of -10 no interval contains a number, so nothing is drawn and the modules
    // keep station 0, which they had before the run.
    EXPECT_EQ(selection(), (std::map<int, std::string>{{201, "0"}, {202, "0"}, {203, "0"}, {204, "0"}, {208, "0"}}));
    EXPECT_FALSE(pendingRequests());
}

TEST_F(SiteSelectHandleTest, TheRatingFollowsTheTimeTheAnswerTook) {
    startStations({site(kAll, "DX", 30), site(kAll, "DX", 30), site(kAll, "DX", 30)});
    for (size_t i = 0; i < 3; ++i) at(i).setFault(kStatusPath, Fault::stall());
    start();
    const double startTime = clock().now().secondsSince1970;
    // Seconds since the start and the expected rating, 100 - 20 * seconds cut to a whole number:
    // 2.5 s gives 50, and 4.99 s gives 0.2, which becomes 0. The times count from startTime and do
    // not add up.
    const std::pair<double, int64_t> answers[] = {{1, 80}, {2.5, 50}, {4.99, 0}};
    for (size_t i = 0; i < 3; ++i) {
        clock().setDate(platform::Date{startTime + answers[i].first});
        auto reply = NUV_TestSpeedRes::create();
        reply->stationURL = record(i)->sStationIp;
        reply->stationLoad = "3"; // out of range: the run goes on
        auto data = ReceiverData::create();
        data->data = reply;
        handle->URLDataReceiverDidFinish(data);
        EXPECT_EQ(record(i)->nStationSpeed, answers[i].second) << i;
        EXPECT_EQ(record(i)->sStationName, ""); // the reply named none
        EXPECT_FALSE(record(i)->modulelist.has_value());
    }
    EXPECT_EQ(delegate->completions, 1); // all in, none usable
}

TEST_F(SiteSelectHandleTest, TheTimeOutFollowsTheNetwork) {
    struct Case {
        std::optional<platform::NetworkStatus> network;
        bool speedTest;
        int64_t timeout;
    };
    // The short time-out needs both a reachable network and the speed-test switch; lacking either,
    // it is 15 s.
    const Case cases[] = {
        {platform::ReachableViaWiFi, true, 5},
        {platform::ReachableViaWWAN, true, 5},
        {platform::NotReachable, true, 15},
        {platform::ReachableViaWiFi, false, 15},
    };
    startStations({site(kAll, "DX", 30), site(kAll, "DX", 30)});
    for (size_t i = 0; i < 2; ++i) at(i).setFault(kStatusPath, Fault::stall());
    for (const auto& c : cases) {
        // Network and switch are set before the run starts, since the time-out is read right after
        // it.
        platform::Reachability::setStatusForTesting(c.network);
        NUV_SupportFunManager::shareInstance()->bNeedInitSiteSpeed = c.speedTest;
        start();
        EXPECT_EQ(handle->timeoutSeconds(), c.timeout);
        // Drops the stalled probes of this handle, so that they do not stay open into the next
        // case.
        NUV_ConnectionManager::connection()->cancelObjectRequest(handle.get());
    }
}

TEST_F(SiteSelectHandleTest, TheWeightedDrawHitsOnlyInsideARunningInterval) {
    struct Case {
        std::vector<int64_t> scores;
        uint32_t random;
        int64_t index;
    };
    // The number is taken modulo the sum and must lie strictly between two running sums. For {3,
    // 2} these are 0, 3 and 5: 1 and 2 hit index 0, 4 hits index 1, 0 and 3 sit on a border and
    // miss, and 9 becomes 4. An empty list or a sum of 0 gives -1.
    const Case cases[] = {
        {{3, 2}, 1, 0},
        {{3, 2}, 2, 0},
        {{3, 2}, 4, 1},
        {{3, 2}, 0, -1},
        {{3, 2}, 3, -1},
        {{3, 2}, 9, 1},
        {{3, 1}, 1, 0},
        {{3, 1}, 2, 0},
        {{3, 1}, 3, -1},
        {{3, 1}, 0, -1},
        {{}, 1, -1},
        {{0, 0}, 5, -1},
        // A negative sum: the remainder stays non-negative.
        {{-5, 2}, 2, -1},
    };
    auto h = NUV_SiteSelectHandle::create();
    for (const auto& c : cases) {
        h->random = [r = c.random] { return r; };
        // Called directly, the method makes a single attempt and reports a miss as -1; drawing
        // again is up to the run.
        EXPECT_EQ(h->sitePrioritySelectModeWithSiteScaleArray(c.scores), c.index) << c.random;
    }
}

TEST_F(SiteSelectHandleTest, TheProbeGoesToTheStationUnderTest) {
    startStations({site(kAll, "DX", 30), site(kAll, "YD", 30)});
    start({1});
    ASSERT_TRUE(waitForCompletion());
    auto captured = at(1).capturedRequests();
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].method, "GET");
    // The path carries the host of the probed station, without its port, followed by sAppId.
    EXPECT_EQ(captured[0].target, "/api/system/sitestatus/127.0.0.1/1001/");
    // The station's own carrier YD becomes 2, and the phone's carrier DX, the default of site(),
    // becomes 1.
    EXPECT_EQ(record(1)->carrieroperator, 2);
    EXPECT_EQ(NUV_SupportFunManager::shareInstance()->ispPhoneXNuvUaIsp, 1);
}

TEST_F(SiteSelectHandleTest, AnInitReplyListingThousandsOfStationsKeepsTheFirstOnesAndOnlyTheyAreAsked) {
    startStations({site(kAll, "DX", 30)});
    UQ_CasheInitDataHandle::Records<NUV_StationData> listed;
    for (int i = 0; i < 20000; ++i) {
        auto s = NUV_StationData::create();
        s->stationIp = "127.0.0.1";
        // Every listed record shares one address and port, so only the HTTPS port keeps them
        // apart.
        s->stationPort = std::to_string(at(0).port());
        s->stationName = "站" + std::to_string(i);
        s->stationHttpsPort = std::to_string(100000 + i); // none equal, so none merges with another
        s->modulelist = std::vector<std::string>{"202"};
        listed.push_back(s);
    }
    UQ_CasheInitDataHandle::saveSiteInfor(listed);

    const size_t bound = UQ_CasheInitDataHandle::kMaxInitStations;
    // The bound applies to the stations taken from the reply; one already in the list is not
    // counted against it.
    const auto& stations = NUV_ServerManager::serverManager()->getServerArray();
    ASSERT_EQ(stations.size(), 1 + bound); // the station the test started, then the first ones listed
    EXPECT_EQ(stations[1]->sStationName, "站0");
    EXPECT_EQ(stations.back()->sStationName, "站" + std::to_string(bound - 1));
    auto settings = NUV_SettingManager::shareInstance();
    for (const auto* list : {&settings->sSiteIP, &settings->sSiteName, &settings->sHttpsPort, &settings->sSiteFunCode})
        EXPECT_EQ(platform::text::components(*list, ",").size(), bound);

    // The open requests are counted right after the start, before the run loop turns, so none can
    // have finished yet.
    start({1});
    EXPECT_EQ(NUV_ConnectionManager::connection()->connectionArray().size(), 1 + bound);
}

TEST(TestSpeedReq, TheAddressGivesThePathAndTheHeader) {
    NUV_SettingManager::shareInstance()->sAppId = "1001";
    struct Case {
        std::optional<std::string> address;
        std::string path;
        platform::Value headers;
    };
    const Case cases[] = {
        {"http://10.0.0.1:8080/", "system/sitestatus/10.0.0.1/1001/",
         platform::Value::dictionary({{"textIpPath", "http://10.0.0.1:8080/"}})},
        {"https-long-scheme://h:1/", "system/sitestatus/tps-long-scheme/1001/",
         platform::Value::dictionary({{"textIpPath", "https-long-scheme://h:1/"}})},
        {"noport", "system/sitestatus/%@/1001/", platform::Value::dictionary({{"textIpPath", "noport"}})},
        {std::nullopt, "system/sitestatus/%@/1001/", platform::Value::dictionary()},
    };
    for (const auto& c : cases) {
        auto req = NUV_TestSpeedReq::create();
        req->textIpPath = c.address;
        EXPECT_EQ(req->packageHeaderToDictionaryWithVersion(0), c.headers);
        EXPECT_EQ(req->funUrl, c.path);
        EXPECT_EQ(req->mainFun, 5);
        EXPECT_EQ(req->slaveFun, 11);
    }
}

TEST(TestSpeedRes, TheReplyIsReadWhateverItsValuesLookLike) {
    struct Case {
        std::string body;
        std::string carrierHeader;
        std::optional<std::string> weight, load, url;
        std::optional<std::vector<std::string>> modules;
        int32_t carrier, phone;
    };
    // Numbers and strings are both read as text, so 30 and "30" give the same weight. An address
    // that already has its scheme does not get a second one. Carrier names are case-sensitive:
    // "YD" gives 2 but "dx" gives 0, like an unknown name. A body that is no JSON object leaves
    // the optional values unset.
    const Case cases[] = {
        {R"({"stationWeight":"30","stationLoad":"0.5","stationIp":"10.0.0.1","stationPort":"80",)"
         R"("modulelist":["202","204"],"carrieroperator":"YD"})",
         "LT", "30", "0.5", "http://10.0.0.1:80/", std::vector<std::string>{"202", "204"}, 2, 3},
        {R"({"stationWeight":30,"stationLoad":0.5,"stationIp":"http://h","stationPort":"1","carrieroperator":"dx"})",
         "XX", "30", "0.5", "http://h:1/", std::nullopt, 0, 0},
        {"not json", "NW", std::nullopt, std::nullopt, "http://:/", std::nullopt, 0, 4},
        {"[1,2]", "", std::nullopt, std::nullopt, "http://:/", std::nullopt, 0, 0},
    };
    for (const auto& c : cases) {
        auto res = NUV_TestSpeedRes::create();
        // The phone's carrier comes from the header and the station's own from the body, so a
        // broken body does not lose the phone's: "NW" still gives 4.
        res->unpackHeaderWithDictionary(platform::Value::dictionary({{"x-nuv-ua-isp", c.carrierHeader}}), 0);
        res->unpackBodyWithNSData(platform::Data(c.body.begin(), c.body.end()), 0);
        EXPECT_EQ(res->stationWeight, c.weight) << c.body;
        EXPECT_EQ(res->stationLoad, c.load) << c.body;
        EXPECT_EQ(res->stationURL, c.url) << c.body;
        EXPECT_EQ(res->modulelist, c.modules) << c.body;
        EXPECT_EQ(res->carrieroperator, c.carrier) << c.body;
        EXPECT_EQ(res->ispPhoneXNuvUaIsp, c.phone) << c.body;
    }
}

} // namespace
