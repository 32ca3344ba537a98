/*
 * Exercises the init exchange that runs from the main screen, without any screen: alerts arrive
 * through a callback, and the tests answer them by calling the exchange with the alert's tag. One
 * attempt goes through a speed test if there are two stations, then the init login and the upgrade
 * check; offline, a timer repeats the attempt every two seconds. The recurring rule is that a
 * failed or incomplete answer leaves the kept file, the secret, the settings and the site table as
 * they were. The clock must exist before the first request, and showAlert must be set before an
 * attempt starts.
 */
#include "startup/MainInitExchange.h"

#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_ServerManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Reachability.h"
#include "platform/core/RunLoop.h"
#include "platform/core/URLOpener.h"
#include "platform/core/UserDefaults.h"
#include "startup/NUV_InitLoginRes.h"
#include "startup/NUV_ParamData.h"
#include "startup/NUV_UpgradeInfoData.h"
#include "startup/UQ_KeepInitResData.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/SourcePaths.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A copy of one showAlert call. An empty right value means that the alert has a single button.
struct ShownAlert {
    std::string title, message, left;
    std::optional<std::string> right;
    int32_t tag;
};

// Gives each test a new exchange and collects its alerts and exit codes; the two-second timer and
// the upgrade pause run on the base fixture's clock.
class MainInitExchangeTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        platform::Reachability::setStatusForTesting(platform::ReachableViaWiFi);
        platform::ProcessExit::setHandler([this](int code) { exitCodes.push_back(code); });
        platform::URLOpener::clearCalls();
        clock(); // before anything is sent, so the requests' time-outs run on it
        // The launch has seeded the kept configuration before the main screen runs.
        UQ_KeepInitResData::settingInitFileToDocument();
        exchange = MainInitExchange::create();
        // Takes the place of the screen that would draw the alert. Nothing is answered here, so a
        // test chooses the button itself through alertCancelled or alertConfirmed.
        exchange->showAlert = [this](const std::string& title, const std::string& message, const std::string& left,
                                     const std::optional<std::string>& right, int32_t tag) {
            alerts.push_back({title, message, left, right, tag});
        };
    }
    void TearDown() override {
        // A test may end with the retry timer still running; stopping it keeps an attempt from
        // starting during the teardown.
        exchange->startNoNetworkTimer(false);
        platform::Reachability::setStatusForTesting(std::nullopt);
        platform::ProcessExit::setHandler(nullptr);
        StationFixture::TearDown();
    }
    // Adds up two stations, so it serves the scenarios; tests with a single station count at the
    // first one only.
    size_t requests() { return at(0).capturedCount() + at(1).capturedCount(); }
    // Runs the exchange through its speed test, init login and upgrade check.
    void settle() {
        // A fixed number of rounds, because this exchange has no hand-over that could tell the
        // loop to stop.
        for (int i = 0; i < 4; ++i) advanceAndWaitForReplies(1);
    }
    // The file as the answers handed over so far leave it (it is written on its own queue).
    std::string kept() {
        // Waiting first means a pending write cannot be missed. A file that cannot be read gives
        // an empty string.
        UQ_KeepInitResData::waitUntilWritten();
        return platform::files::readText(NUV_PublicMethod::getDocumentPathWithFileName("app-init-config.json"))
            .value_or("");
    }

    // The message centre's secret the kept configuration gives back (it lives in the keychain).
    static std::optional<std::string> keptSecret() {
        // Goes through the same reading path as the program, so the secret is looked up among the
        // parameters of the rebuilt reply. No parameters, or none of that name, gives nullopt.
        auto reply = UQ_KeepInitResData::readInitFileInDocument();
        if (reply->params)
            for (const auto& param : *reply->params)
                if (param->param_name == UQ_KeepInitResData::kSecretParamName) return param->param_value;
        return std::nullopt;
    }

    std::shared_ptr<MainInitExchange> exchange;
    std::vector<ShownAlert> alerts;
    std::vector<int> exitCodes;
};

