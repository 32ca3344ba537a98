// The chart cache database in a real "FMDataBase.sqlite" of the test's app home.
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"
#include "stock_detail/NUV_FMDBFSKLineDataBase.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using DB = NUV_FMDBFSKLineDataBase;

std::string path() { return NUV_PublicMethod::getDocumentPathWithFileName(DB::kFileName); }

// Only arrFSData depends on n: sample(1) holds {1, 2} and sample(2) holds {2, 3}. Comparing a read
// with a sample therefore tells which write it came from, and the mix of integer, real, text, list
// and nested dictionary tests that the types survive storage.
platform::Value sample(int n) {
    return platform::Value::dictionary({{"nFSDate", 3021042},
                                        {"name", "浦发银行"},
                                        {"price", 10.25},
                                        {"arrFSData", platform::Value::array({n, n + 1})},
                                        {"inner", platform::Value::dictionary({{"k", "v"}})}});
}

// Uses a connection of its own, so it counts what has really been committed to the file. SQLiteCpp
// opens read-only by default and throws when the file or the table does not exist.
int64_t count(const char* table) {
    SQLite::Database db(path());
    return db.execAndGet(std::string("SELECT count(*) FROM ") + table).getInt64();
}

} // namespace

// The second write for the same market and code must overwrite the first, while the same code in
// market 1 makes a second row.
TEST(ChartCacheDatabaseTest, TimeSharingRowsAreWrittenOncePerStockAndReadBack) {
    EXPECT_EQ(DB::getCacheFSDataDicWithMarketId(2, "600000"), std::nullopt);
    ASSERT_TRUE(DB::cacheFSDataWithDataDict(sample(1), 2, "600000", 302, 930, 1042));
    EXPECT_EQ(DB::getCacheFSDataDicWithMarketId(2, "600000"), sample(1));
    ASSERT_TRUE(DB::cacheFSDataWithDataDict(sample(2), 2, "600000", 303, 931, 1100));
    EXPECT_EQ(DB::getCacheFSDataDicWithMarketId(2, "600000"), sample(2));
    ASSERT_TRUE(DB::cacheFSDataWithDataDict(sample(3), 1, "600000", 303, 931, 1100));
    EXPECT_EQ(count("StockFSData_Table"), 2) << "one row per key; the same code in two markets has two keys";

    SQLite::Database db(path());
    SQLite::Statement row(db,
                          "SELECT id, reqDate, reqBeginTime, reqEndTime FROM StockFSData_Table WHERE stockCode = ?");
    row.bind(1, "2_600000");
    ASSERT_TRUE(row.executeStep());
    // Rewriting has to update the row in place; deleting and inserting again could hand out a new
    // id.
    EXPECT_EQ(row.getColumn(0).getInt64(), 1) << "the row keeps its id";
    EXPECT_EQ(row.getColumn(1).getInt64(), 303);
    EXPECT_EQ(row.getColumn(2).getInt64(), 931);
    EXPECT_EQ(row.getColumn(3).getInt64(), 1100);
}

// The period is part of the key, so 513 and 257 live side by side and the third write replaces
// just the first. A period that was not stored, 769, reads as nothing even though the stock has
// other rows.
TEST(ChartCacheDatabaseTest, KLineRowsPerStockAndType) {
    ASSERT_TRUE(DB::CacheKLineDataWithDictionary(sample(1), 2, "600000", 513, 302, 0));
    ASSERT_TRUE(DB::CacheKLineDataWithDictionary(sample(2), 2, "600000", 257, 302, 1040));
    ASSERT_TRUE(DB::CacheKLineDataWithDictionary(sample(3), 2, "600000", 513, 303, 0));
    EXPECT_EQ(count("StockKLineData_Table"), 2);
    EXPECT_EQ(DB::getCacheKLineDataDicWithMarketId(2, "600000", 513), sample(3));
    EXPECT_EQ(DB::getCacheKLineDataDicWithMarketId(2, "600000", 257), sample(2));
    EXPECT_EQ(DB::getCacheKLineDataDicWithMarketId(2, "600000", 769), std::nullopt);
    SQLite::Database db(path());
    // execAndGet returns the first row, here the one with the lowest id. The 513 row keeps that
    // place although it was written again last.
    EXPECT_EQ(db.execAndGet("SELECT stockCode FROM StockKLineData_Table ORDER BY id").getString(), "2_600000_513");
}

