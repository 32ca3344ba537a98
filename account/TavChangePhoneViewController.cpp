#include "account/TavChangePhoneViewController.h"

#include "account/NUV_IdentifyingCodeRes.h"
#include "account/NUV_UserLoginRes.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "skin/NUV_Skin.h"
#include "skin/UIImageView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_AlertView.h"
#include "widgets/NUV_imgLabelTextField.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

APP_REGISTER_CLASS(TavChangePhoneViewController);

using design_scale::scaled;
using platform::Rect;
namespace ui = platform::ui;

namespace {

constexpr int16_t kUserService = 5;
constexpr int16_t kCodeCall = 2;

using PhoneCodeInput::skinColor;

// The agreement line: its text and its link.
constexpr double kAgreementWidth = 265;

double rowHeight() { return scaled(40); }
double codeRowTop() { return scaled(50) + rowHeight() + scaled(15); }
double codeRowWidth() { return design_scale::screenWidth() <= 320 ? 200 : scaled(229); }

} // namespace

void TavChangePhoneViewController::viewDidLoad() {
    TavBaseViewController::viewDidLoad();
    switch (controllerType) {
    case 0: setTitle("修改手机号"); break;
    case 1: setTitle("手机注册登录"); break;
    case 2: setTitle("验证手机号"); break;
    default: break;
    }
    const double margin = scaled(30);
    addRows(margin);
    addButtons(margin);
    if (controllerType == 1) {
        // The agreement line ends the screen's content; on a short screen the band's row stands right of it.
        const double agreementTop = codeRowTop() + rowHeight() + scaled(40) + scaled(40) + 15;
        const double rowLeft = margin + kAgreementWidth + 10;
        wechatView_ = PhoneCodeInput::makeWeChatBand(
            NUV_Category::nuv_createButton(Rect{}, kWeChatTag, sharedAs<TavChangePhoneViewController>()),
            agreementTop + 20, Rect{rowLeft, agreementTop - 10, view()->bounds().size.width - margin - rowLeft, 40});
        view()->addSubview(wechatView_);
    }
    countdown_ = GetCodeCountdown::create();
    std::weak_ptr<TavChangePhoneViewController> weak = sharedAs<TavChangePhoneViewController>();
    countdown_->onCount = [weak](int64_t count) {
        if (auto self = weak.lock()) PhoneCodeInput::showCount(*self->getCode_, count);
    };
}

void TavChangePhoneViewController::didMoveToParentViewController(ui::ViewController* parent) {
    TavBaseViewController::didMoveToParentViewController(parent);
    // A screen that left its navigation stack counts no more.
    if (!parent && countdown_) countdown_->stop();
}

std::shared_ptr<ui::TextField> TavChangePhoneViewController::makeField(const std::string& placeholderKey,
                                                                       bool newKeyboard) {
    auto field = PhoneCodeInput::makeField(placeholderKey, newKeyboard, sharedAs<platform::Object>());
    field->addTarget(sharedAs<TavChangePhoneViewController>(), &TavChangePhoneViewController::textFieldTextChanged,
                     ui::ControlEventEditingChanged);
    return field;
}

void TavChangePhoneViewController::addRows(double margin) {
    const double W = view()->bounds().size.width, top = codeRowTop();
    auto phoneField = makeField("Init_InputPhone", false);
    phoneRow_ = NUV_imgLabelTextField::create(Rect{margin, scaled(50), W - 2 * margin, rowHeight()},
                                              std::shared_ptr<platform::Image>(), phoneField, scaled(70));
    UQ_Skin::setUq_imageCollector(*phoneRow_->iconView(), UQ_SkinCollector::skinCollectorWithCollectorKey(
                                                              "phone_image", UQ_SkinResolverTypeImage));
    phoneRow_->setBackgroundColor(NUV_Skin::color("General_View_BG_Color"));
    if (controllerType != 2) phoneField->setText(NUV_SettingManager::shareInstance()->sIdentifierId());
    view()->addSubview(phoneRow_);

    const auto separator = skinColor("General_Seperator");
    auto above = ui::View::create(Rect{margin, top - 10, W - 2 * margin, 1});
    above->setBackgroundColor(separator);
    view()->addSubview(above);
    const bool newKeyboard = NUV_SupportFunManager::shareInstance()->bSupportNewKeyboard;
    codeRow_ = NUV_imgLabelTextField::create(Rect{margin, top, codeRowWidth(), rowHeight()},
                                             std::shared_ptr<platform::Image>(),
                                             makeField("Init_InputVerifycode", newKeyboard), scaled(70));
    UQ_Skin::setUq_imageCollector(*codeRow_->iconView(), UQ_SkinCollector::skinCollectorWithCollectorKey(
                                                             "verifycode_image", UQ_SkinResolverTypeImage));
    view()->addSubview(codeRow_);
    auto below = ui::View::create(Rect{margin, top + rowHeight() + 10, W - 2 * margin, 1});
    below->setBackgroundColor(separator);
    view()->addSubview(below);
}

