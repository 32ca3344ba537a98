// The local watch-list over its real file in the test's app home.
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"
#include "platform/core/UserDefaults.h"
#include "startup/settings/store/NUV_SettingManager.h"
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
    // No file gives nullopt while a cleaned list gives an empty vector, so the tests can tell a
    // store that never wrote from one that wrote an empty list.
    auto stored = platform::plist::readFile(filePath());
    if (!stored) return std::nullopt;
    std::vector<std::tuple<std::string, int64_t, std::string>> entries;
    // The root has to be an array here; files with other contents are checked through the store
    // and not through this helper.
    for (const auto& e : *stored->arrayPtr()) {
        EXPECT_TRUE(e["marketId"].isInteger()) << "the store writes market ids as numbers";
        entries.emplace_back(e["keyCode"].asString(), e["marketId"].asInteger(), e["group"].asString());
    }
    return entries;
}

// The flag lives in the user defaults, apart from the list's file, so it can show whether an add
// counted as successful.
bool addedFlag() { return platform::UserDefaults::standard().boolean(Store::kAddedKey); }

// Setting the root to its present value stands for a new launch: the store gives up its list in
// memory and reads the file again, while the files stay where they are.
void relaunch() { platform::AppHome::setRoot(platform::AppHome::root()); }

} // namespace

// Walks one list through adds, lookups and deletes, and compares the file as well as the memory,
// since each accepted change is written at once.
TEST(ZiXuanDataStroe, AddsDeletesAndAnswersMembershipByCodeAndMarket) {
    EXPECT_FALSE(fileEntries());
    // Ignored adds write nothing and leave the flag alone.
    Store::addZiXuan("", 2);
    // A stock needs both a code and a market other than 0.
    Store::addZiXuan("600000", 0);
    EXPECT_FALSE(fileEntries());
    EXPECT_FALSE(addedFlag());

    Store::addZiXuan("600000", 2);
    EXPECT_TRUE(addedFlag());
    Store::addZiXuan("000001", 1);
    Store::addZiXuan("000001", 2); // the same code in another market is another stock
    Store::addZiXuan("600000", 2); // already there: moves to the newest end
    using E = std::tuple<std::string, int64_t, std::string>;
    // Adding 600000 a second time removes its older entry and appends a new one. The order
    // 600000/2, 000001/1, 000001/2 becomes 000001/1, 000001/2, 600000/2, still three entries.
    EXPECT_EQ(fileEntries(), (std::vector<E>{{"000001", 1, "自选"}, {"000001", 2, "自选"}, {"600000", 2, "自选"}}));
    // True gives the newest first, as the screens show it; false gives the order of the file.
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(true), "2:600000,2:000001,1:000001");
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "1:000001,2:000001,2:600000");

    struct Case {
        const char* code;
        int64_t market;
        // Without a group the lookup uses the default group of the launch, not every group; the
        // next test shows a stock that is missed that way.
        std::optional<std::string> group;
        bool listed;
    };
    // The code must match as a whole: 60000 is not found although 600000 begins with it.
    for (const Case& c : {Case{"600000", 2, std::nullopt, true}, Case{"600000", 1, std::nullopt, false},
                          Case{"600000", 2, "自选", true}, Case{"600000", 2, "港股", false},
                          Case{"60000", 2, std::nullopt, false}, Case{"000001", 1, std::nullopt, true}}) {
        EXPECT_EQ(Store::isZiXuan(c.code, c.market, c.group), c.listed) << c.code << " " << c.market;
    }

    // A delete removes the first entry of that stock whatever its group; a missing stock still rewrites the file.
    Store::addZiXuan("00700", 3, "港股");
    // The delete names no group and still finds the entry in "港股", unlike a lookup, which would
    // search the default group.
    Store::deleteZiXuan("00700", 3);
    Store::deleteZiXuan("000001", 2);
    // With the file gone, its return after the next delete proves that the whole list was written,
    // even though 999999 was not in it.
    platform::files::removeItem(filePath());
    Store::deleteZiXuan("999999", 2);
    EXPECT_EQ(fileEntries(), (std::vector<E>{{"000001", 1, "自选"}, {"600000", 2, "自选"}}));
    // An empty code or market 0 is ignored here just as in an add, so both stocks remain.
    Store::deleteZiXuan("", 1);
    Store::deleteZiXuan("000001", 0);
    EXPECT_EQ(Store::getZiXuanCount(), 2);

    // The next launch reads the list back.
    relaunch();
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(true), "2:600000,1:000001");
    EXPECT_TRUE(Store::isZiXuan("000001", 1));
}

