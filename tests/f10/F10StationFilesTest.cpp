#include "f10/F10Fixture.h"

#include "platform/core/Json.h"
#include "platform/network/URLConnection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace f10test {
namespace {

using namespace platform;

class F10StationFilesTest : public F10Fixture {
protected:
    struct Reply {
        int64_t status = 0;
        std::string allowOrigin;
        Value body;
    };
    Reply get(const std::string& name, const std::string& method = "GET") {
        URLRequest request(at(0).baseURL() + "api/news/f10/" + name, 10);
        request.httpMethod = method;
        auto result = URLConnection::sendSynchronousRequest(request);
        Reply reply;
        if (!result.response) return reply;
        reply.status = result.response->statusCode();
        reply.allowOrigin = result.response->allHeaderFields().get("Access-Control-Allow-Origin").value_or("");
        auto parsed = json::parseData(result.data);
        if (parsed.ok()) reply.body = parsed.value();
        return reply;
    }
    static const station::SampleMarket& market() {
        static const station::SampleMarket m(1);
        return m;
    }
};

// The capital flow of a stock: the day's amount split by order size, five days of main-force flow, its sectors.
TEST_F(F10StationFilesTest, TheCapitalFlowAddsUpToTheDaysAmountAndNamesTheSectors) {
    const station::Security* stock = nullptr;
    for (const auto& s : market().securities())
        if (s.marketId == 2 && s.codeType == 1 && !s.industry.empty()) {
            stock = &s;
            break;
        }
    ASSERT_TRUE(stock);
    auto reply = get("zjlx-" + stock->code + ".json");
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.allowOrigin, "*");
    const Value& news = reply.body["news"];
    ASSERT_EQ(news["jrzj"].size(), 4u);
    double total = 0;
    for (const auto& row : *news["jrzj"].arrayPtr())
        total += std::stod(row["lr"].asString()) + std::stod(row["lc"].asString());
    EXPECT_NEAR(total, market().quoteNow(*stock).amount / 1e4, 0.05);
    EXPECT_EQ(news["zlzj"].size(), 5u);
    bool industry = false;
    for (const auto& sector : *news["ssbk"].arrayPtr()) {
        EXPECT_EQ(sector["market"].asInteger(), 0);
        EXPECT_EQ(sector["wType"].asInteger(), 0);
        EXPECT_FALSE(sector["bkmc"].asString().empty());
        if (sector["bkdm"].asString() == stock->industry) industry = true;
    }
    EXPECT_TRUE(industry);
}

// An A share's ten files and its capital flow, read by the pages (GET) and by the app's requests (POST), each open
// to the pages' file origin; an unknown code or file is missing, open all the same.
TEST_F(F10StationFilesTest, AnAShareHasEveryFileByGetAndPost) {
    const station::Security* stock = nullptr;
    for (const auto& s : market().securities())
        if (s.marketId == 1 && s.codeType == 1) {
            stock = &s;
            break;
        }
    ASSERT_TRUE(stock);
    for (const std::string method : {"GET", "POST"}) {
        for (const char* prefix :
             {"gsgk-", "zygc-", "fhsp-", "gbqk-", "gdyj-", "jjcg-", "cwxx-", "lrb-", "zcfzb-", "xjll-", "zjlx-"}) {
            SCOPED_TRACE(method + " " + prefix);
            auto reply = get(prefix + stock->code + ".json", method);
            EXPECT_EQ(reply.status, 200);
            EXPECT_EQ(reply.allowOrigin, "*");
            EXPECT_GT(reply.body["news"].size(), 0u);
        }
        for (const std::string& missing :
             {std::string("gsgk-XYZ.json"), "abcd-" + stock->code + ".json", std::string("gsgk")}) {
            SCOPED_TRACE(method + " " + missing);
            auto reply = get(missing, method);
            EXPECT_EQ(reply.status, 404);
            EXPECT_EQ(reply.allowOrigin, "*");
        }
    }
}

// Funds and bonds have a profile and a share capital, their lists empty; nothing else.
TEST_F(F10StationFilesTest, AFundHasItsProfileAndEmptyLists) {
    const station::Security* fund = nullptr;
    for (const auto& s : market().securities())
        if (s.codeType == 3) {
            bool shared = false;
            for (const auto& other : market().securities()) shared |= other.code == s.code && other.codeType == 1;
            if (!shared) {
                fund = &s;
                break;
            }
        }
    ASSERT_TRUE(fund);
    struct Case {
        const char* prefix;
        int64_t status;
        size_t size;
    } const cases[] = {{"gsgk-", 200, 7}, {"gbqk-", 200, 4}, {"zygc-", 200, 0}, {"fhsp-", 200, 0},
                       {"jjcg-", 200, 0}, {"gdyj-", 200, 2}, {"cwxx-", 404, 0}, {"lrb-", 404, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        auto reply = get(std::string(c.prefix) + fund->code + ".json");
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.allowOrigin, "*");
        if (c.status == 200) {
            EXPECT_EQ(reply.body["news"].size(), c.size);
        }
    }
    EXPECT_EQ(get("gdyj-" + fund->code + ".json").body["news"]["1"].size(), 0u);
}

} // namespace
} // namespace f10test
