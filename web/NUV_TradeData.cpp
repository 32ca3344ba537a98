#include "web/NUV_TradeData.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/PropertyList.h"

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
        if (const auto* text = root[key].stringPtr()) data_[key] = *text;
}

bool NUV_TradeData::saveData() {
    platform::Value root;
    for (const auto& [key, value] : data_) root.set(key, platform::Value(value));
    if (data_.empty()) root = platform::Value(platform::ValueDictionary{});
    auto xml = platform::plist::writeXML(root);
    return xml.ok() && platform::files::writeAtomically(filePath(), xml.value()).ok();
}

void NUV_TradeData::saveTradeValue(const std::string& value, const std::string& key) {
    if (key.empty()) return;
    // An unchanged value writes nothing: the settings store hands its migrated values over at every launch.
    const auto at = data_.find(key);
    if (value.empty()) {
        if (at == data_.end()) return;
        data_.erase(at);
    } else {
        if (at != data_.end() && at->second == value) return;
        data_[key] = value;
    }
    saveData();
}

std::optional<std::string> NUV_TradeData::tradeValueForKey(const std::string& key) const {
    auto found = data_.find(key);
    if (found == data_.end()) return std::nullopt;
    return found->second;
}

bool NUV_TradeData::synchronize() { return saveData(); }
