#pragma once

#include "account/TavSelectAvatarViewControllerDelegate.h"
#include "account/WXApiManagerDelegate.h"
#include "platform/core/Value.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/TavBaseViewController.h"
#include "web/NUV_SMTradeWebViewControllerDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TavVerifyPhonePopView;
class ReceiverData;
class Tav_ThirdBindRes;
class Tav_ThirdQueryRes;
class Tav_ThirdUnBindRes;
class Tav_ThirdUpdateRes;
namespace platform::ui {
class Button;
class View;
} // namespace platform::ui

// "个人中心": the signed-in user's avatar, nickname, masked number, WeChat and fund-account bindings in five rows,
// with the sign-out button below. The profile lives in the settings store; each appearance asks the account
// service for it again and writes back what it answers. The WeChat row binds (SMS check of the account's own
// number, then the messaging app's authorisation) or unbinds. Pushed by the Me tab and the register screen. Main
// thread only.
class TavPersonalCenterViewController : public TavBaseViewController,
                                        public platform::ui::TableViewDataSource,
                                        public platform::ui::TableViewDelegate,
                                        public WXApiManagerDelegate,
                                        public NUV_SMTradeWebViewControllerDelegate,
                                        public TavSelectAvatarViewControllerDelegate,
                                        public platform::ui::ActionSheetDelegate,
                                        public platform::ui::ImagePickerControllerDelegate {
    APP_OBJECT(TavPersonalCenterViewController, TavBaseViewController)

public:
    enum Row : int64_t { kAvatarRow = 0, kNickNameRow, kPhoneRow, kWeChatRow, kFundRow };
    static constexpr int32_t kExitAlertTag = 1;
    static constexpr int32_t kUnbindAlertTag = 2;
    static constexpr int32_t kPhoneIsBoundAlertTag = 1;
    static constexpr int32_t kWeChatIsBoundAlertTag = 3;
    static constexpr int32_t kFundBoundElsewhereAlertTag = 4;
    static constexpr int32_t kBindFailedAlertTag = 0;
    static constexpr double kAvatarRowHeight = 135;
    static constexpr double kRowHeight = 48;
    static constexpr double kAvatarSide = 70;
    static constexpr double kExitAreaHeight = 120;
    static constexpr size_t kBoundFundLength = 10;
    static constexpr const char* kUnboundColor = "F34A55";
    static constexpr const char* kFundBindingPage = "ptjy/login/login.html";
    static constexpr const char* kWeChatAuthScope = "snsapi_message,snsapi_userinfo,snsapi_friend,snsapi_contact";

    std::vector<std::string> cellList;
    platform::Value accessTokenDic;
    platform::Value userInfoDic;
    std::string wechatUnionID;
    std::string userNickName;
    std::shared_ptr<platform::ui::ImagePickerController> imagePickController;
    platform::ValueDictionary imagePickDic;
    // The fund account the binding page handed back during this visit.
    std::optional<std::string> fundAccount;
    std::shared_ptr<TavVerifyPhonePopView> mVerifyPopView;
    std::weak_ptr<platform::ui::TableView> tableView;

    const std::shared_ptr<platform::ui::View>& exitAreaView();
    const std::shared_ptr<platform::ui::Button>& mAccountImageButton();

    // Four units from index 3 replaced by "****"; a text of fewer than 7 UTF-16 units as it stands.
    static std::string maskText(const std::string& text);
    static std::string getAccountPhoneNum();
    // "澄岳汇通" and the last four characters of an 11-character sMobileId.
    static std::string genDefaultNickName();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void requestTavAccountInfo();
    void bindFundAccountProcess();
    void onExitButtonClick();
    void syncMethodForSuccess();
    void changeHeadImage();

    void tavSelectAvatarViewControllerAt(const std::string& avatarKey) override;
    void NUV_SMTradeWebViewControllerZJZH(const platform::Value& result) override;

    // WeChat binding and unbinding.
    void sendThirdUnbindProcess();
    void verifyPhoneNumValidProcess();
    void sendGetVerifyCodeReqWithPhone(const std::string& phone);
    void sendVerifyPhoneNumReqWithPhone(const std::string& phone, const std::string& code);
    void verifySMSCodeSuccesss();
    void processWechatLogin();
    void sendAuthRequest();
    void sendThirdBindPhoneAccountProcess();
    bool responds(Method method) const override;
    void managerDidWechatAuthSuccess() override;
    void managerDidWechatAuthFail() override;

    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;
    void navItemClickBack(platform::Object* sender) override;

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

    void actionSheetClickedButtonAtIndex(platform::ui::ActionSheet& actionSheet, int64_t buttonIndex) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(platform::ui::ImagePickerController& picker,
                                                            const platform::ValueDictionary& info) override;
    void imagePickerControllerDidCancel(platform::ui::ImagePickerController& picker) override;

protected:
    TavPersonalCenterViewController() = default;

private:
    void fillDetail(platform::ui::TableViewCell& cell, const std::string& title);
    void reloadTable();
    void hideOverlay();
    // An alert that answers nobody: its button only closes it.
    void showPlainAlert(const std::string& message, int32_t tag);
    void handleQueryReply(const Tav_ThirdQueryRes& reply);
    void handleUpdateReply(const Tav_ThirdUpdateRes& reply);
    // The SMS-code, phone-check, bind and unbind replies.
    void handleWeChatReply(const ReceiverData& reply);
    void handleBindReply(const Tav_ThirdBindRes& reply);
    void handleUnbindReply(const Tav_ThirdUnBindRes& reply);
    // The number the pop-up may verify: the account's own.
    static std::string ownPhoneNumber();

    std::shared_ptr<platform::ui::View> exitAreaView_;
    std::shared_ptr<platform::ui::Button> mAccountImageButton_;
    std::shared_ptr<platform::ui::TableView> table_;
    // The union id the bind call in flight carries: what success stores.
    std::optional<std::string> bindingUnionID_;
};
