/*
 * Checks that each named start-up profile of the test stations makes the init login end as its
 * name promises. A request goes through the app's own connection to station 0, and a receiver
 * records how it ended: "finish", "error" or "fail". For finished logins the parsed reply is
 * compared with the options the stations were started with. Two more tests cover the dates in the
 * reply and the delay of the slow profile, both on the test clock.
 */
#include "net/NetRequestSupport.h"

#include "net/NUV_BaseDataControl.h"
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_StationData.h"
#include "platform/core/Bundle.h"
#include "startup/NUV_AdvtInfoData.h"
#include "startup/NUV_InitLoginRes.h"
#include "startup/NUV_UpgradeInfoData.h"
#include "startup/NUV_VersionNumData.h"
#include "startup/NUV_h5Data.h"
#include "startup/UQ_ZiXuanHeadInfoData.h"
#include "station/sites/UpgradeService.h"
#include "support/RealTimeWait.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <functional>

using namespace nettest;

namespace {

// Stands in for the object that the init login is sent through: it passes the request to the real
// connection, with its own receiver for the result.
class Requester : public NUV_RequestWithBaseReq {
public:
    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override {
        NUV_ConnectionManager::connection()->startRequest(request, receiver);
    }
};

class StartupProfiles : public StationsTest {
protected:
    void SetUp() override { platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources")); }
    // Sends the init login; a stalled one is given up after its time-out on the test clock.
    std::shared_ptr<Requester> initLogin(bool stalls) {
        // The login gets a raw pointer, so the requester is held here and returned, which also
        // keeps the recorded events alive for the caller.
        auto requester = std::make_shared<Requester>();
        NUV_BaseDataControl::sendInitLoginReq("", "", requester.get());
        if (stalls) {
            // The request must have reached the station before the clock jumps; only then does the
            // jump hit a login that is waiting for its answer.
            EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return at(0).capturedCount() > 0; },
                                                           testsupport::kRealTimeWait));
            clock().advance(6);
        }
        waitFor({requester->receiver.get()}, 1);
        return requester;
    }
};

// The upgrade records of the init reply are those of the upgrade profile: this app's release and beta offers and
// the H5 packages with their sizes.
void expectUpgradeRecords(const station::UpgradeOptions& options, const NUV_InitLoginRes* r) {
    // A failed ASSERT leaves only this function, so a caller's later checks still run. The
    // optional parts are tested here before they are dereferenced below.
    ASSERT_TRUE(r && r->upgradeInfo && r->h5UpgradePatch && r->versionNum);
    ASSERT_EQ(r->upgradeInfo->size(), 2u);
    EXPECT_EQ(r->upgradeInfo->at(0)->type, "release");
    EXPECT_EQ(r->upgradeInfo->at(0)->version, options.appReleaseVersion);
    EXPECT_EQ(r->upgradeInfo->at(0)->upgradeMode, options.appReleaseMode);
    EXPECT_EQ(r->upgradeInfo->at(1)->version, options.appBetaVersion);
    EXPECT_EQ(r->versionNum->onlineVersionNo, options.appReleaseVersion);
    // The expected records are built from the same options the stations got, and they are compared
    // by position, so the order counts as well.
    const auto records = station::h5UpgradePatchRecords(options);
    ASSERT_EQ(r->h5UpgradePatch->size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const auto& h5 = *r->h5UpgradePatch->at(i);
        EXPECT_EQ(h5.h5VersionNum, records[i]["versionNum"].asString());
        EXPECT_EQ(h5.h5FileName, records[i]["fileName"].asString());
        // The profile holds the size as a value of its own type and the reply holds text, hence
        // the comparison with its description.
        EXPECT_EQ(h5.h5FileSize, records[i]["fileSize"].description());
        EXPECT_EQ(h5.h5UpgradeCategory, records[i]["upgradeCategory"].asString());
    }
}

