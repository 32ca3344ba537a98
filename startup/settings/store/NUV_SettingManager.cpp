/*
 * Moves settings between the user defaults and the manager's public members. Loading first
 * registers the environment's property list as fallback values, then copies the keys into members,
 * and on a first open also drops the identifiers and runs the clean-up of old data. Saving goes
 * the other way: a caller changes a member and then names its key, which is looked up in the
 * tables below or handled in a form of its own; a registration saves a whole batch at once.
 * Keychain writes go through the identifier setters, and the skin lives in a shared object outside
 * the manager.
 */
#include "startup/settings/store/NUV_SettingManager.h"

#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/SettingSeams.h"

#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"

#include <algorithm>
#include <array>
#include <set>

using namespace NUV_SettingKeys;
using platform::Value;

namespace {

// Taken anew at every use: a relaunch gives the app home's defaults a new life.
platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }

using TextMember = std::string NUV_SettingManager::*;
using BoolMember = bool NUV_SettingManager::*;
using IntegerMember = int64_t NUV_SettingManager::*;

// Holds a pointer to member rather than a value, so one constant table serves both reading and
// writing: this->*entry.member reaches the current text of the object that runs the loop.
struct TextKey {
    const char* key;
    TextMember member;
};
// The field is called key in all three structs because the lookup in writeUserDefaultDataWithKey
// uses one generic lambda for all the tables.
struct BoolKey {
    const char* key;
    BoolMember member;
};
// Fits int64_t members alone; the double fSpeedLoadRate therefore has its own branch in the write.
struct IntegerKey {
    const char* key;
    IntegerMember member;
};

// Keys that writeUserDefaultDataWithKey stores by their kind ("siteIP", "SKin", "SpeedLoadRate",
// "StationLoadRange" and "ZiXuanGroupNameArr" have their own forms).
const std::array<BoolKey, 8> kWrittenBools = {{
    {kFisrtOpenApp, &NUV_SettingManager::bFisrtOpenApp},
    {kLocalCodeList, &NUV_SettingManager::bCodeListFromLocal},
    {kH5FilesEffect, &NUV_SettingManager::bNewH5FilesEffect},
    {kRefreshTimeChanged, &NUV_SettingManager::bRefreshTimeChanged},
    {kDocumentTradeFilesExist, &NUV_SettingManager::bDocumentTradeFilesExist},
    {kFirstToMainView, &NUV_SettingManager::bFirstToMainView},
    {kAppRegister, &NUV_SettingManager::bAppRegister},
    {kUpdateZiXuanGu, &NUV_SettingManager::bUpdateZiXuanGu},
}};

// A key added here also needs a read in readUserDefaultData, or its saved value never returns to
// the member. The array size must equal the number of rows: a spare row would have a null key,
// which the comparison in the lookup must not meet.
const std::array<IntegerKey, 6> kWrittenIntegers = {{
    {kRefreshTimer, &NUV_SettingManager::nRefreshTimer},
    {kTradeTimeout, &NUV_SettingManager::nTradeTimeout},
    {kFSKLineOperateGuideNum, &NUV_SettingManager::nFSKLineOperateGuideNum},
    {kStationCount, &NUV_SettingManager::nStationCount},
    {kKeyBoardVersion, &NUV_SettingManager::nKeyBoardVersion},
    {kUpdateZiXuanGuId, &NUV_SettingManager::adInfoId},
}};

