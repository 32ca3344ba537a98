#include "stock_detail/NUV_FMDBFSKLineDataBase.h"

#include "platform/core/MainThread.h"
#include "platform/core/PropertyList.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>

namespace {

using DB = NUV_FMDBFSKLineDataBase;

std::string fsKey(int64_t marketId, const std::string& code) { return std::to_string(marketId) + "_" + code; }

std::string klineKey(int64_t marketId, const std::string& code, int64_t type) {
    return fsKey(marketId, code) + "_" + std::to_string(type);
}

// Opens the file and makes sure both tables are there, so that a file removed by the cache clearing is usable
// again at once.
std::unique_ptr<SQLite::Database> openWithTables() {
    auto db = std::make_unique<SQLite::Database>(DB::databasePath(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db->exec("CREATE TABLE IF NOT EXISTS StockFSData_Table (id INTEGER PRIMARY KEY AUTOINCREMENT, stockCode TEXT "
             "NOT NULL, reqDate INTEGER, reqBeginTime INTEGER, reqEndTime INTEGER, fsDataDict BLOB)");
    db->exec("CREATE TABLE IF NOT EXISTS StockKLineData_Table (id INTEGER PRIMARY KEY AUTOINCREMENT, stockCode "
             "TEXT NOT NULL, reqDate INTEGER, reqTime INTEGER, kLineDataDict BLOB)");
    return db;
}

// The file with both tables; none when it cannot be opened. A damaged file, which would keep the cache off for
// good, goes aside and a fresh one starts.
std::unique_ptr<SQLite::Database> open() {
    APP_ASSERT_MAIN_THREAD();
    try {
        return openWithTables();
    } catch (const SQLite::Exception& e) {
        if (!DB::isDamagedFileError(e.getErrorCode())) return nullptr;
    }
    DB::moveDamagedFileAside(DB::databasePath());
    try {
        return openWithTables();
    } catch (const SQLite::Exception&) {
        return nullptr;
    }
}

platform::Data blobOf(const SQLite::Column& column) {
    const auto* bytes = static_cast<const uint8_t*>(column.getBlob());
    return bytes ? platform::Data(bytes, bytes + column.getBytes()) : platform::Data();
}

// What the cache dictionaries are made of: numbers, texts, and arrays and dictionaries of them.
bool isStoredForm(const platform::Value& value) {
    if (value.isNumber() || value.isString()) return true;
    if (const auto* array = value.arrayPtr()) {
        for (const auto& item : *array)
            if (!isStoredForm(item)) return false;
        return true;
    }
    if (const auto* dictionary = value.dictionaryPtr()) {
        for (const auto& [key, item] : *dictionary)
            if (!isStoredForm(item)) return false;
        return true;
    }
    return false;
}

// The dictionary as a binary property list; none when it is not a dictionary of the stored form.
std::optional<platform::Data> archived(const platform::Value& dictionary) {
    if (!dictionary.isDictionary() || !isStoredForm(dictionary)) return std::nullopt;
    auto data = platform::plist::writeBinary(dictionary);
    if (!data) return std::nullopt;
    return *data;
}

std::optional<platform::Value> unarchived(const platform::Data& blob) {
    auto value = platform::plist::parse(blob);
    if (!value || !value->isDictionary() || !isStoredForm(*value)) return std::nullopt;
    return *value;
}

// Updates the rows of the key, or inserts one when there is none; the values are bound, never formatted in.
bool write(const char* select, const char* update, const char* insert, const std::string& key,
           const std::vector<int64_t>& numbers, const platform::Data& blob) {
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

bool NUV_FMDBFSKLineDataBase::createTable() { return open() != nullptr; }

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

std::optional<NUV_FMDBFSKLineDataBase::FSRow>
NUV_FMDBFSKLineDataBase::getStockCacheDataWithMarketId(int64_t marketId, const std::string& pszCode) {
    auto db = open();
    if (!db) return std::nullopt;
    try {
        SQLite::Statement query(*db, "SELECT id, stockCode, reqDate, reqBeginTime, reqEndTime, fsDataDict FROM "
                                     "StockFSData_Table WHERE stockCode = ? ORDER BY id");
        query.bind(1, fsKey(marketId, pszCode));
        if (!query.executeStep()) return std::nullopt;
        return FSRow{query.getColumn(0).getInt64(), query.getColumn(1).getString(), query.getColumn(2).getInt64(),
                     query.getColumn(3).getInt64(), query.getColumn(4).getInt64(),  blobOf(query.getColumn(5))};
    } catch (const SQLite::Exception&) {
        return std::nullopt;
    }
}

std::optional<NUV_FMDBFSKLineDataBase::KLineRow>
NUV_FMDBFSKLineDataBase::getStockCacheDataWithMarketId(int64_t marketId, const std::string& pszCode,
                                                       int64_t kLineType) {
    auto db = open();
    if (!db) return std::nullopt;
    try {
        SQLite::Statement query(*db, "SELECT id, stockCode, reqDate, reqTime, kLineDataDict FROM StockKLineData_Table "
                                     "WHERE stockCode = ? ORDER BY id");
        query.bind(1, klineKey(marketId, pszCode, kLineType));
        if (!query.executeStep()) return std::nullopt;
        return KLineRow{query.getColumn(0).getInt64(), query.getColumn(1).getString(), query.getColumn(2).getInt64(),
                        query.getColumn(3).getInt64(), blobOf(query.getColumn(4))};
    } catch (const SQLite::Exception&) {
        return std::nullopt;
    }
}

std::optional<platform::Value> NUV_FMDBFSKLineDataBase::getCacheFSDataDicWithMarketId(int64_t marketId,
                                                                                      const std::string& pszCode) {
    auto row = getStockCacheDataWithMarketId(marketId, pszCode);
    return row ? unarchived(row->fsDataDict) : std::nullopt;
}

std::optional<platform::Value> NUV_FMDBFSKLineDataBase::getCacheKLineDataDicWithMarketId(int64_t marketId,
                                                                                         const std::string& pszCode,
                                                                                         int64_t kLineType) {
    auto row = getStockCacheDataWithMarketId(marketId, pszCode, kLineType);
    return row ? unarchived(row->kLineDataDict) : std::nullopt;
}

std::optional<platform::Value>
NUV_FMDBFSKLineDataBase::getCacheFSDataDateInfoDictWithMarketId(int64_t marketId, const std::string& pszCode) {
    auto row = getStockCacheDataWithMarketId(marketId, pszCode);
    if (!row) return std::nullopt;
    return platform::Value::dictionary({{"reqDate", int32_t(row->reqDate)}, {"reqEndTime", int32_t(row->reqEndTime)}});
}

std::optional<platform::Value>
NUV_FMDBFSKLineDataBase::getCacheKLineDataDateInfoDictWithMarketId(int64_t marketId, const std::string& pszCode,
                                                                   int64_t kLineType) {
    auto row = getStockCacheDataWithMarketId(marketId, pszCode, kLineType);
    if (!row) return std::nullopt;
    return platform::Value::dictionary({{"reqDate", int32_t(row->reqDate)}, {"reqTime", int32_t(row->reqTime)}});
}

bool NUV_FMDBFSKLineDataBase::deleteAllDataFromAllTabel() {
    auto db = open();
    if (!db) return false;
    try {
        db->exec("DELETE FROM StockFSData_Table");
        db->exec("DELETE FROM StockKLineData_Table");
        return true;
    } catch (const SQLite::Exception&) {
        return false;
    }
}
