// The environment, the keychain-held identifiers, the derived identifiers and versions, and logout.

#include "startup/settings/store/NUV_SettingManager.h"

#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/SettingSeams.h"

#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"

#include <array>

using namespace NUV_SettingKeys;

namespace {

// The keys whose values come from the environment's list; an environment switch drops the stored ones.
const std::array<const char*, 14> kEnvironmentKeys = {kCPID,
                                                      k519SoftType,
                                                      kAppId,
                                                      kSiteIP,
                                                      kSiteName,
                                                      kHttpsPort,
                                                      kSiteFunCode,
                                                      kWXAppID,
                                                      kDownOpenAppUrlPath,
                                                      kOpenAppUrlScheme,
                                                      kServiceHotline,
                                                      kServiceAccountCode,
                                                      kBaiduMobAppKey,
                                                      kKzhangTingAddress};

// Profile keys that logout removes from storage, so that the next start does not show the previous user.
const std::array<const char*, 9> kLoggedOutProfileKeys = {kNickName,  kUserID,   kAvatar,   kMobileId, kFundId,
                                                          kUserLevel, kRealName, kWechatID, kQqID};

// Setting with the address of the account-opening QR-code page, in the environment's list.
constexpr const char* kOpenAccountQrCodePage = "OpenAccountQrCodePage";
constexpr const char* kOpenAccountQuery = "appType=ios&urlflag=qrcode";
constexpr const char* kOpenAccountAccessKey = "OpenAccountAccessKey";
constexpr const char* kCustomerServiceTel = "CustomerServiceTel";
constexpr const char* kPalmHallPublicKey = "PalmHallPublicKey";

// Each item is written in one save that replaces it: a launch killed between a removal and an addition would sign
// the user out.
void storeInKeychain(const char* key, const std::string& value) {
    auto keychain = SettingSeams::keychainDic();
    if (value.empty())
        keychain->nuv_deleteValueFromKeyChainDicWithKey(key);
    else
        keychain->nuv_addValueToKeyChainDic(platform::Value(value), key);
}

} // namespace

void NUV_SettingManager::readLoadInformation() {
    readUserDefaultData();

    const std::string& cpid = sCPID;
    auto keychain = SettingSeams::keychainDic();
    keychain->nuv_setKeyChainDicName("com.nuv." + cpid + ".keyChain.519", "com.nuv." + cpid + ".uuid");
    keyChainDicNamed_ = true;

    if (auto id = keychain->nuv_getValueFromKeyChainDicWithKey(kIdentifierId); id && id->isString())
        setSIdentifierId(*id->stringPtr());
    if (auto pass = keychain->nuv_getValueFromKeyChainDicWithKey(kIdentifierPass); pass && pass->isString())
        setSIdentifierPass(*pass->stringPtr());

    // A new installation forgets the previous user unless it is installed over a copy that keeps them.
    if (bFisrtOpenApp && !bCoverInstall) {
        setSIdentifierId("");
        setSIdentifierPass("");
    }

    bSupportSwitchRZRQ = true;
    ziXuanAdInfoMessage = platform::ValueDictionary{};
}

std::string NUV_SettingManager::getAppENVStatus() const {
    return platform::UserDefaults::standard().string(kAppENVStatus).value_or("0");
}

void NUV_SettingManager::changeAppENVWithStat(const std::string& stat) {
    auto& defaults = platform::UserDefaults::standard();
    if (platform::text::integerValue(stat) == platform::text::integerValue(getAppENVStatus())) return;
    for (const char* key : kEnvironmentKeys) defaults.remove(key);
    defaults.set(kAppENVStatus, platform::Value(stat));
    defaults.synchronize();
    readUserDefaultData();
}

void NUV_SettingManager::setSIdentifierId(const std::string& identifier) {
    sIdentifierId_ = identifier;
    if (keyChainDicNamed_) storeInKeychain(kIdentifierId, identifier);
    // The terminal text carries the identifier: rebuild it at the next read.
    sWLDZ_.clear();
}

void NUV_SettingManager::setSIdentifierPass(const std::string& pass) {
    sIdentifierPass_ = pass;
    if (keyChainDicNamed_) storeInKeychain(kIdentifierPass, pass);
}

std::string NUV_SettingManager::sUDID() {
    if (sUDID_.empty()) sUDID_ = SettingSeams::keychainDic()->nuv_tradeUDID();
    return sUDID_;
}

std::string NUV_SettingManager::sWLDZ() {
    if (sWLDZ_.empty()) sWLDZ_ = SettingSeams::keychainDic()->nuv_tradeWLDZ(sIdentifierId_, getVersionInformation());
    return sWLDZ_;
}

std::string NUV_SettingManager::getVersionInformation() const {
    auto shortVersion = platform::Bundle::main()->infoDictionary()["CFBundleShortVersionString"].asString();
    // Without a build stamp "0" keeps the text a dotted version that still compares.
    return shortVersion + "." + getVersionDate().value_or("0") + "." + sSoftType;
}

std::optional<std::string> NUV_SettingManager::getVersionDate() const {
    auto path = platform::Bundle::main()->pathForResource("buildTime", "txt");
    if (!path) return std::nullopt;
    return platform::files::readText(*path);
}

std::string NUV_SettingManager::sOpenAccountVideoAuth() const {
    if (!sOpenAccountVideoAuth_.empty()) return sOpenAccountVideoAuth_;
    auto page = platform::UserDefaults::standard().string(kOpenAccountQrCodePage);
    if (!page || page->empty()) return "";
    return *page + (page->find('?') == std::string::npos ? "?" : "&") + kOpenAccountQuery;
}

std::string NUV_SettingManager::sOpenAccountAccessKey() const {
    return platform::UserDefaults::standard().string(kOpenAccountAccessKey).value_or("");
}

std::string NUV_SettingManager::sCustomerServiceTel() const {
    return platform::UserDefaults::standard().string(kCustomerServiceTel).value_or("");
}

std::string NUV_SettingManager::sPalmHallPublicKey() const {
    if (auto key = platform::UserDefaults::standard().string(kPalmHallPublicKey); key && !key->empty()) return *key;
    auto path = platform::Bundle::main()->pathForResource(kPalmHallPublicKey, "txt");
    if (!path) return "";
    auto text = platform::files::readText(*path);
    return text ? platform::text::trimming(*text) : "";
}

void NUV_SettingManager::logoutAccountAndClearCookie() {
    setSIdentifierId("");
    setSIdentifierPass("");
    nUserId = 0;
    sUserName.clear();
    sUserId.clear();
    sAvatar.clear();
    sMobileId.clear();
    sFundId.clear();
    sUserLevel.clear();
    realName.clear();
    wechatID.reset();
    qqID.clear();
    bdZJZH.clear();

    auto& defaults = platform::UserDefaults::standard();
    for (const char* key : kLoggedOutProfileKeys) defaults.remove(key);
    defaults.synchronize();
}
