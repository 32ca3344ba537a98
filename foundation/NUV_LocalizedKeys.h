#pragma once

// Localisation keys that several files look up (through NUV_LocalizedText). Keys used in one place stay literal
// there.
namespace NUV_LocalizedKeys {

// Buttons.
inline constexpr const char* kOK = "nuv_OK";
inline constexpr const char* kCancel = "nuv_Cancel";
inline constexpr const char* kKnown = "nuv_known";
// Alert titles.
inline constexpr const char* kWarmTips = "nuv_WarmTips";
inline constexpr const char* kErrorAlertTitle = "nuv_ErrorAlertTitle";
inline constexpr const char* kWarmAlertTitle = "nuv_WarmAlertTitle";
inline constexpr const char* kConfirmAlertTitle = "nuv_ConfirmAlertTitle";
// Network failures; "nuv_NetWorkBusy" has an edition wording under "nuv_NetWorkBusy_HOLV".
inline constexpr const char* kNetWorkBusy = "nuv_NetWorkBusy";
inline constexpr const char* kNetWorkTimeOut = "nuv_NetWorkTimeOut";

} // namespace NUV_LocalizedKeys
