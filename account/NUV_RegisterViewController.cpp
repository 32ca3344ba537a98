#include "account/NUV_RegisterViewController.h"

#include "account/NUV_IdentifyingCodeFromPhoneRes.h"
#include "account/NUV_IdentifyingCodeRes.h"
#include "account/NUV_UserLoginRes.h"
#include "account/PhoneCodeInput.h"
#include "account/Tav_ThirdBindRes.h"
#include "account/Tav_ThirdLoginRes.h"
#include "account/UQ_AccountManager.h"
#include "account/WXApiManager.h"
#include "foundation/NUV_LocalizedText.h"
#include "net/NUV_BaseDataControl.h"
#include "net/NUV_Cookie.h"
#include "net/ReceiverData.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/core/URLOpener.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/services/MessagingApp.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "search/keyboard/NUV_customKeyBoardView.h"
#include "search/keyboard/UITextField+NUV_Category.h"
#include "search/keyboard/UQ_KeyBoardView.h"
#include "skin/CALayer+UQ_Skin.h"
#include "skin/NUV_Skin.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UIImageView+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_AlertView.h"
#include "widgets/NUV_ProgressView.h"
#include "widgets/NUV_imgLabelTextField.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

APP_REGISTER_CLASS(NUV_RegisterViewController);

using design_scale::scaled;
using platform::Rect;
namespace ui = platform::ui;

namespace {

constexpr const char* kZuHeDetailRegistNotification = "ZuHeDetailRegistNotification";
constexpr const char* kWeChatAccountType = "1";
constexpr int16_t kUserService = 5;
constexpr int16_t kCodeCall = 2;
constexpr int16_t kVoiceCodeCall = 20;

std::shared_ptr<UQ_SkinCollector> bound(const std::string& key) { return UQ_SkinCollector::colorCollector(key); }

// s(x), except the code row's width, which is 200 on a 320-point screen.
double codeRowWidth() { return design_scale::screenWidth() <= 320 ? 200 : scaled(229); }

} // namespace

void NUV_RegisterViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    view()->setBackgroundColor(NUV_Skin::color("General_View_BG_Color"));
    // The form's page lies over the base screen's stopped progress box.
    auto page = ui::View::create(view()->bounds());
    page->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    page->setBackgroundColor(NUV_Skin::color("General_View_BG_Color"));
    view()->addSubview(page);
    const double margin = scaled(30), buttonHeight = scaled(38);
    if (backType == kVerifyPhoneType) {
        setTitle("验证手机号");
    } else {
        setTitle(NUV_LocalizedText("nuv_PhoneLogin"));
        addWechatLoginView();
    }
    addPhoneAndYZMTextField(margin, buttonHeight);
    addMiddleView(margin, buttonHeight);
    countdown_ = GetCodeCountdown::create();
    std::weak_ptr<NUV_RegisterViewController> weak = sharedAs<NUV_RegisterViewController>();
    countdown_->onCount = [weak](int64_t count) {
        if (auto self = weak.lock()) self->showGetCodeCount(count);
    };
    WXApiManager::sharedManager()->delegate = sharedAs<WXApiManagerDelegate>();
}

void NUV_RegisterViewController::didMoveToParentViewController(ui::ViewController* parent) {
    NUV_BaseViewController::didMoveToParentViewController(parent);
    // A screen that left its navigation stack counts no more.
    if (!parent && countdown_) countdown_->stop();
}

std::shared_ptr<ui::TextField> NUV_RegisterViewController::makeField(const std::string& placeholderKey) {
    const auto font = NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 15);
    const auto textColor = NUV_Skin::color("Gen_Label_Text_level1");
    const auto self = sharedAs<platform::Object>();
    std::shared_ptr<ui::TextField> field;
    if (NUV_SupportFunManager::shareInstance()->bSupportNewKeyboard) {
        field = NUV_Category::nuv_createNewTextFiled(
            Rect{}, font, textColor, platform::TextAlignment::Left, ui::TextBorderStyle::None, std::nullopt,
            UQ_KeyBoardView::kTypeNumber, UQ_KeyBoardView::kStyleNumber, false, self);
    } else {
        field = NUV_Category::nuv_createTextFiled(Rect{}, font, textColor, platform::TextAlignment::Left,
                                                  ui::TextBorderStyle::None, std::nullopt,
                                                  NUV_customKeyBoardView::kTypeNumber, true, self);
    }
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    UQ_Skin::setUq_tintColorCollector(*field, bound("Register_FontColor_DidInput"));
    field->addTarget(sharedAs<NUV_RegisterViewController>(), &NUV_RegisterViewController::textFieldTextChanged,
                     ui::ControlEventEditingChanged);
    platform::TextAttributes attributes;
    attributes.foregroundColor = UQ_SkinCollector::currentColor("HangQing_Other_GZCodeColor");
    attributes.font = NUV_FontHandle::nuv_fontWithName("PingFangSC-Light", scaled(14));
    platform::ParagraphStyle indent;
    indent.firstLineHeadIndent = 3;
    attributes.paragraphStyle = indent;
    platform::AttributedString placeholder(NUV_LocalizedText(placeholderKey), attributes);
    field->setAttributedPlaceholder(placeholder);
    return field;
}

