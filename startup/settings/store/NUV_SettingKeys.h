/*
 * Gives the settings code one spelling for each name it stores in the user defaults, and for two
 * identifiers held in the keychain dictionary. The settings manager pairs these constants with its
 * members to load and save them. The quoted text, not the constant's name, is what the device and
 * the environment's property lists hold, so changing it leaves values saved earlier unread. The
 * first-open clean-up spells many of these texts out again in kKeptByCleanUp, so the two must
 * change together.
 */
#pragma once

// User-defaults keys owned by the settings store. Callers of writeUserDefaultDataWithKey pass these.
namespace NUV_SettingKeys {

inline constexpr const char* kCPID = "CPID";
inline constexpr const char* k519SoftType = "519SoftType";
inline constexpr const char* kAppId = "AppId";
inline constexpr const char* kFisrtOpenApp = "FisrtOpenApp";
// Read at load but in none of the write tables: passing it to writeUserDefaultDataWithKey stores
// nothing.
inline constexpr const char* kCoverInstall = "CoverInstall";
inline constexpr const char* kDocumentTradeFilesExist = "DocumentTradeFilesExist";
inline constexpr const char* kKzhangTingAddress = "KzhangTingAddress";
inline constexpr const char* kBusinessInfoAddress = "BusinessInfoAddress";
inline constexpr const char* kLocalH5VersionNum = "localH5VersionNum";
inline constexpr const char* kH5FilesEffect = "H5FilesEffect";
inline constexpr const char* kSiteIP = "siteIP";
// Written together with siteIP; passing this key by itself to writeUserDefaultDataWithKey stores
// nothing.
inline constexpr const char* kSiteName = "siteName";
inline constexpr const char* kHttpsPort = "httpsPort";
inline constexpr const char* kSiteFunCode = "siteFunCode";
inline constexpr const char* kRefreshTimer = "RefreshTimer";
inline constexpr const char* kRefreshTimeChanged = "RefreshTimeChanged";
inline constexpr const char* kTradeTimeout = "TradeTimeout";
inline constexpr const char* kFSKLineOperateGuideNum = "FSKLineOperateGuideNum";
inline constexpr const char* kConfigMode = "ConfigMode";
inline constexpr const char* kShowedOperGuideAppVersion = "ShowedOperGuideAppVersion";
inline constexpr const char* kWXAppID = "WXAppID";
inline constexpr const char* kBaiduMobAppKey = "BaiduMobAppKey";
inline constexpr const char* kDownOpenAppUrlPath = "downOpenAppUrlPath";
inline constexpr const char* kOpenAppUrlScheme = "openAppUrlScheme";
inline constexpr const char* kLocalCodeList = "LocalCodeList";
inline constexpr const char* kVersionNum = "VersionNum";
inline constexpr const char* kZiXuanGroupNameArr = "ZiXuanGroupNameArr";
inline constexpr const char* kZiXuanSycType = "ZiXuanSycType";
inline constexpr const char* kNoticeDate = "NoticeDate";
inline constexpr const char* kNewStockNoticeDate = "NUV_NewStockNoticeDate";
inline constexpr const char* kCommentVersion = "commentVersion";
inline constexpr const char* kCommentDate = "commentDate";
inline constexpr const char* kStationCount = "StationCount";
// Held as one text, "location,length": a range at 5 of length 20 is "5,20".
inline constexpr const char* kStationLoadRange = "StationLoadRange";
inline constexpr const char* kSpeedLoadRate = "SpeedLoadRate";
inline constexpr const char* kServiceHotline = "ServiceHotline";
inline constexpr const char* kServiceAccountCode = "ServiceAccountCode";
inline constexpr const char* kUserID = "UserID";
inline constexpr const char* kNickName = "NickName";
inline constexpr const char* kAvatar = "Avatar";
inline constexpr const char* kMobileId = "MobileId";
inline constexpr const char* kFundId = "FundId";
inline constexpr const char* kUserLevel = "UserLevel";
inline constexpr const char* kRealName = "realName";
// Kept apart from the other profile texts because an empty value and a missing one mean different
// things here.
inline constexpr const char* kWechatID = "wechatID";
inline constexpr const char* kQqID = "qqID";
inline constexpr const char* kWeboID = "weboID";
inline constexpr const char* kFirstToMainView = "FirstToMainView";
inline constexpr const char* kSKin = "SKin";
inline constexpr const char* kAppRegister = "AppRegister";
inline constexpr const char* kUserNameForTelRegister = "UserNameForTelRegister";
inline constexpr const char* kUserHeadImageUrlForTelRegister = "UserHeadImageUrlForTelRegister";
inline constexpr const char* kKeyBoardVersion = "KeyBoardVersion";
// The stored text itself begins with "k", so the constant must be used rather than a guessed
// "KeyBoarduuidVersion".
inline constexpr const char* kKeyBoarduuidVersion = "kKeyBoarduuidVersion";
inline constexpr const char* kUpdateZiXuanGu = "UpdateZiXuanGu";
inline constexpr const char* kUpdateZiXuanGuId = "UpdateZiXuanGuId";
inline constexpr const char* kActionViewTime = "actionViewTime";

// A number as text, the index of the environment's list: "0", "1" or "2". Anything else reads as
// index 0.
inline constexpr const char* kAppENVStatus = "AppENVStatus";
inline constexpr const char* kJPushAlias = "nuv_JPushAlias";

// Keys of an older app version, read once by the first-open clean-up.
inline constexpr const char* kOldUserName = "UserName";
// Not in kKeptByCleanUp, so the clean-up copies it into a member and then deletes it, while
// "UserName" stays stored until a registration.
inline constexpr const char* kOldUserPassword = "UserPassword";
inline constexpr const char* kOldZiXuanCode = "ZiXuanCode";
inline constexpr const char* kOldTradeZHList = "TradeZHList";
inline constexpr const char* kOldRZRQZHList = "RZRQZHList";
inline constexpr const char* kOldKHBS = "KHBS";
inline constexpr const char* kOldSMTKHBS = "SMTKHBS";

// Keychain dictionary entries.
inline constexpr const char* kIdentifierId = "nuv_IdentifierId";
// Stored by its own setter, separately from the identifier; an empty value deletes the entry.
inline constexpr const char* kIdentifierPass = "nuv_IdentifierPass";

} // namespace NUV_SettingKeys
