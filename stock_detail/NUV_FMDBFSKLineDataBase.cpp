#include "stock_detail/NUV_FMDBFSKLineDataBase.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/MainThread.h"
#include "platform/core/PropertyList.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>

namespace {

std::string fsKey(int64_t marketId, const std::string& code) { return std::to_string(marketId) + "_" + code; }

std::string klineKey(int64_t marketId, const std::string& code, int64_t type) {
    return fsKey(marketId, code) + "_" + std::to_string(type);
}

// Opens the file and makes sure both tables are there, so that a file removed by the cache clearing is usable
// again at once. None when it cannot be opened.
std::unique_ptr<SQLite::Database> open() {
    try {
        auto db = std::make_unique<SQLite::Database>(
            NUV_PublicMethod::getDocumentPathWithFileName(NUV_FMDBFSKLineDataBase::kFileName),
            SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db->exec("CREATE TABLE IF NOT EXISTS StockFSData_Table (id INTEGER PRIMARY KEY AUTOINCREMENT, stockCode TEXT "
                 "NOT NULL, reqDate INTEGER, reqBeginTime INTEGER, reqEndTime INTEGER, fsDataDict BLOB)");
        db->exec("CREATE TABLE IF NOT EXISTS StockKLineData_Table (id INTEGER PRIMARY KEY AUTOINCREMENT, stockCode "
                 "TEXT NOT NULL, reqDate INTEGER, reqTime INTEGER, kLineDataDict BLOB)");
        return db;
    } catch (const SQLite::Exception&) {
        return nullptr;
    }
}

// The dictionary as a binary property list; none when it holds something a property list cannot.
std::optional<platform::Data> archived(const platform::Value& dictionary) {
    auto data = platform::plist::writeBinary(dictionary);
    if (!data) return std::nullopt;
    return *data;
}

std::optional<platform::Value> read(const std::string& sql, const std::string& key) {
    APP_ASSERT_MAIN_THREAD();
    auto db = open();
    if (!db) return std::nullopt;
    try {
        SQLite::Statement query(*db, sql);
        query.bind(1, key);
        if (!query.executeStep()) return std::nullopt;
        const SQLite::Column blob = query.getColumn(0);
        const auto* bytes = static_cast<const uint8_t*>(blob.getBlob());
        auto value = platform::plist::parse(platform::Data(bytes, bytes + blob.getBytes()));
        if (!value || !value->isDictionary()) return std::nullopt;
        return *value;
    } catch (const SQLite::Exception&) {
        return std::nullopt;
    }
}

// Updates the rows of the key, or inserts one when there is none; the values are bound, never formatted in.
bool write(const char* select, const char* update, const char* insert, const std::string& key,
           const std::vector<int64_t>& numbers, const platform::Data& blob) {
    APP_ASSERT_MAIN_THREAD();
    auto db = open();
    if (!db) return false;
    try {
        SQLite::Statement existing(*db, select);
        existing.bind(1, key);
        const bool found = existing.executeStep();
        existing.reset();
        SQLite::Statement statement(*db, found ? update : insert);
        int at = 1;
        if (!found) statement.bind(at++, key);
        for (int64_t n : numbers) statement.bind(at++, n);
        statement.bind(at++, blob.data(), int(blob.size()));
        if (found) statement.bind(at++, key);
        statement.exec();
        return true;
    } catch (const SQLite::Exception&) {
        return false;
    }
}

} // namespace

std::optional<platform::Value> NUV_FMDBFSKLineDataBase::getCacheFSDataDicWithMarketId(int64_t marketId,
                                                                                      const std::string& pszCode) {
    return read("SELECT fsDataDict FROM StockFSData_Table WHERE stockCode = ?", fsKey(marketId, pszCode));
}

bool NUV_FMDBFSKLineDataBase::cacheFSDataWithDataDict(const platform::Value& dictionary, int64_t marketId,
                                                      const std::string& pszCode, int64_t reqDate, int64_t reqBeginTime,
                                                      int64_t reqEndTime) {
    auto blob = archived(dictionary);
    if (!blob) return false;
    return write("SELECT id FROM StockFSData_Table WHERE stockCode = ?",
                 "UPDATE StockFSData_Table SET reqDate = ?, reqBeginTime = ?, reqEndTime = ?, fsDataDict = ? WHERE "
                 "stockCode = ?",
                 "INSERT INTO StockFSData_Table (stockCode, reqDate, reqBeginTime, reqEndTime, fsDataDict) VALUES (?, "
                 "?, ?, ?, ?)",
                 fsKey(marketId, pszCode), {reqDate, reqBeginTime, reqEndTime}, *blob);
}

std::optional<platform::Value> NUV_FMDBFSKLineDataBase::getCacheKLineDataDicWithMarketId(int64_t marketId,
                                                                                         const std::string& pszCode,
                                                                                         int64_t kLineType) {
    return read("SELECT kLineDataDict FROM StockKLineData_Table WHERE stockCode = ?",
                klineKey(marketId, pszCode, kLineType));
}

bool NUV_FMDBFSKLineDataBase::CacheKLineDataWithDictionary(const platform::Value& dictionary, int64_t marketId,
                                                           const std::string& pszCode, int64_t kLineType,
                                                           int64_t reqDate, int64_t reqTime) {
    auto blob = archived(dictionary);
    if (!blob) return false;
    return write("SELECT id FROM StockKLineData_Table WHERE stockCode = ?",
                 "UPDATE StockKLineData_Table SET reqDate = ?, reqTime = ?, kLineDataDict = ? WHERE stockCode = ?",
                 "INSERT INTO StockKLineData_Table (stockCode, reqDate, reqTime, kLineDataDict) VALUES (?, ?, ?, ?)",
                 klineKey(marketId, pszCode, kLineType), {reqDate, reqTime}, *blob);
}