void TavChangePhoneViewController::addButtons(double margin) {
    const double W = view()->bounds().size.width, top = codeRowTop();
    const double width = scaled(72), height = scaled(24);
    getCode_ = NUV_Category::nuv_createButton(Rect{W - margin - width, top + (rowHeight() - height) / 2, width, height},
                                              kGetCodeTag, sharedAs<TavChangePhoneViewController>());
    PhoneCodeInput::styleGetCodeButton(*getCode_);
    view()->addSubview(getCode_);

    const double loginTop = top + rowHeight() + scaled(40);
    login_ = NUV_Category::nuv_createButton(Rect{margin, loginTop, W - 2 * margin, scaled(40)}, kLoginTag,
                                            sharedAs<TavChangePhoneViewController>());
    login_->setTitle(NUV_LocalizedText("nuv_Login"), ui::ControlStateNormal);
    for (unsigned state : {ui::ControlStateNormal, ui::ControlStateDisabled})
        login_->setTitleColor(skinColor("Register_FontColor_registerButt"), state);
    login_->titleLabel()->setFont(
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_10")));
    login_->layer()->setCornerRadius(6);
    view()->addSubview(login_);
    setLoginButtonEnabled(false);
    addAgreement(loginTop + scaled(40) + 15, margin);
}

// The agreement line under the login button; its link opens nothing.
void TavChangePhoneViewController::addAgreement(double top, double margin) {
    auto label = ui::Label::create(Rect{margin, top, 135, 20});
    label->setText("点击“完成”即表示您同意");
    label->setFont(platform::Font::systemFont(12));
    label->setTextColor(skinColor("Gen_Label_Text_level2"));
    // The installed faces run a little wider than the 135 points the line was measured for.
    label->setAdjustsFontSizeToFitWidth(true);
    view()->addSubview(label);
    auto link = ui::Button::create(Rect{margin + 135, top, kAgreementWidth - 135, 20});
    link->setTitle("《澄岳用户服务协议》", ui::ControlStateNormal);
    link->setTitleColor(NUV_HexToUIColor::nuv_colorWithHexString("2B6DE5"), ui::ControlStateNormal);
    link->titleLabel()->setFont(platform::Font::systemFont(12));
    link->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    view()->addSubview(link);
}

PhoneCodeInput::Fields TavChangePhoneViewController::fields() const {
    return {phoneRow_->textField, codeRow_->textField};
}

std::string TavChangePhoneViewController::phoneText() const { return phoneRow_->getTextFieldContent(); }

void TavChangePhoneViewController::setLoginButtonEnabled(bool enabled) {
    login_->setEnabled(enabled);
    login_->setBackgroundColor(
        skinColor(enabled ? "Register_BackColor_registerButt" : "Register_BackColor_registerButtNol"));
}

// ---- typing ----

bool TavChangePhoneViewController::textFieldShouldChangeCharactersInRange(ui::TextField& textField,
                                                                          platform::text::Range,
                                                                          const std::string& replacement) {
    return fields().allowsChange(textField, replacement);
}

void TavChangePhoneViewController::textFieldDidBeginEditing(ui::TextField& textField) {
    textField.setTextColor(skinColor("Register_FontColor_DidInput"));
}

void TavChangePhoneViewController::textFieldTextChanged(ui::TextField& textField) {
    textField.setTextColor(skinColor("Register_FontColor_DidInput"));
    keyBoardInputButtonChange();
}

void TavChangePhoneViewController::keyBoardView(UQ_KeyBoardView&, const std::string&) {
    fields().cutToLimits();
    keyBoardInputButtonChange();
}

void TavChangePhoneViewController::changeKeyBoardViewWith(const std::optional<std::string>& text, bool add,
                                                          const std::shared_ptr<ui::View>& supView) {
    if (fields().applyKey(text, add, supView)) keyBoardInputButtonChange();
}

void TavChangePhoneViewController::keyBoardInputButtonChange() {
    const std::string phone = phoneText();
    PhoneCodeInput::showNumberReady(*getCode_, phone);
    setLoginButtonEnabled(PhoneCodeInput::loginFits(phone, codeRow_->getTextFieldContent()));
}

void TavChangePhoneViewController::touchesBegan(const ui::TouchSet& touches, const ui::Event* event) {
    TavBaseViewController::touchesBegan(touches, event);
    view()->endEditing(true);
}

// ---- buttons ----

void TavChangePhoneViewController::buttonAction(ui::Button& sender) {
    switch (sender.tag()) {
    case kGetCodeTag: {
        const std::string phone = phoneText();
        if (phone.empty()) {
            UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("Init_Tips_PhoneNull"));
            return;
        }
        if (platform::text::length(phone) != PhoneCodeInput::kPhoneLength) {
            UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("Init_Tips_PhoneError"));
            return;
        }
        if (!PhoneCodeInput::isValiMobile(phone)) {
            view()->endEditing(true);
            showAlertView("提示", NUV_LocalizedText("Init_Phone_error_Tip"), nullptr, 1, "取消", "确定",
                          kPhoneWarningAlertTag);
            return;
        }
        sendYZMReq();
        break;
    }
    case kLoginTag:
        NUV_BaseDataControl::sendUserLoginReq(phoneText(), codeRow_->getTextFieldContent(), "", this);
        setLoginButtonEnabled(false);
        break;
    default: break;
    }
}

