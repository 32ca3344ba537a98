#include "me/feedback/TavFeedbackViewController.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "me/feedback/FeedbackAnswers.h"
#include "me/feedback/NUV_FeedbackAddRes.h"
#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "platform/core/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextView.h"
#include "skin/NUV_Skin.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_AlertView.h"

APP_REGISTER_CLASS(TavFeedbackViewController);

namespace ui = platform::ui;
using design_scale::scaled;
using platform::Rect;

namespace {

// Where the counter's red part starts and how long it is: the digits of a three-digit count.
constexpr platform::text::Range kCounterRedRange{7, 3};

constexpr double kCounterHeight = 24;
// Room kept between the counter and the keyboard's top, and the least text area worth shrinking to.
constexpr double kKeyboardClearance = 6;
constexpr double kMinimumAreaHeight = 100;

} // namespace

platform::AttributedString TavFeedbackViewController::counterText(const char* format, int64_t left) {
    platform::TextAttributes grey;
    grey.font = platform::Font::systemFont(14);
    // The skin's quiet text colour: a fixed light grey would all but vanish on the white ground.
    grey.foregroundColor =
        NUV_Skin::color("Gen_Label_Text_level3").value_or(NUV_HexToUIColor::nuv_colorWithHexString("C0C0C0"));
    platform::AttributedString styled(platform::text::format(format, left), grey);
    platform::TextAttributes red;
    red.foregroundColor = platform::Color::redColor();
    styled.addAttributes(red, kCounterRedRange);
    return styled;
}

std::string TavFeedbackViewController::cutToLimit(const std::string& text, size_t limit) {
    std::u16string units = platform::text::toUtf16(text);
    if (units.size() <= limit) return text;
    size_t end = limit;
    // A high surrogate as the last unit kept would leave half of its character.
    if (end > 0 && units[end - 1] >= 0xD800 && units[end - 1] <= 0xDBFF) --end;
    return platform::text::fromUtf16(std::u16string_view(units).substr(0, end));
}

void TavFeedbackViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    const double W = view()->bounds().size.width;
    setTitle(NUV_LocalizedText("意见反馈"));
    std::weak_ptr<TavFeedbackViewController> weak = sharedAs<TavFeedbackViewController>();
    navigationItem()->setRightBarButtonItem(
        ui::BarButtonItem::createWithTitle(NUV_LocalizedText("发送"), ui::BarButtonItemStyle::Done, [weak](auto&) {
            if (auto self = weak.lock()) self->sendFeedBackContent();
        }));

    // The counter sits just above the keyboard where the text area can give up the room for it (a short screen);
    // where even a few lines would not fit (on its side) the area keeps its height and the counter lies below.
    const double keyboardTop = design_scale::screenHeight() - ui::Keyboard::systemKeyboardHeight() -
                               kKeyboardClearance - (design_scale::topInset() + 44);
    const double room = keyboardTop - scaled(15) - kCounterHeight;
    const double areaHeight = room < kMinimumAreaHeight ? scaled(260) : std::min(scaled(260), room);
    inputTextView_ = ui::TextView::create(Rect(0, scaled(15), W, areaHeight));
    if (auto color = NUV_Skin::color("Gen_Label_Text_level1")) inputTextView_->setTextColor(*color);
    inputTextView_->setBackgroundColor(platform::Color::clearColor());
    inputTextView_->setReturnKeyType(ui::ReturnKeyType::Done);
    inputTextView_->setFont(textFont_);
    inputTextView_->setDelegate(weak);
    inputTextView_->setTextContainerInset(platform::EdgeInsets{0, 15, 15, 15});
    inputTextView_->setKeyboardDismissMode(ui::ScrollViewKeyboardDismissMode::OnDrag);

    const std::string hint = NUV_LocalizedText(kHint);
    const double lineHeight = NUV_Manage::nuv_stringSize(hint, textFont_).height;
    placeholderLabel_ = ui::Label::create(Rect(20, 0, W - 40, 2 * lineHeight));
    placeholderLabel_->setNumberOfLines(0);
    placeholderLabel_->setText(hint);
    placeholderLabel_->setBackgroundColor(platform::Color::clearColor());
    if (auto color = NUV_Skin::color("Gen_Label_Text_level3")) placeholderLabel_->setTextColor(*color);
    placeholderLabel_->setFont(textFont_);

    textLengthLabel = ui::Label::create(Rect(15, inputTextView_->frame().maxY(), W - 30, kCounterHeight));
    textLengthLabel->setBackgroundColor(platform::Color::clearColor());
    textLengthLabel->setTextAlignment(platform::TextAlignment::Right);
    textLengthLabel->setFont(platform::Font::systemFont(14));
    if (auto color = NUV_Skin::color("Gen_Label_Text_level3")) textLengthLabel->setTextColor(*color);
    textLengthLabel->setAttributedText(counterText(kCounterOpening, int64_t(kMaxLength)));

    view()->addSubview(inputTextView_);
    inputTextView_->addSubview(placeholderLabel_);
    view()->addSubview(textLengthLabel);
    inputTextView_->becomeFirstResponder();
}

