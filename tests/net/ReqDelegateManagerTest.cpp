/*
 * Checks the calls that the request senders put on the wire and who hears the answer. The senders
 * of UQ_BaseReqDelegateManager take a weak delegate and start the request themselves, while those
 * of NUV_BaseDataControl build it and hand it to a requester, which passes it on to the same
 * manager. Both are tested against a station that answers every API path alike, so that only the
 * sent request matters. The favour tests at the end leave the station's own handlers in place and
 * follow the lists they keep for each user.
 */
#include "NetRequestSupport.h"

#include "net/NUV_BaseDataControl.h"
#include "net/NUV_GrayUpgradeReq.h"
#include "net/UQ_BaseReqDelegateManager.h"
#include "net/request_library/UQBaseRequest.h"
#include "platform/core/Json.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/RealTimeWait.h"

#include <gtest/gtest.h>

using namespace nettest;
using platform::Value;
using station::HttpRequest;
using station::HttpResponse;

namespace {

class ReqDelegateManagerTest : public StationsTest {
protected:
    void SetUp() override {
        // The favour senders take the app id from the settings and put it into their path, as in
        // /api/system/favor/update/app1/, so it has to be set before the first send.
        NUV_SettingManager::shareInstance()->sAppId = "app1";
        startStations({serving({204})});
        // One successful reply for any method and path, so a wrongly built call still ends and
        // shows up in the comparison instead of as a missing answer.
        at(0).route("*", "/api/*", [](const HttpRequest&) {
            return HttpResponse::json(Value::dictionary({{"errCode", "0"}, {"errMsg", ""}, {"flag", 0}}));
        });
    }
};

TEST_F(ReqDelegateManagerTest, EverySenderSendsItsCallAndItsDelegateHearsOnce) {
    using M = UQ_BaseReqDelegateManager;
    // One row is one sender with the call it must produce. Only the headers listed in a row are
    // compared; others may be sent as well.
    struct Case {
        const char* name;
        std::function<void(const std::weak_ptr<URLDataReceiverDelegate>&)> send;
        const char* method;
        const char* path;
        Value body; // null: no body
        std::map<std::string, std::string> headers;
    };
    // The first two arguments of the favour senders appear in neither path nor body. Without a
    // version the config sender puts "0" into if-modified-since, and its POST has no body. The
    // escaped row shows that phone number and app text each stay one path segment: "1/../x"
    // becomes 1%2F..%2Fx and "A?b=1" becomes A%3Fb%3D1, so neither can add segments or start a
    // query.
    const Case cases[] = {
        {"update",
         [](auto d) { M::sendUpdateAllZiXuanReq("1", "u", "2:600000,1:000002", "自选", 0, d); },
         "POST",
         "/api/system/favor/update/app1/",
         Value::dictionary({{"favors", "2:600000,1:000002"}, {"group", "自选"}}),
         {}},
        {"select",
         [](auto d) { M::sendSelectAllZiXuanReq("1", "u", "自选", d); },
         "POST",
         "/api/system/favor/select/app1/",
         Value::dictionary({{"group", "自选"}}),
         {}},
        {"config without version",
         [](auto d) { M::sendConfigFileReq(std::nullopt, false, "config/app/ui/otherpage/0/1/app1/", d); },
         "POST",
         "/api/config/app/ui/otherpage/0/1/app1/",
         Value(),
         {{"if-modified-since", "0"}, {"if_test_version", "1"}}},
        {"user info",
         [](auto d) { M::sendUserInFoDownLoadReq(42, d); },
         "POST",
         "/api/system/user/info/select/",
         Value::dictionary({{"userId", 42}}),
         {}},
        {"gray flag",
         [](auto d) { M::sendGrayUpgradeInfoWithPhoneNum("P", "A", d); },
         "GET",
         "/api/system/hdsj/flag/P/A/",
         Value(),
         {}},
        {"gray flag escaped",
         [](auto d) { M::sendGrayUpgradeInfoWithPhoneNum("1/../x", "A?b=1", d); },
         "GET",
         "/api/system/hdsj/flag/1%2F..%2Fx/A%3Fb%3D1/",
         Value(),
         {}},
    };
    for (const auto& c : cases) {
        // Calls of the row before are dropped, so that sent[0] below belongs to this row.
        at(0).clearCaptured();
        // The sender gets only a weak pointer, so this variable has to keep the receiver alive
        // until the reply is in.
        auto receiver = std::make_shared<Receiver>();
        c.send(receiver);
        ASSERT_TRUE(waitFor(*receiver)) << c.name;
        // Waiting goes on after the first reply, so a second event or a repeated call would be
        // counted by the checks that follow.
        EXPECT_TRUE(testsupport::waitUntilQuiet()) << c.name;
        EXPECT_EQ(receiver->events.size(), 1u) << c.name;
        auto sent = at(0).capturedRequests();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].method, c.method) << c.name;
        EXPECT_EQ(sent[0].target, c.path) << c.name;
        EXPECT_FALSE(sent[0].secure) << c.name;
        if (c.body.isNull()) {
            EXPECT_TRUE(sent[0].body.empty()) << c.name;
        } else {
            // Comparing parsed values leaves the order of keys and the spacing of the JSON text
            // open.
            auto body = platform::json::parse(sent[0].body);
            ASSERT_TRUE(body.ok()) << c.name;
            EXPECT_EQ(body.value(), c.body) << c.name;
        }
        for (const auto& [name, value] : c.headers) EXPECT_EQ(sent[0].header(name), value) << c.name;
    }
}

