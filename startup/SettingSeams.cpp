/*
 * Keeps the replaceable skin type, trade data and keychain dictionary services for one launch.
 * Installers and getters all go through installed(), which takes the shared Installed from
 * LaunchScope, so a service put in during one launch is not carried on by a static of this code.
 * Defaults fill each slot from the start and return when null is installed, so a getter always has
 * an object to give. Nothing here locks, so installs and reads must not overlap on different
 * threads.
 */
#include "startup/SettingSeams.h"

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

// The dictionary is one keychain item named by the dictionary's name, saved and loaded whole.
class PlatformKeychainDic : public KeychainDicSeam {
public:
    void nuv_setKeyChainDicName(const std::string& dicName, const std::string& uuidKeyName) override {
        dicName_ = dicName;
        uuidKeyName_ = uuidKeyName;
    }

    std::optional<platform::Value> nuv_getValueFromKeyChainDicWithKey(const std::string& key) override {
        // No name has been set yet, so there is no item to look in.
        if (dicName_.empty()) return std::nullopt;
        auto dic = load();
        const platform::Value* value = dic.find(key);
        if (!value) return std::nullopt;
        return *value;
    }

    void nuv_addValueToKeyChainDic(const platform::Value& value, const std::string& key) override {
        if (dicName_.empty()) return;
        auto dic = load();
        // Nothing to write when the item holds the value already (every launch stores the identifiers again).
        if (const platform::Value* current = dic.find(key); current && *current == value) return;
        if (!value.isNull()) dic.set(key, value);
        save(dic);
    }

    void nuv_deleteValueFromKeyChainDicWithKey(const std::string& key) override {
        if (dicName_.empty()) return;
        auto dic = load();
        // A key that is not there ends the call without a keychain write.
        if (!dic.contains(key)) return;
        dic.erase(key);
        save(dic);
    }

    std::string nuv_tradeUDID() override {
        if (dicName_.empty()) return "";
        // A stored string wins over the device's present identifier, which keeps the answer stable
        // between launches. Otherwise the vendor identifier is stored under uuidKeyName_ and
        // returned, even if saving it should fail.
        if (auto stored = nuv_getValueFromKeyChainDicWithKey(uuidKeyName_); stored && stored->isString())
            return *stored->stringPtr();
        std::string uuid = platform::Device::identifierForVendor();
        nuv_addValueToKeyChainDic(platform::Value(uuid), uuidKeyName_);
        return uuid;
    }

    std::string nuv_tradeWLDZ(const std::string&, const std::string&) override { return ""; }

private:
    platform::Value load() const {
        auto item = NUV_KeyChain::load(dicName_);
        // Anything but a dictionary is treated as empty, so the next save overwrites it.
        if (item && item->isDictionary()) return *item;
        return platform::Value(platform::ValueDictionary{});
    }
    void save(const platform::Value& dic) const { NUV_KeyChain::save(dicName_, dic); }

    std::string dicName_;
    std::string uuidKeyName_;
};

// What is installed in this launch.
struct Installed {
    // Default member initialisers run when LaunchScope makes the object, so no slot is null before
    // the first install.
    std::shared_ptr<SkinTypeSeam> skinType = std::make_shared<HeldSkinType>();
    std::shared_ptr<TradeDataSeam> tradeData = std::make_shared<NoTradeData>();
    std::shared_ptr<KeychainDicSeam> keychainDic = std::make_shared<PlatformKeychainDic>();
};

Installed& installed() { return *platform::LaunchScope::shared<Installed>(); }

} // namespace

namespace SettingSeams {

void installSkinType(std::shared_ptr<SkinTypeSeam> skinType) {
    auto& s = installed();
    if (!skinType) skinType = std::make_shared<HeldSkinType>();
    // Must come before the old service is let go: its skin type is read here and given to the new
    // one.
    skinType->setSkinType(s.skinType->skinType());
    s.skinType = std::move(skinType);
}

void installTradeData(std::shared_ptr<TradeDataSeam> tradeData) {
    installed().tradeData = tradeData ? std::move(tradeData) : std::make_shared<NoTradeData>();
}

void installKeychainDic(std::shared_ptr<KeychainDicSeam> keychainDic) {
    installed().keychainDic = keychainDic ? std::move(keychainDic) : std::make_shared<PlatformKeychainDic>();
}

std::shared_ptr<SkinTypeSeam> skinType() { return installed().skinType; }
std::shared_ptr<TradeDataSeam> tradeData() { return installed().tradeData; }
std::shared_ptr<KeychainDicSeam> keychainDic() { return installed().keychainDic; }

} // namespace SettingSeams