// The default group is fixed when the list is first used and then kept until a relaunch, so the
// order of setting names, using the store and relaunching matters in this test.
TEST(ZiXuanDataStroe, TheDefaultGroupIsTheFirstSettingsGroupNameOfTheLaunch) {
    NUV_SettingManager::shareInstance()->ziXuanGroupNameArr = {Value("我的"), Value("港股")};
    Store::addZiXuan("600000", 2);
    EXPECT_TRUE(Store::isZiXuan("600000", 2, "我的"));
    EXPECT_FALSE(Store::isZiXuan("600000", 2, "自选"));
    // A later change of the names is not seen until the next launch.
    NUV_SettingManager::shareInstance()->ziXuanGroupNameArr = {};
    // Still found, because the lookup keeps using "我的" although the settings no longer hold any
    // name.
    EXPECT_TRUE(Store::isZiXuan("600000", 2));
    relaunch();
    // The names are empty before the list is used in the new launch, so the default falls back to
    // "自选".
    NUV_SettingManager::shareInstance()->ziXuanGroupNameArr = {};
    // The entry was saved under "我的". A lookup without a group now searches "自选" and misses it,
    // while naming the old group still finds it.
    EXPECT_FALSE(Store::isZiXuan("600000", 2));
    EXPECT_TRUE(Store::isZiXuan("600000", 2, "我的"));
}

// Every text form of one list, stored (600000, 2) then (000002, 1).
void expectEncodingsOfTheSampleList() {
    // As 600000 was stored first it comes last in every form but the one asked for with false.
    // None of the two stocks is an index alias, so the forms without aliases equal the full ones.
    EXPECT_EQ(Store::getZiXuanCodeString(), "000002,600000");
    EXPECT_EQ(Store::getZiXuanMarketIdString(), "1,2");
    EXPECT_EQ(Store::getZiXuanCode_MarketIdString(), "000002-1,600000-2");
    // Differs from the form above only in the sign between stocks, an underscore in place of a
    // comma.
    EXPECT_EQ(Store::getZiXuanStocksStringSerial(), "000002-1_600000-2");
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(true), "1:000002,2:600000");
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "2:600000,1:000002");
    EXPECT_EQ(Store::getWithOutIndexZiXuanCodeString(), "000002,600000");
    EXPECT_EQ(Store::getWithOutIndexZiXuanMarketIdString(), "1,2");
    EXPECT_EQ(Store::getZiXuanCodeArray(), (std::vector<std::string>{"000002", "600000"}));
    EXPECT_EQ(Store::getZiXuanMarketArray(), (std::vector<int64_t>{1, 2}));
}

TEST(ZiXuanDataStroe, EncodesTheListNewestFirstAndTheCloudFormInStoredOrder) {
    Store::addZiXuan("600000", 2);
    Store::addZiXuan("000002", 1);
    expectEncodingsOfTheSampleList();

    Store::cleanZiXuan();
    // Cleaning writes an empty array and does not remove the file, so the next launch also finds
    // an empty list.
    EXPECT_EQ(fileEntries(), (std::vector<std::tuple<std::string, int64_t, std::string>>{}));
    EXPECT_EQ(Store::getZiXuanCount(), 0);
    EXPECT_EQ(Store::getWithOutIndexZiXuanCount(), 0);
    for (const auto& text : {Store::getZiXuanCodeString(), Store::getZiXuanMarketIdString(),
                             Store::getZiXuanCode_MarketIdString(), Store::getZiXuanStocksStringSerial(),
                             Store::getZiXuanMarketIdCodeString(true), Store::getZiXuanMarketIdCodeString(false),
                             Store::getWithOutIndexZiXuanCodeString(), Store::getWithOutIndexZiXuanMarketIdString()}) {
        // No separator may be left over when there is nothing to join.
        EXPECT_EQ(text, "");
    }
    EXPECT_TRUE(Store::getZiXuanCodeArray().empty());
    EXPECT_TRUE(Store::getZiXuanMarketArray().empty());
}