// Such requests are dropped without a word: the delegate hears no failure either, so a caller
// cannot wait for an answer.
TEST_F(ReqDelegateManagerTest, ARequestWithoutItsCodesIsNeverSent) {
    auto receiver = std::make_shared<Receiver>();
    auto gray = NUV_GrayUpgradeReq::create();
    gray->funUrl = "system/hdsj/flag/P/A/";
    // mainFun still has the value create() gave it. The next lines put slaveFun back and clear
    // mainFun, so each code is missing once on its own.
    gray->slaveFun = 0;
    UQ_BaseReqDelegateManager::requestWithBaseReq(gray, receiver);
    gray->slaveFun = 19;
    gray->mainFun = 0;
    UQ_BaseReqDelegateManager::requestWithBaseReq(gray, receiver);
    UQ_BaseReqDelegateManager::requestWithBaseReq(nullptr, receiver);
    // No event is expected that could end a wait, so the test lets everything settle before it
    // looks for calls.
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_TRUE(receiver->events.empty());
    EXPECT_EQ(at(0).capturedCount(), 0u);
}

} // namespace

namespace {

// A requester as a screen is one: it starts what the senders hand it, with itself as delegate.
class Requester : public Receiver, public NUV_RequestWithBaseReq, public std::enable_shared_from_this<Requester> {
public:
    // Keeps the requests in the order they were handed over, so their tags can be read by index,
    // whatever order the replies come in.
    std::vector<std::shared_ptr<NUV_BaseReq>> handed;
    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override {
        handed.push_back(request);
        UQ_BaseReqDelegateManager::requestWithBaseReq(request, weak_from_this());
    }
};

// Six sends lead to five requests, because the one with a null requester produces nothing.
TEST_F(ReqDelegateManagerTest, TheFacadeHandsItsRequestsToTheRequester) {
    auto requester = std::make_shared<Requester>();
    // Without a tag argument the request keeps reqTag 0; the overload below passes its 7 through.
    NUV_BaseDataControl::sendUpdateAllZiXuanReq("1", "u", "2:600000", "自选", requester.get());
    NUV_BaseDataControl::sendUpdateAllZiXuanReq("1", "u", "1:000001", "自选", 7, requester.get());
    NUV_BaseDataControl::sendSelectAllZiXuanReq("1", "u", "自选", requester.get());
    // Given "0" and true, this sends the same two header values as the direct sender does for no
    // version and false.
    NUV_BaseDataControl::sendConfigFileReq("0", true, "config/app/ui/otherpage/0/1/app1/", requester.get());
    // User id 0 is sent like any other and reaches the body as 0; it is not taken as absent.
    NUV_BaseDataControl::sendUserInFoDownLoadReq(0, requester.get());
    NUV_BaseDataControl::sendUserInFoDownLoadReq(1, nullptr);
    ASSERT_EQ(requester->handed.size(), 5u);
    EXPECT_EQ(requester->handed[0]->reqTag, 0);
    EXPECT_EQ(requester->handed[1]->reqTag, 7);
    ASSERT_TRUE(waitFor(*requester, 5));
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(requester->events.size(), 5u);
    auto sent = at(0).capturedRequests("/api/config/app/ui/otherpage/0/1/app1/");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("if-modified-since"), "0");
    EXPECT_EQ(sent[0].header("if_test_version"), "1");
    EXPECT_EQ(platform::json::parse(at(0).capturedRequests("/api/system/user/info/select/").at(0).body).value(),
              Value::dictionary({{"userId", 0}}));
}

} // namespace