void TavFeedbackViewController::viewWillAppear(bool animated) {
    NUV_BaseViewController::viewWillAppear(animated);
    // The text area is taller than the room a landscape keyboard leaves: moving the screen up to show all of it
    // would take the bar with "发送" off the screen, while its first lines, where the typing goes, stay in view.
    platform::ui::KeyboardManager::shared()->setEnable(false);
}

void TavFeedbackViewController::viewWillDisappear(bool animated) {
    NUV_BaseViewController::viewWillDisappear(animated);
    platform::ui::KeyboardManager::shared()->setEnable(true);
}

void TavFeedbackViewController::viewDidAppear(bool animated) {
    NUV_BaseViewController::viewDidAppear(animated);
    // Loaded before it was on a window, the text area could not take the keyboard then.
    if (!keyboardOffered_) inputTextView_->becomeFirstResponder();
    keyboardOffered_ = true;
}

bool TavFeedbackViewController::textViewShouldChangeTextInRange(ui::TextView& textView, platform::text::Range,
                                                                const std::string& replacement) {
    if (replacement == "\n") {
        textView.resignFirstResponder();
        return false;
    }
    if (replacement.empty()) return true;
    return platform::text::length(textView.text()) < kMaxLength;
}

void TavFeedbackViewController::textViewDidChange(ui::TextView& textView) {
    const bool empty = textView.text().empty();
    placeholderLabel_->setText(empty ? NUV_LocalizedText(kHint) : std::string());
    placeholderLabel_->setHidden(!empty);
    if (platform::text::length(textView.text()) >= kMaxLength)
        textView.setText(cutToLimit(textView.text(), kMaxLength));
    const auto left = int64_t(kMaxLength) - int64_t(platform::text::length(textView.text()));
    textLengthLabel->setAttributedText(counterText(kCounterTyping, left));
}

void TavFeedbackViewController::sendFeedBackContent() {
    const std::string text = inputTextView_->text();
    if (text.empty()) return;
    inputTextView_->resignFirstResponder();
    NUV_BaseDataControl::sendFeedbackAddReq(text, "", "", this);
}

void TavFeedbackViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinish(reply);
    auto answer = reply ? reply->dataAs<NUV_FeedbackAddRes>() : nullptr;
    if (!answer) return;
    // An answer that reports an error is no thanks: the user keeps the text to send it again.
    if (!FeedbackAnswers::succeeded(*answer)) {
        showAlertView(NUV_LocalizedText("nuv_ErrorAlertTitle"), FeedbackAnswers::errorMessage(*answer), nullptr, 1,
                      NUV_LocalizedText("确定"), std::nullopt, kErrorAlertTag);
        return;
    }
    showAlertView(NUV_LocalizedText("提示"), NUV_LocalizedText("Me_TuCaoSuccess_msg"), nullptr, 1,
                  NUV_LocalizedText("确定"), std::nullopt, kAnsweredAlertTag);
}

void TavFeedbackViewController::alertViewOK(const std::vector<std::string>&, NUV_AlertView& alertView) {
    closeAfterAnswer(alertView);
}

void TavFeedbackViewController::alertViewCancelWithAlertView(NUV_AlertView& alertView) { closeAfterAnswer(alertView); }

void TavFeedbackViewController::closeAfterAnswer(const NUV_AlertView& alertView) {
    if (alertView.tag() != kAnsweredAlertTag) return;
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
