#pragma once

#include "account/PhoneCodeInput.h"
#include "account/TavChangePhoneViewControllerDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "search/keyboard/NUV_customKeyBoardViewDelegate.h"
#include "search/keyboard/UQ_KeyBoardViewDelegate.h"
#include "shell/TavBaseViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NUV_imgLabelTextField;
namespace platform::ui {
class Button;
class TextField;
class View;
} // namespace platform::ui

// Makes a number the app account's number: the number, its SMS code, then a login with both. Type 0 changes the
// phone, 1 registers or logs in (with the WeChat band, whose button does nothing), 2 verifies a phone (the number
// field starts empty). Pushed by its opener with a delegate, which hears of the login. Main thread only.
class TavChangePhoneViewController : public TavBaseViewController,
                                     public platform::ui::TextFieldDelegate,
                                     public UQ_KeyBoardViewDelegate,
                                     public NUV_customKeyBoardViewDelegate {
    APP_OBJECT(TavChangePhoneViewController, TavBaseViewController)

public:
    static constexpr int64_t kGetCodeTag = 1001;
    static constexpr int64_t kLoginTag = 1002;
    static constexpr int64_t kWeChatTag = 1003;
    static constexpr int32_t kPhoneWarningAlertTag = 200002;

    // 0 change phone, 1 register and log in, 2 verify phone; set before the view loads.
    uint64_t controllerType = 0;
    std::string wechatUnionID;
    std::weak_ptr<TavChangePhoneViewControllerDelegate> registerDelegate;

    void viewDidLoad() override;
    void didMoveToParentViewController(platform::ui::ViewController* parent) override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

    void buttonAction(platform::ui::Button& sender);

    bool textFieldShouldChangeCharactersInRange(platform::ui::TextField& textField, platform::text::Range range,
                                                const std::string& replacement) override;
    void textFieldDidBeginEditing(platform::ui::TextField& textField) override;
    void textFieldTextChanged(platform::ui::TextField& textField);
    void keyBoardView(UQ_KeyBoardView& keyBoardView, const std::string& changeText) override;
    void changeKeyBoardViewWith(const std::optional<std::string>& text, bool add,
                                const std::shared_ptr<platform::ui::View>& supView) override;
    void clickOKOnEnglishKeyBoard() override {}
    void keyBoardInputButtonChange();

    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;

    const std::shared_ptr<NUV_imgLabelTextField>& phoneRow() const { return phoneRow_; }
    const std::shared_ptr<NUV_imgLabelTextField>& codeRow() const { return codeRow_; }
    const std::shared_ptr<platform::ui::Button>& getCodeButton() const { return getCode_; }
    const std::shared_ptr<platform::ui::Button>& loginButton() const { return login_; }
    // The WeChat band (type 1 only).
    const std::shared_ptr<platform::ui::View>& wechatView() const { return wechatView_; }
    const std::shared_ptr<GetCodeCountdown>& countdown() const { return countdown_; }

protected:
    TavChangePhoneViewController() = default;

private:
    std::shared_ptr<platform::ui::TextField> makeField(const std::string& placeholderKey, bool newKeyboard);
    void addRows(double margin);
    void addButtons(double margin);
    void addAgreement(double top, double margin);
    PhoneCodeInput::Fields fields() const;
    std::string phoneText() const;
    void sendYZMReq();
    void setGetYZMButtonEnable();
    void setLoginButtonEnabled(bool enabled);
    void finishLogin(const std::string& token);

    std::shared_ptr<NUV_imgLabelTextField> phoneRow_;
    std::shared_ptr<NUV_imgLabelTextField> codeRow_;
    std::shared_ptr<platform::ui::Button> getCode_;
    std::shared_ptr<platform::ui::Button> login_;
    std::shared_ptr<platform::ui::View> wechatView_;
    std::shared_ptr<GetCodeCountdown> countdown_;
};
