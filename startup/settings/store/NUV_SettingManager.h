#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Load range in which a station counts as usable (stored as the text "location,length").
struct NUV_StationLoadRange {
    uint64_t location = 0;
    uint64_t length = 0;
    bool operator==(const NUV_StationLoadRange&) const = default;
};

// The app-wide settings store: the default station, the app's and the user's identifiers, intervals, package
// and configuration versions, watch-list and notice state, the user profile and the run-time values of the
// init-login exchange. Values load from the user defaults over the defaults of the environment's property list;
// they are persisted only by writeUserDefaultDataWithKey, registerSuccessWriteUserDefaultData and setAlias.
// An empty text means nothing: writing it removes the stored key, so the environment's default shows again.
// The identifiers live in the keychain, never in the user defaults. Main thread only: a writer on another queue hands
// its change to the main run loop first.
class NUV_SettingManager : public platform::Object {
    APP_OBJECT(NUV_SettingManager, platform::Object)
public:
    // The one store of the launch, created and loaded on first use.
    static std::shared_ptr<NUV_SettingManager> shareInstance();

    // Persisted half ----------------------------------------------------------------------------------------

    // Registers the environment's defaults and (re)loads every persisted key; runs the first-open path.
    void readUserDefaultData();
    // Stores the one property that belongs to the key and synchronises in the background; an unknown key stores
    // nothing.
    void writeUserDefaultDataWithKey(const std::string& key);
    // Stores the group of keys a registration or login success changes, and re-stores the identifiers; the
    // defaults are written in the background.
    void registerSuccessWriteUserDefaultData();
    // First-open clean-up: takes over the older version's values and drops every key not kept.
    void cleanOldUserDefaultData();

    // The push channel's alias, stored at once under "nuv_JPushAlias".
    std::string alias() const;
    void setAlias(const std::string& alias);

    // Environment, identifiers, versions ---------------------------------------------------------------------

    // Full load: persisted keys, then the keychain-held identifiers.
    void readLoadInformation();
    // "0" production, "1" SIT, "2" UAT; "0" when nothing is stored.
    std::string getAppENVStatus() const;
    // Switches the environment: drops the keys the environment's list provides and reloads.
    void changeAppENVWithStat(const std::string& stat);

    // Identifier of the signed-in user (the mobile number used at login); empty when nobody is signed in.
    const std::string& sIdentifierId() const { return sIdentifierId_; }
    void setSIdentifierId(const std::string& identifier);
    // Sign token of that login. A secret: kept in the keychain only, never logged.
    const std::string& sIdentifierPass() const { return sIdentifierPass_; }
    void setSIdentifierPass(const std::string& pass);

    // Device identifier (kept in the keychain), computed once and cached.
    std::string sUDID();
    // Trade terminal text, computed once per identifier and cached.
    std::string sWLDZ();

    // Short version, build stamp and soft type joined by points.
    std::string getVersionInformation() const;
    // The build stamp: the whole content of the resource "buildTime.txt"; nothing when it is missing.
    std::optional<std::string> getVersionDate() const;
    static std::string getVersionTime() { return "2321"; }

    // Address of the account-opening page; the setting's QR-code page until the init-login reply names one.
    std::string sOpenAccountVideoAuth() const;
    void setSOpenAccountVideoAuth(const std::string& address) { sOpenAccountVideoAuth_ = address; }
    // The access key every caller of the account-opening kit hands it: a setting of the environment's list.
    std::string sOpenAccountAccessKey() const;
    // The broker's customer-service number the Me screen shows and dials: a setting of the environment's list.
    std::string sCustomerServiceTel() const;
    // The business hall's RSA public key, base64 of its DER SubjectPublicKeyInfo: the setting "PalmHallPublicKey",
    // else the resource made for this checkout beside the station's identity; empty when neither exists.
    std::string sPalmHallPublicKey() const;

    // Clears the signed-in state (identifiers from the keychain, the profile from memory and storage).
    void logoutAccountAndClearCookie();