void TavChangePhoneViewController::alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) {
    if (alertView.tag() == kPhoneWarningAlertTag) {
        sendYZMReq();
        return;
    }
    TavBaseViewController::alertViewOK(texts, alertView);
}

void TavChangePhoneViewController::sendYZMReq() {
    countdown_->start();
    NUV_BaseDataControl::sendIdentifyingCodeReq(phoneText(), this);
    phoneRow_->becomeFirstResponder();
}

void TavChangePhoneViewController::setGetYZMButtonEnable() {
    countdown_->reset();
    codeRow_->textField->setText("");
    keyBoardInputButtonChange();
}

// ---- replies ----

void TavChangePhoneViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    TavBaseViewController::URLDataReceiverDidFinish(reply);
    if (!reply) return;
    if (auto code = reply->dataAs<NUV_IdentifyingCodeRes>()) {
        if (code->errCode == "0" && !code->sec_code.value_or("").empty()) {
            codeRow_->textField->setText(*code->sec_code);
            setLoginButtonEnabled(true);
        } else if (code->errCode == "0") {
            UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("Init_Tips_YZMSend"));
        } else {
            UQ_ShowMessage::showAutoDisappearAlertView(*this, code->errMsg);
            setGetYZMButtonEnable();
        }
    } else if (auto login = reply->dataAs<NUV_UserLoginRes>()) {
        if (login->errCode == "0" && !login->sign_token.value_or("").empty()) {
            finishLogin(*login->sign_token);
        } else {
            UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("Init_Tips_RegError"));
            setGetYZMButtonEnable();
        }
    }
}

void TavChangePhoneViewController::finishLogin(const std::string& token) {
    PhoneCodeInput::storeLogin(phoneText(), token);
    countdown_->stop();
    auto self = sharedAs<TavChangePhoneViewController>();
    if (auto delegate = registerDelegate.lock();
        delegate && delegate->respondsToTavChangePhoneViewControllerComplete()) {
        delegate->tavChangePhoneViewControllerComplete();
        platform::NotificationCenter::defaultCenter().post(PhoneCodeInput::kChangeTelNumNotification);
    }
    if (auto navigation = navigationController(); navigation && navigation->topViewController() == self)
        navigation->popViewControllerAnimated(true);
}

void TavChangePhoneViewController::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) {
    if (reply && reply->mainFun == kUserService && reply->slaveFun == kCodeCall) {
        setGetYZMButtonEnable();
        stopActivity();
        UQ_ShowMessage::showAutoDisappearAlertView(*this, reply->errorMeg);
        return;
    }
    TavBaseViewController::URLDataReceiverDidFinishButError(reply);
}

void TavChangePhoneViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                                       const std::optional<platform::Error>& error) {
    setGetYZMButtonEnable();
    if (reply && reply->mainFun == kUserService && reply->slaveFun == kCodeCall) {
        stopActivity();
        UQ_ShowMessage::showAutoDisappearAlertView(*this, PhoneCodeInput::failureText(error));
        return;
    }
    TavBaseViewController::URLDataReceiverFail(reply, error);
}