TEST_F(MainInitExchangeTest, OfflineItRetriesEveryTwoSecondsAndStopsOnceAnAttemptStarts) {
    startScenario("default");
    platform::Reachability::setStatusForTesting(platform::NotReachable);
    exchange->startAppInitData();
    // Held locally, so that its state can be checked after the exchange has stopped it.
    auto timer = exchange->NoNetworkTimer();
    ASSERT_TRUE(timer && timer->isValid());
    // Six seconds are three timer periods: no request goes out, and the timer has to survive each
    // of them.
    clock().advance(6);
    EXPECT_EQ(requests(), 0u);
    EXPECT_TRUE(timer->isValid());
    platform::Reachability::setStatusForTesting(platform::ReachableViaWiFi);
    // The next period finds the network, starts an attempt and thereby ends the timer.
    clock().advance(2);
    EXPECT_FALSE(timer->isValid());
    ASSERT_TRUE(exchange->siteSelectHandle); // two stations: the speed test first
    settle();
    EXPECT_FALSE(at(0).capturedRequests("/api/system/init/*").empty() &&
                 at(1).capturedRequests("/api/system/init/*").empty());
    EXPECT_NE(kept().find(std::to_string(at(1).port())), std::string::npos);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(MainInitExchangeTest, OneStationLogsInWithoutASpeedTest) {
    startStations({testsupport::serving({201, 202, 203, 204, 208})});
    exchange->startAppInitData();
    // One station needs no comparison, so the init login follows without a speed test handle.
    EXPECT_FALSE(exchange->siteSelectHandle);
    settle();
    EXPECT_FALSE(at(0).capturedRequests("/api/system/init/*").empty());
    EXPECT_NE(kept().find(std::to_string(at(0).port())), std::string::npos);
}

TEST_F(MainInitExchangeTest, UpgradesAreOfferedByModeAndAcceptingOneOpensItAndEndsTheProcess) {
    struct Case {
        const char* profile;
        int32_t tag;
        bool twoButtons;
    };
    // The optional upgrade shows two buttons and the forced one a single button, which is what the
    // presence of the right title tells.
    for (const auto& c : std::vector<Case>{{"app-upgrade-optional", MainInitExchange::kOptionalUpgradeAlertTag, true},
                                           {"app-upgrade-forced", MainInitExchange::kForcedUpgradeAlertTag, false}}) {
        SCOPED_TRACE(c.profile);
        NUV_ServerManager::serverManager()->cleanServerList();
        startScenario(c.profile);
        alerts.clear();
        exitCodes.clear();
        platform::URLOpener::clearCalls();
        exchange->startAppInitData();
        settle();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].tag, c.tag);
        EXPECT_EQ(alerts[0].right.has_value(), c.twoButtons);
        // The optional one's "later" does nothing.
        if (c.twoButtons) exchange->alertCancelled(c.tag);
        EXPECT_TRUE(platform::URLOpener::calls().empty());
        // A lone button reports itself as cancelled, so for the forced alert alertCancelled means
        // acceptance, while the optional one needs alertConfirmed.
        if (c.twoButtons)
            exchange->alertConfirmed(c.tag);
        else
            exchange->alertCancelled(c.tag);
        ASSERT_FALSE(platform::URLOpener::calls().empty());
        EXPECT_EQ(platform::URLOpener::calls().back().url, "https://apps.example.invalid/app/1.0.10");
        clock().advance(0.5);
        EXPECT_EQ(exitCodes, std::vector<int>{0});
        group->stop();
    }
}

TEST_F(MainInitExchangeTest, AFailedInitLoginChangesNothingAndIsNotRetried) {
    for (const char* profile : {"bad-init-empty", "bad-init-500", "bad-init-not-json"}) {
        SCOPED_TRACE(profile);
        NUV_ServerManager::serverManager()->cleanServerList();
        startScenario(profile);
        const auto before = kept();
        exchange->startAppInitData();
        settle();
        // Counted once the attempt has settled. The ten seconds that follow would hold five retry
        // periods, so a timer started by the failure would show up as further requests.
        const auto sent = requests();
        clock().advance(10);
        platform::RunLoop::main().runOnce();
        EXPECT_EQ(requests(), sent);
        EXPECT_EQ(kept(), before);
        // Unlike the launch screen, the main screen stays quiet about an empty answer.
        EXPECT_TRUE(alerts.empty());
        group->stop();
    }
}

