/*
 * Builds a dimmed full-window layer with a panel of two input rows and two buttons, and turns taps
 * into the owner's two callbacks. Typing arrives through the text fields' editing event or through
 * the custom keyboard's calls, and both ways lead to inputChanged, which refreshes the get-code
 * button. The countdown writes to that same button: a code request starts it,
 * setGetYZMButtonEnable resets it, and closing or destroying the pop-up stops it. The methods use
 * the rows, buttons and countdown unchecked, so initVerifyPhoneView has to run first.
 */
#include "account/TavVerifyPhonePopView.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/core/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "skin/UIImageView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_imgLabelTextField.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"

APP_REGISTER_CLASS(TavVerifyPhonePopView);

using design_scale::scaled;
using platform::Rect;
namespace ui = platform::ui;

namespace {

// Not scaled, unlike the box's width and top: the two rows make the box 94 high on every screen.
constexpr double kRowHeight = 47;

using PhoneCodeInput::skinColor;

// The row is made with an empty image because its icon comes from the skin, by the key in image.
std::shared_ptr<NUV_imgLabelTextField> iconRow(const Rect& frame, const char* image,
                                               const std::shared_ptr<ui::TextField>& field) {
    auto row = NUV_imgLabelTextField::create(frame, std::shared_ptr<platform::Image>(), field, scaled(70));
    UQ_Skin::setUq_imageCollector(*row->iconView(),
                                  UQ_SkinCollector::skinCollectorWithCollectorKey(image, UQ_SkinResolverTypeImage));
    row->setBackgroundColor(platform::Color::clearColor());
    return row;
}

} // namespace

// The check covers a view destroyed before initVerifyPhoneView reached the countdown, which it
// makes last.
TavVerifyPhonePopView::~TavVerifyPhonePopView() {
    if (countdown_) countdown_->stop();
}

