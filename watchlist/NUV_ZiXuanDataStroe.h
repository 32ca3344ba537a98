#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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
    // Items that are not two parts are skipped; true when a two-part item was dropped for an empty side.
    static bool reSetZiXuanWithMarketIdCodeString(const std::string& marketIdCodes,
                                                  const std::optional<std::string>& group = std::nullopt);

    // The list as "market:code" items joined by ",": newest first when reversed, else in stored order (the cloud
    // form); "" for an empty list.
    static std::string getZiXuanMarketIdCodeString(bool reversed);
    // The number of entries.
    static int64_t getZiXuanCount();
    // Replaces the list with the entries as given and writes the file whole (atomically); an entry the file cannot
    // hold is left out.
    static void reSetZiXuan(const platform::ValueArray& entries);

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

    platform::ValueArray entries_;
    std::string defaultGroup_;
};