// These go through storeText, so an empty member removes its key instead of storing an empty text.
// The members noticeDate, commentVersion and the like are saved as text even if they were loaded
// from a number.
const std::array<TextKey, 21> kWrittenTexts = {{
    {kHttpsPort, &NUV_SettingManager::sHttpsPort},
    {kSiteFunCode, &NUV_SettingManager::sSiteFunCode},
    {kLocalH5VersionNum, &NUV_SettingManager::localH5VersionNum},
    {kConfigMode, &NUV_SettingManager::sConfigMode},
    {kShowedOperGuideAppVersion, &NUV_SettingManager::sShowedOperGuideAppVersion},
    {kWXAppID, &NUV_SettingManager::sWXAppID},
    {kBaiduMobAppKey, &NUV_SettingManager::sAnalysisAppKey},
    {kDownOpenAppUrlPath, &NUV_SettingManager::sDownOpenAppUrlPath},
    {kOpenAppUrlScheme, &NUV_SettingManager::sOpenAppUrlScheme},
    {kVersionNum, &NUV_SettingManager::sVersionNum},
    {kZiXuanSycType, &NUV_SettingManager::sZiXuanSycType},
    {kNoticeDate, &NUV_SettingManager::noticeDate},
    {kNewStockNoticeDate, &NUV_SettingManager::nwStockNoticeDate},
    {kCommentVersion, &NUV_SettingManager::commentVersion},
    {kCommentDate, &NUV_SettingManager::commentDate},
    {kServiceHotline, &NUV_SettingManager::sServiceHotline},
    {kServiceAccountCode, &NUV_SettingManager::sServiceAccountCode},
    {kUserNameForTelRegister, &NUV_SettingManager::sName},
    {kUserHeadImageUrlForTelRegister, &NUV_SettingManager::sAvatar},
    {kKeyBoarduuidVersion, &NUV_SettingManager::sKeyBoarduuidVersion},
    {kActionViewTime, &NUV_SettingManager::actionViewTimeStr},
}};

// The profile that the registration write stores and that logout removes.
const std::array<TextKey, 9> kProfileTexts = {{
    {kUserID, &NUV_SettingManager::sUserId},
    {kNickName, &NUV_SettingManager::sUserName},
    {kAvatar, &NUV_SettingManager::sAvatar},
    {kMobileId, &NUV_SettingManager::sMobileId},
    {kFundId, &NUV_SettingManager::sFundId},
    {kUserLevel, &NUV_SettingManager::sUserLevel},
    {kRealName, &NUV_SettingManager::realName},
    {kQqID, &NUV_SettingManager::qqID},
    {kWeboID, &NUV_SettingManager::weboID},
}};

// What the first-open clean-up leaves in the stored values; every other stored key goes.
const std::set<std::string> kKeptByCleanUp = {"CPID",
                                              "519SoftType",
                                              "AppId",
                                              "FisrtOpenApp",
                                              "CoverInstall",
                                              "DocumentTradeFilesExist",
                                              "localH5VersionNum",
                                              "H5FilesEffect",
                                              "siteIP",
                                              "siteName",
                                              "httpsPort",
                                              "siteFunCode",
                                              "RefreshTimer",
                                              "TradeTimeout",
                                              "FSKLineOperateGuideNum",
                                              "ConfigMode",
                                              "WXAppID",
                                              "downOpenAppUrlPath",
                                              "openAppUrlScheme",
                                              "VersionNum",
                                              "ZiXuanGroupNameArr",
                                              "ZiXuanSycType",
                                              "NoticeDate",
                                              "commentVersion",
                                              "commentDate",
                                              "StationCount",
                                              "StationLoadRange",
                                              "SpeedLoadRate",
                                              "ServiceHotline",
                                              "ServiceAccountCode",
                                              "FirstToMainView",
                                              "SKin",
                                              "AppRegister",
                                              "UserNameForTelRegister",
                                              "UserHeadImageUrlForTelRegister",
                                              "UpdateZiXuanGu",
                                              "UpdateZiXuanGuId",
                                              "NSLanguages",
                                              "AppleLanguages",
                                              "AppleLocale",
                                              "MSVLoggingMasterSwitchEnabledKey",
                                              "NSInterfaceStyle",
                                              "AppleITunesStoreItemKinds",
                                              "UserName",
                                              "TradeZHList",
                                              "RZRQZHList",
                                              "KHBS",
                                              "SMTKHBS",
                                              "WebKitLocalStorageDatabasePathPreferenceKey",
                                              "BaiduMobAppKey",
                                              "KzhangTingAddress"};

// The position is the stored environment number: "1" selects "setting_sit". readUserDefaultData
// checks the number against 0 to 2, so a list added here needs that bound raised too.
const char* const kEnvironmentLists[] = {"setting", "setting_sit", "setting_uat"};

// A value read "as object" into a text property: texts as they are, numbers as their text.
std::optional<std::string> objectText(const platform::UserDefaults& defaults, const std::string& key) {
    // Asks for the raw object so that a number can be told from a text; a stored 3 comes back as
    // "3".
    auto value = defaults.object(key);
    if (!value) return std::nullopt;
    if (const auto* text = value->stringPtr()) return *text;
    if (value->isNumber()) return value->numberDescription();
    // Any other kind of value, such as an array, counts as absent: the loading code then falls
    // back to an empty text, and the clean-up leaves its member as it was.
    return std::nullopt;
}

