// The texts the trade pages keep on the phone, over launches.
#include "web/NUV_TradeData.h"

#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// Keys and values come from pages: one the file cannot hold must keep neither the other values nor any later
// save out of the file. (The four account keys are the settings store's at every launch, so pages' own keys.)
TEST(TradeDataTest, AKeyOrValueTheFileCannotHoldIsRefusedAndEverySaveOutlivesTheLaunch) {
    testsupport::TempAppHome home;
    auto trade = NUV_TradeData::getInstance();
    EXPECT_TRUE(trade->saveTradeValue("1001", "lastAccount"));
    EXPECT_FALSE(trade->saveTradeValue(std::string("10\0"
                                                   "02",
                                                   5),
                                       "lastAccount"));
    EXPECT_FALSE(trade->saveTradeValue("\xFF\xFE", "lastCredit"));
    EXPECT_FALSE(trade->saveTradeValue("x", std::string("k\0ey", 4)));
    EXPECT_FALSE(trade->saveTradeValue("x", "\xC0\xAF"));
    EXPECT_TRUE(trade->saveTradeValue(R"(["1001","1002"])", "accounts"));
    EXPECT_EQ(trade->allTradeData().size(), 2u);

    home.relaunch();
    trade = NUV_TradeData::getInstance();
    EXPECT_EQ(trade->tradeValueForKey("lastAccount"), std::optional<std::string>("1001"));
    EXPECT_EQ(trade->tradeValueForKey("accounts"), std::optional<std::string>(R"(["1001","1002"])"));
    EXPECT_EQ(trade->allTradeData().size(), 2u);
}
