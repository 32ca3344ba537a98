/*
 * Follows a WeChat authorisation from the request to the delegate's success or failure, with the
 * messaging app simulated and the open platform served by a local station. The manager makes a
 * state, the app answers with a code, the manager trades the code for a token and the token for
 * the user, then tells the delegate once. Tests break this chain at different steps and count the
 * calls that reached the station. The last one sends the other requests and responses through the
 * manager to see which delegate method hears them.
 */
#include "account/WXApiManager.h"

#include "platform/core/Bundle.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/MessagingApp.h"
#include "platform/ui/Application.h"
#include "shell/AppDelegate.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "station/sites/WeChatApiService.h"
#include "support/RealTimeWait.h"
#include "support/SourcePaths.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform;
using Method = WXApiManagerDelegate::Method;
using Response = MessagingAppResponse;
using Request = MessagingAppRequest;

namespace {

// Authorisation outcomes are counted, while forwarded messages are listed by method, so a test can
// compare exactly what was called. By default it claims to answer just the failure callback. The
// success callback is not claimed, yet the approved case expects it, so the manager calls that one
// without asking.
struct Delegate : WXApiManagerDelegate {
    std::set<Method> answers = {Method::managerDidWechatAuthFail};
    int successes = 0;
    int failures = 0;
    std::vector<Method> calls;
    // The manager's question before an optional callback. Tests change the set to switch single
    // callbacks on and off.
    bool responds(Method method) const override { return answers.count(method) > 0; }
    void managerDidWechatAuthSuccess() override { ++successes; }
    void managerDidWechatAuthFail() override { ++failures; }
    void managerDidRecvGetMessageReq(const Request&) override { calls.push_back(Method::managerDidRecvGetMessageReq); }
    void managerDidRecvShowMessageReq(const Request&) override {
        calls.push_back(Method::managerDidRecvShowMessageReq);
    }
    void managerDidRecvLaunchFromWXReq(const Request&) override {
        calls.push_back(Method::managerDidRecvLaunchFromWXReq);
    }
    void managerDidRecvMessageResponse(const Response&) override {
        calls.push_back(Method::managerDidRecvMessageResponse);
    }
    void managerDidRecvAuthResponse(const Response&) override { calls.push_back(Method::managerDidRecvAuthResponse); }
    void managerDidRecvAddCardResponse(const Response&) override {
        calls.push_back(Method::managerDidRecvAddCardResponse);
    }
    void managerDidRecvChooseCardResponse(const Response&) override {
        calls.push_back(Method::managerDidRecvChooseCardResponse);
    }
    void managerDidRecvChooseInvoiceResponse(const Response&) override {
        calls.push_back(Method::managerDidRecvChooseInvoiceResponse);
    }
    void managerDidRecvSubscribeMsgResponse(const Response&) override {
        calls.push_back(Method::managerDidRecvSubscribeMsgResponse);
    }
    void managerDidRecvLaunchMiniProgram(const Response&) override {
        calls.push_back(Method::managerDidRecvLaunchMiniProgram);
    }
    void managerDidRecvInvoiceAuthInsertResponse(const Response&) override {
        calls.push_back(Method::managerDidRecvInvoiceAuthInsertResponse);
    }
    void managerDidRecvNonTaxpayResponse(const Response&) override {
        calls.push_back(Method::managerDidRecvNonTaxpayResponse);
    }
    void managerDidRecvPayInsuranceResponse(const Response&) override {
        calls.push_back(Method::managerDidRecvPayInsuranceResponse);
    }
};

class WXApiManagerTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        // A launch with the app's own settings: its messaging-app id and secret.
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        // Begun after the bundle path is set, so that the launch finds the app's own settings
        // there.
        LaunchScope::begin();
        clock();
        startStations({testsupport::serving({201})});
        app = AppDelegate::create();
        ui::Application::shared()->setDelegate(app);
        messaging = MessagingApp::shared();
        // The id comes from the settings, so registering has to wait until the launch steps above
        // are done.
        messaging->registerApp(NUV_SettingManager::shareInstance()->sWXAppID);
        manager = WXApiManager::sharedManager();
        // The manager keeps a weak reference, as the last test shows. The fixture's own pointer is
        // what keeps the delegate alive.
        manager->delegate = delegate;
    }
    void TearDown() override {
        // The application's delegate is cleared before the base class takes its stations down.
        ui::Application::shared()->setDelegate(nullptr);
        StationFixture::TearDown();
    }
    // Asks for an authorisation as the register screen does.
    void askAuthorization() {
        MessagingApp::AuthRequest request;
        request.scope = WXApiManager::kAuthScope;
        // The manager remembers this state and acts only on an answer that brings it back, so a
        // request with a made-up state would lead nowhere.
        request.state = manager->newAuthState();
        ASSERT_TRUE(messaging->sendAuthReq(request));
    }
    // Builds an answer by hand for cases the simulated user cannot produce, such as one without a
    // code. Call it after askAuthorization, since it copies the state of the latest request and
    // there must be one.
    Response authAnswer(std::optional<std::string> code, int32_t errCode = Response::kSuccess) {
        Response response;
        response.kind = Response::Kind::Auth;
        response.errCode = errCode;
        response.code = std::move(code);
        response.state = messaging->authRequests().back().state;
        return response;
    }
    // Runs until the authorisation ended either way.
    bool waitForTheEnd() {
        // Either outcome ends the wait, and false means that real time ran out first. The counters
        // must be zero beforehand, or an earlier outcome ends it at once; loops therefore reset
        // the delegate for each case.
        return RunLoop::main().runUntil([&] { return delegate->successes + delegate->failures > 0; },
                                        testsupport::kRealTimeWait);
    }
    // Counts requests that arrived at the station. The delegate's member of the same name lists
    // callbacks instead.
    size_t calls(const std::string& path) { return at(0).capturedRequests(path).size(); }

    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<MessagingApp> messaging;
    std::shared_ptr<WXApiManager> manager;
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
};

} // namespace

