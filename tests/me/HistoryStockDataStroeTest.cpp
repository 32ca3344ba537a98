#include "foundation/NUV_PublicMethod.h"
#include "me/NUV_HistoryStockDataStroe.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"

#include <gtest/gtest.h>

namespace {

using Store = NUV_HistoryStockDataStroe;

std::string filePath() { return NUV_PublicMethod::getDocumentPathWithFileName(Store::kFileName); }

} // namespace

TEST(HistoryStockDataStroeTest, VisitsGoToTheFrontOncePerStockAndTheFileFollowsEveryChange) {
    platform::TestClock clock;
    clock.setLocal(2026, 3, 4, 10, 30, 0);
    EXPECT_EQ(Store::getHistoryStockCount(), 0);
    EXPECT_EQ(Store::getHistoryStockCodeString(), "");
    EXPECT_EQ(Store::getHistoryStockMarketIdString(), "");

    Store::addHistoryStock(std::string("600000"), 2, std::string("浦发银行"), 1);
    clock.advance(60);
    Store::addHistoryStock(std::string("000001"), 1, std::nullopt, 1);
    Store::addHistoryStock(std::string("600000"), 1, std::string("同码异市"), 1);
    clock.advance(60);
    // Opened again: moved to the front with the new time, not listed twice.
    Store::addHistoryStock(std::string("600000"), 2, std::string("浦发银行"), 1);
    // Ignored: no code, or market 0.
    Store::addHistoryStock(std::nullopt, 2, std::string("x"), 1);
    Store::addHistoryStock(std::string("399001"), 0, std::string("x"), 16);

    EXPECT_EQ(Store::getHistoryStockCount(), 3);
    EXPECT_EQ(Store::getHistoryStockCodeString(), "600000,600000,000001");
    EXPECT_EQ(Store::getHistoryStockMarketIdString(), "2,1,1");
    EXPECT_TRUE(Store::isHistoryStock(std::string("000001"), 1));
    EXPECT_FALSE(Store::isHistoryStock(std::string("000001"), 2));
    EXPECT_FALSE(Store::isHistoryStock(std::nullopt, 1));

    // The file holds the same list: integers, a date, no name where none was given.
    auto stored = platform::plist::readFile(filePath());
    ASSERT_TRUE(stored && stored->isArray());
    ASSERT_EQ(stored->size(), 3u);
    const auto& newest = (*stored)[size_t(0)];
    EXPECT_EQ(newest["keyCode"].asString(), "600000");
    EXPECT_TRUE(newest["marketId"].isInteger());
    EXPECT_EQ(newest["marketId"].asInteger(), 2);
    EXPECT_EQ(newest["stockType"].asInteger(), 1);
    EXPECT_EQ(newest["stockName"].asString(), "浦发银行");
    ASSERT_TRUE(newest["dateTime"].isDate());
    ASSERT_TRUE((*stored)[size_t(2)]["dateTime"].isDate());
    EXPECT_NEAR(newest["dateTime"].datePtr()->secondsSince(*(*stored)[size_t(2)]["dateTime"].datePtr()), 60, 1e-3);
    EXPECT_FALSE((*stored)[size_t(2)].contains("stockName"));
    EXPECT_EQ(Store::getHistoryStockInfoDicArray(), *stored->arrayPtr());

    Store::deleteHistoryStock(std::string("600000"), 1);
    EXPECT_EQ(Store::getHistoryStockCodeString(), "600000,000001");
    EXPECT_EQ(platform::plist::readFile(filePath())->size(), 2u);

    // Clearing empties the list and writes the empty array.
    Store::cleanHistoryStock();
    EXPECT_EQ(Store::getHistoryStockCount(), 0);
    stored = platform::plist::readFile(filePath());
    ASSERT_TRUE(stored && stored->isArray());
    EXPECT_TRUE(stored->empty());
}

TEST(HistoryStockDataStroeTest, TheListIsReadFromTheFileOnFirstUse) {
    auto entry = [](const char* code, int64_t market) {
        return platform::Value::dictionary({{"keyCode", code}, {"marketId", market}, {"stockType", 1}});
    };
    auto xml = platform::plist::writeXML(platform::Value::array({entry("300750", 1), entry("600519", 2)}));
    ASSERT_TRUE(xml);
    ASSERT_TRUE(platform::files::writeAtomically(filePath(), *xml).ok());
    EXPECT_EQ(Store::getHistoryStockCodeString(), "300750,600519");
    EXPECT_EQ(Store::getHistoryStockMarketIdString(), "1,2");
    EXPECT_EQ(Store::getHistoryStockMarketArray(), (std::vector<int64_t>{1, 2}));
}

TEST(HistoryStockDataStroeTest, ADamagedFileStartsAnEmptyListAndStaysUntilTheNextChange) {
    ASSERT_TRUE(platform::files::writeAtomically(filePath(), std::string("not a property list")).ok());
    EXPECT_EQ(Store::getHistoryStockCount(), 0);
    EXPECT_EQ(platform::files::readText(filePath()).value_or(""), "not a property list");
    Store::addHistoryStock(std::string("600000"), 2, std::nullopt, 1);
    EXPECT_EQ(platform::plist::readFile(filePath())->size(), 1u);
}
