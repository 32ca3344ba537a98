#include "station/sites/BranchService.h"
#include "platform/core/Json.h"
#include "platform/network/URLConnection.h"
#include "station/Endpoints.h"
#include "station/Station.h"
#include "station/sites/TradeService.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct Answer {
    int64_t status = 0;
    platform::Value body;
};

Answer get(const std::string& url) {
    auto result = platform::URLConnection::sendSynchronousRequest(platform::URLRequest(url, 10));
    Answer a;
    if (result.response) a.status = result.response->statusCode();
    if (auto parsed = platform::json::parseData(result.data)) a.body = *parsed;
    return a;
}

// The init login lists the branches of the same table as its "deptinfos" (deptId, deptName, phone, address).
TEST(BranchServiceTest, TheListedBranchesTheTradeAccountsBranchesAndTheDefaultOneAreDescribed) {
    station::Station station;
    station::installEndpoints(station);
    ASSERT_TRUE(station.start().ok());
    const std::string base = station.baseURL() + "api/openAccount/info/";

    std::set<std::string> listed;
    for (const auto& branch : station::kSampleBranches) {
        SCOPED_TRACE(branch.code);
        if (branch.listed) listed.insert(branch.code);
        auto info = get(base + branch.code);
        ASSERT_EQ(info.status, 200);
        EXPECT_EQ(info.body["salesNetwork"].asString(), branch.name);
        EXPECT_EQ(info.body["telephone"].asString(), branch.telephone);
        EXPECT_EQ(info.body["address"].asString(), branch.address);
        EXPECT_EQ(info.body["businessHours"].asString(), branch.businessHours);
    }
    for (const auto& account : {station::kOrdinaryTradeAccount, station::kMarginTradeAccount})
        EXPECT_TRUE(listed.contains(account.yybdm)) << account.account;

    auto fallback = get(base + "1001");
    ASSERT_EQ(fallback.status, 200);
    EXPECT_EQ(fallback.body["salesNetwork"].asString(), "总部营业部");
    for (const char* unknown : {"0201", "9999", "%2E%2E", "001%2F1"})
        EXPECT_EQ(get(base + unknown).status, 404) << unknown;
    station.stop();
}

} // namespace