TEST_F(WXApiManagerTest, TheAppsSettingsAreThoseTheOpenPlatformKnows) {
    // The station checks the id and secret it is given, so settings that differ from its own would
    // make the approved case below fail for a reason hard to see there.
    EXPECT_EQ(NUV_SettingManager::shareInstance()->sWXAppID, station::kWeChatAppId);
    EXPECT_EQ(UserDefaults::standard().string(WXApiManager::kWeChatAppSecretKey), station::kWeChatAppSecret);
}

TEST_F(WXApiManagerTest, AnApprovedAuthorisationGetsTheTokenThenTheUserThenSucceedsOnce) {
    askAuthorization();
    messaging->approveAuthorization();
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(delegate->successes, 1);
    EXPECT_EQ(delegate->failures, 0);

    const auto tokenCalls = at(0).capturedRequests("/sns/oauth2/access_token");
    ASSERT_EQ(tokenCalls.size(), 1u);
    auto query = tokenCalls[0].queryItems();
    // The token request carries the app's id and secret from the settings together with the code
    // from the answer. Code 0 is the first one the simulated app issued.
    EXPECT_EQ(query["appid"], station::kWeChatAppId);
    EXPECT_EQ(query["secret"], station::kWeChatAppSecret);
    EXPECT_EQ(query["code"], MessagingApp::issuedAuthCode(0));
    EXPECT_EQ(query["grant_type"], "authorization_code");
    const auto userCalls = at(0).capturedRequests("/sns/userinfo");
    ASSERT_EQ(userCalls.size(), 1u);
    // The second request must use the token and open id that the first reply brought, which ties
    // the two steps together.
    EXPECT_EQ(userCalls[0].queryItems()["access_token"], manager->accessToken);
    EXPECT_EQ(userCalls[0].queryItems()["openid"], manager->openID);

    EXPECT_FALSE(manager->accessTokenDic["unionid"].asString().empty());
    // The union id is taken from the token reply, and the user reply must name the same one.
    EXPECT_EQ(manager->wechatUnionID, manager->accessTokenDic["unionid"].asString());
    EXPECT_EQ(manager->userInfoDic["unionid"].asString(), manager->wechatUnionID);
    EXPECT_FALSE(manager->userInfoDic["nickname"].asString().empty());
    // The same answer again is not ours any more: the state went with the first.
    messaging->answer(authAnswer(MessagingApp::issuedAuthCode(0)));
    RunLoop::main().runOnce();
    // Still one call: the repeated answer carried a valid code but a state already used up.
    EXPECT_EQ(calls("/sns/oauth2/access_token"), 1u);
}

