#include "web/NUV_KeyChainDicTradeWLDZ.h"

#include "foundation/GetAddresses.h"
#include "foundation/NUV_GetIP.h"
#include "foundation/NUV_PublicMethod.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/SettingSeams.h"

#include <algorithm>

// The dictionary is the settings store's, kept by the installed keychain dictionary.

void NUV_KeyChainDicTradeWLDZ::nuv_setKeyChainDicName(const std::string& dicName, const std::string& uuidKeyName) {
    SettingSeams::keychainDic()->nuv_setKeyChainDicName(dicName, uuidKeyName);
}

std::optional<platform::Value> NUV_KeyChainDicTradeWLDZ::nuv_keyChainDic() {
    return SettingSeams::keychainDic()->nuv_keyChainDic();
}

void NUV_KeyChainDicTradeWLDZ::nuv_addValueToKeyChainDic(const platform::Value& value, const std::string& key) {
    SettingSeams::keychainDic()->nuv_addValueToKeyChainDic(value, key);
}

void NUV_KeyChainDicTradeWLDZ::nuv_deleteValueFromKeyChainDicWithKey(const std::string& key) {
    SettingSeams::keychainDic()->nuv_deleteValueFromKeyChainDicWithKey(key);
}

std::optional<platform::Value> NUV_KeyChainDicTradeWLDZ::nuv_getValueFromKeyChainDicWithKey(const std::string& key) {
    return SettingSeams::keychainDic()->nuv_getValueFromKeyChainDicWithKey(key);
}

std::string NUV_KeyChainDicTradeWLDZ::nuv_tradeUDID() { return SettingSeams::keychainDic()->nuv_tradeUDID(); }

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