void NUV_RegisterViewController::addPhoneAndYZMTextField(double margin, double) {
    const double W = view()->bounds().size.width;
    auto phoneField = makeField("Init_InputPhone");
    imgLabelTextPhone_ = NUV_imgLabelTextField::create(Rect{margin, scaled(50), W - 2 * margin, scaled(40)},
                                                       std::shared_ptr<platform::Image>(), phoneField, scaled(70));
    UQ_Skin::setUq_imageCollector(*imgLabelTextPhone_->iconView(), UQ_SkinCollector::skinCollectorWithCollectorKey(
                                                                       "phone_image", UQ_SkinResolverTypeImage));
    imgLabelTextPhone_->setBackgroundColor(NUV_Skin::color("General_View_BG_Color"));
    if (const auto& identity = NUV_SettingManager::shareInstance()->sIdentifierId(); !identity.empty())
        phoneField->setText(identity);
    view()->addSubview(imgLabelTextPhone_);

    const double Y2 = scaled(50) + scaled(40) + scaled(15);
    auto line = ui::View::create(Rect{margin, Y2 - 10, W - 2 * margin, 1});
    UQ_Skin::setUq_backgroundColorCollector(*line, bound("News_Color_ListCellSeparator"));
    view()->addSubview(line);
    imgLabelTextYZM_ =
        NUV_imgLabelTextField::create(Rect{margin, Y2, codeRowWidth(), scaled(40)}, std::shared_ptr<platform::Image>(),
                                      makeField("Init_InputVerifycode"), scaled(70));
    UQ_Skin::setUq_imageCollector(*imgLabelTextYZM_->iconView(), UQ_SkinCollector::skinCollectorWithCollectorKey(
                                                                     "verifycode_image", UQ_SkinResolverTypeImage));
    imgLabelTextYZM_->setBackgroundColor(NUV_Skin::color("General_View_BG_Color"));
    view()->addSubview(imgLabelTextYZM_);
    auto second = ui::View::create(Rect{margin, Y2 + scaled(40) + 10, W - 2 * margin, 1});
    UQ_Skin::setUq_backgroundColorCollector(*second, bound("News_Color_ListCellSeparator"));
    view()->addSubview(second);
}

void NUV_RegisterViewController::addMiddleView(double margin, double buttonHeight) {
    const double W = view()->bounds().size.width;
    const double Y2 = scaled(50) + scaled(40) + scaled(15), w = codeRowWidth();
    getYZM_ = NUV_Category::nuv_createButton(Rect{margin + w + scaled(10), Y2 + (scaled(40) - buttonHeight) / 2,
                                                  (W - 2 * margin) - w - scaled(10) + 10, buttonHeight},
                                             kGetCodeTag, sharedAs<NUV_RegisterViewController>());
    getYZM_->setTitle(NUV_LocalizedText("Init_GetYZM"), ui::ControlStateNormal);
    getYZM_->titleLabel()->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", scaled(13)));
    // The counting title is wider than the button on narrow screens.
    getYZM_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    // The title keeps clear of the rounded border when it shrinks to fit.
    getYZM_->setContentEdgeInsets(platform::EdgeInsets{0, 6, 0, 6});
    view()->addSubview(getYZM_);
    showGetCodeCount(0);

    registerButton_ = NUV_Category::nuv_createButton(Rect{15, Y2 + scaled(40) + scaled(40), W - 30, scaled(40)},
                                                     kLoginTag, sharedAs<NUV_RegisterViewController>());
    registerButton_->setTitle(NUV_LocalizedText("nuv_Login"), ui::ControlStateNormal);
    UQ_Skin::uq_setTitleColorCollector(*registerButton_, bound("FSKLine_crossNum_Color"), ui::ControlStateNormal);
    registerButton_->titleLabel()->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", scaled(16)));
    registerButton_->layer()->setCornerRadius(6);
    view()->addSubview(registerButton_);
    setRegisterButtonEnabled(false);
}

