/*
 * Collects a written opinion, a required phone number and an optional QQ number, and sends them as
 * one feedback request. createView builds the text area, the two number rows and the confirm
 * button once, placing each below the one before. The delegate callbacks then keep the
 * placeholder, the text colours and the number lengths right while the user types. buttonAction
 * checks the input and sends it with this controller as receiver, and URLDataReceiverDidFinish
 * shows the outcome. The callbacks dereference the views createView made, so it must have run
 * first.
 */
#include "me/feedback/UQ_FeedbackViewController.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "me/MeBackTransition.h"
#include "me/feedback/FeedbackAnswers.h"
#include "me/feedback/NUV_FeedbackAddRes.h"
#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "platform/core/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "search/keyboard/UITextField+NUV_Category.h"
#include "search/keyboard/UQ_KeyBoardView.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_imgLabelTextField.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIView+NUV_Category.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

#include <algorithm>

APP_REGISTER_CLASS(UQ_FeedbackViewController);

namespace ui = platform::ui;
using design_scale::scaled;
using platform::Rect;

namespace {

// Room kept between the confirm button and the keyboard's top.
constexpr double kKeyboardClearance = 6;

platform::Font skinFont(const char* nameKey, const char* sizeKey) {
    return NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName(nameKey), NUV_Skin::FontSize(sizeKey));
}

// Empty when the skin has no such colour. Callers that test the result then leave the view's own
// colour alone; the tint and button calls hand the optional on as it is.
std::optional<platform::Color> skinColor(const char* key) { return NUV_Skin::color(key); }

} // namespace

// The day skin (0) is a light skin as the white one (3) is: both take the dark icons drawn for a light ground,
// else the rows would stand without icons by day.
std::string UQ_FeedbackViewController::phoneIconName(int64_t skinType) {
    // Other skin types, 2 for example, get an empty name, which makeRow turns into a row without
    // an icon.
    if (skinType == 3 || skinType == 0) return "Me_UserFeedback_phone_White";
    if (skinType == 1) return "Me_UserFeedback_phone_Black";
    return "";
}

// Groups the skin types just as phoneIconName does. Change the two together, or one row could show
// an icon while the other has none.
std::string UQ_FeedbackViewController::qqIconName(int64_t skinType) {
    if (skinType == 3 || skinType == 0) return "Me_UserFeedback_QQ_White";
    if (skinType == 1) return "Me_UserFeedback_QQ_Black";
    return "";
}

void UQ_FeedbackViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    // This colour shows through the gaps between the text area and the rows, which paint a
    // background of their own.
    if (auto color = skinColor("HomeMenu_Color_Separator")) view()->setBackgroundColor(*color);
}

void UQ_FeedbackViewController::viewWillAppear(bool animated) {
    NUV_BaseViewController::viewWillAppear(animated);
    // The keyboard manager is shared, so this setting reaches beyond this screen. viewDidDisappear
    // must turn it off again, or the toolbar would stay on for whatever is shown next.
    ui::KeyboardManager::shared()->setEnableAutoToolbar(true);
}

void UQ_FeedbackViewController::viewDidDisappear(bool animated) {
    NUV_BaseViewController::viewDidDisappear(animated);
    ui::KeyboardManager::shared()->setEnableAutoToolbar(false);
}

