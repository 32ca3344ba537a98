#include "web/NUV_TradeData.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/PropertyList.h"

#include <cstdio>

APP_REGISTER_CLASS(NUV_TradeData);

namespace {
std::string filePath() { return NUV_PublicMethod::getDocumentPathWithFileName(NUV_TradeData::kFileName); }
} // namespace

std::shared_ptr<NUV_TradeData> NUV_TradeData::getInstance() { return platform::LaunchScope::shared<NUV_TradeData>(); }

NUV_TradeData::NUV_TradeData() { readData(); }

void NUV_TradeData::readData() {
    auto read = platform::plist::readFile(filePath());
    if (!read.ok() || !read.value().isDictionary()) return;
    const auto& root = read.value();
    for (const auto& key : root.keys())
        if (const auto* text = root[key].stringPtr(); text && platform::plist::isStorableText(key)) data_[key] = *text;
}

bool NUV_TradeData::saveData() {
    platform::Value root;
    for (const auto& [key, value] : data_) root.set(key, platform::Value(value));
    if (data_.empty()) root = platform::Value(platform::ValueDictionary{});
    auto xml = platform::plist::writeXML(root);
    if (xml.ok() && platform::files::writeAtomically(filePath(), xml.value()).ok()) return true;
    std::fprintf(stderr, "trade data: %s could not be written; it keeps its previous content\n", kFileName);
    return false;
}

bool NUV_TradeData::saveTradeValue(const std::string& value, const std::string& key) {
    // The key and value come from pages: one the file cannot hold (a NUL, bytes that are not UTF-8) would make
    // this and every later save fail, so it is refused and the stored value stays.
    if (key.empty() || !platform::plist::isStorableText(key) || !platform::plist::isStorableText(value)) return false;
    // An unchanged value writes nothing: the settings store hands its migrated values over at every launch.
    const auto at = data_.find(key);
    if (value.empty()) {
        if (at == data_.end()) return true;
        data_.erase(at);
    } else {
        if (at != data_.end() && at->second == value) return true;
        data_[key] = value;
    }
    return saveData();
}

std::optional<std::string> NUV_TradeData::tradeValueForKey(const std::string& key) const {
    auto found = data_.find(key);
    if (found == data_.end()) return std::nullopt;
    return found->second;
}

bool NUV_TradeData::synchronize() { return saveData(); }