void NUV_RegisterViewController::addWechatLoginView() {
    // The form ends with the login button (addMiddleView), which the band keeps below it.
    const double formBottom = scaled(50) + scaled(40) + scaled(15) + 3 * scaled(40);
    wechatView_ = PhoneCodeInput::makeWeChatBand(
        NUV_Category::nuv_createButton(Rect{}, kWeChatTag, sharedAs<NUV_RegisterViewController>()), formBottom);
    view()->addSubview(wechatView_);
}

std::string NUV_RegisterViewController::phoneText() const { return imgLabelTextPhone_->getTextFieldContent(); }

std::string NUV_RegisterViewController::codeText() const { return imgLabelTextYZM_->getTextFieldContent(); }

void NUV_RegisterViewController::setRegisterButtonEnabled(bool enabled) {
    registerButton_->setEnabled(enabled);
    // Disabled, the button is a grey the white title stays readable on, as on the change-phone screen; the
    // segment-text colour it once took is white by day.
    UQ_Skin::setUq_backgroundColorCollector(
        *registerButton_, bound(enabled ? "HangQing_FontColor_SegmentSel" : "Register_BackColor_registerButtNol"));
}

// ---- typing ----

bool NUV_RegisterViewController::textFieldShouldChangeCharactersInRange(ui::TextField& textField, platform::text::Range,
                                                                        const std::string& replacement) {
    return fields().allowsChange(textField, replacement);
}

void NUV_RegisterViewController::textFieldTextChanged(ui::TextField&) { keyBoardInputButtonChange(); }

void NUV_RegisterViewController::keyBoardView(UQ_KeyBoardView&, const std::string&) {
    fields().cutToLimits();
    keyBoardInputButtonChange();
}

void NUV_RegisterViewController::changeKeyBoardViewWith(const std::optional<std::string>& text, bool add,
                                                        const std::shared_ptr<ui::View>& supView) {
    if (fields().applyKey(text, add, supView)) keyBoardInputButtonChange();
}

PhoneCodeInput::Fields NUV_RegisterViewController::fields() const {
    return {imgLabelTextPhone_->textField, imgLabelTextYZM_->textField};
}

void NUV_RegisterViewController::keyBoardInputButtonChange() {
    setRegisterButtonEnabled(PhoneCodeInput::loginFits(phoneText(), codeText()));
}

void NUV_RegisterViewController::touchesBegan(const ui::TouchSet& touches, const ui::Event* event) {
    NUV_BaseViewController::touchesBegan(touches, event);
    view()->endEditing(true);
}

// ---- buttons ----

void NUV_RegisterViewController::buttonAction(ui::Button& sender) {
    switch (sender.tag()) {
    case kGetCodeTag:
        if (!checkInputContent()) return;
        if (!PhoneCodeInput::isValiMobile(phoneText())) {
            view()->endEditing(true);
            showAlertView("提示", NUV_LocalizedText("Init_Phone_error_Tip"), nullptr, 1, "取消", "确定",
                          kPhoneWarningAlertTag);
            return;
        }
        sendYZMReq();
        break;
    case kLoginTag:
        NUV_BaseDataControl::sendUserLoginReq(phoneText(), codeText(), "", this);
        setRegisterButtonEnabled(false);
        break;
    case kWeChatTag: {
        platform::MessagingApp::AuthRequest request;
        request.scope = kWeChatAuthScope;
        request.state = WXApiManager::sharedManager()->newAuthState();
        request.viewController = sharedAs<platform::Object>();
        platform::MessagingApp::shared()->sendAuthReq(request);
        break;
    }
    default: break;
    }
}

bool NUV_RegisterViewController::checkInputContent() {
    const std::string phone = phoneText();
    if (phone.empty()) {
        UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("Init_Tips_PhoneNull"));
        return false;
    }
    if (platform::text::length(phone) != PhoneCodeInput::kPhoneLength) {
        UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("Init_Tips_PhoneError"));
        return false;
    }
    return true;
}

void NUV_RegisterViewController::sendYZMReq() {
    countdown_->start();
    NUV_BaseDataControl::sendIdentifyingCodeReq(phoneText(), this);
    imgLabelTextPhone_->becomeFirstResponder();
}