void UQ_FeedbackViewController::createView(const Rect& frame) {
    NUV_BaseViewController::createView(frame);
    // textFont_ is a working value: the text area, the hint and both number fields are built with
    // this font, then it is switched for the button further down. Moving a view's creation across
    // that switch changes its font.
    textFont_ = skinFont("FontName_Two", "FontSize_9");
    // The views are built on the first pass only. A later call would otherwise stack a second set
    // over the first and drop what the user typed; it merely resets textFont_.
    if (!bFirstCreateView_) return;
    const double F = frame.size.width, W = design_scale::screenWidth();
    auto self = sharedAs<UQ_FeedbackViewController>();

    inputTextView_ = ui::TextView::create(Rect(0, scaled(10), F, scaled(154)));
    // Text starts in the placeholder's colour; textViewDidChange switches it to the input colour
    // at the first edit.
    if (auto color = skinColor("Me_FontColor_FeedBack_TextViewPlaceholder")) inputTextView_->setTextColor(*color);
    if (auto color = skinColor("Me_Color_FeedBack_TextViewBackground")) inputTextView_->setBackgroundColor(*color);
    inputTextView_->setReturnKeyType(ui::ReturnKeyType::Send);
    inputTextView_->setFont(textFont_);
    // Handed over as a weak pointer: this controller holds the text view, so a strong pointer back
    // would keep both alive for good.
    inputTextView_->setDelegate(std::weak_ptr<ui::TextViewDelegate>(self));
    const double inset = scaled(15);
    inputTextView_->setTextContainerInset(platform::EdgeInsets{inset, inset, inset, inset});
    inputTextView_->setTintColor(skinColor("KeyBoard_TintColor_Text"));

    const std::string hint = NUV_LocalizedText(kHint);
    placeholderLabel_ =
        ui::Label::create(Rect(scaled(20), scaled(15), W, NUV_Manage::nuv_stringSize(hint, textFont_).height));
    placeholderLabel_->setText(hint);
    placeholderLabel_->setBackgroundColor(platform::Color::clearColor());
    if (auto color = skinColor("Me_FontColor_FeedBack_TextViewPlaceholder")) placeholderLabel_->setTextColor(*color);
    placeholderLabel_->setFont(textFont_);
    view()->addSubview(inputTextView_);
    // A child of the text area, so the hint's position is relative to that area and not to the
    // screen.
    inputTextView_->addSubview(placeholderLabel_);

    const int64_t skinType = NUV_Skin::skinType();
    // Top offset, height and gap of the text area added up: at a scale of 1, 10 + 154 + 22 = 186.
    // The QQ row then starts at 186 + 44 + 10 = 240 and ends at 284.
    const double phoneY = scaled(10) + scaled(154) + scaled(22);
    imgLabelTextPhone_ = makeRow(phoneY, phoneIconName(skinType), NUV_LocalizedText("请输入您的手机号码（必填）"));
    const double qqY = phoneY + scaled(44) + scaled(10);
    imgLabelTextQQ_ = makeRow(qqY, qqIconName(skinType), NUV_LocalizedText("请输入您的QQ"));

    textFont_ = skinFont("FontName_Four", "FontSize_10");
    // 63 points below the QQ row, or closer where the keyboard would cover the button's lower edge while a number
    // is typed: lifting the whole screen instead would push its bar under the status bar.
    const double buttonHeight = scaled(42);
    // The view starts under the bars; the keyboard rises from the screen's bottom.
    const double keyboardTop = design_scale::screenHeight() - ui::Keyboard::systemKeyboardHeight() -
                               kKeyboardClearance - (design_scale::topInset() + 44);
    // Where even 20 points would leave it under the keyboard (a short screen, or on its side), the keyboard lifts
    // the screen anyway and the button keeps its 63.
    const double room = keyboardTop - buttonHeight - (qqY + scaled(44));
    // At a scale of 1 the button is 42 high and the QQ row ends at 284. A keyboardTop of 400
    // leaves room 74, capped to a gap of 63; 360 leaves 34, used as it is; 340 leaves 14, under
    // 20, so the gap goes back to 63.
    const double gap = room < scaled(20) ? scaled(63) : std::min(room, scaled(63));
    submitButton_ = NUV_Category::nuv_createButton(
        Rect((W - scaled(299)) * 0.5, qqY + scaled(44) + gap, scaled(299), buttonHeight), kSubmitButtonTag,
        NUV_LocalizedText("确定"), skinColor("Register_FontColor_registerButt"), textFont_, self,
        &UQ_FeedbackViewController::buttonAction);
    NUV_Category::nuv_setCornerRadius(4, std::nullopt, submitButton_);
    submitButton_->setBackgroundColor(NUV_HexToUIColor::nuv_colorWithHexString("ff3d00"));
    view()->addSubview(submitButton_);
}

// Builds the bare field with an empty frame; makeRow hands it to the row that holds it. Both
// branches use the current textFont_ and name this controller as the delegate-side object, and the
// tint and number pad are set afterwards for either kind.
std::shared_ptr<ui::TextField> UQ_FeedbackViewController::makeNumberField() {
    const auto self = sharedAs<platform::Object>();
    std::shared_ptr<ui::TextField> field;
    if (NUV_SupportFunManager::shareInstance()->bSupportNewKeyboard)
        field = NUV_Category::nuv_createNewTextFiled(
            Rect{}, textFont_, skinColor("Me_FontColor_FeedBack_TextViewPlaceholder"), platform::TextAlignment::Left,
            ui::TextBorderStyle::None, std::nullopt, UQ_KeyBoardView::kTypeNumber, UQ_KeyBoardView::kStyleNumber, false,
            self);
    else
        field = NUV_Category::nuv_createTextFiled(Rect{}, textFont_, NUV_HexToUIColor::nuv_colorWithHexString("899198"),
                                                  platform::TextAlignment::Left, ui::TextBorderStyle::None,
                                                  std::nullopt, NUV_Category::kSystemKeyBoardType, true, self);
    field->setTintColor(skinColor("KeyBoard_TintColor_Text"));
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    return field;
}

std::shared_ptr<NUV_imgLabelTextField> UQ_FeedbackViewController::makeRow(double y, const std::string& iconName,
                                                                          const std::string& placeholder) {
    auto field = makeNumberField();
    // An empty name skips the image lookup and gives the row a null icon.
    auto icon = iconName.empty() ? nullptr : platform::Image::named(iconName);
    auto row =
        NUV_imgLabelTextField::create(Rect(0, y, view()->bounds().size.width, scaled(44)), icon, field, scaled(50));
    if (auto color = skinColor("Me_Color_FeedBack_TextViewBackground")) row->setBackgroundColor(*color);
    // Must follow makeNumberField, since the placeholder copies the colour and font the field has
    // at this moment.
    setPlaceholderWithTextField(*field, placeholder);
    view()->addSubview(row);
    return row;
}

