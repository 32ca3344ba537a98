#pragma once

#include "account/NUV_RegisterViewControllerDelegate.h"
#include "me/settings/SettingsPreferences.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/TavBaseViewController.h"
#include "shell/UQ_ClickLikeAlertDelegate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::ui {
class Button;
class Slider;
class TableView;
class TableViewCell;
} // namespace platform::ui

// The broker's "设置": a fixed list in two sections. Basic settings: the quote refresh slider, the station switch,
// the moving-average lines, the cache cleaning, the rating prompt (with feedback behind it) and the day/night
// buttons; help: the guide, the version, the risk disclosure and about us. Rows of the first section are told
// apart by their titles, those of the second by position. Pushed by the Me tab. Main thread only.
class TavSettingViewController : public TavBaseViewController,
                                 public platform::ui::TableViewDataSource,
                                 public platform::ui::TableViewDelegate,
                                 public UQ_ClickLikeAlertDelegate,
                                 public NUV_RegisterViewControllerDelegate {
    APP_OBJECT(TavSettingViewController, TavBaseViewController)

public:
    static constexpr double kRowHeight = 48;
    static constexpr double kHeaderHeight = 70;
    static constexpr int64_t kTitleLabelTag = 21001;
    static constexpr int64_t kValueLabelTag = SettingsPreferences::kValueLabelTag;
    static constexpr int64_t kRefreshSliderTag = SettingsPreferences::kRefreshSliderTag;
    // The buttons' tags are the skin types they choose.
    static constexpr int64_t kNightButtonTag = 1;
    static constexpr int64_t kDayButtonTag = 0;
    // The bundle's page the risk row opens.
    static constexpr const char* kRiskPage = "web/view/RiskAnnounce/fxts.html";
    // The init-login parameter with the app's store id.
    static constexpr const char* kStoreIdParam = "appIdOnAppstore";
    // The settings with the built-in store id and the store's host.
    static constexpr const char* kStoreIdSetting = "AppStoreId";
    static constexpr const char* kStoreHostSetting = "AppStoreHost";
    // From this system version on the platform's own review prompt is asked instead of the store page.
    static constexpr const char* kReviewPromptVersion = "10.0.3";

    // Each section: its title and its row titles, in order.
    using Section = std::pair<std::string, std::vector<std::string>>;

    void viewDidLoad() override;
    // Runs on the skin and language switches, also while another screen lies above: everything follows them.
    void createView(const platform::Rect& frame) override;

    const std::vector<Section>& setFuncItemList() const { return setFuncItemList_; }
    const std::shared_ptr<platform::ui::TableView>& settingTableView() const { return settingTableView_; }
    const std::shared_ptr<platform::ui::Button>& nightButton() const { return mNightButton_; }
    const std::shared_ptr<platform::ui::Button>& dayButton() const { return mDayButton_; }
    SettingsPreferences& preferences() { return preferences_; }

    // The store's write-review address for the store id: the parameter's, or the built-in one.
    static std::string storeReviewURL();
    static std::string appStoreId();
    // "v" and the app's short version.
    static std::string getAppVersion();

    // --- Rows and buttons ---------------------------------------------------------------------------------------
    void handleWidget(platform::ui::Slider& slider);
    void setChangeStyleButtonStatus(int64_t type);
    void onChangeThemeButtonClick(platform::ui::Button& button);
    // The skin switch: everything follows the type, this screen closes, then the screens hear of it.
    void setThemeStyleChanged(int64_t type);
    void clearAppCache();

    // --- Rating prompt, registration ----------------------------------------------------------------------------
    void uq_clickEvaluate() override;
    void uq_clickFeedBack() override;
    void registerViewControllerComplete() override;
    bool isRecordPhoneForAppTrade() const;
    void registerAndLoginProcess();

    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;
    void alertViewCancelWithAlertView(NUV_AlertView& alertView) override;

    // --- Table --------------------------------------------------------------------------------------------------
    int64_t numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForHeaderInSection(platform::ui::TableView& tableView,
                                                            int64_t section) override;
    std::optional<double> tableViewHeightForFooterInSection(platform::ui::TableView& tableView,
                                                            int64_t section) override;
    std::shared_ptr<platform::ui::View> tableViewViewForHeaderInSection(platform::ui::TableView& tableView,
                                                                        int64_t section) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

protected:
    TavSettingViewController() = default;

private:
    // The screen's title, section titles and every skinned colour of its own, from the current skin and language.
    void applySkinAndTexts();
    void fillRow(platform::ui::TableViewCell& cell, const std::string& title);
    void createThemeSelectButton(platform::ui::TableViewCell& cell);
    std::shared_ptr<platform::ui::Slider> createUISlider(const platform::Rect& frame);
    void pushScreen(const std::shared_ptr<platform::ui::ViewController>& screen, bool animated = true);

    std::vector<Section> setFuncItemList_;
    std::shared_ptr<platform::ui::TableView> settingTableView_;
    std::shared_ptr<platform::ui::Button> mNightButton_;
    std::shared_ptr<platform::ui::Button> mDayButton_;
    SettingsPreferences preferences_;
};
