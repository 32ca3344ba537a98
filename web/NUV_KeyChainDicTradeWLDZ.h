#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>

// The keychain-held dictionary of the trade identifiers (the trade device identifier, the registered number and
// password the settings store keeps there), and the terminal-information text the trade pages receive. The
// dictionary is the settings seams' installed one (one keychain item saved and loaded whole); its name and the
// identifier's key are set once at start. Main thread only.
class NUV_KeyChainDicTradeWLDZ {
public:
    static void nuv_setKeyChainDicName(const std::string& dicName, const std::string& uuidKeyName);
    // The stored dictionary; nothing when the keychain holds none.
    static std::optional<platform::Value> nuv_keyChainDic();
    // Sets the key's value (a null value leaves it) and saves the whole dictionary, made on first write.
    static void nuv_addValueToKeyChainDic(const platform::Value& value, const std::string& key);
    static void nuv_deleteValueFromKeyChainDicWithKey(const std::string& key);
    static std::optional<platform::Value> nuv_getValueFromKeyChainDicWithKey(const std::string& key);
    // The trade device identifier: made once from the vendor identifier and kept in the dictionary.
    static std::string nuv_tradeUDID();
    // "number,000000,appVersion+packageVersion,000000,MAC,identifier,IP" (an empty number when none).
    static std::string nuv_tradeWLDZ(const std::string& identifier, const std::string& dateVersion);
};
