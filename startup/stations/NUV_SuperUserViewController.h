#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/NUV_BaseViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class TableView;
} // namespace platform::ui

// The hidden super-user screen, presented full-screen without a navigation bar: the app's and the H5 package's
// versions, an address override per site type behind its "自动选择" switch, the customer number and the push device
// token. Each row's switch and typed address are kept here as they change and stored from here on confirm, so
// a row scrolled out of sight keeps its edit; a row never shown keeps what is stored. Main thread only.
class NUV_SuperUserViewController : public NUV_BaseViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate {
    APP_OBJECT(NUV_SuperUserViewController, NUV_BaseViewController)

public:
    static constexpr const char* kSwitchKeyPrefix = "kSuperUserSwitchPre_";
    static constexpr const char* kDeviceTokenKey = "kDeviceTokenStr";
    static constexpr int32_t kDoneAlertTag = 200001;
    static constexpr const char* kDoneMessage = "修改完毕！";
    static constexpr const char* kNotLoggedIn = "未登入";

    // One site type's row as the person left it.
    struct StationRow {
        int64_t siteType = 0;
        bool switchOn = true;
        std::string address;
        bool shown = false; // made on screen at least once
    };

    void initWithNibName(const std::optional<std::string>& nibName,
                         const std::shared_ptr<platform::Bundle>& bundle) override;
    void createView(const platform::Rect& frame) override;

    void cancelButtonAction(platform::ui::Button& sender);
    // Stores every shown row's switch and address, refreshes the trade addresses and confirms with an alert.
    void doneButtonAction(platform::ui::Button& sender);
    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;
    void alertViewCancelWithAlertView(NUV_AlertView& alertView) override;
    // A touch on the screen's own background closes it without storing.
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

    // The stored token as text without blanks, "-", "<" and ">" when it is a text of 64 characters or more;
    // otherwise "--".
    std::string getAppPushDeviceToken() const;
    static std::string getStationFunNameWithCode(int64_t code);
    static std::string switchKey(int64_t siteType);

    int64_t numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::optional<std::string> tableViewTitleForHeaderInSection(platform::ui::TableView& tableView,
                                                                int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;

    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const std::vector<std::string>& h5InfoArr() const { return h5InfoArr_; }
    const std::vector<StationRow>& stationRows() const { return stationRows_; }

protected:
    NUV_SuperUserViewController() = default;

private:
    void dismissIfDone(const NUV_AlertView& alertView);
    void storeRow(const StationRow& row);
    std::string customerText() const;
    std::string deviceTokenText() const;

    std::shared_ptr<platform::ui::TableView> tableView_;
    std::vector<int64_t> stationCodeArr_;
    std::vector<std::string> h5InfoArr_;
    std::vector<StationRow> stationRows_;
};
