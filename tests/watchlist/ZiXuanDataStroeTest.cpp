// The local watch-list over its real file in the test's app home.
#include "watchlist/NUV_ZiXuanDataStroe.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"
#include "platform/core/UserDefaults.h"
#include "startup/NUV_SettingManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using platform::Value;
using Store = NUV_ZiXuanDataStroe;

namespace {

using Stock = std::pair<std::string, int64_t>;

std::string filePath() { return NUV_PublicMethod::getDocumentPathWithFileName(Store::kFileName); }

// The file's entries as (code, market, group), in stored order; nothing when there is no file.
std::optional<std::vector<std::tuple<std::string, int64_t, std::string>>> fileEntries() {
    auto stored = platform::plist::readFile(filePath());
    if (!stored) return std::nullopt;
    std::vector<std::tuple<std::string, int64_t, std::string>> entries;
    for (const auto& e : *stored->arrayPtr()) {
        EXPECT_TRUE(e["marketId"].isInteger()) << "the store writes market ids as numbers";
        entries.emplace_back(e["keyCode"].asString(), e["marketId"].asInteger(), e["group"].asString());
    }
    return entries;
}

bool addedFlag() { return platform::UserDefaults::standard().boolean(Store::kAddedKey); }

void relaunch() { platform::AppHome::setRoot(platform::AppHome::root()); }

} // namespace

TEST(ZiXuanDataStroe, AddsDeletesAndAnswersMembershipByCodeAndMarket) {
    EXPECT_FALSE(fileEntries());
    // Ignored adds write nothing and leave the flag alone.
    Store::addZiXuan("", 2);
    Store::addZiXuan("600000", 0);
    EXPECT_FALSE(fileEntries());
    EXPECT_FALSE(addedFlag());

    Store::addZiXuan("600000", 2);
    EXPECT_TRUE(addedFlag());
    Store::addZiXuan("000001", 1);
    Store::addZiXuan("000001", 2); // the same code in another market is another stock
    Store::addZiXuan("600000", 2); // already there: moves to the newest end
    using E = std::tuple<std::string, int64_t, std::string>;
    EXPECT_EQ(fileEntries(), (std::vector<E>{{"000001", 1, "自选"}, {"000001", 2, "自选"}, {"600000", 2, "自选"}}));
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(true), "2:600000,2:000001,1:000001");
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "1:000001,2:000001,2:600000");

    struct Case {
        const char* code;
        int64_t market;
        std::optional<std::string> group;
        bool listed;
    };
    for (const Case& c : {Case{"600000", 2, std::nullopt, true}, Case{"600000", 1, std::nullopt, false},
                          Case{"600000", 2, "自选", true}, Case{"600000", 2, "港股", false},
                          Case{"60000", 2, std::nullopt, false}, Case{"000001", 1, std::nullopt, true}}) {
        EXPECT_EQ(Store::isZiXuan(c.code, c.market, c.group), c.listed) << c.code << " " << c.market;
    }

    // A delete removes the first entry of that stock whatever its group; a missing stock still rewrites the file.
    Store::addZiXuan("00700", 3, "港股");
    Store::deleteZiXuan("00700", 3);
    Store::deleteZiXuan("000001", 2);
    platform::files::removeItem(filePath());
    Store::deleteZiXuan("999999", 2);
    EXPECT_EQ(fileEntries(), (std::vector<E>{{"000001", 1, "自选"}, {"600000", 2, "自选"}}));
    Store::deleteZiXuan("", 1);
    Store::deleteZiXuan("000001", 0);
    EXPECT_EQ(Store::getZiXuanCount(), 2);

    // The next launch reads the list back.
    relaunch();
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(true), "2:600000,1:000001");
    EXPECT_TRUE(Store::isZiXuan("000001", 1));
}

TEST(ZiXuanDataStroe, TheDefaultGroupIsTheFirstSettingsGroupNameOfTheLaunch) {
    NUV_SettingManager::shareInstance()->ziXuanGroupNameArr = {Value("我的"), Value("港股")};
    Store::addZiXuan("600000", 2);
    EXPECT_TRUE(Store::isZiXuan("600000", 2, "我的"));
    EXPECT_FALSE(Store::isZiXuan("600000", 2, "自选"));
    // A later change of the names is not seen until the next launch.
    NUV_SettingManager::shareInstance()->ziXuanGroupNameArr = {};
    EXPECT_TRUE(Store::isZiXuan("600000", 2));
    relaunch();
    NUV_SettingManager::shareInstance()->ziXuanGroupNameArr = {};
    EXPECT_FALSE(Store::isZiXuan("600000", 2));
    EXPECT_TRUE(Store::isZiXuan("600000", 2, "我的"));
}

TEST(ZiXuanDataStroe, StartUpEntriesWithTextMarketIdsReadAsNumbers) {
    Store::reSetZiXuan({Value::dictionary({{"keyCode", "600000"}, {"marketId", "2"}, {"group", "自选"}}),
                        Value::dictionary({{"keyCode", "000002"}, {"marketId", 1}, {"group", "自选"}})});
    EXPECT_TRUE(Store::isZiXuan("600000", 2));
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "2:600000,1:000002");
    Store::deleteZiXuan("600000", 2);
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "1:000002");
}

TEST(ZiXuanDataStroe, ReplacesTheListFromTheCloudForm) {
    struct Case {
        const char* text;
        const char* stored; // the list afterwards, stored order
        bool dropped;
    };
    const Case cases[] = {
        {"2:600000,abc,1:,1:000002", "2:600000,1:000002", true},
        {":600000", "", true},
        {"1:000002,2:600000", "1:000002,2:600000", false},
        {"2:600000,2:600000", "2:600000,2:600000", false}, // the cloud's duplicates are kept
        {"2:600000:1,,2:000001", "2:000001", false},       // not two parts: skipped silently
        {"", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Store::reSetZiXuan({Value::dictionary({{"keyCode", "300059"}, {"marketId", 1}, {"group", "自选"}})});
        EXPECT_EQ(Store::reSetZiXuanWithMarketIdCodeString(c.text), c.dropped);
        EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), c.stored);
        auto file = fileEntries();
        ASSERT_TRUE(file);
        EXPECT_EQ(int64_t(file->size()), Store::getZiXuanCount());
    }
    Store::reSetZiXuanWithMarketIdCodeString("1:000002,2:600000");
    EXPECT_TRUE(Store::isZiXuan("000002", 1, "自选"));
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(true), "2:600000,1:000002");
}
