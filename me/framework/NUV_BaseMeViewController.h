#pragma once

#include "account/NUV_RegisterViewControllerDelegate.h"
#include "me/framework/MeStoredHeadImage.h"
#include "platform/core/Value.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/NUV_BaseViewController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Image;
class ImageLoadOperation;
} // namespace platform
namespace platform::ui {
class BarButtonItem;
class Button;
class Control;
class ImageView;
class Label;
class TableView;
class TableViewCell;
class View;
} // namespace platform::ui
class BadgeCounter;
class NUV_PersonalInfoData;
class NUV_WebInterface;
class NUV_imgLabelButton;
class UQ_FunctionHandleH5;

// The framework's Me tab: a grouped table of functions from the configuration panel "NUV_Me_FunctionList" (each
// entry's code names the panel of one section's rows), with the account area laid into the table above its first
// section: the masked phone, client, branch and account manager with a call button and the watch-list and
// viewed-stock counts, or a login button when nobody is signed in. "我的" on the right opens the broker's Me screen.
// A row tap, a main-controller message and the contact-us alert go through the function dispatch
// (NUV_BaseMeViewController+Dispatch.cpp). Made by class name for the Me tab; the framework Me screen derives from
// it and replaces the account area, the table's look and some rows' handling through the virtual hooks below.
// Main thread only; the avatar arrives through the platform image loader.
class NUV_BaseMeViewController : public NUV_BaseViewController,
                                 public platform::ui::TableViewDataSource,
                                 public platform::ui::TableViewDelegate,
                                 public NUV_RegisterViewControllerDelegate {
    APP_OBJECT(NUV_BaseMeViewController, NUV_BaseViewController)

public:
    static constexpr const char* kFunctionListPanel = "NUV_Me_FunctionList";
    static constexpr const char* kCellIdentifier = "cellID";
    // The stored head image in Documents, and the bundle image shown while there is none.
    static constexpr const char* kHeadImageFileName = MeStoredHeadImage::kFileName;
    static constexpr const char* kDefaultHeadImageName = MeStoredHeadImage::kDefaultImageName;
    static constexpr const char* kEventPrefix = "mode_wo_";

    // View tags of the account area.
    static constexpr int64_t kAccountAreaTag = 2000001;
    static constexpr int64_t kPhoneButtonTag = 1000001;
    static constexpr int64_t kCallButtonTag = 1000002;
    static constexpr int64_t kZiXuanButtonTag = 1000003;
    static constexpr int64_t kTracksButtonTag = 1000004;
    static constexpr int64_t kLoginButtonTag = 1000005;
    static constexpr int64_t kHeadImageButtonTag = 1000006;
    static constexpr int32_t kContactUsAlertTag = 200001;

    // Main-controller messages: sent with frame type 7 (select the watch-list tab, show and clear the tab's red
    // dot), and received from the main controller.
    static constexpr int32_t kMessageFrameType = 7;
    static constexpr int64_t kSelectZiXuanTabMessage = 9;
    static constexpr int64_t kShowRedDotMessage = 23;
    static constexpr int64_t kClearRedDotMessage = 25;
    static constexpr int64_t kOpenOnlineServiceMessage = 4002;
    static constexpr int64_t kForwardToTopMessage = 4003;
    static constexpr int64_t kOpenFeedbackMessage = 4004;

    // Function codes the dispatch knows.
    static constexpr const char* kOnlineService = "NUV_OnlineService";
    static constexpr const char* kWebPageNoHead = "NUV_WebPageNoHead";
    static constexpr const char* kWebPageWithHead = "NUV_WebPageWithHead";
    static constexpr const char* kFinancialPlanner = "NUV_MyFinancialPlanner";
    static constexpr const char* kBusinessManagement = "NUV_MyBusinessManagement";
    static constexpr const char* kAboutUs = "SystemSet_Help_AboutUs";
    static constexpr const char* kDisclaimer = "SystemSet_Help_Disclaimer";
    static constexpr const char* kOperateGuide = "SystemSet_Help_OperateGuide";
    static constexpr const char* kContactUs = "SystemSet_BaseSet_ContactUs";
    static constexpr const char* kOpenAccount = "NUV_HL_OpenAccount";
    static constexpr const char* kExemption = "NUV_Exemption";
    static constexpr const char* kBusinessInfo = "NUV_BusinessInfo";
    static constexpr const char* kTicketCPGMJL = "NUV_TICKET_CPGMJL";
    static constexpr const char* kTicketPDMY = "NUV_PHONE_TICKET_NO_LEVEL2_PDMY";
    static constexpr const char* kMessageCenter = "NUV_MessageCenter";
    static constexpr const char* kUserFeedback = "NUV_UserFeedback";

    // The account area's height A for the main screen: 320 on 375 x 667, 344 on 375 x 812.
    static double accountAreaHeight();
    // The function list, read anew from the configuration on every call: one section per entry of the panel,
    // holding the entries of the panel that entry's code names (empty when that panel is).
    static std::vector<platform::ValueArray> sourceFunArr();
    // The same list as views of the configuration's own arrays, without copying them (a table's reload asks for
    // the list once per data-source call): valid until the configuration is read again.
    static std::vector<const platform::ValueArray*> functionSections();

    // Lifecycle ------------------------------------------------------------------------------------------------------
    void viewDidLoad() override;
    // Asks for the user's record when signed in, rebuilds the account area and the table, then the red dot.
    void viewWillAppear(bool animated) override;
    void createView(const platform::Rect& frame) override;
    // "我的": the broker's Me screen.
    std::shared_ptr<platform::ui::BarButtonItem> tempButton();
    void onTempButtonClick(platform::ui::Control& sender);

    // The stored head image: written to Documents as PNG (nil deletes the file), read anew each time, the
    // bundle default when there is none.
    std::shared_ptr<platform::Image> headImage() const;
    void setHeadImage(const std::shared_ptr<platform::Image>& image);
    const std::shared_ptr<NUV_PersonalInfoData>& infoData() const { return infoData_; }
    // Keeps the record and replaces the account area with one built from it (the table is not reloaded).
    void setInfoData(const std::shared_ptr<NUV_PersonalInfoData>& infoData);

    // The account area -----------------------------------------------------------------------------------------------
    // The area's view (tag 2000001), above the table's first row; the subclass draws its own header.
    virtual std::shared_ptr<platform::ui::View>
    createAccountInfoAreaViewWithPersonalInfoData(const std::shared_ptr<NUV_PersonalInfoData>& infoData);
    // The phone line and, with a record, the client, branch and manager lines (and the call button).
    virtual void createAccountInfoAreaWithPhoneAreaImg(const std::shared_ptr<NUV_PersonalInfoData>& infoData,
                                                       platform::ui::View& areaImg);
    // The watch-list and viewed-stock counts along the area's bottom.
    virtual void createAccountZiXuanAreaImg(platform::ui::View& areaImg);
    // Every button of the account area, by tag.
    virtual void buttonAction(platform::ui::Button& sender);
    // Shows or clears the message row's count and stores the flag of the tab's red dot.
    virtual void setRedDotWithMessageCellImg(bool show, int64_t value);

    // The table ------------------------------------------------------------------------------------------------------
    int64_t numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    void tableViewWillDisplayCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
                                  const platform::IndexPath& indexPath) override;
    // Runs the dispatch below for the tapped row.
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

    // The function dispatch ------------------------------------------------------------------------------------------
    // The tapped entry's "mode_wo_" event first, then its action by function code; answers the code (nothing for
    // an index path outside the list).
    virtual std::optional<std::string> tableViewDidSelectRowAtIndexPath(const platform::IndexPath& indexPath);
    // The contact-us alert (tag 200001) dials the service hotline; other tags do nothing.
    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;
    // 4002 the online service, 4003 forwarded to the screen above this one, 4004 the feedback row.
    void reciveData(const platform::Value& data, int64_t msgID) override;

    // Sign-in and replies --------------------------------------------------------------------------------------------
    void registerViewControllerComplete() override;
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>&) override {}
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;
    // Loads the avatar through the image loader (http and https only, with its time-out and size cap); a decoded
    // image goes to updateUI, anything else keeps the stored head image. Only the latest download applies.
    void downloadImage(const std::string& address);
    // Stores the image as the head image and shows it, circular, on the head-image button.
    void updateUI(const std::shared_ptr<platform::Image>& image);

    // Properties -----------------------------------------------------------------------------------------------------
    // The head-image button, made by the framework Me screen; none here.
    std::shared_ptr<NUV_imgLabelButton> imgButton;
    const std::shared_ptr<platform::ui::ImageView>& messageCellImg() const { return messageCellImg_; }
    void setMessageCellImg(const std::shared_ptr<platform::ui::ImageView>& view) { messageCellImg_ = view; }
    // The count on the message row's icon.
    std::shared_ptr<BadgeCounter> badgeView;
    // Opens the web pages of the function rows.
    std::shared_ptr<NUV_WebInterface> interface;

    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::ui::Label>& zxgCountLabel() const { return zxgCountLabel_; }
    const std::string& accountManagerPhone() const { return accountManagerPhone_; }