TEST_F(StartupProfiles, EachProfileAnswersTheInitLoginAsNamed) {
    struct Case {
        std::string name;
        const char* kind;
        std::function<void(station::StationGroup&, const NUV_InitLoginRes*)> check;
    };
    // Profiles without a check end before there is a reply to look at: an empty body is an
    // "error", while status 500 and a time-out are a "fail". A body that is not JSON still
    // finishes, with bodyWasJsonObject false.
    std::vector<Case> cases = {
        {"default", "finish",
         [](station::StationGroup& g, const NUV_InitLoginRes* r) {
             ASSERT_TRUE(r && r->station);
             EXPECT_EQ(r->station->size(), 2u);
             EXPECT_EQ(r->nuv_auth_type, "0");
             EXPECT_EQ(r->station->at(1)->stationPort, std::to_string(g[1].port()));
             expectUpgradeRecords({}, r);
         }},
        {"register", "finish",
         [](station::StationGroup&, const NUV_InitLoginRes* r) {
             ASSERT_TRUE(r);
             EXPECT_EQ(r->nuv_auth_type, "1");
         }},
        {"bad-init-not-json", "finish",
         [](station::StationGroup&, const NUV_InitLoginRes* r) {
             ASSERT_TRUE(r);
             EXPECT_FALSE(r->bodyWasJsonObject);
         }},
        {"bad-init-empty", "error", nullptr},
        {"bad-init-500", "fail", nullptr},
        {"slow", "fail", nullptr},
        {"dead-second", "finish",
         [](station::StationGroup& g, const NUV_InitLoginRes* r) {
             // The second station is down but still listed with a port other than 0, so the app
             // learns of it as if it were running.
             EXPECT_FALSE(g[1].isRunning());
             ASSERT_TRUE(r && r->station);
             ASSERT_EQ(r->station->size(), 2u);
             EXPECT_NE(r->station->at(1)->stationPort, "0");
         }},
    };
    for (const auto& profile : station::upgradeProfiles()) {
        // The default profile already has its case above.
        if (profile.name == "default") continue;
        // The options are copied into the closure, because the check runs after this loop has
        // ended.
        cases.push_back({profile.name, "finish", [options = profile.options](auto&, const NUV_InitLoginRes* r) {
                             expectUpgradeRecords(options, r);
                         }});
    }
    // Ties the table to the list of scenarios: adding a scenario without a case makes the test
    // stop here.
    ASSERT_EQ(cases.size(), station::startupScenarios().size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the stations of the previous case, so that the login goes to those of the
        // scenario started next.
        NUV_ServerManager::serverManager()->cleanServerList();
        startScenario(c.name);
        auto requester = initLogin(c.name == "slow");
        ASSERT_EQ(requester->receiver->events.size(), 1u);
        const auto& event = requester->receiver->events.front();
        EXPECT_EQ(event.kind, c.kind);
        // A failed login may carry no data; the check then gets a null reply and has to test it
        // first.
        if (c.check) c.check(*group, event.data ? event.data->dataAs<NUV_InitLoginRes>().get() : nullptr);
        group->stop();
    }
}

TEST_F(StartupProfiles, TheStationsDatesCountFromTheTodayTheTestSets) {
    station::StartupOptions options;
    // The last day of a year makes both offsets cross a border: yesterday is 2026-12-30, and a
    // month after that is 2027-01-30.
    options.today = std::tuple{2026, 12, 31};
    startStations({testsupport::serving({201, 202, 203, 204, 208})}, options);
    // The app's clock is set to the same day as the stations' own date.
    clock().setLocal(2026, 12, 31, 9, 0, 0);
    auto requester = initLogin(false);
    auto reply = requester->receiver->only().data->dataAs<NUV_InitLoginRes>();
    ASSERT_TRUE(reply && reply->advtInfoArray && reply->topAdInfo);
    // Five adverts from yesterday for a month, the expired one left out.
    ASSERT_EQ(reply->advtInfoArray->size(), 5u);
    EXPECT_EQ(reply->advtInfoArray->front()->starttime, "2026-12-30");
    EXPECT_EQ(reply->advtInfoArray->front()->endtime, "2027-01-30");
    EXPECT_EQ(reply->topAdInfo->startTime, "2026-12-30");
}

TEST_F(StartupProfiles, TheSlowProfileAnswersItsSpeedTestOnlyAfterTheTimeOut) {
    startScenario("slow");
    // A plain user-services call to the speed test's path meets the same delay.
    auto req = TestReq::create(5, 12, std::string("system/sitestatus/127.0.0.1/1001/"));
    // Shorter than the 2 s the clock is advanced by below, so the time-out is certain to pass.
    req->timeoutInterval = 1;
    auto receiver = std::make_shared<Receiver>();
    NUV_ConnectionManager::connection()->startRequest(req, receiver);
    ASSERT_TRUE(
        platform::RunLoop::main().runUntil([&] { return at(0).capturedCount() > 0; }, testsupport::kRealTimeWait));
    // The station has received the request and has not answered, which shows the delay rather than
    // a lost connection.
    EXPECT_TRUE(receiver->events.empty());
    clock().advance(2);
    ASSERT_TRUE(waitFor({receiver.get()}, 1));
    EXPECT_EQ(receiver->events.front().kind, "fail");
}

} // namespace
