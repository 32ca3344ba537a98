#pragma once

#include "account/PhoneCodeInput.h"
#include "account/RegisterScreenSetup.h"
#include "account/WXApiManagerDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "search/keyboard/NUV_customKeyBoardViewDelegate.h"
#include "search/keyboard/UQ_KeyBoardViewDelegate.h"
#include "shell/NUV_BaseViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class NUV_imgLabelTextField;
namespace platform::ui {
class Button;
class TextField;
class View;
} // namespace platform::ui

// The one screen where the user gets an app account: number, SMS code, login (the server registers a number it
// does not know). It also starts a WeChat login; a WeChat account without a number is bound to one on a second
// instance of this screen in its verify-phone mode (backType 5). Made by class name ("NUV_RegisterViewController")
// and pushed by screens whose action needs an account. Main thread only.
class NUV_RegisterViewController : public NUV_BaseViewController,
                                   public RegisterScreenSetup,
                                   public platform::ui::TextFieldDelegate,
                                   public UQ_KeyBoardViewDelegate,
                                   public NUV_customKeyBoardViewDelegate,
                                   public WXApiManagerDelegate {
    APP_OBJECT(NUV_RegisterViewController, NUV_BaseViewController)

public:
    static constexpr int64_t kGetCodeTag = 1001;
    static constexpr int64_t kLoginTag = 1002;
    static constexpr int64_t kWeChatTag = 1003;
    static constexpr int32_t kExitAlertTag = 200001;
    static constexpr int32_t kPhoneWarningAlertTag = 200002;
    static constexpr int64_t kVerifyPhoneType = 5;
    // What the WeChat login asks of the user.
    static constexpr const char* kWeChatAuthScope = "snsapi_message,snsapi_userinfo,snsapi_friend,snsapi_contact";
    static constexpr const char* kPersonalCenterClass = "TavPersonalCenterViewController";
    static constexpr const char* kLaunchControllerClass = "NUV_InitViewController";

    // 5: verify phone (bind thirdAccountID to the number that logs in); any other value: the normal login.
    int64_t backType = 0;
    // Told after a successful login, with YES and backType.
    std::function<void(bool success, int64_t backType)> registCallBack;
    // The WeChat union id this screen logs in with or binds.
    std::string thirdAccountID;

    void viewDidLoad() override;
    void didMoveToParentViewController(platform::ui::ViewController* parent) override;
    void navItemClickBack(platform::Object* sender) override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

    void buttonAction(platform::ui::Button& sender);
    void setRegisterButtonEnabled(bool enabled);

    // Typing rules of the two fields, whichever keyboard types.
    bool textFieldShouldChangeCharactersInRange(platform::ui::TextField& textField, platform::text::Range range,
                                                const std::string& replacement) override;
    void textFieldTextChanged(platform::ui::TextField& textField);
    void keyBoardView(UQ_KeyBoardView& keyBoardView, const std::string& changeText) override;
    void changeKeyBoardViewWith(const std::optional<std::string>& text, bool add,
                                const std::shared_ptr<platform::ui::View>& supView) override;
    void clickOKOnEnglishKeyBoard() override {}
    void keyBoardInputButtonChange();

    void managerDidWechatAuthSuccess() override;

    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;

    const std::shared_ptr<NUV_imgLabelTextField>& phoneRow() const { return imgLabelTextPhone_; }
    const std::shared_ptr<NUV_imgLabelTextField>& codeRow() const { return imgLabelTextYZM_; }
    const std::shared_ptr<platform::ui::Button>& getCodeButton() const { return getYZM_; }
    const std::shared_ptr<platform::ui::Button>& registerButton() const { return registerButton_; }
    // The WeChat area (normal mode only).
    const std::shared_ptr<platform::ui::View>& wechatView() const { return wechatView_; }
    const std::shared_ptr<GetCodeCountdown>& countdown() const { return countdown_; }

protected:
    NUV_RegisterViewController() = default;

private:
    std::string phoneText() const;
    std::string codeText() const;
    PhoneCodeInput::Fields fields() const;
    void addPhoneAndYZMTextField(double margin, double buttonHeight);
    void addMiddleView(double margin, double buttonHeight);
    void addWechatLoginView();
    std::shared_ptr<platform::ui::TextField> makeField(const std::string& placeholderKey);
    bool checkInputContent();
    void sendYZMReq();
    void showGetCodeCount(int64_t count);
    void setGetYZMButtonEnable();
    void registerSuccHandle(const std::string& token);
    void getUserIDFromCookie();
    void sendThirdBindPhoneAccountProcess();
    void verifyCellPhoneNumProcess();
    void enterToPersonalCenterVC();
    void hideOverlay();

    std::shared_ptr<NUV_imgLabelTextField> imgLabelTextPhone_;
    std::shared_ptr<NUV_imgLabelTextField> imgLabelTextYZM_;
    std::shared_ptr<platform::ui::Button> getYZM_;
    std::shared_ptr<platform::ui::Button> registerButton_;
    std::shared_ptr<platform::ui::View> wechatView_;
    std::shared_ptr<GetCodeCountdown> countdown_;
};
