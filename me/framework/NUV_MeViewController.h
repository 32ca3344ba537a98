#pragma once

#include "me/framework/NUV_BaseMeViewController.h"
#include "platform/ui/ActionSheet.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
struct Notification;
}
namespace platform::ui {
class Switch;
}

// The framework's Me tab as the app shows it: the framework Me tab's function list and account handling under a
// header of its own (the user's name or the edition title, the avatar or a login button, the watch-list and
// viewed-stock counts), the account-opening row first, a night-mode switch, sharing the app, the service hotline
// and a last row that logs in or out. Made by class name for the Me tab. Main thread only.
class NUV_MeViewController : public NUV_BaseMeViewController, public platform::ui::ActionSheetDelegate {
    APP_OBJECT(NUV_MeViewController, NUV_BaseMeViewController)

public:
    static constexpr int64_t kLogRowLabelTag = 1000111;
    static constexpr int64_t kOpenAccountBannerTag = 1110000;
    static constexpr int64_t kOpenAccountCaptionTag = 1110001;
    static constexpr int64_t kOpenAccountButtonTag = 1110002;
    static constexpr int64_t kSeparatorTag = 1110003;
    static constexpr int32_t kLogoutAlertTag = 101;
    static constexpr int32_t kHotlineAlertTag = 102;
    static constexpr const char* kIWantOpenAccount = "NUV_IWantOpenAccount";
    static constexpr const char* kAppShare = "NUV_AppShare";
    static constexpr const char* kServiceHotline = "NUV_ServiceHotline";
    static constexpr const char* kSwitchNightMode = "SystemSet_BaseSet_SwitchNightMode";
    // The share sheet's choices, before its cancel button.
    static constexpr int64_t kShareSessionIndex = 0;
    static constexpr int64_t kShareTimelineIndex = 1;
    static constexpr int64_t kShareMoreIndex = 2;

    // The table is sized for a screen that runs under the bars; here the screen's view lies between them, so the
    // table ends where the view does and the last row stays reachable above the tab bar.
    void viewDidLayoutSubviews() override;

    // The header ------------------------------------------------------------------------------------------------------
    std::shared_ptr<platform::ui::View>
    createAccountInfoAreaViewWithPersonalInfoData(const std::shared_ptr<NUV_PersonalInfoData>& infoData) override;
    // The avatar button with the masked number.
    void createAccountInfoAreaWithPhoneAreaImg(const std::shared_ptr<NUV_PersonalInfoData>& infoData,
                                               platform::ui::View& areaImg) override;
    void createAccountZiXuanAreaImg(platform::ui::View& areaImg) override;
    // The header's height: the account area's.
    static double headerHeight();

    // The table -------------------------------------------------------------------------------------------------------
    int64_t numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForHeaderInSection(platform::ui::TableView& tableView,
                                                            int64_t section) override;
    std::shared_ptr<platform::ui::View> tableViewViewForHeaderInSection(platform::ui::TableView& tableView,
                                                                        int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    using NUV_BaseMeViewController::tableViewDidSelectRowAtIndexPath;
    // The last section logs in or asks to log out; the function rows go through the framework dispatch first.
    std::optional<std::string> tableViewDidSelectRowAtIndexPath(const platform::IndexPath& indexPath) override;

    // Rows and actions
    // -------------------------------------------------------------------------------------------------- Turns the cell
    // into the account-opening row: banner, caption and button.
    void creatOpenUserCell(platform::ui::TableViewCell& cell);
    // Switches the skin to night or day as the settings screens do.
    void nightModeBtn(platform::ui::Switch& sender);
    // The hotline alert, unless another alert is on screen.
    void showServiceHotlineAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                                     int64_t labelTextAlignment, const std::optional<std::string>& buttonTitle,
                                     const std::optional<std::string>& otherButtonTitle, int32_t tag);
    // A push of type 3 or 4 ("extras" → "type", or "type") marks the avatar with a red dot and stores the flag.
    void addRedDot(const platform::Notification& notification);
    // Starts the account-opening kit to open an account.
    void openAccountAction(platform::ui::Button& sender);
    void openAccountAction();
    // The share sheet: the download page to a WeChat friend or to the moments; "more" sends nothing.
    void actionSheetClickedButtonAtIndex(platform::ui::ActionSheet& actionSheet, int64_t buttonIndex) override;
    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;
    // Shows the count on the message row and leaves the stored red-dot flag alone.
    void setRedDotWithMessageCellImg(bool show, int64_t value) override;

protected:
    NUV_MeViewController() = default;

private:
    static bool signedIn();
    // One fill per kind of row.
    void fillLogRow(platform::ui::TableViewCell& cell);
    void fillFunctionRow(platform::ui::TableViewCell& cell, const platform::Value& entry,
                         const platform::IndexPath& indexPath);
    void addSeparator(platform::ui::TableViewCell& cell, const platform::IndexPath& indexPath);
    void showShareSheet();
    void showHotline(const platform::Value& entry);
};
