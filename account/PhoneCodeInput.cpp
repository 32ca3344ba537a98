#include "account/PhoneCodeInput.h"

#include "account/analytics/NUV_StatisticsAnalysis.h"
#include "foundation/NSString+NUV_ServiceSwitch.h"
#include "foundation/NUV_LocalizedText.h"
#include "platform/core/Error.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "search/keyboard/NUV_customKeyBoardView.h"
#include "search/keyboard/UITextField+NUV_Category.h"
#include "search/keyboard/UQ_KeyBoardView.h"
#include "skin/NUV_Skin.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <regex>

APP_REGISTER_CLASS(GetCodeCountdown);

namespace PhoneCodeInput {

bool shouldChange(const std::string& current, size_t limit, bool inserting) {
    const size_t length = platform::text::length(current);
    return inserting ? length < limit : length > 0;
}

std::string cutTo(const std::string& text, size_t limit) { return platform::text::substringTo(text, limit); }

std::string applyKey(const std::string& current, const std::string& key, bool add, size_t limit) {
    if (key == ".") return current;
    const size_t length = platform::text::length(current);
    if (add) return length < limit ? current + key : current;
    if (length == 0) return current;
    // The last character, a surrogate pair as a whole.
    const auto units = platform::text::toUtf16(current);
    size_t cut = units.size() - 1;
    if (cut > 0 && units[cut] >= 0xDC00 && units[cut] <= 0xDFFF && units[cut - 1] >= 0xD800 && units[cut - 1] <= 0xDBFF)
        --cut;
    return platform::text::fromUtf16(std::u16string_view(units).substr(0, cut));
}

bool loginFits(const std::string& phone, const std::string& code) {
    const size_t codeLength = platform::text::length(code);
    return platform::text::length(phone) == kPhoneLength && codeLength >= kCodeMinLength &&
           codeLength <= kCodeMaxLength;
}

bool isValiMobile(const std::string& phone) {
    if (platform::text::length(phone) < kPhoneLength) return false;
    static const std::regex patterns[] = {
        std::regex(R"(^((13[4-9])|(147)|(15[0-2,7-9])|(17[0-9])|(18[2-4,7-8])|(19[0-9]))\d{8}$)"),
        std::regex(R"(^((13[0-2])|(145)|(15[5-6])|(17[0-9])|(18[5,6])|(19[0-9]))\d{8}$)"),
        std::regex(R"(^((133)|(153)|(17[0-9])|(18[0,1,9])|(19[0-9]))\d{8}$)"),
    };
    for (const auto& pattern : patterns) {
        if (std::regex_match(phone, pattern)) return true;
    }
    return false;
}

bool Fields::allowsChange(const platform::ui::TextField& field, const std::string& replacement) const {
    const bool inserting = !replacement.empty();
    if (&field == phone.get()) return shouldChange(field.text(), kPhoneLength, inserting);
    if (&field == code.get()) return shouldChange(field.text(), kCodeMaxLength, inserting);
    return true;
}

void Fields::cutToLimits() const {
    phone->setText(cutTo(phone->text(), kPhoneLength));
    code->setText(cutTo(code->text(), kCodeMaxLength));
}

bool Fields::applyKey(const std::optional<std::string>& key, bool add,
                      const std::shared_ptr<platform::ui::View>& target) const {
    size_t limit = 0;
    if (target == phone) limit = kPhoneLength;
    if (target == code) limit = kCodeMaxLength;
    if (limit == 0) return false;
    auto& field = static_cast<platform::ui::TextField&>(*target);
    field.setText(PhoneCodeInput::applyKey(field.text(), key.value_or(""), add, limit));
    return true;
}

void storeLogin(const std::string& phone, const std::string& token) {
    auto settings = NUV_SettingManager::shareInstance();
    settings->setSIdentifierId(phone);
    auto trade = NUV_TradeEntrace::getInstance();
    trade->updateRegistTelNumber();
    trade->updateTradeLH();
    settings->setSIdentifierPass(token);
    settings->registerSuccessWriteUserDefaultData();
    if (trade->tradeLoginStatus()) trade->clearLoginInfo();
    NUV_StatisticsAnalysis::trackEvent("eventObtainPhoneNum", "labelObtainPhoneNum",
                                       {{"UserPhoneNum", platform::Value(settings->sIdentifierId())}});
}

platform::Color skinColor(const char* key) { return NUV_Skin::color(key).value_or(platform::Color::grayColor()); }

namespace {

void setTitleColor(platform::ui::Button& button, const platform::Color& color) {
    for (unsigned state : {platform::ui::ControlStateNormal, platform::ui::ControlStateDisabled})
        button.setTitleColor(color, state);
}

} // namespace

std::shared_ptr<platform::ui::TextField> makeField(const std::string& placeholderKey, bool newKeyboard,
                                                   const std::shared_ptr<platform::Object>& delegate) {
    namespace ui = platform::ui;
    const auto font = NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 15);
    const auto textColor = skinColor("Gen_Label_Text_level1");
    auto field = newKeyboard
                     ? NUV_Category::nuv_createNewTextFiled(
                           platform::Rect{}, font, textColor, platform::TextAlignment::Left, ui::TextBorderStyle::None,
                           std::nullopt, UQ_KeyBoardView::kTypeNumber, UQ_KeyBoardView::kStyleNumber, false, delegate)
                     : NUV_Category::nuv_createTextFiled(
                           platform::Rect{}, font, textColor, platform::TextAlignment::Left, ui::TextBorderStyle::None,
                           std::nullopt, NUV_customKeyBoardView::kTypeNumber, true, delegate);
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    field->setTintColor(skinColor("KeyBoard_TintColor_Text"));
    platform::TextAttributes attributes;
    attributes.foregroundColor = skinColor("Register_BackColor_registerholder");
    attributes.font = NUV_FontHandle::nuv_fontWithName("PingFangSC-Light", 14);
    platform::ParagraphStyle indent;
    indent.firstLineHeadIndent = 3;
    attributes.paragraphStyle = indent;
    field->setAttributedPlaceholder(platform::AttributedString(NUV_LocalizedText(placeholderKey), attributes));
    return field;
}

