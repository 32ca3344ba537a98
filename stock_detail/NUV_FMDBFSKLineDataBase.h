#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <optional>
#include <string>

// The chart cache: the last time-sharing dictionary of each stock and the last K-line dictionary of each stock
// and K-line type, in two tables of "FMDataBase.sqlite" in the Documents folder. The database is opened and
// closed around each call. Main thread only.
class NUV_FMDBFSKLineDataBase {
public:
    static constexpr const char* kFileName = "FMDataBase.sqlite";
    static constexpr const char* kFSTable = "StockFSData_Table";
    static constexpr const char* kKLineTable = "StockKLineData_Table";

    // The stored time-sharing dictionary of the stock, or none.
    static std::optional<platform::Value> getCacheFSDataDicWithMarketId(int64_t marketId, const std::string& pszCode);
    // Writes (or overwrites) the stock's row; false when the database cannot be opened or the statement fails.
    static bool cacheFSDataWithDataDict(const platform::Value& dictionary, int64_t marketId, const std::string& pszCode,
                                        int64_t reqDate, int64_t reqBeginTime, int64_t reqEndTime);
    static std::optional<platform::Value> getCacheKLineDataDicWithMarketId(int64_t marketId, const std::string& pszCode,
                                                                           int64_t kLineType);
    static bool CacheKLineDataWithDictionary(const platform::Value& dictionary, int64_t marketId,
                                             const std::string& pszCode, int64_t kLineType, int64_t reqDate,
                                             int64_t reqTime);
};
