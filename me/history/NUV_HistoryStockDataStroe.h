#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The stocks the user has opened, newest first, for the whole launch, mirrored into "HistoryStockFile.plist" in
// Documents: an array of entries {"keyCode" text, "marketId" integer, "stockType" integer, "dateTime" date,
// "stockName" text (absent without a name)}, rewritten whole and atomically after every change. The file is read
// once, on first use; from then on the list in memory is the master. One entry per (code, market id). Class
// operations over one list per launch; main thread only.
class NUV_HistoryStockDataStroe : public platform::Object {
    APP_OBJECT(NUV_HistoryStockDataStroe, platform::Object)
public:
    static constexpr const char* kFileName = "HistoryStockFile.plist";
    // The keys of an entry, as the file and getHistoryStockInfoDicArray hold it.
    static constexpr const char* kCode = "keyCode";
    static constexpr const char* kMarket = "marketId";
    static constexpr const char* kType = "stockType";
    static constexpr const char* kDate = "dateTime";
    static constexpr const char* kName = "stockName";

    // Records a visit at the front, after removing an earlier entry of the same stock, and writes the file once.
    // Nothing for no code, market 0 or a code the file cannot hold; a name it cannot hold is left out. The three
    // changes answer true when the file holds the list, false when it was not written (the change stays in
    // memory, and the next change writes the whole list again) or nothing was to be done.
    static bool addHistoryStock(const std::optional<std::string>& code, int64_t marketID,
                                const std::optional<std::string>& name, int64_t type);
    // Removes the stock's entry (when there is one) and writes the file. Nothing for no code or market 0.
    static bool deleteHistoryStock(const std::optional<std::string>& code, int64_t marketID);
    // Empties the list and writes the empty array.
    static bool cleanHistoryStock();
    static bool isHistoryStock(const std::optional<std::string>& code, int64_t marketID);

    // Copies, in list order.
    static platform::ValueArray getHistoryStockInfoDicArray();
    static std::vector<std::string> getHistoryStockCodeArray();
    static std::vector<int64_t> getHistoryStockMarketArray();
    // The codes and the market ids joined by ","; parallel, "" for an empty list.
    static std::string getHistoryStockCodeString();
    static std::string getHistoryStockMarketIdString();
    static int64_t getHistoryStockCount();

protected:
    NUV_HistoryStockDataStroe() = default;
    void init();

private:
    static std::shared_ptr<NUV_HistoryStockDataStroe> store();
    bool write() const;
    // Removes the first entry of the stock; false when there is none.
    bool remove(const std::string& code, int64_t marketID);
    platform::ValueArray& entries() { return *list_.arrayPtr(); }

    // The array itself, so that a write hands it to the property-list writer without a copy.
    platform::Value list_ = platform::Value::array();
};
