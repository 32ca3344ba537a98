// The local watch-list over its real file in the test's app home.
#include "watchlist/NUV_ZiXuanDataStroe.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"
#include "platform/core/UserDefaults.h"
#include "startup/NUV_SettingManager.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

// One entry the file cannot hold would make every later write fail, and the user's adds would be gone at the next
// launch.
TEST(ZiXuanDataStroe, AnEntryTheFileCannotHoldIsLeftOutAndTheUsersAddsPersist) {
    testsupport::TempAppHome home;
    const std::string nulGroup("自\0选", 7);
    // The start-up default stocks of a server, one in a group with a NUL.
    Store::reSetZiXuan({Value::dictionary({{"keyCode", "600000"}, {"marketId", "2"}, {"group", "自选"}}),
                        Value::dictionary({{"keyCode", "000001"}, {"marketId", "1"}, {"group", nulGroup}})});
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "2:600000");
    Store::addZiXuan("000002", 1);
    Store::addZiXuan(std::string("6000\0"
                                 "36",
                                 7),
                     2);
    Store::addZiXuan("600036", 2, nulGroup);
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "2:600000,1:000002");
    const char cloud[] = "1:\0,1:000002,2:6000\0"
                         "36,2:600036"; // NULs in codes are skipped, not dropped sides
    EXPECT_FALSE(Store::reSetZiXuanWithMarketIdCodeString(std::string(cloud, sizeof cloud - 1)));
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "1:000002,2:600036");
    Store::addZiXuan("300059", 1);

    home.relaunch();
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "1:000002,2:600036,1:300059");
}

// The group names of a server arrive before the list is first used in a launch.
TEST(ZiXuanDataStroe, AFirstGroupNameTheFileCannotHoldLeavesTheDefaultGroup) {
    NUV_SettingManager::shareInstance()->ziXuanGroupNameArr = {Value(std::string("我\0的", 7)), Value("港股")};
    Store::addZiXuan("600000", 2);
    EXPECT_TRUE(Store::isZiXuan("600000", 2, "自选"));
    auto file = fileEntries();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 1u);
}

TEST(ZiXuanDataStroe, AFailedWriteIsNoAddAndTheNextChangeWritesTheWholeList) {
    std::filesystem::create_directories(filePath()); // the file cannot replace a folder
    Store::addZiXuan("600000", 2);
    EXPECT_FALSE(addedFlag());
    EXPECT_TRUE(Store::isZiXuan("600000", 2)) << "the list in memory keeps the stock";
    std::filesystem::remove(filePath());
    Store::addZiXuan("000001", 1);
    EXPECT_TRUE(addedFlag());
    relaunch();
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "2:600000,1:000001");
}

TEST(ZiXuanDataStroe, AnEntryOfAFileWrittenElsewhereThatCannotBeWrittenBackIsLeftOut) {
    // The binary form of two entries, one group "中文" made "中" and a NUL (a UTF-16 text, which the reader takes
    // whole).
    auto bytes = platform::plist::writeBinary(
        Value::array({Value::dictionary({{"keyCode", "600000"}, {"marketId", 2}, {"group", "中文"}}),
                      Value::dictionary({{"keyCode", "000001"}, {"marketId", 1}, {"group", "自选"}})}));
    ASSERT_TRUE(bytes.ok());
    const platform::Data wen = {0x4E, 0x2D, 0x65, 0x87};
    auto at = std::search(bytes->begin(), bytes->end(), wen.begin(), wen.end());
    ASSERT_NE(at, bytes->end());
    at[2] = at[3] = 0;
    ASSERT_TRUE(platform::files::writeAtomically(filePath(), *bytes).ok());

    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "1:000001");
    Store::addZiXuan("000002", 1);
    relaunch();
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "1:000001,1:000002");
}
