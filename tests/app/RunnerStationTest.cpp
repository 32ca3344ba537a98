#include "RunnerTime.h"
#include "app/Options.h"
#include "app/Runner.h"

#include "ChildProcess.h"
#include "net/NUV_ConnectionManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "station/Station.h"
#include "station/TlsIdentity.h"
#include "station/sites/StartupScenarios.h"
#include "station/sites/StationGroup.h"
#include "support/RealTimeWait.h"
#include "support/SourcePaths.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <filesystem>
#include <netinet/in.h>
#include <regex>
#include <sstream>
#include <sys/socket.h>

namespace fs = std::filesystem;

namespace {

// The runner in this process on the test clock, against a running station it did not start: a start-up profile's
// stations with the checkout's TLS identity, served from this process as the station program serves them (the
// program itself has its own tests).
class RunnerStationTest : public ::testing::Test {
protected:
    void SetUp() override { clock.setLocal(2026, 3, 2, 10, 30, 0); }

    // Starts the profile's stations and answers the first one's HTTP address ("" when they did not come up).
    std::string startStation(const std::string& profile) {
        const auto* scenario = station::findStartupScenario(profile);
        auto identity = station::TlsIdentity::load(testsupport::sourcePath("/station/tls/server.pem"),
                                                   testsupport::sourcePath("/station/tls/server.key"));
        if (!scenario || !identity) return {};
        station::Station::Options options;
        options.tls = *identity;
        stations = std::make_unique<station::StationGroup>(scenario->profiles, options, scenario->startup);
        if (!stations->start().ok()) return {};
        if (scenario->apply) scenario->apply(*stations);
        return (*stations)[0].baseURL();
    }
    void TearDown() override {
        if (stations) stations->stop();
    }

    int run(const std::string& stationURL) {
        out.str("");
        err.str("");
        shots = folder.path() + "/shots";
        auto parsed = app::parseOptions({"--resources", testsupport::sourcePath("/resources"), "--home",
                                         folder.path() + "/home", "--shots", shots, "--station", stationURL});
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        app::RunEnvironment environment;
        environment.out = &out;
        environment.err = &err;
        environment.passTime = apptest::passTimeOn(clock);
        return app::run(parsed.options, environment);
    }

    platform::TestClock clock;
    testsupport::TempFolder folder;
    std::unique_ptr<station::StationGroup> stations;
    std::ostringstream out, err;
    std::string shots;
};

TEST_F(RunnerStationTest, ARunningStationServesTheWholeStartUp) {
    const std::string url = startStation("default");
    ASSERT_FALSE(url.empty());
    ASSERT_EQ(run(url), 0) << err.str();
    EXPECT_NE(out.str().find("the main screen shows"), std::string::npos);
    EXPECT_NE(out.str().find("https port "), std::string::npos);
    EXPECT_EQ(err.str().find("warning"), std::string::npos) << err.str();
    EXPECT_TRUE(fs::exists(shots + "/tab-1-NUV_HomePage.png"));
}

TEST_F(RunnerStationTest, ABadInitLoginOfARunningStationIsAWarningAndTheRunGoesOn) {
    const std::string url = startStation("bad-init-500");
    ASSERT_FALSE(url.empty());
    ASSERT_EQ(run(url), 0) << err.str();
    EXPECT_NE(err.str().find("warning: the init login"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("kept configuration"), std::string::npos) << err.str();
    EXPECT_TRUE(fs::exists(shots + "/tab-2-NUV_HangQing.png"));
}

TEST_F(RunnerStationTest, AForcedUpgradeShootsTheAlertPrintsTheAddressAndEndsWithTheAppsStatus) {
    const std::string url = startStation("app-upgrade-forced");
    ASSERT_FALSE(url.empty());
    EXPECT_EQ(run(url), 0) << err.str();
    EXPECT_TRUE(std::regex_search(out.str(), std::regex("the app opens https://"))) << out.str();
    EXPECT_NE(out.str().find("the app ended itself with status 0"), std::string::npos) << out.str();
    bool alertShot = false;
    for (const auto& entry : fs::directory_iterator(shots))
        alertShot = alertShot || entry.path().filename().string().find("forced-upgrade.png") != std::string::npos;
    EXPECT_TRUE(alertShot) << out.str();
}

TEST_F(RunnerStationTest, AnAddressWhereNoStationAnswersIsNamed) {
    // A port that was free a moment ago.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    EXPECT_EQ(run(url), 1);
    EXPECT_NE(err.str().find("no station answers at " + url), std::string::npos) << err.str();
}

// The program as a person runs it, on the real clock: its own wiring (the options read from its arguments, the app
// assembled, a launch through the guide to the main screen, its exit status), with a tour of one shot, and a bad
// option meanwhile. The default tour's tabs and what a run does on the clock are the in-process tests' matter.
TEST(RunnerProgramTest, ARunExitsZeroWithItsScreenshotsAndABadOptionExitsTwo) {
    testsupport::TempFolder folder;
    const std::string shots = folder.path() + "/shots";
    const std::string tour = folder.path() + "/one-shot.tour";
    ASSERT_TRUE(platform::files::writeAtomically(tour, std::string("shot the-main-screen\n")).ok());
    testsupport::ChildProcess app(APP_RUNNER_BINARY, {"--resources", testsupport::sourcePath("/resources"), "--home",
                                                      folder.path() + "/home", "--shots", shots, "--tour", tour});
    testsupport::ChildProcess bad(APP_RUNNER_BINARY, {"--screen", "1x1"});
    EXPECT_EQ(bad.wait(30), 2);
    EXPECT_NE(bad.output().find("--screen 1x1"), std::string::npos) << bad.output();

    ASSERT_EQ(app.wait(90), 0) << app.output();
    for (const char* name : {"guide-1.png", "the-main-screen.png"}) {
        EXPECT_TRUE(fs::exists(shots + "/" + name)) << name;
        EXPECT_NE(app.output().find(name), std::string::npos) << app.output();
    }
    EXPECT_NE(app.output().find("the main screen shows"), std::string::npos) << app.output();
}

} // namespace
