/*
 * Holds the watch-list in memory and mirrors it into a property list file. The static calls work
 * on one shared store, whose entries_ runs from oldest to newest; the display lists and strings
 * read it backwards. Changes to entries_ also rebuild withOutIndex_, a derived list in which the
 * alias codes of one index count once, and that list never goes into the file. Replacements of the
 * whole list pass through install, which filters, saves and rebuilds in one go. The two cache
 * functions at the end only read and write separate dictionaries and leave the list alone.
 */
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

#include "foundation/NSString+NUV_FileHandle.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "startup/settings/store/NUV_SettingManager.h"

#include <algorithm>
#include <iterator>

namespace {

std::string filePath() { return NUV_PublicMethod::getDocumentPathWithFileName(NUV_ZiXuanDataStroe::kFileName); }

// Start-up defaults may store the market id as text; both forms name the same market.
int64_t marketOf(const platform::Value& entry) {
    const platform::Value& market = entry["marketId"];
    if (market.isString()) return platform::text::integerValue(market.asString());
    return market.asInteger();
}

// The key is checked to be text first, because entries read from the file or handed to reSetZiXuan
// can have any shape; one without a text code matches no stock. The group is not compared, so
// callers that care about it test it themselves.
bool sameStock(const platform::Value& entry, const std::string& code, int64_t marketID) {
    const platform::Value& key = entry["keyCode"];
    return key.isString() && key.asString() == code && marketOf(entry) == marketID;
}

// The entries the file can hold; one it cannot (a text with a NUL, sent by a server or read from a file written
// elsewhere) is left out, so that it never keeps the rest of the list from being saved.
platform::ValueArray storable(const platform::ValueArray& entries) {
    platform::ValueArray kept;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(kept), platform::plist::isStorable);
    return kept;
}

// Entries made here hold the market id as a number; the text form that marketOf also accepts can
// only come in from outside.
platform::Value makeEntry(const std::string& code, int64_t marketID, const std::string& group) {
    return platform::Value::dictionary({{"keyCode", code}, {"marketId", marketID}, {"group", group}});
}

std::string codeOf(const platform::Value& entry) { return entry["keyCode"].asString(); }

// The alias pair of an index code of market 2, by its position in the table; -1 for any other code.
int aliasPair(const std::string& code) {
    // The row number is also the slot in removeRepeatIndex's seen array. Another pair needs the
    // loop bound below and that array enlarged with the table.
    static constexpr const char* kPairs[][2] = {{"000001", "999999"}, {"000002", "999998"}, {"000003", "999997"}};
    for (int pair = 0; pair < 3; ++pair)
        if (code == kPairs[pair][0] || code == kPairs[pair][1]) return pair;
    return -1;
}

// The market decides first: "000001" in market 2 gives pair 0, while "000001" in market 1 is an
// ordinary stock and gives -1.
int aliasPairOf(const platform::Value& entry) { return marketOf(entry) == 2 ? aliasPair(codeOf(entry)) : -1; }

// The items of a list joined by ",", newest first or in stored order.
template <class Item>
std::string joined(const platform::ValueArray& entries, bool newestFirst, Item item) {
    std::string text;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) text += ",";
        // With three entries and newestFirst, i = 0, 1, 2 picks entries 2, 1, 0; the stored list
        // itself is not reordered.
        text += item(entries[newestFirst ? entries.size() - 1 - i : i]);
    }
    return text;
}

std::string marketText(const platform::Value& entry) { return std::to_string(marketOf(entry)); }

std::string codeAndMarket(const platform::Value& entry) { return codeOf(entry) + "-" + marketText(entry); }

