#pragma once

#include "account/NUV_RegisterViewControllerDelegate.h"
#include "account/TavChangePhoneViewControllerDelegate.h"
#include "home/NUV_AdScrollView.h"
#include "home/TavTitleHeaderView.h"
#include "me/MeAssetPanel.h"
#include "me/TavAccountTopView.h"
#include "me/TavServiceShortMenuViewDelegate.h"
#include "platform/core/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/TavBaseViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TavServiceShortMenuView;
class TavShortcutMenuModel;
namespace platform::ui {
class ScrollView;
class TableView;
} // namespace platform::ui

// The broker's Me screen: one scrolling page with the account header, the asset panel (trade login only), the
// banner of panel "MineList", the business hall's title row and service grid, the "其他" list of further functions
// and, with trade login, the area that logs the trade account out. Each appearance lays the page out for the login
// state; a skin or language switch rebuilds it. Made by class name for the Me tab. Main thread only.
class TavMyRootViewController : public TavBaseViewController,
                                public platform::ui::TableViewDataSource,
                                public platform::ui::TableViewDelegate,
                                public TavTitleHeaderViewDelegate,
                                public TavServiceShortMenuViewDelegate,
                                public TavAccountTopViewDelegate,
                                public MeAssetPanelDelegate,
                                public NUV_AdScrollViewDelegate,
                                public NUV_RegisterViewControllerDelegate,
                                public TavChangePhoneViewControllerDelegate {
    APP_OBJECT(TavMyRootViewController, TavBaseViewController)

public:
    static constexpr double kRowHeight = 44;
    static constexpr double kTitleRowHeight = 39;
    static constexpr double kExitAreaHeight = 120;
    static constexpr int32_t kExitTradeAlertTag = 101;
    static constexpr int32_t kHotlineAlertTag = 102;
    static constexpr const char* kCellIdentifier = "cellID";
    static constexpr const char* kServiceConfigName = "ServiceShortcutConfig";
    static constexpr const char* kFuncListConfigName = "OtherFuncListConfig";
    static constexpr const char* kBannerPanel = "MineList";
    static constexpr const char* kTradeLoginPage = "trade/views/ptjy/login/login.html";
    static constexpr const char* kPalmHallPage = "trade/views/grzx/zt/zt.html";
    static constexpr const char* kPalmHallLoginPage = "trade/views/grzx/zt/login.html";

    // Lifecycle ----------------------------------------------------------------------------------------------------
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // The switches' rebuild: the page is made again; the banner and list configurations and the exit area stay.
    void createView(const platform::Rect& frame) override;
    // Places everything below the header for the login state.
    void ajustSubViewsFrame();
    // The pull-down's action and the last step of every appearance: refreshes the asset page.
    void reloadAssetWebURL();
    void assetPanelHeightDidChange() override;
    void assetPanelEndRefreshing() override;

    // Login state --------------------------------------------------------------------------------------------------
    bool isAppAccountLogined() const;
    bool isRecordPhoneForAppTrade() const;
    bool isMePageHaveBanner() const;

    // Header, login and registration -------------------------------------------------------------------------------
    // The market weather's index quote, asked on every appearance.
    void checkTopViewStatus();
    // The client's name and slogan with a trade login, the login prompt without; the sixth service's expiry mark.
    void setUserNameOfTopView();
    // The weather's reply; the base class's handling is not run for it. Failures change nothing.
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>&, const std::optional<platform::Error>&) override {}
    void onHeaderLoginButtonClick() override;
    void enterTradeWebLoginView();
    void registerAndLoginProcess();
    void registerViewControllerComplete() override;
    void tavChangePhoneViewControllerComplete() override;

    // Banner, title rows and service shortcuts ---------------------------------------------------------------------
    void NUV_AdScrollViewDidClick(int64_t index) override;
    void NUV_AdScrollViewShow(bool) override {}
    void onHeaderViewDidClick(TavTitleHeaderView& header) override;
    // The grid's items: one model per entry of the service configuration's "itemList".
    std::vector<std::shared_ptr<TavShortcutMenuModel>> getShortcutMenuDataArray() const;
    void clickShortcutMenuWithModel(const std::shared_ptr<TavShortcutMenuModel>& model) override;
    void functionhandleWithModel(const std::shared_ptr<TavShortcutMenuModel>& model);
    // The business hall address for an item's path: its separator becomes "?" when the address has no query.
    std::string assembleBaseURLWithParam(const std::string& srcUrl) const;
    // The address with the trade-login parameter; nothing when that parameter cannot be made.
    std::optional<std::string> getSecurityServiceURLWithLoginParam(const std::string& address) const;
    // "username=K&token=C", both percent-encoded, C the trade password under the business hall's public key;
    // nothing without an account, a password or a key that encrypts.
    std::optional<std::string> getTradeLoginParam() const;

    // Exit area, alerts, hotline and sharing -----------------------------------------------------------------------
    const std::shared_ptr<platform::ui::View>& exitAreaView();
    void onExitButtonClick();
    void showServiceHotlineAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                                     int64_t labelTextAlignment, const std::optional<std::string>& buttonTitle,
                                     const std::optional<std::string>& otherButtonTitle, int32_t tag);
    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;
    void showShareBox();
    void shareWithType(int32_t type);

    // The function list
    // ------------------------------------------------------------------------------------------------
    int64_t numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView&,
                                                           const platform::IndexPath&) override {
        return kRowHeight;
    }
    std::optional<double> tableViewHeightForHeaderInSection(platform::ui::TableView&, int64_t) override { return 0; }
    std::optional<double> tableViewHeightForFooterInSection(platform::ui::TableView&, int64_t) override { return 0; }
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;
    // The page's scrolling: the band behind the status bar shows once the header has left it.
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
    // Light over the dark header picture, the screens' own style over the band.
    platform::ui::StatusBarStyle preferredStatusBarStyle() const override;

    // The page's parts, for the screen's openers and tests ---------------------------------------------------------
    const std::shared_ptr<platform::ui::ScrollView>& scrollview() const { return scrollview_; }
    const std::shared_ptr<TavAccountTopView>& topView() const { return topView_; }
    const std::shared_ptr<platform::ui::View>& statusBand() const { return statusBand_; }
    const std::shared_ptr<platform::ui::View>& assetBGView() const { return assetBGView_; }
    const std::shared_ptr<MeAssetPanel>& assetPanel() const { return assetPanel_; }
    const std::shared_ptr<NUV_AdScrollView>& adScrollView() const { return adScrollView_; }
    const std::shared_ptr<TavTitleHeaderView>& headerView0() const { return headerView0_; }
    const std::shared_ptr<TavServiceShortMenuView>& shortcutMenuView() const { return shortcutMenuView_; }
    const std::shared_ptr<TavTitleHeaderView>& headerView1() const { return headerView1_; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const platform::Value& serviceMenuDic() const { return serviceMenuDic_; }
    const platform::Value& adBannerDic() const { return adBannerDic_; }
    const platform::ValueArray& funcDataList() const { return funcDataList_; }
    bool isLoadURL() const { return isLoadURL_; }

protected:
    TavMyRootViewController() = default;

private:
    friend class TavMyRootRoutes;

    void buildPage();
    void tearDownPage();
    void readBannerConfiguration();
    void readServiceConfiguration();
    void readFuncListConfiguration();
    void startAccountOpeningKit(const std::string& extraParameters);
    // The entry's signed-in service page, or the business hall's login page that goes on to it.
    void openServiceHallPage(const platform::Value& item);
    void pushHidingBottomBar(const std::shared_ptr<platform::ui::ViewController>& screen);
    // A screen of a later part of the app, made by class name; nothing while the class is not registered.
    void pushRegisteredScreen(const std::string& className);
    void dialServiceHotline();
    void openBranchInformation();
    void openPersonalCenter();
    void updateStatusBand();

    std::shared_ptr<platform::ui::ScrollView> scrollview_;
    std::shared_ptr<TavAccountTopView> topView_;
    std::shared_ptr<platform::ui::View> assetBGView_;
    std::shared_ptr<MeAssetPanel> assetPanel_;
    std::shared_ptr<NUV_AdScrollView> adScrollView_;
    std::shared_ptr<TavTitleHeaderView> headerView0_;
    std::shared_ptr<TavServiceShortMenuView> shortcutMenuView_;
    std::shared_ptr<TavTitleHeaderView> headerView1_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<platform::ui::View> exitAreaView_;
    // Over the page behind the status bar, in the page's colour: the rows do not pass under the clock.
    std::shared_ptr<platform::ui::View> statusBand_;

    platform::Value serviceMenuDic_;
    platform::Value adBannerDic_;
    bool bannerConfigRead_ = false;
    platform::ValueArray sourceFuncArr_;
    platform::ValueArray funcDataList_;
    bool funcListRead_ = false;
    std::string userName;
    bool isLoadURL_ = false;
};