// The market id of the first entry is the text "2" and that of the second the number 1. Lookup,
// encoding and delete must treat both alike.
TEST(ZiXuanDataStroe, StartUpEntriesWithTextMarketIdsReadAsNumbers) {
    Store::reSetZiXuan({Value::dictionary({{"keyCode", "600000"}, {"marketId", "2"}, {"group", "自选"}}),
                        Value::dictionary({{"keyCode", "000002"}, {"marketId", 1}, {"group", "自选"}})});
    EXPECT_TRUE(Store::isZiXuan("600000", 2));
    expectEncodingsOfTheSampleList();
    // The portfolio form carries the market as text, whatever type the entry had.
    EXPECT_EQ(Store::getPortfolio()["groupList"][size_t(0)]["stockList"][size_t(0)]["marketCode"], Value("2"));
    Store::deleteZiXuan("600000", 2);
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "1:000002");
}

TEST(ZiXuanDataStroe, ReplacesTheListFromTheCloudForm) {
    struct Case {
        const char* text;
        const char* stored; // the list afterwards, stored order
        // The expected return value: true when a pair with an empty side was left out.
        bool dropped;
    };
    // In the first text "1:" has a market but no code, so it is left out and reported, and the two
    // whole pairs stay. An empty text is a valid empty list and clears the stocks, whereas
    // ":600000" yields no pair and clears nothing.
    const Case cases[] = {
        {"2:600000,abc,1:,1:000002", "2:600000,1:000002", true},
        {":600000", "1:300059", true}, // no stock at all: not a list, the user's stays
        {"1:000002,2:600000", "1:000002,2:600000", false},
        {"2:600000,2:600000", "2:600000,2:600000", false}, // the cloud's duplicates are kept
        {"2:600000:1,,2:000001", "2:000001", false},       // not two parts: skipped silently
        {"", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // This stock appears in none of the texts, so finding it afterwards can only mean that the
        // old list was kept.
        Store::reSetZiXuan({Value::dictionary({{"keyCode", "300059"}, {"marketId", 1}, {"group", "自选"}})});
        EXPECT_EQ(Store::reSetZiXuanWithMarketIdCodeString(c.text), c.dropped);
        EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), c.stored);
        auto file = fileEntries();
        ASSERT_TRUE(file);
        // Memory and file must agree in number in every case, also when the new text was not
        // taken.
        EXPECT_EQ(int64_t(file->size()), Store::getZiXuanCount());
    }
    Store::reSetZiXuanWithMarketIdCodeString("1:000002,2:600000");
    // The cloud form has no group, so its stocks go into the default one.
    EXPECT_TRUE(Store::isZiXuan("000002", 1, "自选"));
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(true), "2:600000,1:000002");
}

// One entry the file cannot hold would make every later write fail, and the user's adds would be gone at the next
// launch.
TEST(ZiXuanDataStroe, AnEntryTheFileCannotHoldIsLeftOutAndTheUsersAddsPersist) {
    testsupport::TempAppHome home;
    // The length is given because a plain C string would end at the NUL: three bytes for each
    // character and one for the NUL make 7.
    const std::string nulGroup("自\0选", 7);
    // The start-up default stocks of a server, one in a group with a NUL.
    Store::reSetZiXuan({Value::dictionary({{"keyCode", "600000"}, {"marketId", "2"}, {"group", "自选"}}),
                        Value::dictionary({{"keyCode", "000001"}, {"marketId", "1"}, {"group", nulGroup}})});
    // Only the entry with the NUL is left out; the other one of the same call is kept.
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "2:600000");
    Store::addZiXuan("000002", 1);
    // The literal is split because \0 followed directly by 36 would be read as the single octal
    // escape \036. Four digits, the NUL and two digits make 7 bytes.
    Store::addZiXuan(std::string("6000\0"
                                 "36",
                                 7),
                     2);
    Store::addZiXuan("600036", 2, nulGroup);
    // Neither the NUL in the code nor the one in the group got in, while the ordinary add between
    // them did.
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "2:600000,1:000002");
    const char cloud[] = "1:\0,1:000002,2:6000\0"
                         "36,2:600036"; // NULs in codes are skipped, not dropped sides
    // The size less one drops the closing NUL and keeps the inner ones. Of the four pairs two have
    // a NUL in the code; they are left out, yet the result stays false.
    EXPECT_FALSE(Store::reSetZiXuanWithMarketIdCodeString(std::string(cloud, sizeof cloud - 1)));
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "1:000002,2:600036");
    // This add would not outlast the relaunch if one of the skipped codes were still in the list,
    // since the file is written as a whole.
    Store::addZiXuan("300059", 1);

    home.relaunch();
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "1:000002,2:600036,1:300059");
}