TEST_F(WXApiManagerTest, ARefusedCancelledEmptyOrForeignAnswerAsksNothing) {
    struct Case {
        const char* name;
        std::function<void()> answer;
        // How many failures the delegate should hear. A foreign state expects 0, because that
        // answer does not belong to the request and so does not end it.
        int failures;
    };
    const Case cases[] = {
        {"cancelled", [this] { messaging->cancelAuthorization(); }, 1},
        {"refused", [this] { messaging->refuseAuthorization(); }, 1},
        {"no code", [this] { messaging->answer(authAnswer(std::nullopt)); }, 1},
        {"empty code", [this] { messaging->answer(authAnswer("")); }, 1},
        {"another state",
         [this] {
             auto response = authAnswer(MessagingApp::issuedAuthCode(3));
             // The code is one the platform would accept, so the state alone decides this case.
             response.state = "0";
             messaging->answer(response);
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        *delegate = Delegate();
        // Added to the default failure callback, so that both the raw response and the outcome can
        // be seen.
        delegate->answers.insert(Method::managerDidRecvAuthResponse);
        askAuthorization();
        c.answer();
        // One turn is enough here, because none of these answers leads to a network request that
        // would have to be waited for.
        RunLoop::main().runOnce();
        // The response itself is forwarded as it came.
        EXPECT_EQ(delegate->calls, std::vector{Method::managerDidRecvAuthResponse});
        EXPECT_EQ(delegate->successes, 0);
        EXPECT_EQ(delegate->failures, c.failures);
    }
    // Checked after the loop, so the zero covers the five cases together.
    EXPECT_EQ(calls("/sns/oauth2/access_token"), 0u);
    EXPECT_EQ(calls("/sns/userinfo"), 0u);
}

TEST_F(WXApiManagerTest, AnOpenPlatformThatRefusesOrFailsEndsWithoutSuccess) {
    struct Case {
        const char* name;
        // Empty means that the station answers normally, and the failure then comes from the code
        // itself.
        std::optional<station::Fault> fault;
        // An empty text here means "use an issued code", not "send an empty code". The fault is
        // then the only thing wrong.
        std::string code;
        size_t userCalls;
    };
    const Case cases[] = {
        {"an unknown code", std::nullopt, "invalid", 0},
        {"no union id", station::Fault::statusCode(200, R"({"access_token":"AT1","openid":"oW1"})"), "", 0},
        {"HTTP 500", station::Fault::statusCode(500), "", 0},
        {"a dropped connection", station::Fault::dropConnection(), "", 0},
        {"a malformed body", station::Fault::malformedBody("{\"access_token\": "), "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        *delegate = Delegate();
        // A fault stays set until it is cleared, so the one from the previous case would otherwise
        // still apply.
        at(0).clearFaults();
        if (c.fault) at(0).setFault("/sns/oauth2/access_token", *c.fault);
        askAuthorization();
        messaging->answer(authAnswer(c.code.empty() ? MessagingApp::issuedAuthCode(1) : c.code));
        ASSERT_TRUE(waitForTheEnd());
        // A further turn gives a second callback the chance to arrive before the count is compared
        // with exactly 1.
        RunLoop::main().runOnce();
        EXPECT_EQ(delegate->successes, 0);
        EXPECT_EQ(delegate->failures, 1);
    }
    // The user is not asked for in any of the cases. Even a well-formed reply with a token but no
    // union id stops before that step.
    EXPECT_EQ(calls("/sns/userinfo"), 0u);
}

TEST_F(WXApiManagerTest, AStallPastTheTimeOutEndsWithoutSuccess) {
    // The station takes the request but holds back its reply, so only the time-out can end the
    // authorisation.
    at(0).setFault("/sns/oauth2/access_token", station::Fault::stall());
    askAuthorization();
    messaging->approveAuthorization();
    ASSERT_TRUE(
        RunLoop::main().runUntil([&] { return calls("/sns/oauth2/access_token") == 1; }, testsupport::kRealTimeWait));
    RunLoop::main().runOnce();
    // Nothing has failed while the clock stands still. This shows that the failure below comes
    // from the time-out and not from the stall itself.
    EXPECT_EQ(delegate->failures, 0);
    // The request must already be at the station when the clock moves, hence the wait above. The
    // 61 seconds then carry it past its limit without a real wait.
    clock().advance(61);
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(delegate->successes, 0);
    EXPECT_EQ(delegate->failures, 1);
    // Lets go of the held reply once the outcome is settled, so it is not still pending at
    // tear-down.
    at(0).releaseStalls();
}

TEST_F(WXApiManagerTest, RequestsAndResponsesReachTheDelegateByKindOnlyWhenItAnswers) {
    const std::pair<Request::Kind, Method> requests[] = {
        {Request::Kind::GetMessage, Method::managerDidRecvGetMessageReq},
        {Request::Kind::ShowMessage, Method::managerDidRecvShowMessageReq},
        {Request::Kind::LaunchFromApp, Method::managerDidRecvLaunchFromWXReq},
    };
    // The Auth kind is left out: it also starts the token exchange and is covered by the tests
    // above.
    const std::pair<Response::Kind, Method> responses[] = {
        {Response::Kind::SendMessage, Method::managerDidRecvMessageResponse},
        {Response::Kind::AddCard, Method::managerDidRecvAddCardResponse},
        {Response::Kind::ChooseCard, Method::managerDidRecvChooseCardResponse},
        {Response::Kind::ChooseInvoice, Method::managerDidRecvChooseInvoiceResponse},
        {Response::Kind::SubscribeMsg, Method::managerDidRecvSubscribeMsgResponse},
        {Response::Kind::LaunchMiniProgram, Method::managerDidRecvLaunchMiniProgram},
        {Response::Kind::InvoiceAuthInsert, Method::managerDidRecvInvoiceAuthInsertResponse},
        {Response::Kind::NonTaxpay, Method::managerDidRecvNonTaxpayResponse},
        {Response::Kind::PayInsurance, Method::managerDidRecvPayInsuranceResponse},
    };
    // The first pass claims no callback and expects silence, the second claims exactly the
    // matching one. Without the first, a manager that called without asking would go unnoticed.
    for (bool answering : {false, true}) {
        SCOPED_TRACE(answering);
        for (const auto& [kind, method] : requests) {
            delegate->calls.clear();
            delegate->answers = answering ? std::set{method} : std::set<Method>{};
            Request request;
            request.kind = kind;
            messaging->ask(request);
            // Comparing the whole list also shows that no second method was called along with the
            // expected one.
            EXPECT_EQ(delegate->calls, answering ? std::vector{method} : std::vector<Method>{});
        }
        for (const auto& [kind, method] : responses) {
            delegate->calls.clear();
            delegate->answers = answering ? std::set{method} : std::set<Method>{};
            Response response;
            response.kind = kind;
            // A cancelled response is forwarded like a successful one. The error code is for the
            // delegate to read and does not choose the method.
            response.errCode = Response::kUserCancel;
            messaging->answer(response);
            EXPECT_EQ(delegate->calls, answering ? std::vector{method} : std::vector<Method>{});
        }
    }
    // A released delegate drops them without error.
    auto released = std::make_shared<Delegate>();
    released->answers = {Method::managerDidRecvMessageResponse};
    manager->delegate = released;
    // Drops the last strong reference, so the manager is left with an expired one when the next
    // answer comes in.
    released.reset();
    messaging->answerSend(0);
    EXPECT_TRUE(manager->delegate.expired());
    // A URL of another scheme is not the messaging app's.
    EXPECT_FALSE(ui::Application::shared()->openURLFromSystem("nuvbroker://resp?kind=sendMessage&errCode=0"));
}