// Moves an item of a list between two display indices (newest first); indices outside the list change nothing.
bool moveInDisplayOrder(platform::ValueArray& entries, int64_t fromIndex, int64_t toIndex) {
    // Taken as a signed number so that the range test compares like with like; against an unsigned
    // size a negative index would turn into a huge one.
    const auto count = int64_t(entries.size());
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= count || toIndex >= count) return false;
    // The list is turned into display order for the move and back afterwards. Stored A B C shows
    // as C B A; moving 0 to 2 gives B A C on screen, which is stored as C A B.
    std::reverse(entries.begin(), entries.end());
    platform::Value moved = std::move(entries[size_t(fromIndex)]);
    entries.erase(entries.begin() + fromIndex);
    // The target index counts in the list after the removal. Its largest value, count - 1, then
    // equals the shortened size, so the insert lands at the end and stays in range.
    entries.insert(entries.begin() + toIndex, std::move(moved));
    std::reverse(entries.begin(), entries.end());
    return true;
}

} // namespace

std::shared_ptr<NUV_ZiXuanDataStroe> NUV_ZiXuanDataStroe::store() {
    return platform::LaunchScope::shared<NUV_ZiXuanDataStroe>();
}

void NUV_ZiXuanDataStroe::init() {
    // A missing file, or one that is not a list, starts an empty list; the file stays until the next change.
    auto stored = platform::plist::readFile(filePath());
    if (stored && stored->isArray()) entries_ = storable(*stored->arrayPtr());
    // Built anew at each launch, so an order set by changeWithOutIndexZiXuanArrayWith does not
    // outlast the launch.
    withOutIndex_ = removeRepeatIndex(entries_);
    // Group names installed later in the launch take effect at the next one. A name the file could not hold
    // would keep every add out of the list.
    const auto& names = NUV_SettingManager::shareInstance()->ziXuanGroupNameArr;
    // The emptiness test has to come first, since front() on an empty array is undefined.
    const bool named = !names.empty() && names.front().isString() && platform::plist::isStorable(names.front());
    defaultGroup_ = named ? names.front().asString() : kDefaultGroup;
}

// Only a missing group selects the default; an empty text counts as a group of its own.
std::string NUV_ZiXuanDataStroe::resolve(const std::optional<std::string>& group) const {
    return group ? *group : defaultGroup_;
}

// The whole text is built before the file is touched, so a list that cannot be converted leaves
// the previous file in place.
bool NUV_ZiXuanDataStroe::save() const {
    auto xml = platform::plist::writeXML(platform::Value(entries_));
    return xml && platform::files::writeAtomically(filePath(), *xml).ok();
}

// Unlike addZiXuan, this leaves the added flag alone, so replacing the whole list does not make
// the screen look for a new stock.
void NUV_ZiXuanDataStroe::install(platform::ValueArray entries) {
    entries_ = storable(entries);
    save();
    withOutIndex_ = removeRepeatIndex(entries_);
}

void NUV_ZiXuanDataStroe::addZiXuan(const std::string& code, int64_t marketID,
                                    const std::optional<std::string>& group) {
    APP_ASSERT_MAIN_THREAD();
    if (code.empty() || marketID == 0) return;
    auto self = store();
    const std::string name = self->resolve(group);
    platform::Value entry = makeEntry(code, marketID, name);
    // Tested before the delete below, so that an entry which cannot be saved does not cost the
    // user the one already listed.
    if (!platform::plist::isStorable(entry)) return;
    // Adding a stock already there moves it to the newest end rather than listing it twice.
    if (isZiXuan(code, marketID, name)) deleteZiXuan(code, marketID, name);
    self->entries_.push_back(std::move(entry));
    self->withOutIndex_ = removeRepeatIndex(self->entries_);
    // When a listed stock is moved, deleteZiXuan has already written the file without it; this
    // write puts it back at its new place.
    if (!self->save()) return;
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(kAddedKey, platform::Value(true));
    defaults.synchronize();
}

void NUV_ZiXuanDataStroe::deleteZiXuan(const std::string& code, int64_t marketID, const std::optional<std::string>&) {
    APP_ASSERT_MAIN_THREAD();
    if (code.empty() || marketID == 0) return;
    auto self = store();
    auto& entries = self->entries_;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (sameStock(*it, code, marketID)) {
            entries.erase(it);
            // The erase invalidates the iterator, so the loop must end here; it also limits each
            // call to one entry.
            break;
        }
    }
    // Runs even when no entry matched, which also gives a change whose earlier write failed
    // another chance to reach the file.
    self->save();
    self->withOutIndex_ = removeRepeatIndex(entries);
}

