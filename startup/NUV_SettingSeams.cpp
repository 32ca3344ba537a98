/*
 * Keeps three replaceable services for the settings code in one process-wide holder: the skin
 * type, the trade data and the keychain dictionary. Each starts as a built-in default, and
 * installing null puts a fresh default back, so the getters never return null. A getter hands out
 * a shared_ptr copy taken under the lock; the caller's service therefore stays alive when another
 * one is installed meanwhile. The lock guards the pointers only, not the calls made on a service.
 * The default keychain dictionary answers nothing until nuv_setKeyChainDicName has given it a
 * name.
 */
#include "startup/NUV_SettingSeams.h"

#include "foundation/NUV_KeyChain.h"

#include "platform/core/Device.h"

#include <mutex>

namespace {

class HeldSkinType : public NUV_SettingSkinType {
public:
    void setSkinType(int64_t type) override { type_ = type; }
    int64_t skinType() const override { return type_; }

private:
    int64_t type_ = 0;
};

class NoTradeData : public NUV_SettingTradeData {
public:
    void saveTradeValue(const std::string&, const std::string&) override {}
};

// The dictionary is one keychain item named by the dictionary's name, saved and loaded whole.
class PlatformKeychainDic : public NUV_SettingKeychainDic {
public:
    void nuv_setKeyChainDicName(const std::string& dicName, const std::string& uuidKeyName) override {
        dicName_ = dicName;
        uuidKeyName_ = uuidKeyName;
    }

    std::optional<platform::Value> nuv_getValueFromKeyChainDicWithKey(const std::string& key) override {
        if (dicName_.empty())
            return std::nullopt;
        auto dic = load();
        const platform::Value* value = dic.find(key);
        if (!value)
            return std::nullopt;
        // Copied into the result, because value points into the local dic, which ends with this
        // call.
        return *value;
    }

    void nuv_addValueToKeyChainDic(const platform::Value& value, const std::string& key) override {
        if (dicName_.empty())
            return;
        auto dic = load();
        // A null value is not stored; the item is then saved with the contents it was loaded with.
        if (!value.isNull())
            dic.set(key, value);
        save(dic);
    }

    void nuv_deleteValueFromKeyChainDicWithKey(const std::string& key) override {
        if (dicName_.empty())
            return;
        auto dic = load();
        if (!dic.contains(key))
            return;
        dic.erase(key);
        save(dic);
    }

    std::string nuv_tradeUDID() override {
        if (dicName_.empty())
            return "";
        // The first call stores the vendor identifier and later calls return the stored one, so
        // the answer stays the same even when the device later reports another. An entry that is
        // not a string is replaced.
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
        // A missing item, or one that is not a dictionary, counts as an empty dictionary.
        if (item && item->isDictionary())
            return *item;
        return platform::Value(platform::ValueDictionary{});
    }
    void save(const platform::Value& dic) const { NUV_KeyChain::save(dicName_, dic); }

    std::string dicName_;
    std::string uuidKeyName_;
};

struct Seams {
    std::mutex lock;
    std::shared_ptr<NUV_SettingSkinType> skinType = std::make_shared<HeldSkinType>();
    std::shared_ptr<NUV_SettingTradeData> tradeData = std::make_shared<NoTradeData>();
    std::shared_ptr<NUV_SettingKeychainDic> keychainDic = std::make_shared<PlatformKeychainDic>();
};

Seams& seams() {
    static Seams instance;
    return instance;
}

} // namespace

namespace NUV_SettingSeams {

void installSkinType(std::shared_ptr<NUV_SettingSkinType> skinType) {
    auto& s = seams();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!skinType)
        skinType = std::make_shared<HeldSkinType>();
    // Hands the current skin type on: with 2 set on the old service, the new one starts at 2. This
    // runs under a lock that is not recursive, so setSkinType must not call back into this
    // namespace.
    skinType->setSkinType(s.skinType->skinType());
    s.skinType = std::move(skinType);
}

void installTradeData(std::shared_ptr<NUV_SettingTradeData> tradeData) {
    auto& s = seams();
    std::lock_guard<std::mutex> guard(s.lock);
    s.tradeData = tradeData ? std::move(tradeData) : std::make_shared<NoTradeData>();
}

void installKeychainDic(std::shared_ptr<NUV_SettingKeychainDic> keychainDic) {
    auto& s = seams();
    std::lock_guard<std::mutex> guard(s.lock);
    s.keychainDic = keychainDic ? std::move(keychainDic) : std::make_shared<PlatformKeychainDic>();
}

std::shared_ptr<NUV_SettingSkinType> skinType() {
    std::lock_guard<std::mutex> guard(seams().lock);
    return seams().skinType;
}
std::shared_ptr<NUV_SettingTradeData> tradeData() {
    std::lock_guard<std::mutex> guard(seams().lock);
    return seams().tradeData;
}
std::shared_ptr<NUV_SettingKeychainDic> keychainDic() {
    std::lock_guard<std::mutex> guard(seams().lock);
    return seams().keychainDic;
}

} // namespace NUV_SettingSeams
