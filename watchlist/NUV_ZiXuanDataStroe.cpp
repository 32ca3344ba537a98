#include "watchlist/NUV_ZiXuanDataStroe.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "startup/NUV_SettingManager.h"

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

platform::Value makeEntry(const std::string& code, int64_t marketID, const std::string& group) {
    return platform::Value::dictionary({{"keyCode", code}, {"marketId", marketID}, {"group", group}});
}

} // namespace

std::shared_ptr<NUV_ZiXuanDataStroe> NUV_ZiXuanDataStroe::store() {
    return platform::LaunchScope::shared<NUV_ZiXuanDataStroe>();
}

void NUV_ZiXuanDataStroe::init() {
    // A missing file, or one that is not a list, starts an empty list; the file stays until the next change.
    auto stored = platform::plist::readFile(filePath());
    if (stored && stored->isArray()) entries_ = storable(*stored->arrayPtr());
    // Group names installed later in the launch take effect at the next one. A name the file could not hold
    // would keep every add out of the list.
    const auto& names = NUV_SettingManager::shareInstance()->ziXuanGroupNameArr;
    const bool named = !names.empty() && names.front().isString() && platform::plist::isStorable(names.front());
    defaultGroup_ = named ? names.front().asString() : kDefaultGroup;
}

std::string NUV_ZiXuanDataStroe::resolve(const std::optional<std::string>& group) const {
    return group ? *group : defaultGroup_;
}

bool NUV_ZiXuanDataStroe::save() const {
    auto xml = platform::plist::writeXML(platform::Value(entries_));
    return xml && platform::files::writeAtomically(filePath(), *xml).ok();
}

void NUV_ZiXuanDataStroe::addZiXuan(const std::string& code, int64_t marketID,
                                    const std::optional<std::string>& group) {
    APP_ASSERT_MAIN_THREAD();
    if (code.empty() || marketID == 0) return;
    auto self = store();
    const std::string name = self->resolve(group);
    platform::Value entry = makeEntry(code, marketID, name);
    if (!platform::plist::isStorable(entry)) return;
    // Adding a stock already there moves it to the newest end rather than listing it twice.
    if (isZiXuan(code, marketID, name)) deleteZiXuan(code, marketID, name);
    self->entries_.push_back(std::move(entry));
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
            break;
        }
    }
    self->save();
}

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

bool NUV_ZiXuanDataStroe::reSetZiXuanWithMarketIdCodeString(const std::string& marketIdCodes,
                                                            const std::optional<std::string>& group) {
    APP_ASSERT_MAIN_THREAD();
    auto self = store();
    const std::string name = self->resolve(group);
    self->entries_.clear();
    bool dropped = false;
    size_t at = 0;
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
        self->entries_.push_back(makeEntry(code, platform::text::integerValue(market), name));
    }
    self->entries_ = storable(self->entries_);
    self->save();
    return dropped;
}

std::string NUV_ZiXuanDataStroe::getZiXuanMarketIdCodeString(bool reversed) {
    APP_ASSERT_MAIN_THREAD();
    const auto& entries = store()->entries_;
    std::string text;
    auto append = [&text](const platform::Value& entry) {
        if (!text.empty()) text += ",";
        text += std::to_string(marketOf(entry)) + ":" + entry["keyCode"].asString();
    };
    if (reversed)
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) append(*it);
    else
        for (const auto& entry : entries) append(entry);
    return text;
}

int64_t NUV_ZiXuanDataStroe::getZiXuanCount() {
    APP_ASSERT_MAIN_THREAD();
    return int64_t(store()->entries_.size());
}

void NUV_ZiXuanDataStroe::reSetZiXuan(const platform::ValueArray& entries) {
    APP_ASSERT_MAIN_THREAD();
    auto self = store();
    self->entries_ = storable(entries);
    self->save();
}
