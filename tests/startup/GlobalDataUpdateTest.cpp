/*
 * Checks the updates made at launch against two local stations: the stock code list, the home page
 * cards and the page configuration file. An update runs through the updater, the requests are read
 * from the station that captured them, and the outcome is looked up in the files and user defaults
 * left behind. The updater has to outlive its card fetch, so the helpers hold it until the answers
 * are in. The configuration tests build on the same fixture and add the settings that make up the
 * request.
 */
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "platform/network/HTTPClient.h"
#include "startup/UQ_UpdateGlobalData.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/RealTimeWait.h"
#include "support/SourcePaths.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

namespace {

using station::HttpRequest;
using station::HttpResponse;

class GlobalDataUpdate : public testsupport::StationFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        // Quotes on the first station, user services on the second.
        startStations({testsupport::serving({201, 202, 203}, "甲"), testsupport::serving({204, 208}, "乙")});
    }
    static std::string cardsPath() { return NUV_PublicMethod::getDocumentPathWithFileName("app-ui-tav-homepage.json"); }
    // Gives the version of the home cards on disk, or an empty string when the file is missing or
    // does not parse.
    static std::string storedVersion() {
        auto text = platform::files::readText(cardsPath());
        // A missing file is turned into a successful null value, so both cases go through the same
        // lookup below.
        auto json = text ? platform::json::parse(*text) : platform::Result<platform::Value>(platform::Value());
        return json ? (*json)["version"].asString() : "";
    }
    // Runs the update until the home cards have been fetched and the code list answered.
    void update() {
        auto updater = UQ_UpdateGlobalData::create();
        updater->uq_updateGlobalData();
        ASSERT_TRUE(updater->homeCardTask());
        // The card fetch is a real HTTP task and is waited for in real time until it completes;
        // the code list goes through the station connections, whose replies are awaited
        // afterwards.
        EXPECT_TRUE(platform::RunLoop::main().runUntil(
            [&] { return updater->homeCardTask()->state() == platform::HTTPTask::State::Completed; },
            testsupport::kRealTimeWait));
        advanceAndWaitForReplies();
    }
    void answerCards(const char* version) {
        // The handler keeps the pointer and not a copy of the text, so version has to outlive the
        // route; the callers pass string literals.
        at(1).route("GET", "/api/home/card", [version](const HttpRequest&) {
            return HttpResponse::json(
                platform::Value::dictionary({{"version", version}, {"cards", platform::Value::array({1})}}));
        });
    }
};

TEST_F(GlobalDataUpdate, TheCodeListAndTheHomeCardsAreAskedFor) {
    answerCards("3");
    update();
    EXPECT_EQ(storedVersion(), "3");
    // Kept through the configuration panels, which read it back at once.
    EXPECT_EQ(NUV_ConfigManager::getInstance()->getTavConfigJson()["version"], platform::Value("3"));
    // The code list goes to the first station, which serves the quotes, and the cards to the
    // second, which has the user services.
    EXPECT_EQ(at(0).capturedRequests("/api/quote/pb_codeList").size(), 1u);
    auto cards = at(1).capturedRequests("/api/home/card");
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards.front().method, "GET");
    EXPECT_EQ(cards.front().target, "/api/home/card");
    auto stored = platform::files::readText(cardsPath());
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->find("\n"), std::string::npos) << "pretty-printed";
}

TEST_F(GlobalDataUpdate, WithoutTheStockKeyboardNoCodeListIsAskedFor) {
    // Has to be off before update(), which decides about the code list while it runs. The cards
    // are still expected, so the flag must not stop the whole update.
    NUV_SupportFunManager::shareInstance()->bSupportKeyBoard = false;
    answerCards("4");
    update();
    EXPECT_EQ(storedVersion(), "4");
    EXPECT_TRUE(at(0).capturedRequests("/api/quote/pb_codeList").empty());
    EXPECT_EQ(at(1).capturedRequests("/api/home/card").size(), 1u);
}

// The main controller keeps the updater for the launch; when the launch ends with the cards still on their way, the
// fetch goes with it instead of waiting for an answer that may never come.
TEST_F(GlobalDataUpdate, AFetchInFlightGoesWithTheLaunch) {
    // The station takes the request and never answers, which keeps the fetch open for as long as
    // the test needs.
    at(1).setFault("/api/home/card", station::Fault::stall());
    auto updater = UQ_UpdateGlobalData::create();
    updater->uq_updateGlobalData();
    // Waits until the station has seen the request; otherwise the updater could be dropped before
    // there was a fetch in flight.
    ASSERT_TRUE(
        platform::RunLoop::main().runUntil([&] { return !at(1).capturedRequests("/api/home/card").empty(); }, 5));
    // A weak pointer, so that the test itself does not keep the task alive and expired() tells
    // whether anyone else does.
    std::weak_ptr<platform::HTTPTask> fetch = updater->homeCardTask();
    updater.reset();
    // Setting the root to its present value plays the end of the launch while the path stays the
    // same, so cardsPath() below still names the same file.
    platform::AppHome::setRoot(platform::AppHome::root());
    platform::RunLoop::main().runOnce();
    EXPECT_TRUE(fetch.expired());
    EXPECT_FALSE(platform::files::exists(cardsPath()));
}

