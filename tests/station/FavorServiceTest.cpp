#include "station/sites/FavorService.h"
#include "station/Station.h"

#include "platform/core/Json.h"
#include "platform/network/URLConnection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace station;

namespace {

// The watch-list cloud as the detail screen's toolbar meets it: add, delete and select-all of group "自选".
class FavorServiceTest : public testing::Test {
protected:
    void SetUp() override {
        installFavorService(server);
        ASSERT_TRUE(server.start().ok());
    }

    // errCode and favors of one call, signed in as `user` when there is one.
    std::pair<std::string, std::string> call(const std::string& action, const std::optional<std::string>& user,
                                             const std::string& favors = "") {
        platform::URLRequest r(server.baseURL() + "api/system/favor/" + action + "/app1/", 10);
        r.httpMethod = "POST";
        if (user) r.setValue("user_id=" + *user + "; other=1", "Cookie");
        auto body = platform::Value::dictionary({{"group", "自选"}});
        if (!favors.empty()) body = platform::Value::dictionary({{"favors", favors}, {"group", "自选"}});
        r.setHTTPBody(platform::json::write(body).value());
        auto result = platform::URLConnection::sendSynchronousRequest(r);
        EXPECT_TRUE(result.response && result.response->statusCode() == 200) << action;
        auto reply = platform::json::parseData(result.data);
        if (!reply.ok()) return {"unreadable", ""};
        return {reply.value()["errCode"].asString(), reply.value()["favors"].asString()};
    }

    Station server;
};

} // namespace

TEST_F(FavorServiceTest, EachLoginCookieHasItsOwnListAndNoCookieIsRefused) {
    using Answer = std::pair<std::string, std::string>;
    EXPECT_EQ(call("add", "a", "2:600000,1:000001"), Answer("0", ""));
    EXPECT_EQ(call("add", "b", "1:000002"), Answer("0", ""));
    EXPECT_EQ(call("add", "a", "2:600000"), Answer("0", "")) << "listed once";
    EXPECT_EQ(call("select", "a"), Answer("0", "1:000001,2:600000")) << "the newest first";
    EXPECT_EQ(call("select", "b"), Answer("0", "1:000002"));
    EXPECT_EQ(call("del", "a", "2:600000"), Answer("0", ""));
    EXPECT_EQ(call("select", "a"), Answer("0", "1:000001"));
    EXPECT_EQ(call("select", "c"), Answer("0", "")) << "a new user starts empty";

    for (const char* action : {"add", "del", "select"}) {
        const auto refused = call(action, std::nullopt, "1:000003");
        EXPECT_NE(refused.first, "0") << action;
        EXPECT_EQ(refused.second, "") << action;
    }
    EXPECT_EQ(call("select", "a"), Answer("0", "1:000001")) << "refused calls change nothing";
}