// The "version" of the trade package's config.txt, as text.
std::optional<std::string> h5FileVersion(const std::string& path) {
    // Each failure on the way, from an unreadable file to a missing "version", gives nothing
    // rather than an error; the caller then settles on "0".
    auto text = platform::files::readText(path);
    if (!text) return std::nullopt;
    auto json = platform::json::parse(*text);
    if (!json.ok()) return std::nullopt;
    const Value* version = json->find("version");
    if (!version) return std::nullopt;
    // The version may be written as "12" or as 12; both give the text "12".
    if (const auto* s = version->stringPtr()) return *s;
    if (version->isNumber()) return version->numberDescription();
    return std::nullopt;
}

// The counterpart of the parsing in readUserDefaultData, which splits at the comma and expects
// location before length. Change both together, or saved ranges are misread.
std::string rangeText(const NUV_StationLoadRange& range) {
    return std::to_string(range.location) + "," + std::to_string(range.length);
}

// Empty pieces are kept, so n separators give n + 1 parts: "a,,b" gives "a", "" and "b", and an
// empty text gives one empty part. Callers therefore check the number of parts before they index.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        // Must leave before start is advanced: npos + 1 wraps to 0, and the search would begin
        // again from the front without end.
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

// "name=account,name=account" of the older version into the JSON array text of the accounts that the trade
// pages read; the list ends at the first item without "=".
std::string convertOldAccountList(const std::string& text) {
    // An empty list stays an empty text, whereas a text whose first item has no "=" becomes "[]".
    // For example "a=1,b=2" gives ["1","2"], and "a=1,b,c=3" gives ["1"] because the loop stops at
    // "b".
    if (text.empty()) return "";
    std::string result = "[";
    bool first = true;
    for (const auto& item : split(text, ',')) {
        auto parts = split(item, '=');
        if (parts.size() < 2) break;
        // The JSON writer adds the quotes and escapes the account, so a quote or backslash in it
        // cannot break the array. A second "=" cuts the account short: "a=1=2" yields "1".
        auto quoted = platform::json::write(Value(parts[1]));
        if (!quoted.ok()) break;
        if (!first) result += ",";
        result += *quoted;
        first = false;
    }
    return result + "]";
}

} // namespace

std::shared_ptr<NUV_SettingManager> NUV_SettingManager::shareInstance() {
    return platform::LaunchScope::shared<NUV_SettingManager>();
}

// Goes through readLoadInformation and not straight to readUserDefaultData, because the keychain
// dictionary's name contains the CPID, which has to be read first.
void NUV_SettingManager::init() { readLoadInformation(); }

