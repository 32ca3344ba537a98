/*
 * Checks a list of visited stocks that is held newest first and written to a property list file as
 * a whole on each accepted change. Code and market together identify an entry. The list is loaded
 * from the file at the store's first use, so a test that prepares a file writes it before its
 * first call to the store. Later calls answer from memory; to prove what the file holds, a test
 * reads it directly or relaunches the temporary home, after which the store loads again.
 */
#include "foundation/NUV_PublicMethod.h"
#include "me/history/NUV_HistoryStockDataStroe.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Store = NUV_HistoryStockDataStroe;

// Asked for anew at each call rather than kept, so that it follows whichever home is in force at
// that moment.
std::string filePath() { return NUV_PublicMethod::getDocumentPathWithFileName(Store::kFileName); }

// An entry without time or name. Such an entry still loads, so the tests can write files by hand
// with just these three keys.
platform::Value entry(const char* code, int64_t market) {
    return platform::Value::dictionary({{"keyCode", code}, {"marketId", market}, {"stockType", 1}});
}

// A failed ASSERT in here ends only this helper, not the calling test; the test then goes on with
// whatever file was there before.
void writeFile(const platform::Value& root) {
    auto xml = platform::plist::writeXML(root);
    ASSERT_TRUE(xml);
    ASSERT_TRUE(platform::files::writeAtomically(filePath(), *xml).ok());
}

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
    // The same code under market 1 is another stock, so this adds an entry instead of moving the
    // one under market 2. The list is now 600000/1, 000001/1, 600000/2.
    Store::addHistoryStock(std::string("600000"), 1, std::string("同码异市"), 1);
    clock.advance(60);
    // Opened again: moved to the front with the new time, not listed twice.
    Store::addHistoryStock(std::string("600000"), 2, std::string("浦发银行"), 1);
    // Ignored: no code, or market 0.
    Store::addHistoryStock(std::nullopt, 2, std::string("x"), 1);
    // An ignored visit must leave the list untouched: after the move above it is 600000/2,
    // 600000/1, 000001/1, which gives the two strings below, position by position.
    Store::addHistoryStock(std::string("399001"), 0, std::string("x"), 16);

    EXPECT_EQ(Store::getHistoryStockCount(), 3);
    EXPECT_EQ(Store::getHistoryStockCodeString(), "600000,600000,000001");
    EXPECT_EQ(Store::getHistoryStockMarketIdString(), "2,1,1");
    EXPECT_TRUE(Store::isHistoryStock(std::string("000001"), 1));
    // A listed code under a market it was not visited in does not count as visited.
    EXPECT_FALSE(Store::isHistoryStock(std::string("000001"), 2));
    EXPECT_FALSE(Store::isHistoryStock(std::nullopt, 1));

    // The file holds the same list: integers, a date, no name where none was given.
    auto stored = platform::plist::readFile(filePath());
    ASSERT_TRUE(stored && stored->isArray());
    ASSERT_EQ(stored->size(), 3u);
    const auto& newest = (*stored)[size_t(0)];
    EXPECT_EQ(newest["keyCode"].asString(), "600000");
    // The type is checked apart from the value, because the loader drops an entry whose market is
    // text.
    EXPECT_TRUE(newest["marketId"].isInteger());
    EXPECT_EQ(newest["marketId"].asInteger(), 2);
    EXPECT_EQ(newest["stockType"].asInteger(), 1);
    EXPECT_EQ(newest["stockName"].asString(), "浦发银行");
    ASSERT_TRUE(newest["dateTime"].isDate());
    ASSERT_TRUE((*stored)[size_t(2)]["dateTime"].isDate());
    // 000001 was visited after 60 s and 600000/2 last after 120 s. A difference of 60 therefore
    // proves that the repeated visit took the new time; with its first time kept it would be -60.
    EXPECT_NEAR(newest["dateTime"].datePtr()->secondsSince(*(*stored)[size_t(2)]["dateTime"].datePtr()), 60, 1e-3);
    EXPECT_FALSE((*stored)[size_t(2)].contains("stockName"));
    // The whole comparison can include the dates, since every visit here falls on a full second
    // and an XML property list keeps no fractions.
    EXPECT_EQ(Store::getHistoryStockInfoDicArray(), *stored->arrayPtr());

    // Takes out the middle entry only; 600000 under market 2 stays in front.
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
    // Written before the first call to the store. The entries have neither time nor name, and the
    // file's order is taken as it stands, without sorting.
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
    // Reading alone must not write: the unreadable text is still there after the count was asked
    // for. The visit that follows replaces it with an array of one entry.
    EXPECT_EQ(platform::files::readText(filePath()).value_or(""), "not a property list");
    Store::addHistoryStock(std::string("600000"), 2, std::nullopt, 1);
    EXPECT_EQ(platform::plist::readFile(filePath())->size(), 1u);
}

