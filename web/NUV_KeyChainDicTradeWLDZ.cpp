#include "web/NUV_KeyChainDicTradeWLDZ.h"

#include "foundation/GetAddresses.h"
#include "foundation/NUV_GetIP.h"
#include "foundation/NUV_KeyChain.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Device.h"
#include "platform/core/LaunchScope.h"
#include "startup/NUV_SettingManager.h"

#include <algorithm>

namespace {

// The names set at start, for this launch.
struct Names {
    std::string dicName;
    std::string uuidKeyName;
};

Names& names() { return *platform::LaunchScope::shared<Names>(); }

platform::Value storedOrEmpty() {
    return NUV_KeyChainDicTradeWLDZ::nuv_keyChainDic().value_or(platform::Value(platform::ValueDictionary{}));
}

} // namespace

void NUV_KeyChainDicTradeWLDZ::nuv_setKeyChainDicName(const std::string& dicName, const std::string& uuidKeyName) {
    names() = {dicName, uuidKeyName};
}

std::optional<platform::Value> NUV_KeyChainDicTradeWLDZ::nuv_keyChainDic() {
    if (names().dicName.empty()) return std::nullopt;
    auto item = NUV_KeyChain::load(names().dicName);
    if (!item || !item->isDictionary()) return std::nullopt;
    return item;
}

void NUV_KeyChainDicTradeWLDZ::nuv_addValueToKeyChainDic(const platform::Value& value, const std::string& key) {
    if (names().dicName.empty()) return;
    auto dic = storedOrEmpty();
    // Nothing to write when the item holds the value already (every launch stores the identifiers again).
    if (const platform::Value* current = dic.find(key); current && *current == value) return;
    if (!value.isNull()) dic.set(key, value);
    NUV_KeyChain::save(names().dicName, dic);
}

void NUV_KeyChainDicTradeWLDZ::nuv_deleteValueFromKeyChainDicWithKey(const std::string& key) {
    if (names().dicName.empty()) return;
    auto dic = storedOrEmpty();
    if (!dic.contains(key)) return;
    dic.erase(key);
    NUV_KeyChain::save(names().dicName, dic);
}

std::optional<platform::Value> NUV_KeyChainDicTradeWLDZ::nuv_getValueFromKeyChainDicWithKey(const std::string& key) {
    auto dic = nuv_keyChainDic();
    if (!dic) return std::nullopt;
    const platform::Value* value = dic->find(key);
    if (!value) return std::nullopt;
    return *value;
}

std::string NUV_KeyChainDicTradeWLDZ::nuv_tradeUDID() {
    const std::string key = names().uuidKeyName;
    if (auto stored = nuv_getValueFromKeyChainDicWithKey(key);
        stored && stored->isString() && !stored->asString().empty())
        return stored->asString();
    std::string uuid = platform::Device::identifierForVendor();
    nuv_addValueToKeyChainDic(platform::Value(uuid), key);
    return uuid;
}

std::string NUV_KeyChainDicTradeWLDZ::nuv_tradeWLDZ(const std::string& identifier, const std::string& dateVersion) {
    const bool inDocument = NUV_SettingManager::shareInstance()->bDocumentTradeFilesExist;
    const std::string packageVersion =
        NUV_PublicMethod::h5FileVersion(
            NUV_PublicMethod::fullPathForTradeFilesWithFileName("trade/config.txt", inDocument))
            .value_or("");
    std::string mac = GetAddresses::shareInstance()->deviceMACAdress();
    std::replace(mac.begin(), mac.end(), '\0', '0');
    return identifier + ",000000," + dateVersion + "+" + packageVersion + ",000000," + mac + "," + nuv_tradeUDID() +
           "," + NUV_GetIP::getIPAddress(true);
}