// Runs at start and again after an environment switch, and replaces members with what is stored,
// so changes not yet written are lost. StationLoadRange is an exception: it keeps its value when
// the stored text is absent or has no comma.
void NUV_SettingManager::readUserDefaultData() {
    auto& d = defaults();

    size_t environment = 0;
    if (auto stored = d.string(kAppENVStatus)) {
        // The range is checked while the number is still signed, before it becomes an index: "2"
        // selects the third list, while "-1" or "7" leaves the first one selected.
        int64_t index = platform::text::integerValue(*stored);
        if (index >= 0 && index <= 2) environment = size_t(index);
    }
    // Has to come before the reads below, since they fall back on the registered values for keys
    // with nothing stored. This is why an environment switch removes the stored keys first: they
    // would otherwise hide the new list's values.
    if (auto path = platform::Bundle::main()->pathForResource(kEnvironmentLists[environment], "plist")) {
        auto list = platform::plist::readFile(*path);
        if (list.ok() && list->isDictionary()) d.registerDefaults(*list->dictionaryPtr());
    }

    sCPID = d.string(kCPID).value_or("");
    sSoftType = d.string(k519SoftType).value_or("");
    sAppId = d.string(kAppId).value_or("");
    bFisrtOpenApp = d.boolean(kFisrtOpenApp);
    bCoverInstall = d.boolean(kCoverInstall);
    bDocumentTradeFilesExist = d.boolean(kDocumentTradeFilesExist);
    // A text despite its prefix.
    bKHAdress = d.string(kKzhangTingAddress).value_or("");
    sBusinessInfoAddress = d.string(kBusinessInfoAddress).value_or("");
    // Until a package version is recorded, the version of the trade pages shipped with the app.
    localH5VersionNum = d.string(kLocalH5VersionNum).value_or("");
    // The recorded version comes first, then the one in the app's trade/config.txt, then "0" in
    // the line after. These fallbacks reach just the member here; they are stored if the key is
    // written later.
    if (localH5VersionNum.empty()) {
        if (auto config = platform::Bundle::main()->pathForResource("config", "txt", "trade"))
            localH5VersionNum = h5FileVersion(*config).value_or("");
    }
    if (localH5VersionNum.empty()) localH5VersionNum = "0";
    bNewH5FilesEffect = d.boolean(kH5FilesEffect);
    sSiteIP = d.string(kSiteIP).value_or("");
    sSiteName = d.string(kSiteName).value_or("");
    sHttpsPort = d.string(kHttpsPort).value_or("");
    sSiteFunCode = d.string(kSiteFunCode).value_or("");
    nRefreshTimer = d.integer(kRefreshTimer);
    bRefreshTimeChanged = d.boolean(kRefreshTimeChanged);
    nTradeTimeout = d.integer(kTradeTimeout);
    nFSKLineOperateGuideNum = d.integer(kFSKLineOperateGuideNum);
    sConfigMode = d.string(kConfigMode).value_or("");
    sShowedOperGuideAppVersion = d.string(kShowedOperGuideAppVersion).value_or("");
    sWXAppID = d.string(kWXAppID).value_or("");
    sAnalysisAppKey = d.string(kBaiduMobAppKey).value_or("");
    sDownOpenAppUrlPath = d.string(kDownOpenAppUrlPath).value_or("");
    sOpenAppUrlScheme = d.string(kOpenAppUrlScheme).value_or("");
    bCodeListFromLocal = d.boolean(kLocalCodeList);
    sVersionNum = d.string(kVersionNum).value_or("0");
    auto groups = d.array(kZiXuanGroupNameArr);
    // Without a stored list the groups become empty, so a repeated load does not keep the previous
    // ones.
    ziXuanGroupNameArr = groups ? *groups : platform::ValueArray{};
    sZiXuanSycType = d.string(kZiXuanSycType).value_or("");
    // This and the next three go through objectText because the value may be held as a number as
    // well as a text.
    noticeDate = objectText(d, kNoticeDate).value_or("");
    nwStockNoticeDate = objectText(d, kNewStockNoticeDate).value_or("");
    commentVersion = objectText(d, kCommentVersion).value_or("");
    commentDate = objectText(d, kCommentDate).value_or("");
    nStationCount = d.integer(kStationCount);
    if (auto range = d.string(kStationLoadRange)) {
        auto parts = split(*range, ',');
        // "5,20" gives location 5 and length 20. A text without a comma gives a single part and is
        // ignored as a whole, so the range is not half updated.
        if (parts.size() >= 2) {
            StationLoadRange.location = uint64_t(platform::text::integerValue(parts[0]));
            StationLoadRange.length = uint64_t(platform::text::integerValue(parts[1]));
        }
    }
    // Kept in single precision: a rate of 0.1 returns as about 0.1000000015, so do not compare it
    // for equality with a double.
    fSpeedLoadRate = double(d.floatValue(kSpeedLoadRate));
    sServiceHotline = d.string(kServiceHotline).value_or("");
    sServiceAccountCode = d.string(kServiceAccountCode).value_or("");
    // Also loads "Avatar" into sAvatar, which the phone registration's image replaces further
    // down; moving this loop below that read would reverse the outcome.
    for (const auto& profile : kProfileTexts) this->*profile.member = d.string(profile.key).value_or("");
    // Has no fallback text, so an absent ID stays distinct from an empty one.
    wechatID = d.string(kWechatID);
    bFirstToMainView = d.boolean(kFirstToMainView);
    // Passed on to the shared skin object; the write takes it back from there, not from a member
    // of this class.
    SettingSeams::skinType()->setSkinType(d.integer(kSKin));
    bAppRegister = d.boolean(kAppRegister);
    sName = d.string(kUserNameForTelRegister).value_or("");
    // The phone registration's head image replaces the profile's avatar, also when it is absent.
    sAvatar = d.string(kUserHeadImageUrlForTelRegister).value_or("");
    nKeyBoardVersion = d.integer(kKeyBoardVersion);
    sKeyBoarduuidVersion = objectText(d, kKeyBoarduuidVersion).value_or("");
    bUpdateZiXuanGu = d.boolean(kUpdateZiXuanGu);
    adInfoId = d.integer(kUpdateZiXuanGuId);
    actionViewTimeStr = d.string(kActionViewTime).value_or("");

    // Until the keychain dictionary is named, the setters clear just the members, so
    // readLoadInformation can still load the identifiers and keep them for an installation over an
    // older copy. Once it is named, they delete the keychain entries as well. The flag is not
    // reset here and survives the clean-up, so this branch repeats at each load until false is
    // written.
    if (bFisrtOpenApp) {
        setSIdentifierId("");
        setSIdentifierPass("");
        // Comes after the reads because it deletes stored keys that were just loaded, "NickName"
        // among them; the members still hold those values for this run.
        cleanOldUserDefaultData();
    }
    // Not stored, so the count starts again at each load, an environment switch included.
    receivedMsgCount = 0;
}