TEST_F(MainInitExchangeTest, AnAnswerWithAnErrorCodeOrWithoutStationsKeepsTheLastGoodConfiguration) {
    startStations({testsupport::serving({201, 202, 203, 204, 208})});
    exchange->startAppInitData();
    settle();
    const auto good = kept();
    // Makes sure the first answer was really written; otherwise the comparisons below would only
    // prove that the seeded file stayed unchanged.
    ASSERT_NE(good.find(std::to_string(at(0).port())), std::string::npos);
    const auto secret = keptSecret();
    ASSERT_TRUE(secret);
    // The values in memory are remembered along with the file, because a rejected answer must not
    // reach either of them.
    auto settings = NUV_SettingManager::shareInstance();
    const auto sites = settings->sSiteIP;
    const auto stations = NUV_ServerManager::serverManager()->getServerArray().size();

    struct Case {
        int status;
        std::string body;
    };
    // Left without its closing brace, so that a case can either close it or append a station list
    // first.
    const std::string failed = R"({"errCode":"500","errMsg":"internal error")";
    const std::string otherStation =
        R"({"stationIp":"127.0.0.1","stationPort":"1","stationName":"x","stationHttpsPort":"2"})";
    // The last case carries an error code together with a usable station; the error code must win,
    // or that station would replace the good one.
    for (const auto& c : std::vector<Case>{{200, failed + "}"},
                                           {401, failed + "}"},
                                           {200, "{}"},
                                           {200, R"({"station":[]})"},
                                           {200, failed + R"(,"station":[)" + otherStation + "]}"}}) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        at(0).clearFaults();
        at(0).setFault("/api/system/init/*", station::Fault::statusCode(c.status, c.body));
        // The count must grow by exactly one, which shows that the faulty answer was really
        // fetched and that no retry followed.
        const auto sent = at(0).capturedRequests("/api/system/init/*").size();
        exchange->startAppInitData();
        settle();
        ASSERT_EQ(at(0).capturedRequests("/api/system/init/*").size(), sent + 1);
        EXPECT_EQ(kept(), good);
        EXPECT_EQ(keptSecret(), secret);
        EXPECT_EQ(settings->sSiteIP, sites);
        EXPECT_EQ(settings->pushNewsApiSecret, *secret);
        EXPECT_EQ(NUV_ServerManager::serverManager()->getServerArray().size(), stations);
    }
}

TEST_F(MainInitExchangeTest, OnlyASecureDownloadAddressIsOpenedAndTheDefaultsAreWrittenBeforeTheEnd) {
    struct Case {
        const char* address;
        bool opened;
    };
    // Only the https address is opened; plain http and the other schemes are ignored. The process
    // ends in all four cases.
    for (const Case& c :
         {Case{"https://apps.example.invalid/app/2.0.0", true}, Case{"http://apps.example.invalid/app/2.0.0", false},
          Case{"tel:95500", false}, Case{"javascript:alert(1)", false}}) {
        SCOPED_TRACE(c.address);
        platform::URLOpener::clearCalls();
        exitCodes.clear();
        auto record = NUV_UpgradeInfoData::create();
        record->downloadAddr = c.address;
        exchange->appUpgrageInfo = record;
        // The record is set directly, so no station is needed, and the forced alert's only button
        // counts as acceptance.
        exchange->alertCancelled(MainInitExchange::kForcedUpgradeAlertTag);
        const auto calls = platform::URLOpener::calls();
        // The opener records calls of more than one kind, so only those that really open an
        // address are counted.
        const bool opened = std::any_of(calls.begin(), calls.end(), [](const auto& call) {
            return call.kind == platform::URLOpener::Call::Kind::Open;
        });
        EXPECT_EQ(opened, c.opened);

        // A value set just before is on disk when the process ends.
        auto& defaults = platform::UserDefaults::standard();
        defaults.set("upgradeMarker", platform::Value(c.address));
        clock().advance(MainInitExchange::kUpgradePauseSeconds);
        EXPECT_EQ(exitCodes, std::vector<int>{0});
        // A second object built from the same path reads the file itself, so a value held only in
        // the first object's memory would not be found.
        platform::UserDefaults onDisk(defaults.path());
        EXPECT_EQ(onDisk.string("upgradeMarker"), std::optional<std::string>(c.address));
    }
}

TEST(MainInitExchangeUnread, TheUnreadCountsAreSummedAndSetOrClearTheDot) {
    struct Case {
        std::optional<std::string> a, b, c, d;
        int64_t sum, message;
    };
    // Four counts arrive as text. Missing, non-numeric and empty ones count as zero, so the last
    // row gives 0 + 0 + 0 + 4 = 4. A sum above zero returns the message that sets the dot, and
    // zero the one that clears it.
    for (const auto& c : std::vector<Case>{{"0", "0", "1", "2", 3, MainInitExchange::kUnreadDotMessage},
                                           {"0", "0", "0", "0", 0, MainInitExchange::kNoUnreadDotMessage},
                                           {std::nullopt, "x", "", "4", 4, MainInitExchange::kUnreadDotMessage}}) {
        EXPECT_EQ(MainInitExchange::storeUnreadCounts(c.a, c.b, c.c, c.d), c.message);
        EXPECT_EQ(NUV_SettingManager::shareInstance()->nUnreadPushNewsCount, c.sum);
    }
}

} // namespace