// The group names of a server arrive before the list is first used in a launch.
TEST(ZiXuanDataStroe, AFirstGroupNameTheFileCannotHoldLeavesTheDefaultGroup) {
    // Three bytes, the NUL and three bytes again make 7. The second name is fine but is not taken
    // in its place; the default becomes "自选".
    NUV_SettingManager::shareInstance()->ziXuanGroupNameArr = {Value(std::string("我\0的", 7)), Value("港股")};
    Store::addZiXuan("600000", 2);
    EXPECT_TRUE(Store::isZiXuan("600000", 2, "自选"));
    auto file = fileEntries();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 1u);
}

// An add changes the memory first and then writes. If the write fails the stock stays in memory,
// but the added flag is not set.
TEST(ZiXuanDataStroe, AFailedWriteIsNoAddAndTheNextChangeWritesTheWholeList) {
    std::filesystem::create_directories(filePath()); // the file cannot replace a folder
    Store::addZiXuan("600000", 2);
    EXPECT_FALSE(addedFlag());
    EXPECT_TRUE(Store::isZiXuan("600000", 2)) << "the list in memory keeps the stock";
    // Frees the path again, so that the next write can succeed.
    std::filesystem::remove(filePath());
    Store::addZiXuan("000001", 1);
    EXPECT_TRUE(addedFlag());
    relaunch();
    // The first stock was never written by its own add; it is in the file because the second add
    // wrote the full list.
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "2:600000,1:000001");
}

TEST(ZiXuanDataStroe, AnEntryOfAFileWrittenElsewhereThatCannotBeWrittenBackIsLeftOut) {
    // The binary form of two entries, one group "中文" made "中" and a NUL (a UTF-16 text, which the reader takes
    // whole).
    auto bytes = platform::plist::writeBinary(
        Value::array({Value::dictionary({{"keyCode", "600000"}, {"marketId", 2}, {"group", "中文"}}),
                      Value::dictionary({{"keyCode", "000001"}, {"marketId", 1}, {"group", "自选"}})}));
    ASSERT_TRUE(bytes.ok());
    // A binary property list stores text beyond ASCII as big-endian UTF-16, so "中文" is the units
    // 4E2D and 6587.
    const platform::Data wen = {0x4E, 0x2D, 0x65, 0x87};
    auto at = std::search(bytes->begin(), bytes->end(), wen.begin(), wen.end());
    ASSERT_NE(at, bytes->end());
    // Turns the second unit into a NUL. The length stays the same, so the offsets inside the file
    // still hold and it can be read.
    at[2] = at[3] = 0;
    ASSERT_TRUE(platform::files::writeAtomically(filePath(), *bytes).ok());

    // The first use of the store in this test, so it loads the prepared file. The entry with the
    // NUL is left out already on reading.
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "1:000001");
    // An add writes the whole list, so it would fail if the unwritable entry had been kept; the
    // relaunch shows that it went through.
    Store::addZiXuan("000002", 1);
    relaunch();
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "1:000001,1:000002");
}