void NUV_SettingManager::storeText(const char* key, const std::string& value) {
    // Removing the key uncovers the environment's registered value. Clearing sServiceHotline and
    // writing it thus brings the list's hotline back at the next load, not an empty text.
    if (value.empty())
        defaults().remove(key);
    else
        defaults().set(key, Value(value));
}

// Absent and empty differ here: an empty value is stored as such.
void NUV_SettingManager::storeOptionalText(const char* key, const std::optional<std::string>& value) {
    // Matches the load of wechatID, which passes the optional through, so nothing, empty and
    // filled each survive a save and a load.
    if (value)
        defaults().set(key, Value(*value));
    else
        defaults().remove(key);
}

// Address and name are saved as a pair, so that the stored name does not belong to an earlier
// address.
void NUV_SettingManager::storeSiteKeys() {
    storeText(kSiteIP, sSiteIP);
    storeText(kSiteName, sSiteName);
}

// The member must hold its new value before the call, as the key alone is passed. A key that
// matches no table or branch changes nothing stored and still asks for the synchronization.
void NUV_SettingManager::writeUserDefaultDataWithKey(const std::string& key) {
    auto& d = defaults();
    // Compares contents, since key is a std::string; two C strings here would compare addresses.
    auto matches = [&](const auto& entry) { return key == entry.key; };
    if (auto b = std::find_if(kWrittenBools.begin(), kWrittenBools.end(), matches); b != kWrittenBools.end()) {
        d.set(key, Value(this->*b->member));
    } else if (auto i = std::find_if(kWrittenIntegers.begin(), kWrittenIntegers.end(), matches);
               i != kWrittenIntegers.end()) {
        d.set(key, Value(this->*i->member));
    } else if (auto t = std::find_if(kWrittenTexts.begin(), kWrittenTexts.end(), matches); t != kWrittenTexts.end()) {
        storeText(t->key, this->*t->member);
    } else if (key == kSKin) {
        d.set(key, Value(SettingSeams::skinType()->skinType()));
    } else if (key == kSpeedLoadRate) {
        // Narrowed to float to match floatValue in the load.
        d.set(key, Value(float(fSpeedLoadRate)));
    } else if (key == kStationLoadRange) {
        d.set(key, Value(rangeText(StationLoadRange)));
    } else if (key == kSiteIP) {
        storeSiteKeys();
    } else if (key == kZiXuanGroupNameArr) {
        // An empty list is stored as an empty array, not removed as an empty text would be.
        d.set(key, Value(ziXuanGroupNameArr));
    }
    d.synchronizeInBackground();
}

