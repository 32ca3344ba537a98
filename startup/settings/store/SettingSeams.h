#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// What the settings store needs of parts that other subsystems own. The app's assembly installs each owner's
// implementation at the start of every launch, before the store is first used; where an owner is not built, the
// store works with the defaults described here. What is installed lasts the launch. Main thread only.

// The older numbered skin type behind "SKin" (0 day, 1 night): the skin engine's NUV_Skin setSkinType/skinType.
// The default only holds the number, so a stored type survives until the skin engine takes over.
class SkinTypeSeam {
public:
    virtual ~SkinTypeSeam() = default;
    virtual void setSkinType(int64_t type) = 0;
    virtual int64_t skinType() const = 0;
};

// The store of data handed to the trade pages (NUV_TradeData saveTradeValue:WithKey:). The default saves
// nothing; the older account keys it would receive stay in the user defaults, which the first-open clean-up keeps.
class TradeDataSeam {
public:
    virtual ~TradeDataSeam() = default;
    virtual void saveTradeValue(const std::string& value, const std::string& key) = 0;
};

// The keychain-held dictionary of the trade identifiers (NUV_KeyChainDicTradeWLDZ, whose class methods use the
// installed dictionary).
class KeychainDicSeam {
public:
    virtual ~KeychainDicSeam() = default;
    virtual void nuv_setKeyChainDicName(const std::string& dicName, const std::string& uuidKeyName) = 0;
    // The stored dictionary; nothing when the keychain holds none.
    virtual std::optional<platform::Value> nuv_keyChainDic() = 0;
    virtual std::optional<platform::Value> nuv_getValueFromKeyChainDicWithKey(const std::string& key) = 0;
    // Sets the key's value in one save that replaces the old one.
    virtual void nuv_addValueToKeyChainDic(const platform::Value& value, const std::string& key) = 0;
    virtual void nuv_deleteValueFromKeyChainDicWithKey(const std::string& key) = 0;
    virtual std::string nuv_tradeUDID() = 0;
    virtual std::string nuv_tradeWLDZ(const std::string& identifier, const std::string& dateVersion) = 0;
};

// The default: the dictionary is one NUV_KeyChain item named by the dictionary's name, the device UUID is made once
// from the vendor identifier. The terminal-information text needs the trade package and the device's addresses, so
// it is empty here until the trade subsystem installs a dictionary that builds it.
class KeychainDic : public KeychainDicSeam {
public:
    void nuv_setKeyChainDicName(const std::string& dicName, const std::string& uuidKeyName) override;
    std::optional<platform::Value> nuv_keyChainDic() override;
    std::optional<platform::Value> nuv_getValueFromKeyChainDicWithKey(const std::string& key) override;
    void nuv_addValueToKeyChainDic(const platform::Value& value, const std::string& key) override;
    void nuv_deleteValueFromKeyChainDicWithKey(const std::string& key) override;
    std::string nuv_tradeUDID() override;
    std::string nuv_tradeWLDZ(const std::string& identifier, const std::string& dateVersion) override;

private:
    platform::Value storedOrEmpty();

    std::string dicName_;
    std::string uuidKeyName_;
};

namespace SettingSeams {

// Installing nothing (a null pointer) restores the default. A new skin-type holder receives the current type.
void installSkinType(std::shared_ptr<SkinTypeSeam> skinType);
void installTradeData(std::shared_ptr<TradeDataSeam> tradeData);
void installKeychainDic(std::shared_ptr<KeychainDicSeam> keychainDic);

std::shared_ptr<SkinTypeSeam> skinType();
std::shared_ptr<TradeDataSeam> tradeData();
std::shared_ptr<KeychainDicSeam> keychainDic();

} // namespace SettingSeams