TEST(HistoryStockDataStroeTest, EachChangeLeavesTheListAndTheFileAsExpected) {
    using Step = std::function<void()>;
    // Builds a step to be run later. It captures by copy, because the arguments of this call are
    // gone by the time the loop runs the step.
    auto add = [](const char* code, int64_t market, std::optional<std::string> name = "名称") {
        return Step([=] { Store::addHistoryStock(std::string(code), market, name, 1); });
    };
    struct Case {
        const char* what;
        std::optional<platform::Value> file; // written before the first use
        std::vector<Step> steps;
        const char* codes;
        const char* markets;
        const char* fileCodes; // nullptr: no file was written
    } cases[] = {
        {"B after A goes first", {}, {add("600000", 2), add("000001", 1)}, "000001,600000", "1,2", "000001,600000"},
        {"A again after B moves back to the front",
         {},
         {add("600000", 2), add("000001", 1), add("600000", 2)},
         "600000,000001",
         "2,1",
         "600000,000001"},
        {"one code under two markets",
         {},
         {add("600000", 2), add("600000", 1)},
         "600000,600000",
         "1,2",
         "600000,600000"},
        {"market 0 and no code change nothing",
         {},
         {add("600000", 0), [] { Store::addHistoryStock(std::nullopt, 2, std::nullopt, 1); },
          [] { Store::deleteHistoryStock(std::nullopt, 2); }, [] { Store::deleteHistoryStock(std::string("1"), 0); }},
         "",
         "",
         nullptr},
        {"deleting an unlisted stock still rewrites the file",
         platform::Value::array({entry("300750", 1)}),
         {[] { Store::deleteHistoryStock(std::string("600000"), 2); }},
         "300750",
         "1",
         "300750"},
        {"deleting the same code under another market keeps it",
         {},
         {add("600000", 2), [] { Store::deleteHistoryStock(std::string("600000"), 1); }},
         "600000",
         "2",
         "600000"},
        {"clearing writes the empty array", {}, {add("600000", 2), [] { Store::cleanHistoryStock(); }}, "", "", ""},
        {"a dictionary root is an empty list until the first change replaces it",
         platform::Value::dictionary({{"keyCode", "600000"}, {"marketId", 2}}),
         {add("000001", 1)},
         "000001",
         "1",
         "000001"},
    };
    // The steps of a case run in order against one home, and then both the list in memory and the
    // file are compared with what the case expects.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh home for each case: the store starts over with no entries, so nothing an earlier
        // case added can show up in the expected strings.
        testsupport::TempAppHome home;
        if (c.file) writeFile(*c.file);
        // Taken before the first step. With no file there is no text, and the comparison below
        // then also requires that none has appeared.
        const auto before = platform::files::readText(filePath());
        for (const auto& step : c.steps) step();
        EXPECT_EQ(Store::getHistoryStockCodeString(), c.codes);
        EXPECT_EQ(Store::getHistoryStockMarketIdString(), c.markets);
        auto stored = platform::plist::readFile(filePath());
        // A null pointer and an empty string mean different things here: null demands that the
        // file was not touched, empty demands a written array with no elements, as after clearing.
        if (!c.fileCodes) {
            EXPECT_EQ(platform::files::readText(filePath()), before) << "nothing written";
            continue;
        }
        ASSERT_TRUE(stored && stored->isArray());
        std::string fileCodes;
        for (const auto& e : *stored->arrayPtr()) fileCodes += (fileCodes.empty() ? "" : ",") + e["keyCode"].asString();
        EXPECT_EQ(fileCodes, c.fileCodes);
    }
}

TEST(HistoryStockDataStroeTest, ANewLaunchReadsTheSameEntriesOrderAndTimes) {
    platform::TestClock clock;
    clock.setLocal(2026, 3, 4, 10, 30, 5);
    testsupport::TempAppHome home;
    Store::addHistoryStock(std::string("600000"), 2, std::string("浦发银行"), 1);
    // The quarter second is on purpose: the second visit falls at 10:31:06.25, a time that the
    // file's whole seconds cannot hold exactly.
    clock.advance(61.25);
    Store::addHistoryStock(std::string("000001"), 1, std::nullopt, 1);
    const auto written = Store::getHistoryStockInfoDicArray();

    // From here on the list can come only from the file; without the relaunch the comparison would
    // be of memory with itself.
    home.relaunch();
    const auto read = Store::getHistoryStockInfoDicArray();
    ASSERT_EQ(read.size(), 2u);
    for (size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i]["keyCode"], written[i]["keyCode"]);
        EXPECT_EQ(read[i]["marketId"], written[i]["marketId"]);
        EXPECT_EQ(read[i]["stockType"], written[i]["stockType"]);
        EXPECT_EQ(read[i].contains("stockName"), written[i].contains("stockName"));
        ASSERT_TRUE(read[i]["dateTime"].isDate());
        // Up to a second may be lost in the file's date format, so the times need only agree that
        // closely.
        EXPECT_NEAR(read[i]["dateTime"].datePtr()->secondsSince(*written[i]["dateTime"].datePtr()), 0, 1);
    }
}