protected:
    NUV_BaseMeViewController() = default;

    // Pushes the screen animated with the bottom bar hidden.
    void pushHidingBottomBar(const std::shared_ptr<platform::ui::ViewController>& screen);
    // The registration screen with this screen as its delegate.
    void openRegisterScreen();
    // Sizes the table and its top inset for the main screen; the inset's change puts the area at rest again.
    void layoutTable();
    // Replaces the account area in the table with one built from infoData.
    void replaceAccountArea();
    // The red-dot rule: the stored unread count, shown when not 0.
    void applyRedDotRule();

    std::shared_ptr<platform::ui::TableView> tableView_;
    platform::Font textFont_ = platform::Font::systemFont(platform::Font::kSystemFontSize);
    std::optional<platform::Color> numTextColor_;
    std::optional<platform::Color> carTextColor_;
    std::optional<platform::Color> lineColor_;
    std::shared_ptr<platform::ui::Label> zxgCountLabel_;
    std::string accountManagerPhone_;
    std::shared_ptr<platform::ui::ImageView> messageCellImg_;
    std::shared_ptr<UQ_FunctionHandleH5> functionHandleH5_;

private:
    void fillFunctionCell(platform::ui::TableViewCell& cell, const platform::Value& entry);
    void handleUserInfoReply(const class UserInfoRes& reply);
    void handleUnreadCountReply(const class NUV_UnreadCountQueryRes& reply);
    // Dispatch steps.
    void openGenericScreen(const std::string& code, const platform::Value& entry);
    void openTextPage(bool disclaimer);
    void openBusinessInfo(const std::string& code);
    void showContactUsAlert();
    void showHUD(const std::string& text);
    // The last entry with the code over the sections (the first of each section), when it passes the test.
    std::optional<platform::IndexPath> findRow(const std::string& code, bool mustBeInFunctionTable) const;

    std::shared_ptr<NUV_PersonalInfoData> infoData_;
    // The rows' icons by configured name and their look, taken from the skin once per build of the screen.
    std::map<std::string, std::shared_ptr<platform::Image>> iconCache_;
    std::optional<platform::Color> cellBackColor_;
    platform::Color cellTextColor_ = platform::Color::blackColor();
    platform::Font cellFont_ = platform::Font::systemFont(platform::Font::kSystemFontSize);
    std::shared_ptr<platform::ImageLoadOperation> avatarLoad_;
    uint64_t avatarGeneration_ = 0;
};