// In market 2 certain codes name the same index, such as 999999 and 000001. The list without
// aliases keeps the first of them in stored order; the full list keeps them all.
TEST(ZiXuanDataStroe, IndexAliasesOfMarketTwoCountOnce) {
    const auto entry = [](const char* code, int64_t market) {
        return Value::dictionary({{"keyCode", code}, {"marketId", market}, {"group", "自选"}});
    };
    Store::reSetZiXuan({entry("999999", 2), entry("600000", 2), entry("000001", 2), entry("000001", 1)});
    EXPECT_EQ(Store::getZiXuanCount(), 4);
    EXPECT_EQ(Store::getWithOutIndexZiXuanCount(), 3);
    // Stored are 999999/2, 600000/2, 000001/2 and 000001/1. The third repeats the first and goes;
    // the fourth is a stock of market 1 and stays. Read newest first, that leaves 000001, 600000,
    // 999999.
    EXPECT_EQ(Store::getWithOutIndexZiXuanCodeString(), "000001,600000,999999");
    EXPECT_EQ(Store::getWithOutIndexZiXuanMarketIdString(), "1,2,2");

    Store::reSetZiXuan({entry("000002", 2), entry("000002", 2), entry("999998", 1), entry("600000", 2)});
    // The two equal entries of 000002 count once. 999998 is in market 1, where it is no alias, so
    // it counts, and 600000 makes three.
    EXPECT_EQ(Store::getWithOutIndexZiXuanCount(), 3);
    // 999997 repeats 000003 in market 2 only, so the entry of market 1 is kept.
    EXPECT_EQ(Store::removeRepeatIndex({entry("000003", 2), entry("999997", 2), entry("999997", 1)}),
              (platform::ValueArray{entry("000003", 2), entry("999997", 1)}));

    // Deleting an index of market 2 takes all its aliases there, whatever their group; other stocks go by code,
    // market and group, the first match only.
    Store::reSetZiXuan({entry("999999", 2), entry("600000", 2), entry("000001", 1), entry("600000", 2)});
    // Puts an alias of 999999 into another group, to show that the delete below does not look at
    // groups for an index.
    Store::addZiXuan("000001", 2, "港股");
    Store::deleteWithOutIndexZiXuan("000001", 2);
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "2:600000,1:000001,2:600000");
    // No 600000 is in "港股", so nothing is deleted.
    Store::deleteWithOutIndexZiXuan("600000", 2, "港股");
    EXPECT_EQ(Store::getZiXuanCount(), 3);
    // Takes the first of the two 600000 entries. The later one stays, which is why 600000 now
    // comes after 000001.
    Store::deleteWithOutIndexZiXuan("600000", 2);
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "1:000001,2:600000");
    EXPECT_EQ(fileEntries()->size(), 2u);
    EXPECT_EQ(Store::getWithOutIndexZiXuanCodeString(), "600000,000001");
}

// Positions in a move count in the shown order, newest first, while the file keeps the reverse. A
// move in the full list is written; a move in the list without aliases is not.
TEST(ZiXuanDataStroe, AMoveRewritesTheFileInTheNewOrder) {
    Store::addZiXuan("000001", 2);
    Store::addZiXuan("600000", 2);
    Store::addZiXuan("999999", 2); // the same index as 000001
    EXPECT_EQ(Store::getWithOutIndexZiXuanCodeString(), "600000,000001");

    // Shown 999999, 600000, 000001: the newest goes last.
    Store::changeZiXuanArrayWith(0, 2);
    EXPECT_EQ(Store::getZiXuanCodeString(), "600000,000001,999999");
    using E = std::tuple<std::string, int64_t, std::string>;
    // The file is the shown order 600000, 000001, 999999 turned round.
    EXPECT_EQ(fileEntries(), (std::vector<E>{{"999999", 2, "自选"}, {"000001", 2, "自选"}, {"600000", 2, "自选"}}));
    // The list without aliases follows: 999999 now comes first of its pair.
    EXPECT_EQ(Store::getWithOutIndexZiXuanCodeString(), "600000,999999");

    // Takes 000001 from position 2 back to the front and then leaves it to the calls below to
    // change nothing, as three stocks allow only positions 0 to 2.
    Store::changeZiXuanArrayWith(2, 0);
    Store::changeZiXuanArrayWith(0, 3); // outside the list: nothing moves
    Store::changeZiXuanArrayWith(-1, 0);
    EXPECT_EQ(Store::getZiXuanCodeString(), "999999,600000,000001");

    // The list without aliases moves alone.
    Store::changeWithOutIndexZiXuanArrayWith(0, 1);
    // Shown before the move were 600000 and 000001; they change places here, while the full list
    // and the file stay as they were.
    EXPECT_EQ(Store::getWithOutIndexZiXuanCodeString(), "000001,600000");
    EXPECT_EQ(Store::getZiXuanCodeString(), "999999,600000,000001");
    EXPECT_EQ(fileEntries(), (std::vector<E>{{"000001", 2, "自选"}, {"600000", 2, "自选"}, {"999999", 2, "自选"}}));
}

