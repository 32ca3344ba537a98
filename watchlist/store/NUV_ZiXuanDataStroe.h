#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The local watch-list: entries {"keyCode", "marketId", "group"} in the order they were added (oldest first; lists
// are shown newest first), mirrored whole into "ZiXuanGu.plist" in Documents after every change. The list is read
// from the file on first use in a launch. A stock is the pair (code, market id); a "marketId" is read as an integer
// whether it is stored as a number or as text. Main thread only.
class NUV_ZiXuanDataStroe : public platform::Object {
    APP_OBJECT(NUV_ZiXuanDataStroe, platform::Object)
public:
    static constexpr const char* kFileName = "ZiXuanGu.plist";
    // Set after every add, for the watch-list screen to scroll to the new stock.
    static constexpr const char* kAddedKey = "nuv_AddedZiXuan";
    // The group of entries made without one when the settings name no groups.
    static constexpr const char* kDefaultGroup = "自选";

    // Adds the stock at the newest end; one already there (same code, market and group) moves there instead. An
    // empty code, market 0, or a text the file cannot hold is ignored. No group means the default group. The
    // added flag is set only once the file holds the stock.
    static void addZiXuan(const std::string& code, int64_t marketID,
                          const std::optional<std::string>& group = std::nullopt);
    // Removes the first entry with the code and market id, whatever its group (the group is not compared).
    static void deleteZiXuan(const std::string& code, int64_t marketID,
                             const std::optional<std::string>& group = std::nullopt);
    // Whether an entry has the code, market id and group (the default group when none is given).
    static bool isZiXuan(const std::string& code, int64_t marketID,
                         const std::optional<std::string>& group = std::nullopt);
    // Replaces the list from the cloud form "market:code,...", keeping its order (the first item is the oldest).
    // Items that are not two parts are skipped; true when a two-part item was dropped for an empty side. An empty
    // text empties the list; a text with no item to keep (not a list) changes nothing, list and file stay.
    static bool reSetZiXuanWithMarketIdCodeString(const std::string& marketIdCodes,
                                                  const std::optional<std::string>& group = std::nullopt);

    // Replaces the list from a portfolio's "stockList" items ({"stockCode", "marketCode"} texts), in their order;
    // true when an item lacked either.
    static bool reSetZiXuanWithStockListArr(const platform::ValueArray& stockList,
                                            const std::optional<std::string>& group = std::nullopt);
    // Moves the entry at one display index (newest first) to another; indices outside the list change nothing.
    static void changeZiXuanArrayWith(int64_t fromIndex, int64_t toIndex);
    // Empties the list.
    static void cleanZiXuan();
    // Deletes "ZiXuanGu.plist" and empties the list in memory, so nothing writes the old list back; false, with
    // file and list kept, when the file stays (a folder of that name, a refused removal).
    static bool removeZiXuanFile();

    // The list as "market:code" items joined by ",": newest first when reversed, else in stored order (the cloud
    // form); "" for an empty list.
    static std::string getZiXuanMarketIdCodeString(bool reversed);
    // The number of entries.
    static int64_t getZiXuanCount();
    // Replaces the list with the entries as given and writes the file whole (atomically); an entry the file cannot
    // hold is left out.
    static void reSetZiXuan(const platform::ValueArray& entries);

    // The parallel lists of quote requests, newest first: codes, market ids, and each joined by ",".
    static std::vector<std::string> getZiXuanCodeArray();
    static std::vector<int64_t> getZiXuanMarketArray();
    static std::string getZiXuanCodeString();
    static std::string getZiXuanMarketIdString();
    // "code-market" items joined by ",", newest first; the serial form joins them by "_" (for pages).
    static std::string getZiXuanCode_MarketIdString();
    static std::string getZiXuanStocksStringSerial();
    // The portfolio upload's body value: one group "自选股" of the entries in stored order.
    static platform::Value getPortfolio();

    // In market 2 the codes 000001 and 999999 name one index, as do 000002 and 999998, and 000003 and 999997. The
    // list without the later of such aliases (or repeats) counts each index once; it keeps the order given.
    static platform::ValueArray removeRepeatIndex(const platform::ValueArray& entries);
    static int64_t getWithOutIndexZiXuanCount();
    static std::string getWithOutIndexZiXuanCodeString();
    static std::string getWithOutIndexZiXuanMarketIdString();
    // Moves within the list without aliases only (display indices); the list and its file stay as they are.
    static void changeWithOutIndexZiXuanArrayWith(int64_t fromIndex, int64_t toIndex);
    // Deletes a stock counting aliases as one: an index of market 2 goes with all its alias entries whatever their
    // group; any other stock is the first entry of that code, market and group.
    static void deleteWithOutIndexZiXuan(const std::string& code, int64_t marketID,
                                         const std::optional<std::string>& group = std::nullopt);

    // Keeps a dictionary as a property list under that name in Documents, atomically, without the values the file
    // cannot hold (a text with a NUL, ...); false when not written.
    static bool cacheZiXuanDataDictionary(const platform::Value& dictionary, const std::string& fileName);
    // The dictionary kept under that name; nothing when the file is missing or holds no dictionary.
    static std::optional<platform::Value> getZiXuanCacheDictionaryWithFile(const std::string& fileName);

protected:
    NUV_ZiXuanDataStroe() = default;
    void init();

private:
    static std::shared_ptr<NUV_ZiXuanDataStroe> store();
    // The group an operation uses when given none: the first of the settings' group names, read once per launch.
    std::string resolve(const std::optional<std::string>& group) const;
    // False when the file could not be written: the list in memory stays as changed, and the next change writes
    // it whole again.
    bool save() const;
    // Installs a new list: what the file can hold, written, and the list without aliases rebuilt.
    void install(platform::ValueArray entries);

    platform::ValueArray entries_;
    platform::ValueArray withOutIndex_;
    std::string defaultGroup_;
};