void UQ_FeedbackViewController::setPlaceholderWithTextField(ui::TextField& field, const std::string& placeholder) {
    platform::TextAttributes attributes;
    // Read before any editing starts, so the placeholder keeps this colour even after
    // textFieldDidBeginEditing gives the field the input colour.
    attributes.foregroundColor = field.textColor();
    attributes.font = field.font();
    platform::ParagraphStyle indent;
    indent.firstLineHeadIndent = 3;
    attributes.paragraphStyle = indent;
    field.setAttributedPlaceholder(platform::AttributedString(placeholder, attributes));
}

void UQ_FeedbackViewController::textViewDidChange(ui::TextView& textView) {
    const bool empty = textView.text().empty();
    placeholderLabel_->setText(empty ? NUV_LocalizedText(kHint) : std::string());
    placeholderLabel_->setHidden(!empty);
    if (auto color = skinColor("Me_FontColor_FeedBack_TextViewInput")) textView.setTextColor(*color);
}

void UQ_FeedbackViewController::textFieldDidBeginEditing(ui::TextField& textField) {
    if (auto color = skinColor("Me_FontColor_FeedBack_TextViewInput")) textField.setTextColor(*color);
}

bool UQ_FeedbackViewController::textFieldShouldChangeCharactersInRange(ui::TextField& textField,
                                                                       platform::text::Range range,
                                                                       const std::string&) {
    // The fields are told apart by address, so this holds only while the rows keep the same field
    // objects.
    const bool phone = &textField == imgLabelTextPhone_->textField.get();
    const bool qq = &textField == imgLabelTextQQ_->textField.get();
    // A field that belongs to neither row is not limited here.
    if (!phone && !qq) return true;
    // The length before the change. With kPhoneLength - 1 units in the phone field one more digit
    // is let in, and the next one is refused.
    const size_t length = platform::text::length(textField.text());
    // Only insertions are held to the limit; one paste can still pass it, as on the system keyboard.
    if (range.length == 0) return length < (phone ? kPhoneLength : kQQMaxLength);
    // Deleting or replacing needs existing text, and is allowed even when the field is already at
    // its limit.
    return length > 0;
}

void UQ_FeedbackViewController::keyBoardView(UQ_KeyBoardView& keyBoardView, const std::string& changeText) {
    auto& phoneField = *imgLabelTextPhone_->textField;
    // Acts only when the reporting keyboard is the phone field's own input view and something was
    // entered; the QQ field is not trimmed here.
    if (phoneField.inputView().get() != &keyBoardView || changeText.empty()) return;
    // Trims after the fact: at kPhoneLength + 1 units the last one is dropped, while a shorter
    // number is left untouched.
    if (platform::text::length(phoneField.text()) > kPhoneLength)
        phoneField.setText(platform::text::substringTo(phoneField.text(), kPhoneLength));
}

void UQ_FeedbackViewController::buttonAction(ui::Button& sender) {
    if (sender.tag() != kSubmitButtonTag) return;
    // The opinion is checked before the phone number, so with both missing the user is told about
    // the opinion first.
    if (inputTextView_->text().empty()) {
        UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("请输入反馈意见"));
        return;
    }
    const std::string phone = imgLabelTextPhone_->getTextFieldContent();
    // The length must match exactly, so a number made too long by a paste is stopped here as well
    // as one cut short. The QQ number is sent unchecked and may be empty.
    if (platform::text::length(phone) != kPhoneLength) {
        UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("请输入手机号码"));
        return;
    }
    NUV_BaseDataControl::sendFeedbackAddReq(inputTextView_->text(), phone, imgLabelTextQQ_->getTextFieldContent(),
                                            this);
}

void UQ_FeedbackViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinish(reply);
    auto answer = reply ? reply->dataAs<NUV_FeedbackAddRes>() : nullptr;
    // A null reply, or one carrying another kind of data, ends here after the base class has seen
    // it, with the form unchanged.
    if (!answer) return;
    // A refusal keeps everything the user typed.
    if (!FeedbackAnswers::succeeded(*answer)) {
        showErrorAlertView(NUV_LocalizedText("nuv_ErrorAlertTitle"), FeedbackAnswers::errorMessage(*answer), nullptr, 1,
                           NUV_LocalizedText("nuv_OK"), std::nullopt, kErrorAlertTag);
        return;
    }
    showSuccessAlertView(NUV_LocalizedText("nuv_Confirm"), NUV_LocalizedText("Me_TuCaoSuccess_msg"), nullptr, 1,
                         NUV_LocalizedText("nuv_OK"), std::nullopt, kSuccessAlertTag);
    // Only the opinion is cleared; the phone and QQ numbers stay for another message. The hint is
    // restored explicitly below, so it does not depend on textViewDidChange being called for a
    // change made in code.
    inputTextView_->setText("");
    placeholderLabel_->setText(NUV_LocalizedText(kHint));
    placeholderLabel_->setHidden(false);
}

void UQ_FeedbackViewController::navItemClickBack(platform::Object*) { popWithMeBackTransition(*this); }