// Saves the session after a registration in one batch, taking members as they stand, so the caller
// fills them in first. Settings outside it, such as the refresh timer and the skin, still need a
// write by key.
void NUV_SettingManager::registerSuccessWriteUserDefaultData() {
    auto& d = defaults();
    // Stored even when false. That is what ends the first-open branch of later loads, provided the
    // caller has cleared the flag by now.
    d.set(kFisrtOpenApp, Value(bFisrtOpenApp));
    storeSiteKeys();
    storeText(kHttpsPort, sHttpsPort);
    storeText(kSiteFunCode, sSiteFunCode);
    d.set(kZiXuanGroupNameArr, Value(ziXuanGroupNameArr));
    storeText(kZiXuanSycType, sZiXuanSycType);
    storeText(kNoticeDate, noticeDate);
    storeText(kNewStockNoticeDate, nwStockNoticeDate);
    storeText(kCommentVersion, commentVersion);
    storeText(kCommentDate, commentDate);
    d.set(kStationCount, Value(nStationCount));
    d.set(kStationLoadRange, Value(rangeText(StationLoadRange)));
    d.set(kSpeedLoadRate, Value(float(fSpeedLoadRate)));
    storeText(kServiceHotline, sServiceHotline);
    storeText(kServiceAccountCode, sServiceAccountCode);
    storeText(kActionViewTime, actionViewTimeStr);
    // An empty profile field removes its stored key, so a field of the previous user does not
    // remain beside the new user's data.
    for (const auto& profile : kProfileTexts) storeText(profile.key, this->*profile.member);
    storeOptionalText(kWechatID, wechatID);
    // Without an identifier, the keychain entries and the old user name and password are left
    // alone.
    if (!sIdentifierId_.empty()) {
        // Assigning again re-stores both in the keychain dictionary.
        std::string identifier = sIdentifierId_;
        // Copied as well, so that each setter gets an argument separate from the member it
        // assigns.
        std::string pass = sIdentifierPass_;
        setSIdentifierId(identifier);
        setSIdentifierPass(pass);
        // kKeptByCleanUp lets "UserName" through, so it stays stored until a registration with an
        // identifier drops it here.
        d.remove(kOldUserName);
        d.remove(kOldUserPassword);
    }
    d.synchronizeInBackground();
}

// Works in a fixed order: old values into members, accounts into the trade data, then removal.
// Removing first would lose the old password and "ZiXuanCode", which the kept set does not
// contain.
void NUV_SettingManager::cleanOldUserDefaultData() {
    auto& d = defaults();
    // An absent key leaves the member untouched. If the clean-up runs again in the same session,
    // sOldUserPassword therefore keeps the value read before its key was deleted.
    if (auto v = objectText(d, kOldUserName)) sOldUserName = *v;
    if (auto v = objectText(d, kOldUserPassword)) sOldUserPassword = *v;
    if (auto v = objectText(d, kOldZiXuanCode)) sOldZiXuanCodes = *v;
    if (auto v = objectText(d, kOldTradeZHList)) sTradeZHListStr = *v;
    if (auto v = objectText(d, kOldRZRQZHList)) sRZRQZHListStr = *v;
    if (auto v = objectText(d, kOldKHBS)) sTradeZHStr = *v;
    if (auto v = objectText(d, kOldSMTKHBS)) sRZRQZHStr = *v;

    auto trade = SettingSeams::tradeData();
    // The two lists are converted to JSON array text first; the two single accounts below are
    // handed over unchanged.
    trade->saveTradeValue(convertOldAccountList(sTradeZHListStr), "ptjyLszhList");
    trade->saveTradeValue(convertOldAccountList(sRZRQZHListStr), "rzrqLszhList");
    trade->saveTradeValue(sTradeZHStr, "ptjyJZZH");
    trade->saveTradeValue(sRZRQZHStr, "rzrqJZZH");

    // Deletes by default: a newly introduced key that is not added to kKeptByCleanUp vanishes on a
    // first open. "siteIP" stays, for instance, while "UserID" goes.
    for (const auto& key : d.storedKeys())
        if (!kKeptByCleanUp.count(key)) d.remove(key);
    d.synchronize();
}

// Read from the defaults at each call and not cached in a member, so it needs no part in the load.
std::string NUV_SettingManager::alias() const { return objectText(defaults(), kJPushAlias).value_or(""); }

void NUV_SettingManager::setAlias(const std::string& alias) {
    auto& d = defaults();
    // An empty alias is passed as an empty Value, not as an empty text, and the key is not
    // removed.
    d.set(kJPushAlias, alias.empty() ? Value() : Value(alias));
    d.synchronize();
}
