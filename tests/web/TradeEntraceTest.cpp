#include "web/NUV_TradeEntrace.h"

#include "platform/core/LaunchScope.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A trade entry that has a logged-in account, as a test puts one in place.
class LoggedInTradeEntrace : public NUV_TradeEntrace {
    APP_OBJECT(LoggedInTradeEntrace, NUV_TradeEntrace)

public:
    bool tradeLoginStatus() override { return true; }
    void clearLoginInfo() override { ++clears; }
    int clears = 0;

protected:
    LoggedInTradeEntrace() = default;
};

} // namespace

TEST(TradeEntrace, ATestPutsItsOwnEntryInTheLaunchScope) {
    auto loggedIn = LoggedInTradeEntrace::create();
    LaunchScope::set<NUV_TradeEntrace>(loggedIn);
    EXPECT_TRUE(NUV_TradeEntrace::getInstance()->tradeLoginStatus());
    NUV_TradeEntrace::getInstance()->clearLoginInfo();
    EXPECT_EQ(loggedIn->clears, 1);

    LaunchScope::begin();
    EXPECT_FALSE(NUV_TradeEntrace::getInstance()->tradeLoginStatus());
}