TEST_F(GlobalDataUpdate, CardsThatAreNotJsonStoreNothing) {
    // An older file is put in place first, so the test can tell cards left alone from cards
    // emptied or replaced by the bad answer.
    ASSERT_TRUE(platform::files::writeAtomically(cardsPath(), std::string(R"({"version":"1"})")));
    at(1).route("GET", "/api/home/card", [](const HttpRequest&) { return HttpResponse::text("<html>busy</html>"); });
    update();
    EXPECT_EQ(platform::files::readText(cardsPath()), R"({"version":"1"})");
}

// The page configuration file, asked for with the version in use (the app's resource says "1"; the station's is
// "2").
class ConfigFileUpdate : public GlobalDataUpdate {
protected:
    void SetUp() override {
        GlobalDataUpdate::SetUp();
        auto settings = NUV_SettingManager::shareInstance();
        // These three values form the end of the request path, in this order: mode 0, soft type 1,
        // app 1001 give "otherpage/0/1/1001/".
        settings->sConfigMode = "0";
        settings->sSoftType = "1";
        settings->sAppId = "1001";
        settings->sVersionNum = "2"; // what a write of "VersionNum" would store
        // Loads the configuration in use, whose version "1" is what the request has to report.
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        // The new configuration is looked for beside the one in use, under the same path with
        // "temp" added.
        temp = NUV_ConfigManager::getInstance()->getConfigFilePathWithConfigFileType(NUV_ConfigManager::kOnlineType) +
               "temp";
    }
    void updateConfigFile() {
        auto updater = UQ_UpdateGlobalData::create();
        updater->uq_updateConfigFile();
        advanceAndWaitForReplies();
        // The icons are fetched because of the configuration reply, so they can be waited for only
        // after that reply has come.
        NUV_ConfigManager::getInstance()->waitForIconFetches(NUV_ConfigManager::kOnlineType);
        platform::RunLoop::main().runOnce();
    }
    // Reads the user defaults directly, because the manager's own field is set to "2" in SetUp and
    // would prove nothing about what was stored.
    static std::optional<std::string> persistedVersion() {
        return platform::UserDefaults::standard().string(NUV_SettingKeys::kVersionNum);
    }
    std::string temp;
};

TEST_F(ConfigFileUpdate, ANewerConfigurationIsKeptWithItsIconsAndTheVersionPersisted) {
    // Without this permission no request is sent, as the first case of the next test shows.
    NUV_SettingManager::shareInstance()->bDownloadConfigFile = true;
    updateConfigFile();
    auto captured = at(1).capturedRequests("/api/config/app/ui/otherpage/0/1/1001/");
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].method, "POST");
    EXPECT_EQ(captured[0].header("if-modified-since"), "1");
    EXPECT_EQ(captured[0].header("if_test_version"), "1");
    auto kept = platform::files::readText(temp);
    ASSERT_TRUE(kept);
    auto parsed = platform::json::parse(*kept);
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["version"], platform::Value("2"));
    EXPECT_TRUE(NUV_ConfigManager::getInstance()->validStatusWithType(NUV_ConfigManager::kOnlineType));
    EXPECT_FALSE(at(1).capturedRequests("/config/icons/guide/guide_1.png").empty());
    EXPECT_EQ(persistedVersion(), "2");
}

TEST_F(ConfigFileUpdate, NothingIsAskedForOrKeptUnlessAllowedAndAConfigurationCame) {
    struct Case {
        const char* name;
        bool allowed;
        // Left empty, the station keeps its own answer.
        std::function<void(station::Station&)> serve;
        size_t requests;
    };
    // The refused case comes first, while the station still offers its newer configuration, so the
    // flag alone explains why nothing is kept. The routes set by later cases replace one another
    // on the same path.
    const Case cases[] = {
        {"not allowed", false, nullptr, 0},
        {"not JSON", true,
         [](station::Station& s) {
             s.route("POST", "/api/config/app/ui/otherpage/0/1/1001/",
                     [](const HttpRequest&) { return HttpResponse::text("<html>busy</html>"); });
         },
         1},
        {"nothing newer", true,
         [](station::Station& s) {
             s.route("POST", "/api/config/app/ui/otherpage/0/1/1001/",
                     [](const HttpRequest&) { return HttpResponse::text(""); });
         },
         1},
        {"a JSON array", true,
         [](station::Station& s) {
             // Valid JSON but not an object, so parsing alone is not enough for an answer to be
             // kept.
             s.route("POST", "/api/config/app/ui/otherpage/0/1/1001/",
                     [](const HttpRequest&) { return HttpResponse::json(platform::Value::array({1})); });
         },
         1},
    };
    // Compared with its value before the loop, whatever that is, since the test is about the
    // version not changing.
    const auto persistedBefore = persistedVersion();
    for (const auto& c : cases) {
        // Requests of the case before are dropped, so the count below belongs to this case.
        at(1).clearCaptured();
        NUV_SettingManager::shareInstance()->bDownloadConfigFile = c.allowed;
        if (c.serve) c.serve(at(1));
        updateConfigFile();
        EXPECT_EQ(at(1).capturedRequests("/api/config/app/ui/otherpage/0/1/1001/").size(), c.requests) << c.name;
        EXPECT_FALSE(platform::files::exists(temp)) << c.name;
        EXPECT_EQ(persistedVersion(), persistedBefore) << c.name;
    }
}

} // namespace