// The get-code button for a count: counting (disabled, "<n>秒后重新获取") or, below 1, its first state.
void NUV_RegisterViewController::showGetCodeCount(int64_t count) {
    auto& button = *getYZM_;
    if (count >= 1) {
        button.setTitle(std::to_string(count) + NUV_LocalizedText("Init_SecondGet"), ui::ControlStateNormal);
        UQ_Skin::uq_setTitleColorCollector(button, bound("Regist_YZM_Button_Title_Color"), ui::ControlStateNormal);
        UQ_Skin::uq_setTitleColorCollector(button, bound("Regist_YZM_Button_Title_Color"), ui::ControlStateDisabled);
        UQ_Skin::setUq_backgroundColorCollector(button, bound("Regist_YZM_Button_Back_Color"));
        UQ_Skin::setUq_borderColorCollector(*button.layer(), bound("Base_Normal_Background_Color"));
        button.setEnabled(false);
        return;
    }
    button.setTitle(NUV_LocalizedText("Init_GetYZM"), ui::ControlStateNormal);
    UQ_Skin::uq_setTitleColorCollector(button, bound("HangQing_FontColor_SegmentSel"), ui::ControlStateNormal);
    button.layer()->setCornerRadius(15);
    button.layer()->setBorderWidth(0.5);
    UQ_Skin::setUq_borderColorCollector(*button.layer(), bound("FSKLine_Color_SettingButton_Title"));
    UQ_Skin::setUq_backgroundColorCollector(button, nullptr);
    button.setBackgroundColor(platform::Color::clearColor());
    button.setEnabled(true);
}

void NUV_RegisterViewController::setGetYZMButtonEnable() {
    countdown_->reset();
    imgLabelTextYZM_->textField->setText("");
    keyBoardInputButtonChange();
}

void NUV_RegisterViewController::navItemClickBack(platform::Object* sender) {
    auto navigation = navigationController();
    if (navigation) {
        const auto stack = navigation->viewControllers();
        for (size_t i = 1; i < stack.size(); ++i) {
            if (stack[i].get() == this && stack[i - 1]->className() == std::string(kLaunchControllerClass)) {
                showAlertView("提示", NUV_LocalizedText("Init_Tips_Exit"), nullptr, 1, "取消", "确定", kExitAlertTag);
                return;
            }
        }
    }
    NUV_BaseViewController::navItemClickBack(sender);
}

void NUV_RegisterViewController::alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) {
    switch (alertView.tag()) {
    case kPhoneWarningAlertTag: sendYZMReq(); break;
    case kExitAlertTag:
        // The settings store writes each key as it changes; what is pending in the defaults goes to disk first.
        platform::UserDefaults::standard().synchronize();
        platform::ProcessExit::exit(0);
        break;
    default: NUV_BaseViewController::alertViewOK(texts, alertView);
    }
}

// ---- WeChat ----

void NUV_RegisterViewController::managerDidWechatAuthSuccess() {
    const auto& tokens = WXApiManager::sharedManager()->accessTokenDic;
    thirdAccountID = tokens["unionid"].asString();
    // No login by an empty linked account.
    if (thirdAccountID.empty()) return;
    NUV_ProgressView::showProgressDialog("请稍候...", view());
    NUV_BaseDataControl::sendThirdAccountLoginReq(thirdAccountID, kWeChatAccountType, this);
}

void NUV_RegisterViewController::verifyCellPhoneNumProcess() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto verify = NUV_RegisterViewController::create();
    verify->backType = kVerifyPhoneType;
    verify->thirdAccountID = thirdAccountID;
    verify->registCallBack = [](bool, int64_t) {};
    verify->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(verify, true);
}

void NUV_RegisterViewController::sendThirdBindPhoneAccountProcess() {
    if (thirdAccountID.empty()) return;
    NUV_BaseDataControl::sendThirdAccountBindReq(thirdAccountID, kWeChatAccountType, phoneText(), this);
}

void NUV_RegisterViewController::enterToPersonalCenterVC() {
    auto navigation = navigationController();
    auto centre = std::dynamic_pointer_cast<ui::ViewController>(platform::ClassRegistry::create(kPersonalCenterClass));
    if (!navigation || !centre) return;
    centre->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(centre, true);
}

void NUV_RegisterViewController::hideOverlay() { NUV_ProgressView::hideProgressDialogInView(view()); }

// ---- replies ----