TEST(HistoryStockDataStroeTest, ElementsThatAreNoEntriesAreLeftBehindAtLoad) {
    // Nine elements, of which the first and the last are entries. The others are bare values, a
    // nested array, or dictionaries that lack a key or hold it in the wrong type: the code must be
    // text and the market an integer.
    writeFile(platform::Value::array({
        entry("300750", 1),
        platform::Value("600000"),
        platform::Value(int64_t(7)),
        platform::Value::array({entry("000002", 1)}),
        platform::Value::dictionary({{"keyCode", "600519"}}),
        platform::Value::dictionary({{"marketId", 2}}),
        platform::Value::dictionary({{"keyCode", int64_t(600519)}, {"marketId", 2}}),
        platform::Value::dictionary({{"keyCode", "600519"}, {"marketId", "2"}}),
        entry("600036", 2),
    }));
    EXPECT_EQ(Store::getHistoryStockCount(), 2);
    EXPECT_EQ(Store::getHistoryStockCodeString(), "300750,600036");
    EXPECT_EQ(Store::getHistoryStockMarketIdString(), "1,2");
    // 600519 occurs in three of the dropped dictionaries, but in none with both a text code and an
    // integer market.
    EXPECT_FALSE(Store::isHistoryStock(std::string("600519"), 2));
    // Every operation works on what is left, and the next write drops the rest from the file.
    Store::addHistoryStock(std::string("300750"), 1, std::nullopt, 1);
    // 300750 was in front and stays there after its new visit; with 600036 gone, one entry is left
    // to write.
    Store::deleteHistoryStock(std::string("600036"), 2);
    auto stored = platform::plist::readFile(filePath());
    ASSERT_TRUE(stored && stored->isArray());
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_EQ((*stored)[size_t(0)]["keyCode"].asString(), "300750");
}

// Names come from quote replies. One the file cannot hold (a NUL, bytes that are not UTF-8) must keep neither its
// visit nor any later one out of the file: a new launch over the same home finds every visit.
TEST(HistoryStockDataStroeTest, ANameTheFileCannotHoldIsLeftOutAndEveryVisitOutlivesTheLaunch) {
    testsupport::TempAppHome home;
    // The length is given because a plain literal would end at the NUL: two characters of 3 bytes,
    // the NUL, and two more of 3 bytes make 13.
    const std::string nul("浦发\0银行", 13), notUtf8("\xC6\xD6\xB7\xA2"); // the second in an older encoding
    EXPECT_TRUE(Store::addHistoryStock(std::string("600000"), 2, std::string("浦发银行"), 1));
    EXPECT_TRUE(Store::addHistoryStock(std::string("600036"), 2, nul, 1));
    EXPECT_TRUE(Store::addHistoryStock(std::string("000001"), 1, notUtf8, 1));
    EXPECT_TRUE(Store::addHistoryStock(std::string("000002"), 1, std::string("万科A"), 1));
    // A code the file cannot hold names no stock to record; the list stays as it was.
    EXPECT_FALSE(Store::addHistoryStock(std::string("6000\0"
                                                    "37",
                                                    7),
                                        2, std::string("招商"), 1));
    // Four visits were taken, two of them without their names; the refused code has added no
    // fifth.
    EXPECT_EQ(Store::getHistoryStockCount(), 4);

    home.relaunch();
    // Newest first, so the reverse of the calls. Entries 1 and 2 are the two whose names could not
    // be written.
    EXPECT_EQ(Store::getHistoryStockCodeString(), "000002,000001,600036,600000");
    const auto entries = Store::getHistoryStockInfoDicArray();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0]["stockName"], platform::Value("万科A"));
    EXPECT_FALSE(entries[1].contains("stockName"));
    EXPECT_FALSE(entries[2].contains("stockName"));
    EXPECT_EQ(entries[3]["stockName"], platform::Value("浦发银行"));
    // Visiting again with a readable name gives the entry its name back.
    EXPECT_TRUE(Store::addHistoryStock(std::string("600036"), 2, std::string("招商银行"), 1));
    home.relaunch();
    // The new visit also moved 600036 to the front, hence index 0.
    EXPECT_EQ(Store::getHistoryStockInfoDicArray()[0]["stockName"], platform::Value("招商银行"));
}

TEST(HistoryStockDataStroeTest, AFailedWriteIsReportedAndTheNextChangeWritesTheWholeList) {
    testsupport::TempAppHome home;
    // A folder where the file goes: no write can replace it.
    ASSERT_TRUE(platform::files::createDirectories(filePath()).ok());
    // False here means that the write failed, not that the visit was refused: the entry is in the
    // list all the same, as the count shows.
    EXPECT_FALSE(Store::addHistoryStock(std::string("600000"), 2, std::string("浦发银行"), 1));
    EXPECT_EQ(Store::getHistoryStockCount(), 1);
    ASSERT_TRUE(platform::files::removeItem(filePath()).ok());
    // This write carries both visits, so the one whose own write failed reaches the file too. The
    // relaunch below proves it, since the list is then read from disk.
    EXPECT_TRUE(Store::addHistoryStock(std::string("000001"), 1, std::string("平安银行"), 1));
    home.relaunch();
    EXPECT_EQ(Store::getHistoryStockCodeString(), "000001,600000");
}