// An entry whose group is missing or is not text belongs to no group here, not even the default
// one.
bool NUV_ZiXuanDataStroe::isZiXuan(const std::string& code, int64_t marketID, const std::optional<std::string>& group) {
    APP_ASSERT_MAIN_THREAD();
    auto self = store();
    const std::string name = self->resolve(group);
    for (const auto& entry : self->entries_) {
        const platform::Value& entryGroup = entry["group"];
        if (sameStock(entry, code, marketID) && entryGroup.isString() && entryGroup.asString() == name) return true;
    }
    return false;
}

// The result speaks only of items dropped for an empty side, not of whether the list was replaced:
// "null" returns false and "1:" returns true, and both leave the list as it was. An item such as
// "1:2:3" is skipped without being reported.
bool NUV_ZiXuanDataStroe::reSetZiXuanWithMarketIdCodeString(const std::string& marketIdCodes,
                                                            const std::optional<std::string>& group) {
    APP_ASSERT_MAIN_THREAD();
    auto self = store();
    const std::string name = self->resolve(group);
    platform::ValueArray entries;
    bool dropped = false;
    size_t at = 0;
    // For "1:600000,2:000001" the first comma is at 8, so the second item starts at 9 and ends at
    // the size, 17; at then becomes 18 and the loop stops. A trailing comma yields one last empty
    // item, which has no colon and is skipped.
    while (!marketIdCodes.empty() && at <= marketIdCodes.size()) {
        size_t end = marketIdCodes.find(',', at);
        if (end == std::string::npos) end = marketIdCodes.size();
        const std::string item = marketIdCodes.substr(at, end - at);
        at = end + 1;
        const size_t colon = item.find(':');
        // Exactly two parts: one colon.
        if (colon == std::string::npos || item.find(':', colon + 1) != std::string::npos) continue;
        const std::string market = item.substr(0, colon);
        const std::string code = item.substr(colon + 1);
        if (market.empty() || code.empty()) {
            dropped = true;
            continue;
        }
        // A stock named twice gives two entries, where addZiXuan would move the one already there;
        // order and repeats follow the text.
        entries.push_back(makeEntry(code, platform::text::integerValue(market), name));
    }
    // An empty text is an empty cloud list. A text naming no stock the file can hold is no list at all (an error
    // page, "null", a damaged answer): taking it would wipe the user's list, so it is refused and the list stays.
    if (!marketIdCodes.empty() && storable(entries).empty()) return dropped;
    self->install(std::move(entries));
    return dropped;
}

// Reads the item form that getPortfolio writes, so the order survives the round trip, but every
// entry gets the one group resolved here. Unlike the cloud form, an array with no usable item
// empties the list.
bool NUV_ZiXuanDataStroe::reSetZiXuanWithStockListArr(const platform::ValueArray& stockList,
                                                      const std::optional<std::string>& group) {
    APP_ASSERT_MAIN_THREAD();
    auto self = store();
    const std::string name = self->resolve(group);
    platform::ValueArray entries;
    bool skipped = false;
    for (const auto& item : stockList) {
        const std::string code = item["stockCode"].asString();
        const std::string market = item["marketCode"].asString();
        if (code.empty() || market.empty()) {
            skipped = true;
            continue;
        }
        entries.push_back(makeEntry(code, platform::text::integerValue(market), name));
    }
    self->install(std::move(entries));
    return skipped;
}

void NUV_ZiXuanDataStroe::changeZiXuanArrayWith(int64_t fromIndex, int64_t toIndex) {
    APP_ASSERT_MAIN_THREAD();
    auto self = store();
    // Returning here spares the file a write when an index is out of range.
    if (!moveInDisplayOrder(self->entries_, fromIndex, toIndex)) return;
    self->save();
    // The list without aliases follows the new order, so that its strings match what the user arranged.
    self->withOutIndex_ = removeRepeatIndex(self->entries_);
}

// Leaves a file that holds an empty list, whereas removeZiXuanFile leaves no file at all.
void NUV_ZiXuanDataStroe::cleanZiXuan() {
    APP_ASSERT_MAIN_THREAD();
    store()->install({});
}

