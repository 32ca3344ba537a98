#pragma once

#include "me/settings/SettingsPreferences.h"
#include "platform/core/Value.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/NUV_BaseViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Slider;
class Switch;
class TableView;
class TableViewCell;
} // namespace platform::ui
class NUV_WebInterface;

// The framework's settings: groups and rows from the configuration panel "NUV_SystemSet_FunctionList" (each group's
// function code is the panel of its rows), keeping only rows whose function key the function-identifier table
// knows. A row's key decides what it shows and does: the two sliders, the night switch, the skin and language
// sheets, sub-screens, the cache cleaning, help pages and web pages. Leaving after a refresh change restarts the
// app's refresh timer; back slides the screen below in from the left. Pushed by the framework Me tab's dispatch,
// which titles it. Main thread only.
class NUV_MeSystemSettingViewController : public NUV_BaseViewController,
                                          public platform::ui::TableViewDataSource,
                                          public platform::ui::TableViewDelegate,
                                          public platform::ui::ActionSheetDelegate {
    APP_OBJECT(NUV_MeSystemSettingViewController, NUV_BaseViewController)

public:
    static constexpr const char* kFunctionListPanel = "NUV_SystemSet_FunctionList";
    static constexpr int64_t kTitleLabelTag = 21001;
    static constexpr int64_t kValueLabelTag = SettingsPreferences::kValueLabelTag;
    static constexpr int64_t kSeparatorTag = 1110003;
    static constexpr int64_t kSkinSheetTag = 11003;
    static constexpr int64_t kLanguageSheetTag = 11004;
    // The main-controller message that restarts the refresh timer, and its frame type.
    static constexpr int64_t kRestartRefreshTimerMessage = 14;
    static constexpr int32_t kMessageFrameType = 7;

    // Row function keys.
    static constexpr const char* kHQRefresh = "SystemSet_BaseSet_HQRefresh";
    static constexpr const char* kTradeOutTime = "SystemSet_BaseSet_TradeOutTime";
    static constexpr const char* kSwitchNightMode = "SystemSet_BaseSet_SwitchNightMode";
    static constexpr const char* kSwithSite = "SystemSet_BaseSet_SwithSite";
    static constexpr const char* kSkin = "SystemSet_BaseSet_Skin";
    static constexpr const char* kLanguage = "SystemSet_BaseSet_Language";
    static constexpr const char* kPushSet = "SystemSet_BaseSet_PushSet";
    static constexpr const char* kCleanCashe = "SystemSet_BaseSet_CleanCashe";
    static constexpr const char* kSetKLineMALine = "SystemSet_BaseSet_SetKLineMALine";
    static constexpr const char* kOperateGuide = "SystemSet_Help_OperateGuide";
    static constexpr const char* kAboutUs = "SystemSet_Help_AboutUs";
    static constexpr const char* kDisclaimer = "SystemSet_Help_Disclaimer";
    static constexpr const char* kWebPageNoHead = "NUV_WebPageNoHead";
    static constexpr const char* kWebPageWithHead = "NUV_WebPageWithHead";

    // The groups and their supported rows from the configuration: each section a list of row entries, and the
    // group entries that kept at least one row.
    static void buildSections(std::vector<platform::ValueArray>& sections, platform::ValueArray& headers);

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void createView(const platform::Rect& frame) override;
    // The function entry the opener named the screen after: a language switch names it again in the new script.
    std::optional<platform::Value> titleEntry;
    void navItemClickBack(platform::Object* sender) override;

    const std::vector<platform::ValueArray>& sourceFuncArr() const { return sourceFuncArr_; }
    const platform::ValueArray& headerTitleArr() const { return headerTitleArr_; }
    const std::shared_ptr<platform::ui::TableView>& settingTableView() const { return settingTableView_; }
    SettingsPreferences& preferences() { return preferences_; }

    // --- Rows ---------------------------------------------------------------------------------------------------
    void selectTableCellToSubFun(const platform::Value& entry);
    void handleWidget(platform::ui::Slider& slider);
    void nightModeBtn(platform::ui::Switch& sender);
    void stockCollectionSwitch(platform::ui::Switch& sender);
    void actionSheetClickedButtonAtIndex(platform::ui::ActionSheet& actionSheet, int64_t buttonIndex) override;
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
    void tableViewWillDisplayCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
                                  const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

protected:
    NUV_MeSystemSettingViewController() = default;

private:
    const platform::Value* entryAt(const platform::IndexPath& indexPath) const;
    void fillRow(platform::ui::TableViewCell& cell, const platform::Value& entry, const platform::IndexPath& indexPath);
    std::shared_ptr<platform::ui::Slider> createUISlider(int64_t tag, float value);
    void showSheet(const std::vector<std::string>& titles, int64_t tag);
    void pushTitled(const std::string& className, const platform::Value& entry, bool hidesBottomBar);

    std::shared_ptr<platform::ui::TableView> settingTableView_;
    std::vector<platform::ValueArray> sourceFuncArr_;
    platform::ValueArray headerTitleArr_;
    bool sectionsBuilt_ = false;
    std::shared_ptr<NUV_WebInterface> webInterface_;
    SettingsPreferences preferences_;
};