TEST(ZiXuanDataStroe, ThePortfolioFormGoesBothWays) {
    Store::addZiXuan("600000", 2);
    Store::addZiXuan("000002", 1);
    const Value item1 = Value::dictionary({{"marketCode", "2"}, {"stockCode", "600000"}, {"stockNote", ""}});
    const Value item2 = Value::dictionary({{"marketCode", "1"}, {"stockCode", "000002"}, {"stockNote", ""}});
    // The portfolio lists the stocks in stored order under one group. Its name "自选股" is fixed text
    // of this form and differs from the entries' own group "自选".
    const Value portfolio = Store::getPortfolio();
    EXPECT_EQ(portfolio,
              Value::dictionary(
                  {{"version", ""},
                   {"groupList", Value::array({Value::dictionary({{"groupName", "自选股"},
                                                                  {"shortName", "自选股"},
                                                                  {"stockList", Value::array({item1, item2})}})})}}));

    const platform::ValueArray stockList = *portfolio["groupList"][size_t(0)]["stockList"].arrayPtr();
    // Empties the store first, so the stocks checked below can only have come from the portfolio's
    // list.
    Store::cleanZiXuan();
    // False means that every item was taken. The missing group in the items does no harm, and the
    // stored order survives the round trip.
    EXPECT_FALSE(Store::reSetZiXuanWithStockListArr(stockList));
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "2:600000,1:000002");

    // Only the first item has both a code and a market. The others have an empty code, no market,
    // or are a text and no dictionary; they are left out and make the result true.
    const platform::ValueArray partial = {Value::dictionary({{"stockCode", "300059"}, {"marketCode", "1"}}),
                                          Value::dictionary({{"stockCode", ""}, {"marketCode", "1"}}),
                                          Value::dictionary({{"stockCode", "600036"}}), Value("2:600000")};
    EXPECT_TRUE(Store::reSetZiXuanWithStockListArr(partial));
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "1:300059");
    EXPECT_EQ(fileEntries()->size(), 1u);
}

TEST(ZiXuanDataStroe, AFileThatHoldsNoListStartsAnEmptyList) {
    // The first text is no property list at all; the second is a valid one, but its root is a
    // dictionary and not an array.
    const std::vector<std::string> contents = {
        "not a property list",
        R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>keyCode</key>)"
        R"(<string>600000</string></dict></plist>)",
    };
    for (const auto& content : contents) {
        SCOPED_TRACE(content);
        ASSERT_TRUE(platform::files::writeAtomically(filePath(), content).ok());
        // Needed so that the store reads the new contents instead of keeping the list it has in
        // memory.
        relaunch();
        EXPECT_EQ(Store::getZiXuanCount(), 0);
        EXPECT_EQ(Store::getWithOutIndexZiXuanCount(), 0);
        EXPECT_EQ(Store::getZiXuanCodeString(), "");
        Store::addZiXuan("600000", 2);
        // The bad file does not block the store: the next add replaces it with a proper list.
        EXPECT_EQ(fileEntries()->size(), 1u);
        platform::files::removeItem(filePath());
    }
}

// Caches are files of their own, kept under the name the caller gives and separate from the
// watch-list's file. Nested values must come back equal.
TEST(ZiXuanDataStroe, KeepsACacheDictionaryUnderItsName) {
    const std::string name = "ZiXuanListAllInforFile.plist";
    EXPECT_FALSE(Store::getZiXuanCacheDictionaryWithFile(name));
    const Value cache = Value::dictionary({{"zxLastCasheTime", "2026-03-02 10:30:00"},
                                           {"rows", Value::array({Value::dictionary({{"code", "600000"}})})}});
    ASSERT_TRUE(Store::cacheZiXuanDataDictionary(cache, name));
    EXPECT_EQ(Store::getZiXuanCacheDictionaryWithFile(name), cache);
    relaunch();
    // Equal after the relaunch too, so the dictionary is read from its file.
    EXPECT_EQ(Store::getZiXuanCacheDictionaryWithFile(name), cache);

    // A file holding something else is no cache.
    ASSERT_TRUE(platform::files::writeAtomically(NUV_PublicMethod::getDocumentPathWithFileName(name), "[]").ok());
    EXPECT_FALSE(Store::getZiXuanCacheDictionaryWithFile(name));
    // A folder under that name makes the write fail, and the store reports it by returning false.
    std::filesystem::create_directories(NUV_PublicMethod::getDocumentPathWithFileName("folder"));
    EXPECT_FALSE(Store::cacheZiXuanDataDictionary(cache, "folder"));
}
