#include "platform/services/MessagingApp.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
struct Receiver : MessagingAppDelegate {
    std::vector<MessagingAppResponse> responses;
    std::vector<MessagingAppRequest> requests;
    void onResp(const MessagingAppResponse& response) override { responses.push_back(response); }
    void onReq(const MessagingAppRequest& request) override { requests.push_back(request); }
};
} // namespace

TEST(MessagingApp, RecordsTheRegistrationTheLogLevelAndTheContentFlags) {
    auto app = MessagingApp::shared();
    EXPECT_FALSE(app->registeredAppId());
    EXPECT_FALSE(app->registerApp(""));
    EXPECT_FALSE(app->registeredAppId());

    app->startLogByLevel(0, [](const std::string&) {});
    EXPECT_TRUE(app->registerApp("wx1234"));
    app->registerAppSupportContentFlag(8191);

    EXPECT_EQ(app->registeredAppId(), "wx1234");
    EXPECT_EQ(app->logLevel(), 0);
    EXPECT_TRUE(app->hasLogCallback());
    EXPECT_EQ(app->contentFlags(), 8191u);
}

TEST(MessagingApp, HandsBackOnlyURLsOfTheRegisteredAppIdAndRecordsEachAnswer) {
    auto app = MessagingApp::shared();
    auto receiver = std::make_shared<Receiver>();
    // Before registration no URL is the kit's.
    EXPECT_FALSE(app->handleOpenURL("wx1234://oauth?code=1", receiver));
    app->registerApp("wx1234");

    struct Case {
        std::string url;
        bool handled;
    };
    const std::vector<Case> cases = {
        {"wx1234://resp?kind=auth&errCode=0&code=abc&state=login", true},
        {"WX1234://platformId=wechat", true},
        {"wx1234://req?kind=showMessage&messageExt=%E8%82%A1", true},
        {"https://example.com/wx1234", false},
        {"wx12345://oauth", false},
        {"://oauth", false},
        {"no-scheme", false},
    };
    for (const auto& c : cases) EXPECT_EQ(app->handleOpenURL(c.url, receiver), c.handled) << c.url;

    // Only the URLs that carry a response or a request reach the delegate, typed.
    MessagingAppResponse auth;
    auth.kind = MessagingAppResponse::Kind::Auth;
    auth.code = "abc";
    auth.state = "login";
    EXPECT_EQ(receiver->responses, std::vector{auth});
    MessagingAppRequest show;
    show.kind = MessagingAppRequest::Kind::ShowMessage;
    show.messageExt = "股";
    EXPECT_EQ(receiver->requests, std::vector{show});
    ASSERT_EQ(app->openedURLs().size(), cases.size() + 1);
    EXPECT_EQ(app->openedURLs()[0], (MessagingApp::OpenedURL{"wx1234://oauth?code=1", false}));
    EXPECT_EQ(app->openedURLs()[1], (MessagingApp::OpenedURL{cases[0].url, true}));

    // A released delegate gets nothing, and the answer still stands.
    receiver.reset();
    EXPECT_TRUE(app->handleOpenURL("wx1234://pay", std::weak_ptr<MessagingAppDelegate>()));
}

TEST(MessagingApp, SendsAndRecordsARequestOnlyWhileInstalledAndTakingCalls) {
    auto app = MessagingApp::shared();
    EXPECT_TRUE(app->isWXAppInstalled());
    EXPECT_TRUE(app->isWXAppSupportApi());
    MessagingApp::SendRequest request;
    request.scene = 1;
    request.message.imageData = {1, 2, 3};
    request.message.messageExt = "text";
    EXPECT_TRUE(app->sendReq(request));
    app->setAppSupportsApi(false);
    EXPECT_FALSE(app->sendReq(request));
    app->setAppSupportsApi(true);
    app->setAppInstalled(false);
    EXPECT_FALSE(app->isWXAppInstalled());
    EXPECT_FALSE(app->sendReq(request));
    ASSERT_EQ(app->sentRequests().size(), 1u);
    EXPECT_EQ(app->sentRequests()[0], request);
}

TEST(MessagingApp, IssuedAuthorisationCodesAreTheSameEveryLaunchAndTellThemselvesFromOthers) {
    const auto first = MessagingApp::issuedAuthCode(0);
    EXPECT_EQ(first, MessagingApp::issuedAuthCode(0));
    EXPECT_NE(first, MessagingApp::issuedAuthCode(1));
    for (uint64_t serial : {0, 1, 2, 99})
        EXPECT_TRUE(MessagingApp::isIssuedAuthCode(MessagingApp::issuedAuthCode(serial)));
    auto altered = first;
    altered[0] = altered[0] == 'a' ? 'b' : 'a';
    for (const std::string& code : {altered, std::string("invalid"), std::string(), first.substr(1)})
        EXPECT_FALSE(MessagingApp::isIssuedAuthCode(code)) << code;
}
