/*
 * Keeps the implementations through which the settings store reaches the skin type, trade data and
 * keychain, and supplies a default for each. One launch-wide object holds the three slots; the
 * install functions swap a slot and the getters hand out what is in it. The default keychain
 * dictionary changes an entry by loading the whole item, editing the copy and saving it back. It
 * needs its name set first: until then reads find nothing and writes are dropped.
 */
#include "startup/settings/store/SettingSeams.h"

#include "foundation/NUV_KeyChain.h"

#include "platform/core/Device.h"
#include "platform/core/LaunchScope.h"

namespace {

class HeldSkinType : public SkinTypeSeam {
public:
    void setSkinType(int64_t type) override { type_ = type; }
    int64_t skinType() const override { return type_; }

private:
    int64_t type_ = 0;
};

class NoTradeData : public TradeDataSeam {
public:
    void saveTradeValue(const std::string&, const std::string&) override {}
};

// What is installed in this launch.
struct Installed {
    // Slots start filled and the installers turn null into a default, so the getters never return
    // null.
    std::shared_ptr<SkinTypeSeam> skinType = std::make_shared<HeldSkinType>();
    std::shared_ptr<TradeDataSeam> tradeData = std::make_shared<NoTradeData>();
    std::shared_ptr<KeychainDicSeam> keychainDic = std::make_shared<KeychainDic>();
};

// The pointer returned by shared is a temporary, so this reference relies on LaunchScope keeping
// the object.
Installed& installed() { return *platform::LaunchScope::shared<Installed>(); }

} // namespace

void KeychainDic::nuv_setKeyChainDicName(const std::string& dicName, const std::string& uuidKeyName) {
    dicName_ = dicName;
    uuidKeyName_ = uuidKeyName;
}

std::optional<platform::Value> KeychainDic::nuv_keyChainDic() {
    if (dicName_.empty()) return std::nullopt;
    auto item = NUV_KeyChain::load(dicName_);
    // An item of another type counts as absent, so callers can use the result as a dictionary
    // without checking.
    if (!item || !item->isDictionary()) return std::nullopt;
    return item;
}

platform::Value KeychainDic::storedOrEmpty() {
    return nuv_keyChainDic().value_or(platform::Value(platform::ValueDictionary{}));
}

std::optional<platform::Value> KeychainDic::nuv_getValueFromKeyChainDicWithKey(const std::string& key) {
    auto dic = nuv_keyChainDic();
    if (!dic) return std::nullopt;
    const platform::Value* value = dic->find(key);
    if (!value) return std::nullopt;
    // Copied out because the pointer leads into the local dic, which ends with this call.
    return *value;
}

void KeychainDic::nuv_addValueToKeyChainDic(const platform::Value& value, const std::string& key) {
    if (dicName_.empty()) return;
    auto dic = storedOrEmpty();
    // Nothing to write when the item holds the value already (every launch stores the identifiers again).
    if (const platform::Value* current = dic.find(key); current && *current == value) return;
    if (!value.isNull()) dic.set(key, value);
    NUV_KeyChain::save(dicName_, dic);
}

void KeychainDic::nuv_deleteValueFromKeyChainDicWithKey(const std::string& key) {
    if (dicName_.empty()) return;
    auto dic = storedOrEmpty();
    // Leaving early also avoids creating an empty item when nothing was stored.
    if (!dic.contains(key)) return;
    dic.erase(key);
    NUV_KeyChain::save(dicName_, dic);
}

std::string KeychainDic::nuv_tradeUDID() {
    if (dicName_.empty()) return "";
    // A stored text wins, so the identifier stays the same even if the vendor identifier later
    // differs. An empty or non-text entry counts as missing and is made again.
    if (auto stored = nuv_getValueFromKeyChainDicWithKey(uuidKeyName_);
        stored && stored->isString() && !stored->asString().empty())
        return stored->asString();
    std::string uuid = platform::Device::identifierForVendor();
    nuv_addValueToKeyChainDic(platform::Value(uuid), uuidKeyName_);
    return uuid;
}

std::string KeychainDic::nuv_tradeWLDZ(const std::string&, const std::string&) { return ""; }

namespace SettingSeams {

void installSkinType(std::shared_ptr<SkinTypeSeam> skinType) {
    auto& s = installed();
    if (!skinType) skinType = std::make_shared<HeldSkinType>();
    // Must run before the slot is replaced: if the old holder has 1, the new one is given 1 before
    // anyone can fetch it. A fresh default would otherwise fall back to 0.
    skinType->setSkinType(s.skinType->skinType());
    s.skinType = std::move(skinType);
}

void installTradeData(std::shared_ptr<TradeDataSeam> tradeData) {
    installed().tradeData = tradeData ? std::move(tradeData) : std::make_shared<NoTradeData>();
}

// No state is carried over: a fresh KeychainDic has no names, so nuv_setKeyChainDicName has to be
// called on it before use.
void installKeychainDic(std::shared_ptr<KeychainDicSeam> keychainDic) {
    installed().keychainDic = keychainDic ? std::move(keychainDic) : std::make_shared<KeychainDic>();
}

// Callers share ownership, so a pointer kept across a later install still works but leads to the
// earlier implementation.
std::shared_ptr<SkinTypeSeam> skinType() { return installed().skinType; }
std::shared_ptr<TradeDataSeam> tradeData() { return installed().tradeData; }
std::shared_ptr<KeychainDicSeam> keychainDic() { return installed().keychainDic; }

} // namespace SettingSeams