void styleGetCodeButton(platform::ui::Button& button) {
    button.setTitle(NUV_LocalizedText("Init_GetYZM"), platform::ui::ControlStateNormal);
    button.titleLabel()->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 13));
    // The counting title is wider than the button.
    button.titleLabel()->setAdjustsFontSizeToFitWidth(true);
    button.setBackgroundColor(platform::Color::clearColor());
    setTitleColor(button, skinColor("Register_Color_MarkImg"));
    button.layer()->setBorderWidth(0.5);
    button.layer()->setBorderColor(skinColor("Register_Color_MarkImg"));
    button.layer()->setCornerRadius(design_scale::scaled(10));
}

void showNumberReady(platform::ui::Button& button, const std::string& phone) {
    const auto color = skinColor(platform::text::length(phone) == kPhoneLength ? "Register_Color_YZMBorder"
                                                                               : "Register_Color_MarkImg");
    setTitleColor(button, color);
    button.layer()->setBorderColor(color);
    button.layer()->setCornerRadius(15);
}

void showCount(platform::ui::Button& button, int64_t count) {
    if (count < 1) {
        button.setTitle(NUV_LocalizedText("Init_GetYZM"), platform::ui::ControlStateNormal);
        button.setEnabled(true);
        return;
    }
    button.setTitle(std::to_string(count) + NUV_LocalizedText("Init_SecondGet"), platform::ui::ControlStateNormal);
    if (count != kCountdownSeconds) return;
    setTitleColor(button, skinColor("Register_FontColor_YSZCButt_Select"));
    const auto back = skinColor("Register_FontColor_YSZCButt_SelectBackgroud");
    button.setBackgroundColor(back);
    button.layer()->setBorderColor(back);
    button.setEnabled(false);
}

std::shared_ptr<platform::ui::View> makeWeChatBand(const std::shared_ptr<platform::ui::Button>& button,
                                                   double contentBottom, const std::optional<platform::Rect>& row) {
    namespace ui = platform::ui;
    using platform::Rect;
    const double W = design_scale::screenWidth(), H = design_scale::screenHeight();
    const bool notch = ui::Screen::main().hasNotch();
    constexpr double kBandHeight = 130, kRowHeight = 40, kButtonSide = 40, kLabelWidth = 100;
    const double bandTop = H - (notch ? 88 : 64) - kBandHeight;
    const bool oneRow = contentBottom > 0 && bandTop < contentBottom + 10;
    const Rect rowFrame = row.value_or(Rect{0, contentBottom + 6, W, kRowHeight});
    auto band = ui::View::create(oneRow ? rowFrame : Rect{0, bandTop, W, kBandHeight});
    band->setBackgroundColor(platform::Color::clearColor());
    const double rowMid = rowFrame.size.width / 2;
    auto label = ui::Label::create(oneRow ? Rect{rowMid - 4 - kLabelWidth, (kRowHeight - 20) / 2, kLabelWidth, 20}
                                          : Rect{(W - kLabelWidth) / 2, 0, kLabelWidth, 20});
    if (!oneRow) {
        auto line = ui::View::create(Rect{30, 10, W - 60, 0.5});
        line->setBackgroundColor(NUV_Skin::color("General_Seperator"));
        band->addSubview(line);
    }
    label->setText("使用微信登录");
    // The second text level: readable on the page by day and at night.
    label->setTextColor(NUV_Skin::color("Gen_Label_Text_level2").value_or(platform::Color::grayColor()));
    label->setFont(platform::Font::systemFont(14));
    label->setTextAlignment(oneRow ? platform::TextAlignment::Right : platform::TextAlignment::Center);
    label->setBackgroundColor(NUV_Skin::color("General_View_BG_Color"));
    band->addSubview(label);
    button->setFrame(oneRow ? Rect{rowMid + 4, 0, kButtonSide, kButtonSide}
                            : Rect{(W - kButtonSide) / 2, 50, kButtonSide, kButtonSide});
    UQ_Skin::uq_setBackgroundImageCollector(
        *button, UQ_SkinCollector::skinCollectorWithCollectorKey("wechat_icon", UQ_SkinResolverTypeImage),
        ui::ControlStateNormal);
    band->addSubview(button);
    return band;
}

std::string failureText(const std::optional<platform::Error>& error) {
    constexpr int64_t kNoErrorObjectCode = 400500;
    std::string text = NUV_ServiceSwitch::nuv_urlErrorMsgWithErrorCode(error ? error->code : kNoErrorObjectCode);
    if (text.empty() && error) text = error->message;
    return text;
}

} // namespace PhoneCodeInput

GetCodeCountdown::~GetCodeCountdown() { stop(); }

void GetCodeCountdown::start() {
    stop();
    count_ = PhoneCodeInput::kCountdownSeconds;
    std::weak_ptr<GetCodeCountdown> weak = sharedAs<GetCodeCountdown>();
    timer_ = platform::RunLoop::main().scheduleTimer(1.0, true, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->tick();
    });
    if (onCount) onCount(count_);
}

void GetCodeCountdown::reset() {
    stop();
    count_ = 0;
    if (onCount) onCount(count_);
}

void GetCodeCountdown::stop() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

bool GetCodeCountdown::running() const { return timer_ && timer_->isValid(); }

void GetCodeCountdown::tick() {
    --count_;
    if (count_ < 1) stop();
    if (onCount) onCount(count_);
}