void NUV_RegisterViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinish(reply);
    hideOverlay();
    if (!reply) return;
    auto self = sharedAs<NUV_RegisterViewController>();
    if (auto code = reply->dataAs<NUV_IdentifyingCodeRes>()) {
        if (code->errCode == "0" && !code->sec_code.value_or("").empty()) {
            imgLabelTextYZM_->textField->setText(*code->sec_code);
            setRegisterButtonEnabled(true);
        } else if (code->errCode == "0") {
            UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("Init_Tips_YZMSend"));
        } else {
            UQ_ShowMessage::showAutoDisappearAlertView(*this, code->errMsg);
            setGetYZMButtonEnable();
        }
    } else if (auto voice = reply->dataAs<NUV_IdentifyingCodeFromPhoneRes>()) {
        if (voice->errCode == "-1")
            UQ_ShowMessage::showAutoDisappearAlertView(*this, voice->errMsg);
        else if (voice->errCode == "0")
            UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("Init_Tip_GetYZMFromPhone_success"));
    } else if (auto login = reply->dataAs<NUV_UserLoginRes>()) {
        if (login->errCode == "0" && !login->sign_token.value_or("").empty()) {
            registerSuccHandle(*login->sign_token);
        } else {
            UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("Init_Tips_RegError"));
            setGetYZMButtonEnable();
        }
    } else if (auto third = reply->dataAs<Tav_ThirdLoginRes>()) {
        if (third->errCode == "0" && !third->sign_token.value_or("").empty()) {
            getUserIDFromCookie();
            auto settings = NUV_SettingManager::shareInstance();
            const std::string phone = third->phone_num.value_or("");
            settings->sMobileId = phone;
            settings->setSIdentifierId(phone);
            settings->setSIdentifierPass(*third->sign_token);
            settings->registerSuccessWriteUserDefaultData();
            // The trade pages follow every change of the identity.
            NUV_TradeEntrace::getInstance()->updateRegistTelNumber();
            enterToPersonalCenterVC();
        } else {
            verifyCellPhoneNumProcess();
        }
    } else if (auto bind = reply->dataAs<Tav_ThirdBindRes>()) {
        if (bind->errCode == "0") {
            enterToPersonalCenterVC();
            return;
        }
        std::string message = bind->errMsg.value_or("");
        if (bind->errCode == "-100004") message = "绑定失败，手机号已绑定其他微信账号。请更换手机号再试！";
        if (bind->errCode == "-100003") message = "绑定失败，该微信号已绑定过手机，请直接登录！";
        showAlertView("提示", message, nullptr, 1, std::nullopt, "确定", 0);
        UQ_AccountManager::sharedInstance()->logoutCurrentUserAccount();
    }
}

void NUV_RegisterViewController::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) {
    hideOverlay();
    if (reply && reply->mainFun == kUserService && reply->slaveFun == kCodeCall) {
        setGetYZMButtonEnable();
        stopActivity();
        UQ_ShowMessage::showAutoDisappearAlertView(*this, reply->errorMeg);
        return;
    }
    NUV_BaseViewController::URLDataReceiverDidFinishButError(reply);
}

void NUV_RegisterViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                                     const std::optional<platform::Error>& error) {
    hideOverlay();
    if (reply && reply->mainFun == kUserService && reply->slaveFun == kVoiceCodeCall) {
        UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("nuv_NetWorkBusy"));
        return;
    }
    setGetYZMButtonEnable();
    if (reply && reply->mainFun == kUserService && reply->slaveFun == kCodeCall) {
        stopActivity();
        UQ_ShowMessage::showAutoDisappearAlertView(*this, PhoneCodeInput::failureText(error));
        return;
    }
    NUV_BaseViewController::URLDataReceiverFail(reply, error);
}

// ---- success ----

void NUV_RegisterViewController::getUserIDFromCookie() {
    auto settings = NUV_SettingManager::shareInstance();
    const auto text = NUV_Cookie::getInstace()->cookieArrFromFilepath(NUV_Cookie::cookiesStringFilePath());
    const auto userId = text ? NUV_Cookie::valueForName("user_id", *text) : std::nullopt;
    settings->sUserId = userId.value_or("");
    settings->nUserId = platform::text::integerValue(settings->sUserId);
}

void NUV_RegisterViewController::registerSuccHandle(const std::string& token) {
    getUserIDFromCookie();
    const std::string phone = phoneText();
    NUV_SettingManager::shareInstance()->sMobileId = phone;
    PhoneCodeInput::storeLogin(phone, token);

    auto self = sharedAs<NUV_RegisterViewController>();
    if (backType == kVerifyPhoneType) {
        sendThirdBindPhoneAccountProcess();
    } else {
        if (auto navigation = navigationController()) {
            if (navigation->topViewController() == self) navigation->popViewControllerAnimated(false);
        }
        countdown_->stop();
        if (auto delegate = registerDelegate.lock()) {
            if (delegate->respondsToRegisterViewControllerComplete()) {
                delegate->registerViewControllerComplete();
                auto& centre = platform::NotificationCenter::defaultCenter();
                centre.post(PhoneCodeInput::kChangeTelNumNotification);
                centre.post(kZuHeDetailRegistNotification);
            }
        }
    }
    if (registCallBack) registCallBack(true, backType);
}