bool NUV_ZiXuanDataStroe::removeZiXuanFile() {
    APP_ASSERT_MAIN_THREAD();
    const std::string path = filePath();
    // A missing file counts as removed. The file goes first, so a failed removal returns while the
    // list in memory is still whole.
    if (platform::files::exists(path) && !NUV_FileHandle::nuv_removeFile(path)) return false;
    auto self = store();
    // Cleared directly rather than through install, whose save would create the file again.
    self->entries_.clear();
    self->withOutIndex_.clear();
    return true;
}

// With 1:600000 added before 2:000001, false gives "1:600000,2:000001" and true gives
// "2:000001,1:600000".
std::string NUV_ZiXuanDataStroe::getZiXuanMarketIdCodeString(bool reversed) {
    APP_ASSERT_MAIN_THREAD();
    const auto marketAndCode = [](const platform::Value& entry) { return marketText(entry) + ":" + codeOf(entry); };
    return joined(store()->entries_, reversed, marketAndCode);
}

int64_t NUV_ZiXuanDataStroe::getZiXuanCount() {
    APP_ASSERT_MAIN_THREAD();
    return int64_t(store()->entries_.size());
}

// The entries are not checked for code, market or group, and no default group is filled in; the
// caller supplies them complete.
void NUV_ZiXuanDataStroe::reSetZiXuan(const platform::ValueArray& entries) {
    APP_ASSERT_MAIN_THREAD();
    store()->install(entries);
}

// Walks the same list in the same direction as getZiXuanMarketArray, so equal positions describe
// one stock as long as the list does not change between the two calls.
std::vector<std::string> NUV_ZiXuanDataStroe::getZiXuanCodeArray() {
    APP_ASSERT_MAIN_THREAD();
    const auto& entries = store()->entries_;
    std::vector<std::string> codes;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) codes.push_back(codeOf(*it));
    return codes;
}

std::vector<int64_t> NUV_ZiXuanDataStroe::getZiXuanMarketArray() {
    APP_ASSERT_MAIN_THREAD();
    const auto& entries = store()->entries_;
    std::vector<int64_t> markets;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) markets.push_back(marketOf(*it));
    return markets;
}

// Includes alias entries, so its positions can differ from those of the WithOutIndex strings; pair
// it with getZiXuanMarketIdString only.
std::string NUV_ZiXuanDataStroe::getZiXuanCodeString() {
    APP_ASSERT_MAIN_THREAD();
    return joined(store()->entries_, true, codeOf);
}

std::string NUV_ZiXuanDataStroe::getZiXuanMarketIdString() {
    APP_ASSERT_MAIN_THREAD();
    return joined(store()->entries_, true, marketText);
}

std::string NUV_ZiXuanDataStroe::getZiXuanCode_MarketIdString() {
    APP_ASSERT_MAIN_THREAD();
    return joined(store()->entries_, true, codeAndMarket);
}

// Turns "000001-2,600000-1" into "000001-2_600000-1". Each comma is replaced, so the items come
// apart again only if no code contains a comma or an underscore.
std::string NUV_ZiXuanDataStroe::getZiXuanStocksStringSerial() {
    std::string text = getZiXuanCode_MarketIdString();
    std::replace(text.begin(), text.end(), ',', '_');
    return text;
}

// The stocks go out oldest first, the reverse of the display, and the market id is written as text
// because reSetZiXuanWithStockListArr reads it as text. The entries' own groups are not carried
// over.
platform::Value NUV_ZiXuanDataStroe::getPortfolio() {
    APP_ASSERT_MAIN_THREAD();
    platform::ValueArray items;
    for (const auto& entry : store()->entries_) {
        items.push_back(platform::Value::dictionary(
            {{"marketCode", marketText(entry)}, {"stockCode", codeOf(entry)}, {"stockNote", ""}}));
    }
    const platform::Value group = platform::Value::dictionary(
        {{"groupName", "自选股"}, {"shortName", "自选股"}, {"stockList", platform::Value(std::move(items))}});
    return platform::Value::dictionary({{"version", ""}, {"groupList", platform::Value::array({group})}});
}

