#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/network/HTTPClient.h"
#include "startup/NUV_SupportFunManager.h"
#include "startup/UQ_UpdateGlobalData.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

namespace {

using station::HttpRequest;
using station::HttpResponse;

class GlobalDataUpdate : public testsupport::StationFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(APP_SOURCE_DIR "/resources");
        // Quotes on the first station, user services on the second.
        startStations({testsupport::serving({201, 202, 203}, "甲"), testsupport::serving({204, 208}, "乙")});
    }
    static std::string cardsPath() { return NUV_PublicMethod::getDocumentPathWithFileName("app-ui-tav-homepage.json"); }
    static std::string storedVersion() {
        auto text = platform::files::readText(cardsPath());
        auto json = text ? platform::json::parse(*text) : platform::Result<platform::Value>(platform::Value());
        return json ? (*json)["version"].asString() : "";
    }
    // Runs the update until the home cards have been fetched and the code list answered.
    void update() {
        auto updater = UQ_UpdateGlobalData::create();
        updater->uq_updateGlobalData();
        ASSERT_TRUE(updater->homeCardTask());
        EXPECT_TRUE(platform::RunLoop::main().runUntil(
            [&] { return updater->homeCardTask()->state() == platform::HTTPTask::State::Completed; }, 5));
        advanceAndWaitForReplies();
    }
    void answerCards(const char* version) {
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
    NUV_SupportFunManager::shareInstance()->bSupportKeyBoard = false;
    answerCards("4");
    update();
    EXPECT_EQ(storedVersion(), "4");
    EXPECT_TRUE(at(0).capturedRequests("/api/quote/pb_codeList").empty());
    EXPECT_EQ(at(1).capturedRequests("/api/home/card").size(), 1u);
}

TEST_F(GlobalDataUpdate, CardsThatAreNotJsonStoreNothing) {
    ASSERT_TRUE(platform::files::writeAtomically(cardsPath(), std::string(R"({"version":"1"})")));
    at(1).route("GET", "/api/home/card", [](const HttpRequest&) { return HttpResponse::text("<html>busy</html>"); });
    update();
    EXPECT_EQ(platform::files::readText(cardsPath()), R"({"version":"1"})");
}

} // namespace