void TavVerifyPhonePopView::initVerifyPhoneView() {
    const Rect bounds = ui::Screen::main().bounds();
    initWithFrame(bounds);
    dimBackground_ = ui::View::create(bounds);
    dimBackground_->setBackgroundColor(platform::Color::blackColor());
    dimBackground_->setAlpha(0.5);
    // The recognizer sits on the dim layer, not on the whole view, so that a tap on the panel, its
    // sibling, doesn't close the pop-up.
    auto tap = ui::TapGestureRecognizer::create();
    tap->addTarget(sharedAs<TavVerifyPhonePopView>(), &TavVerifyPhonePopView::handleBackViewTouch);
    dimBackground_->addGestureRecognizer(tap);
    addSubview(dimBackground_);

    // Centred on the screen: if scaled left 275 and 240 unchanged, a 375 by 667 screen would put
    // the panel at x 50, y 213.5.
    const double width = scaled(275), height = scaled(240);
    panel_ = ui::View::create(Rect{(bounds.size.width - width) / 2, (bounds.size.height - height) / 2, width, height});
    panel_->setBackgroundColor(NUV_Skin::color("General_View_BG_Color"));
    panel_->layer()->setCornerRadius(scaled(4));
    // Clips the children to the rounded corners; the confirm button runs along the whole bottom
    // edge and would otherwise reach past them.
    panel_->layer()->setMasksToBounds(true);
    addSubview(panel_);

    titleLabel_ = ui::Label::create(Rect{0, 25, width, 20});
    titleLabel_->setText("验证手机号");
    titleLabel_->setFont(platform::Font::systemFont(15));
    titleLabel_->setTextColor(skinColor("Gen_Label_Text_level1"));
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    panel_->addSubview(titleLabel_);
    addInputBox(width);

    confirm_ =
        NUV_Category::nuv_createButton(Rect{0, height - 45, width, 45}, kConfirmTag, sharedAs<TavVerifyPhonePopView>());
    confirm_->setTitle("确定", ui::ControlStateNormal);
    confirm_->setTitleColor(NUV_HexToUIColor::nuv_colorWithHexString("2B6DE5"), ui::ControlStateNormal);
    confirm_->titleLabel()->setFont(
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_10")));
    confirm_->setBackgroundColor(platform::Color::clearColor());
    panel_->addSubview(confirm_);

    // The identifier in the settings comes first, the old user name only when that is empty. With
    // both empty the field starts empty.
    auto settings = NUV_SettingManager::shareInstance();
    phoneRow_->textField->setText(!settings->sIdentifierId().empty() ? settings->sIdentifierId()
                                                                     : settings->sOldUserName);
    // Brings the get-code button in line with the prefilled number before anything is typed.
    inputChanged();

    countdown_ = GetCodeCountdown::create();
    // The view owns the countdown and the countdown owns this block, so a strong pointer here
    // would close a cycle and keep both alive.
    std::weak_ptr<TavVerifyPhonePopView> weak = sharedAs<TavVerifyPhonePopView>();
    countdown_->onCount = [weak](int64_t count) {
        if (auto self = weak.lock()) PhoneCodeInput::showCount(*self->getCode_, count);
    };
}

// Places the rows, the line between them and the get-code button in one box. With an unscaled
// panel width of 275 and inset of 15 the box is 245 wide.
void TavVerifyPhonePopView::addInputBox(double panelWidth) {
    const double inset = scaled(15), boxWidth = panelWidth - 2 * inset;
    auto box = ui::View::create(Rect{inset, scaled(70), boxWidth, 2 * kRowHeight});
    box->setBackgroundColor(NUV_Skin::color("Home_Notice_View_Backgroud"));
    panel_->addSubview(box);
    const auto self = sharedAs<platform::Object>();
    phoneRow_ = iconRow(Rect{14, 0, boxWidth - 14, kRowHeight}, "phone_image",
                        PhoneCodeInput::makeField("Init_InputPhone", false, self));
    codeRow_ = iconRow(Rect{14, kRowHeight, scaled(150), kRowHeight}, "verifycode_image",
                       PhoneCodeInput::makeField("Init_InputVerifycode", false, self));
    for (const auto& row : {phoneRow_, codeRow_}) {
        row->textField->addTarget(sharedAs<TavVerifyPhonePopView>(), &TavVerifyPhonePopView::textFieldTextChanged,
                                  ui::ControlEventEditingChanged);
        box->addSubview(row);
    }
    // Lies on the border of the two rows and is added after them, so it is drawn on top.
    auto line = ui::View::create(Rect{0, kRowHeight, boxWidth, 0.5});
    line->setBackgroundColor(skinColor("General_Seperator"));
    box->addSubview(line);

    const double width = scaled(72), height = scaled(24);
    // Ends 10 before the box's right edge and is centred in the second row. At unscaled sizes x is
    // 245 - 10 - 72 = 163 and y is (47 - 24) / 2 + 47 = 58.5.
    getCode_ = NUV_Category::nuv_createButton(
        Rect{boxWidth - 10 - width, (kRowHeight - height) / 2 + kRowHeight, width, height}, kGetCodeTag,
        sharedAs<TavVerifyPhonePopView>());
    PhoneCodeInput::styleGetCodeButton(*getCode_);
    box->addSubview(getCode_);
}

PhoneCodeInput::Fields TavVerifyPhonePopView::fields() const { return {phoneRow_->textField, codeRow_->textField}; }

// ---- showing ----

void TavVerifyPhonePopView::show() {
    // Without an application, delegate or window the call returns quietly and nothing is shown.
    auto app = ui::Application::shared();
    auto delegate = app ? app->delegate() : nullptr;
    auto window = delegate ? delegate->window() : nullptr;
    if (!window) return;
    window->addSubview(sharedAs<ui::View>());
    // The dim layer is a child, so its visible strength is its own alpha times the view's: 0 at
    // the start, 0.5 × 1 at the end. Setting both here also lets a dismissed pop-up fade in again.
    dimBackground_->setAlpha(0);
    setAlpha(0);
    std::weak_ptr<TavVerifyPhonePopView> weak = sharedAs<TavVerifyPhonePopView>();
    ui::View::animateWithDuration(kFadeDuration, [weak] {
        if (auto self = weak.lock()) {
            self->dimBackground_->setAlpha(0.5);
            self->setAlpha(1);
        }
    });
}

void TavVerifyPhonePopView::dismiss() {
    // A closed pop-up neither counts nor is kept alive by its timer.
    countdown_->stop();
    // The view leaves its window only in the completion block, since removing it earlier would cut
    // the fade short. The block ignores whether the animation finished, so an interrupted fade
    // still removes it.
    std::weak_ptr<TavVerifyPhonePopView> weak = sharedAs<TavVerifyPhonePopView>();
    ui::View::animateWithDuration(
        kFadeDuration,
        [weak] {
            if (auto self = weak.lock()) self->setAlpha(0);
        },
        [weak](bool) {
            if (auto self = weak.lock()) self->removeFromSuperview();
        });
}

void TavVerifyPhonePopView::handleBackViewTouch() { dismiss(); }

// No inputChanged is needed here, as that looks at the phone number only.
void TavVerifyPhonePopView::autoSetVerifyCodeForSIT(const std::string& code) {
    codeRow_->textField->setText(code);
    confirm_->setEnabled(true);
}

// Clears the code along with the countdown; the phone number stays for another try.
void TavVerifyPhonePopView::setGetYZMButtonEnable() {
    countdown_->reset();
    codeRow_->textField->setText("");
}

// ---- typing ----

bool TavVerifyPhonePopView::textFieldShouldChangeCharactersInRange(ui::TextField& textField, platform::text::Range,
                                                                   const std::string& replacement) {
    return fields().allowsChange(textField, replacement);
}

void TavVerifyPhonePopView::textFieldTextChanged(ui::TextField&) { inputChanged(); }

// The button is refreshed only when applyKey returns true.
void TavVerifyPhonePopView::changeKeyBoardViewWith(const std::optional<std::string>& text, bool add,
                                                   const std::shared_ptr<ui::View>& supView) {
    if (fields().applyKey(text, add, supView)) inputChanged();
}

void TavVerifyPhonePopView::inputChanged() {
    PhoneCodeInput::showNumberReady(*getCode_, phoneRow_->getTextFieldContent());
}

// ---- buttons ----

void TavVerifyPhonePopView::buttonAction(ui::Button& sender) {
    // The length check comes before the tags are told apart, so it holds for both buttons.
    const std::string phone = phoneRow_->getTextFieldContent(), code = codeRow_->getTextFieldContent();
    // Both buttons check silently: the owner reports what its requests meet.
    if (platform::text::length(phone) != PhoneCodeInput::kPhoneLength) return;
    if (sender.tag() == kGetCodeTag) {
        // A number can have the right length and still fail here. Editing ends before the alert
        // shows, and the alert has no delegate, so neither of its buttons leads to anything in
        // this view.
        if (!PhoneCodeInput::isValiMobile(phone)) {
            endEditing(true);
            ui::AlertView::create("提示", NUV_LocalizedText("Init_Phone_error_Tip"),
                                  std::weak_ptr<ui::AlertViewDelegate>(), "取消", std::vector<std::string>{"确认"})
                ->show();
            return;
        }
        // Starts with the tap and doesn't wait for the reply; an owner whose request fails can
        // undo it with setGetYZMButtonEnable.
        countdown_->start();
        phoneRow_->becomeFirstResponder();
        if (sendGetSMSCodeReq) sendGetSMSCodeReq(phone);
    } else if (sender.tag() == kConfirmTag && PhoneCodeInput::loginFits(phone, code) && confirmButtonOnClick) {
        confirmButtonOnClick(phone, code);
    }
}