namespace {

// Here the station's own favour handlers answer, and they tell users apart by the Cookie header.
class FavorCloudTest : public StationsTest {
protected:
    void SetUp() override { startStations({serving({204})}); }
    // Turns the asynchronous request into a plain call by running the main loop until one of the
    // callbacks sets done. A failure ends the wait too, and the result is then a null Value.
    Value call(const std::string& verb, const Value& body, const std::string& cookie) {
        auto r = UQBaseRequest::create();
        r->setRequestBaseURL(at(0).baseURL());
        r->setRequestURL("api/system/favor/" + verb + "/app1/");
        r->setRequestMethod(UQRequestMethodPOST);
        r->setRequestParameters(body);
        // An empty cookie text means that no Cookie header is set, which is the case of a user who
        // is not logged in.
        if (!cookie.empty()) r->setRequestHeader(Value::dictionary({{"Cookie", cookie}}));
        Value reply;
        bool done = false;
        r->startRequestSuccessCallback(
            [&](const UQBaseRequest::Self&, const Value& o) {
                reply = o;
                done = true;
            },
            [&](const UQBaseRequest::Self&, const platform::Error&) { done = true; });
        EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return done; }, testsupport::kRealTimeWait));
        return reply;
    }
};

TEST_F(FavorCloudTest, SelectReturnsWhatUpdateAddAndDeleteLeftForTheCookiesUser) {
    // The user id stands behind another cookie, so the station has to look through the pairs and
    // not just at the first one.
    const std::string me = "a=1; user_id=42";
    EXPECT_EQ(call("update", Value::dictionary({{"favors", "2:600000,1:000002"}, {"group", "自选"}}), me)["errCode"]
                  .asString(),
              "0");
    // The list begins as 2:600000,1:000002. Adding puts 1:000001 at the front and the delete takes
    // out 2:600000, which leaves 1:000001,1:000002.
    call("add", Value::dictionary({{"favors", "1:000001"}, {"group", "自选"}}), me);
    call("del", Value::dictionary({{"favors", "2:600000"}, {"group", "自选"}}), me);
    EXPECT_EQ(call("select", Value::dictionary({{"group", "自选"}}), me)["favors"].asString(), "1:000001,1:000002");
    // User 7 sees nothing of user 42's list. The two calls after it are refused: one has no
    // cookie, the other has a name that merely ends in user_id.
    EXPECT_EQ(call("select", Value::dictionary({{"group", "自选"}}), "user_id=7")["favors"].asString(), "");
    EXPECT_NE(call("select", Value::dictionary({{"group", "自选"}}), "")["errCode"].asString(), "0");
    EXPECT_NE(call("select", Value::dictionary({{"group", "自选"}}), "xuser_id=42")["errCode"].asString(), "0");
}

} // namespace
