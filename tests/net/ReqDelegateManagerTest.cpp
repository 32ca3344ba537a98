#include "NetRequestSupport.h"

#include "net/NUV_GrayUpgradeReq.h"
#include "net/UQ_BaseReqDelegateManager.h"
#include "platform/core/Json.h"
#include "startup/NUV_SettingManager.h"

#include <gtest/gtest.h>

using namespace nettest;
using platform::Value;
using station::HttpRequest;
using station::HttpResponse;

namespace {

class ReqDelegateManagerTest : public StationsTest {
protected:
    void SetUp() override {
        NUV_SettingManager::shareInstance()->sAppId = "app1";
        startStations({serving({204})});
        at(0).route("*", "/api/*", [](const HttpRequest&) {
            return HttpResponse::json(Value::dictionary({{"errCode", "0"}, {"errMsg", ""}, {"flag", 0}}));
        });
    }
};

TEST_F(ReqDelegateManagerTest, EverySenderSendsItsCallAndItsDelegateHearsOnce) {
    using M = UQ_BaseReqDelegateManager;
    struct Case {
        const char* name;
        std::function<void(const std::weak_ptr<URLDataReceiverDelegate>&)> send;
        const char* method;
        const char* path;
        Value body; // null: no body
        std::map<std::string, std::string> headers;
    };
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
        at(0).clearCaptured();
        auto receiver = std::make_shared<Receiver>();
        c.send(receiver);
        ASSERT_TRUE(waitFor(*receiver)) << c.name;
        platform::RunLoop::main().runUntil([] { return false; }, 0.1);
        EXPECT_EQ(receiver->events.size(), 1u) << c.name;
        auto sent = at(0).capturedRequests();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].method, c.method) << c.name;
        EXPECT_EQ(sent[0].target, c.path) << c.name;
        EXPECT_FALSE(sent[0].secure) << c.name;
        if (c.body.isNull()) {
            EXPECT_TRUE(sent[0].body.empty()) << c.name;
        } else {
            auto body = platform::json::parse(sent[0].body);
            ASSERT_TRUE(body.ok()) << c.name;
            EXPECT_EQ(body.value(), c.body) << c.name;
        }
        for (const auto& [name, value] : c.headers) EXPECT_EQ(sent[0].header(name), value) << c.name;
    }
}

TEST_F(ReqDelegateManagerTest, ARequestWithoutItsCodesIsNeverSent) {
    auto receiver = std::make_shared<Receiver>();
    auto gray = NUV_GrayUpgradeReq::create();
    gray->funUrl = "system/hdsj/flag/P/A/";
    gray->slaveFun = 0;
    UQ_BaseReqDelegateManager::requestWithBaseReq(gray, receiver);
    gray->slaveFun = 19;
    gray->mainFun = 0;
    UQ_BaseReqDelegateManager::requestWithBaseReq(gray, receiver);
    UQ_BaseReqDelegateManager::requestWithBaseReq(nullptr, receiver);
    platform::RunLoop::main().runUntil([] { return false; }, 0.2);
    EXPECT_TRUE(receiver->events.empty());
    EXPECT_EQ(at(0).capturedCount(), 0u);
}

} // namespace
