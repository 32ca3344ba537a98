#pragma once

// Names the shell's screens share: the app-wide switch notifications and the screen class names the base screens
// choose their indicator, bar items and refresh container by (exact names: subclasses do not match).
namespace shell_names {

inline constexpr const char* kSettingSkin = "Notification_SettingSkin";
inline constexpr const char* kSettingLanguage = "Notification_SettingLanguage";
// Posted when the app comes back to the foreground (screens that show watch-list state refresh it).
inline constexpr const char* kDidEnterForeground = "Notification_DidEnterForeground";

// The screens that keep a progress indicator.
inline constexpr const char* kProgressIndicatorScreens[] = {
    "NUV_FSKLineHorViewController",
    "NUV_RegisterViewController",
    "NUV_ZiXuanEditorViewController",
    // The price-alert chat; the pushed-message detail screen of a similar name has none.
    "NUV_MeMessageDetailViewController",
};

inline constexpr const char* kHangQingViewController = "NUV_HangQingViewController";
inline constexpr const char* kHangQingStockListViewController = "NUV_HangQingStockListViewController";
inline constexpr const char* kBKInformationViewController = "NUV_BKInformationViewController";
inline constexpr const char* kFSKLineVerViewController = "NUV_FSKLineVerViewController";
inline constexpr const char* kHistoryStockViewController = "NUV_HistoryStockViewController";
inline constexpr const char* kMarketDPZSViewController = "NUV_MarketDPZSViewController";
inline constexpr const char* kNewsViewController = "NUV_NewsViewController";
inline constexpr const char* kNewsMoreViewController = "NUV_NewsMoreViewController";
inline constexpr const char* kMarketViewController = "NUV_MarketViewController";

} // namespace shell_names