// The quote in this code would end a string literal if the key were pasted into the SQL text.
// Bound as a parameter it is plain data, so the row is found under the whole text and not under
// "x".
TEST(ChartCacheDatabaseTest, KeysAreBoundNotFormatted) {
    const std::string code = "x' OR '1'='1";
    ASSERT_TRUE(DB::cacheFSDataWithDataDict(sample(1), 2, code, 0, 0, 0));
    EXPECT_EQ(DB::getCacheFSDataDicWithMarketId(2, code), sample(1));
    EXPECT_EQ(DB::getCacheFSDataDicWithMarketId(2, "x"), std::nullopt);
}

TEST(ChartCacheDatabaseTest, ADatabaseThatCannotBeOpenedChangesNothing) {
    // A directory in the file's place cannot be opened as a database. Writes then return false and
    // reads return nothing, and the directory is neither moved aside nor filled, unlike the
    // damaged file in a later test.
    std::filesystem::create_directories(path());
    EXPECT_FALSE(DB::cacheFSDataWithDataDict(sample(1), 2, "600000", 302, 930, 1042));
    EXPECT_FALSE(DB::CacheKLineDataWithDictionary(sample(1), 2, "600000", 513, 302, 0));
    EXPECT_EQ(DB::getCacheFSDataDicWithMarketId(2, "600000"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(path()));
    EXPECT_TRUE(std::filesystem::is_empty(path()));
}

TEST(ChartCacheDatabaseTest, ARemovedFileIsMadeAgain) {
    ASSERT_TRUE(DB::cacheFSDataWithDataDict(sample(1), 2, "600000", 302, 930, 1042));
    // Removes the file between two calls. A connection or a "tables exist" flag kept from the
    // first write would break the following steps: the read must find nothing and the write must
    // create the file and its table anew.
    std::filesystem::remove(path());
    EXPECT_EQ(DB::getCacheFSDataDicWithMarketId(2, "600000"), std::nullopt);
    EXPECT_TRUE(DB::cacheFSDataWithDataDict(sample(2), 2, "600000", 302, 930, 1042));
    EXPECT_EQ(DB::getCacheFSDataDicWithMarketId(2, "600000"), sample(2));
}

TEST(ChartCacheDatabaseTest, ADamagedFileGoesAsideAndAFreshOneServes) {
    // Bytes that are no database, and a journal beside them.
    std::string garbage;
    // Repeatable filler whose first bytes are 7, 138 and 18, so it cannot pass for SQLite's
    // header, which begins with the letter S.
    for (int i = 0; i < 8192; ++i) garbage += char((i * 131 + 7) % 251);
    ASSERT_TRUE(platform::files::writeAtomically(path(), garbage).ok());
    // SQLite takes a "-journal" file beside a database for its rollback journal, so one left from
    // the damaged file must not disturb the fresh one.
    ASSERT_TRUE(platform::files::writeAtomically(path() + "-journal", garbage.substr(0, 512)).ok());

    EXPECT_TRUE(DB::cacheFSDataWithDataDict(sample(1), 2, "600000", 302, 930, 1042));
    EXPECT_EQ(DB::getCacheFSDataDicWithMarketId(2, "600000"), sample(1));
    EXPECT_TRUE(DB::CacheKLineDataWithDictionary(sample(2), 2, "600000", 513, 302, 0));
    EXPECT_EQ(count("StockFSData_Table"), 1);
    auto aside = platform::files::readFile(path() + ".damaged");
    ASSERT_TRUE(aside.ok());
    // The damaged bytes are kept unchanged under the new name; nothing is repaired or cut.
    EXPECT_EQ(std::string(aside->begin(), aside->end()), garbage);

    // Damaged again: the newer damaged file takes the place of the older.
    ASSERT_TRUE(platform::files::writeAtomically(path(), garbage.substr(100)).ok());
    // This time a read meets the damage first and returns nothing, where the first round began
    // with a write. The size tells the two damaged files apart: 8192 - 100 = 8092 bytes.
    EXPECT_EQ(DB::getCacheFSDataDicWithMarketId(2, "600000"), std::nullopt);
    EXPECT_TRUE(DB::cacheFSDataWithDataDict(sample(3), 2, "600000", 302, 930, 1042));
    EXPECT_EQ(platform::files::fileSize(path() + ".damaged"), garbage.size() - 100);
}

TEST(ChartCacheDatabaseTest, RowsAndDateInformationReadBack) {
    EXPECT_EQ(DB::getStockCacheDataWithMarketId(2, "600000"), std::nullopt);
    EXPECT_EQ(DB::getCacheFSDataDateInfoDictWithMarketId(2, "600000"), std::nullopt);
    EXPECT_EQ(DB::getCacheKLineDataDateInfoDictWithMarketId(2, "600000", 513), std::nullopt);
    ASSERT_TRUE(DB::cacheFSDataWithDataDict(sample(1), 2, "600000", 1215, 930, 1030));
    ASSERT_TRUE(DB::CacheKLineDataWithDictionary(sample(2), 2, "600000", 257, 1215, 1030));

    // Without a period the time-sharing row is read, with one the bar row of that period. The same
    // request date and time come back in both, under different field names.
    auto fs = DB::getStockCacheDataWithMarketId(2, "600000");
    ASSERT_TRUE(fs);
    EXPECT_EQ(fs->stockCode, "2_600000");
    EXPECT_EQ(fs->reqEndTime, 1030);
    auto kl = DB::getStockCacheDataWithMarketId(2, "600000", 257);
    ASSERT_TRUE(kl);
    EXPECT_EQ(kl->stockCode, "2_600000_257");
    EXPECT_EQ(kl->reqTime, 1030);
    // The dictionary holds the date and the end time alone; the begin time 930 is not part of it.
    EXPECT_EQ(DB::getCacheFSDataDateInfoDictWithMarketId(2, "600000"),
              platform::Value::dictionary({{"reqDate", 1215}, {"reqEndTime", 1030}}));
    EXPECT_EQ(DB::getCacheKLineDataDateInfoDictWithMarketId(2, "600000", 257),
              platform::Value::dictionary({{"reqDate", 1215}, {"reqTime", 1030}}));
}

TEST(ChartCacheDatabaseTest, ClearingEmptiesOnlyTheChartTables) {
    {
        // The news cache's own table in the same file, and a file without the chart tables yet.
        SQLite::Database db(path(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE NewsCache_Table (id INTEGER PRIMARY KEY, body TEXT)");
        db.exec("INSERT INTO NewsCache_Table (body) VALUES ('kept')");
    }
    EXPECT_TRUE(DB::deleteAllDataFromAllTabel()) << "missing tables count as emptied";
    // count() would throw on a missing table, so this also shows that clearing has created both
    // tables.
    EXPECT_EQ(count("StockFSData_Table"), 0);
    EXPECT_EQ(count("StockKLineData_Table"), 0);

    ASSERT_TRUE(DB::cacheFSDataWithDataDict(sample(1), 2, "600000", 302, 930, 1042));
    ASSERT_TRUE(DB::CacheKLineDataWithDictionary(sample(1), 2, "600000", 513, 302, 0));
    EXPECT_TRUE(DB::deleteAllDataFromAllTabel());
    EXPECT_EQ(count("StockFSData_Table"), 0);
    EXPECT_EQ(count("StockKLineData_Table"), 0);
    EXPECT_EQ(count("NewsCache_Table"), 1);
    EXPECT_EQ(DB::getCacheFSDataDicWithMarketId(2, "600000"), std::nullopt);
    EXPECT_FALSE(NUV_FMDBDataBase::deleteAllDataFromAllTabel()) << "the base clears nothing";
}

TEST(ChartCacheDatabaseTest, BlobsThatAreNotStoredDictionariesReadAsNothing) {
    ASSERT_TRUE(DB::cacheFSDataWithDataDict(sample(1), 2, "600000", 302, 930, 1042));
    const auto plistArray = *platform::plist::writeBinary(platform::Value::array({1, 2}));
    const auto plistWithData =
        *platform::plist::writeBinary(platform::Value::dictionary({{"raw", platform::Data{1, 2, 3}}}));
    // Four ways to be unreadable: no bytes, bytes that are no property list, a list at the root,
    // and a dictionary that holds raw data. Each must read as nothing rather than throw.
    const std::vector<platform::Data> blobs = {{}, {'x', 'y', 'z'}, plistArray, plistWithData};
    for (const auto& blob : blobs) {
        {
            SQLite::Database db(path(), SQLite::OPEN_READWRITE);
            // No WHERE is needed, since the table holds one row. For the empty blob data() may be
            // null, which SQLite stores as NULL.
            SQLite::Statement update(db, "UPDATE StockFSData_Table SET fsDataDict = ?");
            update.bind(1, blob.data(), int(blob.size()));
            update.exec();
        }
        EXPECT_EQ(DB::getCacheFSDataDicWithMarketId(2, "600000"), std::nullopt) << blob.size();
    }
    // The writer refuses a root that is not a dictionary, which the reader would not accept back.
    EXPECT_FALSE(DB::cacheFSDataWithDataDict(platform::Value::array({1}), 2, "600000", 0, 0, 0));
}