    // Persisted properties (in load order) ---------------------------------------------------------------------
    std::string sCPID;
    std::string sSoftType;
    std::string sAppId;
    bool bFisrtOpenApp = false;
    bool bCoverInstall = false;
    bool bDocumentTradeFilesExist = false;
    std::string bKHAdress;            // base address of the mobile business hall pages
    std::string sBusinessInfoAddress; // the outside business-information page of the Me tab
    std::string localH5VersionNum;
    bool bNewH5FilesEffect = false;
    std::string sSiteIP;
    std::string sSiteName;
    std::string sHttpsPort;
    std::string sSiteFunCode;
    int64_t nRefreshTimer = 0; // seconds; 0 = no automatic refresh
    bool bRefreshTimeChanged = false;
    int64_t nTradeTimeout = 0;
    int64_t nFSKLineOperateGuideNum = 0;
    std::string sConfigMode;
    std::string sShowedOperGuideAppVersion;
    std::string sWXAppID;
    std::string sAnalysisAppKey; // "BaiduMobAppKey"
    std::string sDownOpenAppUrlPath;
    std::string sOpenAppUrlScheme;
    bool bCodeListFromLocal = false;
    std::string sVersionNum;
    platform::ValueArray ziXuanGroupNameArr;
    std::string sZiXuanSycType;
    std::string noticeDate;
    std::string nwStockNoticeDate;
    std::string commentVersion;
    std::string commentDate;
    int64_t nStationCount = 0;
    NUV_StationLoadRange StationLoadRange;
    double fSpeedLoadRate = 0; // kept at single precision in storage
    std::string sServiceHotline;
    std::string sServiceAccountCode;
    std::string sUserId;
    std::string sUserName; // "NickName"
    std::string sAvatar;
    std::string sMobileId;
    std::string sFundId;
    std::string sUserLevel;
    std::string realName;
    // The bound WeChat union id: none when no account is bound; a bound one may be empty.
    std::optional<std::string> wechatID;
    std::string qqID;
    std::string weboID;
    bool bFirstToMainView = false;
    bool bAppRegister = false;
    std::string sName; // "UserNameForTelRegister"
    int64_t nKeyBoardVersion = 0;
    std::string sKeyBoarduuidVersion;
    bool bUpdateZiXuanGu = false;
    int64_t adInfoId = 0; // "UpdateZiXuanGuId"
    std::string actionViewTimeStr;

    // Run-time fields: never stored by the store; empty until their writers fill them --------------------------
    int64_t nRequestZiXuanCount = 0;
    bool bSupportSwitchRZRQ = false;
    int64_t nRegularTimeInterval = 0;
    platform::ValueArray noticeArray;
    platform::ValueDictionary actionDataDic;
    platform::ValueArray upgradeInfoArray;
    platform::ValueArray advtImageInfoArray;
    platform::ValueArray advtNewImageInfoArray;
    platform::ValueArray advtH5ImageInfoArray;
    platform::ValueArray h5Array;
    platform::ValueArray paramsArray;
    std::string newsIpAndPort;
    platform::ValueArray deptinfosArray;
    platform::ValueArray pushServerConfigArray;
    std::string pushNewsUrl;
    std::string pushNewsApiKey;
    std::string pushNewsApiSecret; // a secret: never logged or shown
    std::string sExonerateDeclaration;
    platform::ValueArray zuixintuijianArray;
    bool bDownloadConfigFile = false;
    std::string siteIP_success;
    std::string sOldUserName;
    std::string sOldUserPassword; // a secret of the older version, in memory only
    std::string sOldZiXuanCodes;
    std::string sTradeZHListStr;
    std::string sRZRQZHListStr;
    std::string sTradeZHStr;
    std::string sRZRQZHStr;
    platform::ValueDictionary h5UserInfoDic;
    platform::ValueDictionary riskInfoDic;
    std::string IPOStockInfoStr;
    int64_t nUserId = 0;
    std::string bdZJZH;
    bool bZiXuanGuFontBigger = false;
    bool bStockCollectionClose = false;
    int64_t nUnreadPushNewsCount = 0;
    std::string sFirstTradeType;
    platform::ValueDictionary ziXuanSynDic;
    platform::ValueDictionary ziXuanAdInfoMessage;
    std::string currentTabbarSelected;
    std::string supportRZRQ;
    bool isAutoRefresh = false;
    bool isNewsHiddenNavi = false;
    int64_t receivedMsgCount = 0;
    bool isSelectedSelf = false;
    bool isNewsSourceGet = false;
    bool isShowingActionView = false;

protected:
    NUV_SettingManager() = default;
    // Loads the store (readLoadInformation).
    void init();

private:
    void storeText(const char* key, const std::string& value);
    void storeOptionalText(const char* key, const std::optional<std::string>& value);
    void storeSiteKeys();

    bool keyChainDicNamed_ = false;
    std::string sIdentifierId_;
    std::string sIdentifierPass_;
    std::string sUDID_;
    std::string sWLDZ_;
    std::string sOpenAccountVideoAuth_;
};
