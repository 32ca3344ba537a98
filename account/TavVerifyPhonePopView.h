#pragma once

#include "account/PhoneCodeInput.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"
#include "search/keyboard/NUV_customKeyBoardViewDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class NUV_imgLabelTextField;
namespace platform::ui {
class Button;
class Label;
class TextField;
} // namespace platform::ui

// A pop-up over the whole window asking for a number and its SMS code. It sends nothing itself: its owner's blocks
// ask for the code and check number and code, and the owner drives it from the replies (autoSetVerifyCodeForSIT,
// dismiss). Made by create(), which builds it. Main thread only.
class TavVerifyPhonePopView : public platform::ui::View,
                              public platform::ui::TextFieldDelegate,
                              public NUV_customKeyBoardViewDelegate {
    APP_OBJECT(TavVerifyPhonePopView, platform::ui::View)

public:
    static constexpr int64_t kGetCodeTag = 11;
    static constexpr int64_t kConfirmTag = 12;
    static constexpr double kFadeDuration = 0.3;

    ~TavVerifyPhonePopView() override;

    // Called with the number when a code is to be sent.
    std::function<void(const std::string& phone)> sendGetSMSCodeReq;
    // Called with number and code by the confirm button.
    std::function<void(const std::string& phone, const std::string& code)> confirmButtonOnClick;

    // Over the application delegate's window, faded in.
    void show();
    // Faded out, then removed; the countdown stops.
    void dismiss();
    // The code a test back end returns in its reply, put into the code field; the confirm button is enabled.
    void autoSetVerifyCodeForSIT(const std::string& code);
    void setGetYZMButtonEnable();

    void buttonAction(platform::ui::Button& sender);
    bool textFieldShouldChangeCharactersInRange(platform::ui::TextField& textField, platform::text::Range range,
                                                const std::string& replacement) override;
    void textFieldTextChanged(platform::ui::TextField& textField);
    void changeKeyBoardViewWith(const std::optional<std::string>& text, bool add,
                                const std::shared_ptr<platform::ui::View>& supView) override;
    void clickOKOnEnglishKeyBoard() override {}

    const std::shared_ptr<platform::ui::View>& dimBackground() const { return dimBackground_; }
    const std::shared_ptr<platform::ui::View>& panel() const { return panel_; }
    const std::shared_ptr<NUV_imgLabelTextField>& phoneRow() const { return phoneRow_; }
    const std::shared_ptr<NUV_imgLabelTextField>& codeRow() const { return codeRow_; }
    const std::shared_ptr<platform::ui::Button>& getCodeButton() const { return getCode_; }
    const std::shared_ptr<platform::ui::Button>& confirmButton() const { return confirm_; }
    const std::shared_ptr<GetCodeCountdown>& countdown() const { return countdown_; }

protected:
    TavVerifyPhonePopView() = default;
    void init() { initVerifyPhoneView(); }
    void initVerifyPhoneView();

private:
    void addInputBox(double panelWidth);
    void handleBackViewTouch();
    PhoneCodeInput::Fields fields() const;
    void inputChanged();

    std::shared_ptr<platform::ui::View> dimBackground_;
    std::shared_ptr<platform::ui::View> panel_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<NUV_imgLabelTextField> phoneRow_;
    std::shared_ptr<NUV_imgLabelTextField> codeRow_;
    std::shared_ptr<platform::ui::Button> getCode_;
    std::shared_ptr<platform::ui::Button> confirm_;
    std::shared_ptr<GetCodeCountdown> countdown_;
};