// The oldest alias stays. From 999999 in market 2, 600000 in market 1 and 000001 in market 2, the
// last is left out because it shares pair 0 with the first. Stocks outside the table are kept even
// when repeated.
platform::ValueArray NUV_ZiXuanDataStroe::removeRepeatIndex(const platform::ValueArray& entries) {
    platform::ValueArray kept;
    bool seen[3] = {false, false, false};
    for (const auto& entry : entries) {
        const int pair = aliasPairOf(entry);
        if (pair >= 0) {
            if (seen[pair]) continue;
            seen[pair] = true;
        }
        kept.push_back(entry);
    }
    return kept;
}

int64_t NUV_ZiXuanDataStroe::getWithOutIndexZiXuanCount() {
    APP_ASSERT_MAIN_THREAD();
    return int64_t(store()->withOutIndex_.size());
}

// Reads the same derived list as getWithOutIndexZiXuanMarketIdString, so the items of the two
// strings correspond by position.
std::string NUV_ZiXuanDataStroe::getWithOutIndexZiXuanCodeString() {
    APP_ASSERT_MAIN_THREAD();
    return joined(store()->withOutIndex_, true, codeOf);
}

std::string NUV_ZiXuanDataStroe::getWithOutIndexZiXuanMarketIdString() {
    APP_ASSERT_MAIN_THREAD();
    return joined(store()->withOutIndex_, true, marketText);
}

// The order made here lasts only until the next change to the main list, which rebuilds
// withOutIndex_ from entries_.
void NUV_ZiXuanDataStroe::changeWithOutIndexZiXuanArrayWith(int64_t fromIndex, int64_t toIndex) {
    APP_ASSERT_MAIN_THREAD();
    moveInDisplayOrder(store()->withOutIndex_, fromIndex, toIndex);
}

void NUV_ZiXuanDataStroe::deleteWithOutIndexZiXuan(const std::string& code, int64_t marketID,
                                                   const std::optional<std::string>& group) {
    APP_ASSERT_MAIN_THREAD();
    if (code.empty() || marketID == 0) return;
    auto self = store();
    auto& entries = self->entries_;
    const int pair = marketID == 2 ? aliasPair(code) : -1;
    if (pair >= 0) {
        // All aliases have to go together. If only 000001 were deleted while 999999 is also
        // stored, the rebuild below would bring the index back under its other code.
        std::erase_if(entries, [pair](const platform::Value& entry) { return aliasPairOf(entry) == pair; });
    } else {
        const std::string name = self->resolve(group);
        auto it = std::find_if(entries.begin(), entries.end(), [&](const platform::Value& entry) {
            return sameStock(entry, code, marketID) && entry["group"].asString() == name;
        });
        // Erasing end() is undefined, so a stock that is not found has to be left out here; the
        // save and the rebuild still follow.
        if (it != entries.end()) entries.erase(it);
    }
    self->save();
    self->withOutIndex_ = removeRepeatIndex(entries);
}

// The cache shares the Documents folder with the watch-list, so fileName must differ from
// kFileName or the dictionary would replace the list's file.
bool NUV_ZiXuanDataStroe::cacheZiXuanDataDictionary(const platform::Value& dictionary, const std::string& fileName) {
    // The quotes' texts come from servers: one the file cannot hold (a NUL in a name) is left out rather than
    // keeping the whole cache from being written.
    auto part = platform::plist::storablePart(dictionary);
    if (!part || !part->isDictionary()) return false;
    auto xml = platform::plist::writeXML(*part);
    return xml && platform::files::writeAtomically(NUV_PublicMethod::getDocumentPathWithFileName(fileName), *xml).ok();
}

std::optional<platform::Value> NUV_ZiXuanDataStroe::getZiXuanCacheDictionaryWithFile(const std::string& fileName) {
    auto stored = platform::plist::readFile(NUV_PublicMethod::getDocumentPathWithFileName(fileName));
    if (!stored || !stored->isDictionary()) return std::nullopt;
    // stored is local to this call, so its value is moved out instead of copying the whole
    // dictionary.
    return std::move(*stored);
}
