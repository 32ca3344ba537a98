#pragma once

#include "news/NUV_FMDBDataBase.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <optional>
#include <string>

// The chart cache: the last time-sharing dictionary of each stock and the last K-line dictionary of each stock
// and K-line type, in two tables of the shared "FMDataBase.sqlite". The file is opened and closed around each
// call, and the tables are made again whenever they are missing (the cache clearing deletes the whole file). A file
// SQLite finds damaged is moved aside to "FMDataBase.sqlite.damaged" and a fresh one takes its place. Main thread
// only.
class NUV_FMDBFSKLineDataBase : public NUV_FMDBDataBase {
public:
    static constexpr const char* kFSTable = "StockFSData_Table";
    static constexpr const char* kKLineTable = "StockKLineData_Table";

    // One stored row, as written.
    struct FSRow {
        int64_t id = 0;
        std::string stockCode; // the row key "market_code"
        int64_t reqDate = 0, reqBeginTime = 0, reqEndTime = 0;
        platform::Data fsDataDict;
    };
    struct KLineRow {
        int64_t id = 0;
        std::string stockCode; // the row key "market_code_type"
        int64_t reqDate = 0, reqTime = 0;
        platform::Data kLineDataDict;
    };

    // Makes the two tables where they are missing; false when the file cannot be opened.
    static bool createTable();

    // Writes (or overwrites) the stock's row; false when the database cannot be opened or the statement fails.
    static bool cacheFSDataWithDataDict(const platform::Value& dictionary, int64_t marketId, const std::string& pszCode,
                                        int64_t reqDate, int64_t reqBeginTime, int64_t reqEndTime);
    static bool CacheKLineDataWithDictionary(const platform::Value& dictionary, int64_t marketId,
                                             const std::string& pszCode, int64_t kLineType, int64_t reqDate,
                                             int64_t reqTime);

    // The stored row of the stock, or none.
    static std::optional<FSRow> getStockCacheDataWithMarketId(int64_t marketId, const std::string& pszCode);
    static std::optional<KLineRow> getStockCacheDataWithMarketId(int64_t marketId, const std::string& pszCode,
                                                                 int64_t kLineType);

    // The stored dictionary of the stock, or none; a blob that is not a stored dictionary reads as none.
    static std::optional<platform::Value> getCacheFSDataDicWithMarketId(int64_t marketId, const std::string& pszCode);
    static std::optional<platform::Value> getCacheKLineDataDicWithMarketId(int64_t marketId, const std::string& pszCode,
                                                                           int64_t kLineType);

    // {"reqDate", "reqEndTime"} and {"reqDate", "reqTime"} of the stored row, or none.
    static std::optional<platform::Value> getCacheFSDataDateInfoDictWithMarketId(int64_t marketId,
                                                                                 const std::string& pszCode);
    static std::optional<platform::Value>
    getCacheKLineDataDateInfoDictWithMarketId(int64_t marketId, const std::string& pszCode, int64_t kLineType);

    // Empties both chart tables; the other tables of the file stay as they are.
    static bool deleteAllDataFromAllTabel();
};
