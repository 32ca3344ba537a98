/*
 * Builds text fields whose input view is one of two custom keyboards. Both paths begin with
 * commonField, which does the styling, then hang a keyboard and, on request, an accessory bar on
 * the field. The single delegate object is cast to each protocol in turn, so it may adopt some of
 * them and not others. The older path can also leave the field without a custom keyboard,
 * depending on the type.
 */
#include "search/keyboard/UITextField+NUV_Category.h"

#include "platform/core/Device.h"
#include "platform/graphics/Image.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "search/keyboard/NUV_customKeyBoardView.h"
#include "search/keyboard/NUV_customKeyBoardViewDelegate.h"
#include "search/keyboard/NUV_keyBoardAccessoryView.h"
#include "search/keyboard/UQ_KeyBoardAccessoryView.h"
#include "search/keyboard/UQ_KeyBoardView.h"
#include "search/keyboard/UQ_KeyBoardViewDelegate.h"

namespace ui = platform::ui;
using platform::Rect;

namespace {

constexpr double kOldBarHeight = 38;
constexpr double kOldBarWidth = 60;
constexpr double kOldBarRight = 70;
constexpr double kNewBarHeight = 44;
constexpr double kLandscapeDesignHeight = 100;

// Styling shared by the factories. An absent font, colour or image name leaves the new field's own
// default in place.
std::shared_ptr<ui::TextField> commonField(const Rect& frame, const std::optional<platform::Font>& textFont,
                                           const std::optional<platform::Color>& textColor,
                                           platform::TextAlignment textAliType, ui::TextBorderStyle borderStyle,
                                           const std::optional<std::string>& backgroundImgName,
                                           const std::shared_ptr<platform::Object>& delegate) {
    auto field = ui::TextField::create(frame);
    if (textFont) field->setFont(*textFont);
    if (textColor) field->setTextColor(*textColor);
    if (backgroundImgName) field->setBackground(platform::Image::named(*backgroundImgName));
    field->setBorderStyle(borderStyle);
    field->setReturnKeyType(ui::ReturnKeyType::Next);
    // The cast yields null when the object does not adopt TextFieldDelegate or is itself null, and
    // the field then has no delegate.
    field->setDelegate(std::dynamic_pointer_cast<ui::TextFieldDelegate>(delegate));
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    field->setBackgroundColor(platform::Color::clearColor());
    field->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
    field->setTextAlignment(textAliType);
    return field;
}

// Full-width strip along the bottom of the screen: on a 375 × 667 screen a height of 220 gives y =
// 447, so the strip ends exactly at 667.
Rect keyboardFrame(double height) {
    const auto screen = platform::Device::screen();
    return {0, screen.height - height, screen.width, height};
}

// The older keyboard and its bar on the field.
void attachCustomKeyboard(ui::TextField& field, int32_t keyBoardType, double height, bool keyBoardAccessory,
                          const std::shared_ptr<platform::Object>& delegate) {
    // The keyboard is given the field it types into as a shared pointer, so the field must already
    // be owned by one, as it is when it comes from commonField.
    auto keyboard =
        NUV_customKeyBoardView::create(keyboardFrame(height), keyBoardType, field.sharedAs<ui::TextField>());
    // Null when the object does not adopt this protocol, whatever became of the text field cast,
    // as the two casts are independent.
    keyboard->keyBoardDelegate = std::dynamic_pointer_cast<NUV_customKeyBoardViewDelegate>(delegate);
    field.setInputView(keyboard);
    if (!keyBoardAccessory) return;
    const double width = platform::Device::screen().width;
    // The strip spans the screen, but only the 60-point piece placed by barLeft holds the bar
    // view. The clear background keeps the rest of the strip from covering what lies behind it.
    auto strip = ui::View::create(Rect{0, 0, width, kOldBarHeight});
    strip->setBackgroundColor(platform::Color::clearColor());
    strip->addSubview(NUV_keyBoardAccessoryView::create(
        Rect{NUV_keyBoardAccessoryView::barLeft(width, kOldBarRight), 0, kOldBarWidth, kOldBarHeight},
        field.sharedAs<platform::Object>()));
    field.setInputAccessoryView(strip);
}

} // namespace

namespace NUV_Category {

// Direction 1 stands for the normal height; the callee singles out only 0, so other values would
// act the same.
std::shared_ptr<ui::TextField> nuv_createTextFiled(const Rect& frame, const std::optional<platform::Font>& textFont,
                                                   const std::optional<platform::Color>& textColor,
                                                   platform::TextAlignment textAliType, ui::TextBorderStyle borderStyle,
                                                   const std::optional<std::string>& backgroundImgName,
                                                   int32_t keyBoardType, bool keyBoardAccessory,
                                                   const std::shared_ptr<platform::Object>& delegate) {
    return nuv_createTextFiledKeyDirection(frame, textFont, textColor, textAliType, borderStyle, backgroundImgName,
                                           keyBoardType, 1, keyBoardAccessory, delegate);
}

std::shared_ptr<ui::TextField>
nuv_createNewTextFiled(const Rect& frame, const std::optional<platform::Font>& textFont,
                       const std::optional<platform::Color>& textColor, platform::TextAlignment textAliType,
                       ui::TextBorderStyle borderStyle, const std::optional<std::string>& backgroundImgName,
                       uint64_t keyBoardType, uint64_t keyBoardShowStyle, bool keyBoardAccessory,
                       const std::shared_ptr<platform::Object>& delegate) {
    auto field = commonField(frame, textFont, textColor, textAliType, borderStyle, backgroundImgName, delegate);
    const double width = platform::Device::screen().width;
    // The type goes to the keyboard unchecked, so kSystemKeyBoardType has no special meaning in
    // this factory. The height is the shared design height, whatever the type or style.
    field->setInputView(UQ_KeyBoardView::create(keyboardFrame(UQ_KeyBoardView::designKeyBoardHeight()), keyBoardType,
                                                keyBoardShowStyle,
                                                std::dynamic_pointer_cast<UQ_KeyBoardViewDelegate>(delegate), field));
    if (keyBoardAccessory) {
        auto bar = UQ_KeyBoardAccessoryView::create(Rect{0, 0, width, kNewBarHeight});
        // The field holds the bar as its accessory view, so the link back is weak; a shared one
        // would keep both alive for good.
        bar->fieldDelegate = field;
        field->setInputAccessoryView(bar);
    }
    return field;
}

std::shared_ptr<ui::TextField>
nuv_createTextFiledKeyDirection(const Rect& frame, const std::optional<platform::Font>& textFont,
                                const std::optional<platform::Color>& textColor, platform::TextAlignment textAliType,
                                ui::TextBorderStyle borderStyle, const std::optional<std::string>& backgroundImgName,
                                int32_t keyBoardType, int32_t keyDirection, bool keyBoardAccessory,
                                const std::shared_ptr<platform::Object>& delegate) {
    auto field = commonField(frame, textFont, textColor, textAliType, borderStyle, backgroundImgName, delegate);
    // Returns before the bar is considered, so keyBoardAccessory has no effect for this type, and
    // the delegate gets only the text field's messages.
    if (keyBoardType == kSystemKeyBoardType) return field;
    // For direction 0 the width sets the height: a screen 667 wide gives 667 / 375 × 100, about
    // 177.87 points. Other directions take the design height.
    const double width = platform::Device::screen().width;
    // The landscape charts' keyboard: scaled on every screen, unrounded.
    const double height =
        keyDirection == 0 ? width / 375 * kLandscapeDesignHeight : UQ_KeyBoardView::designKeyBoardHeight();
    attachCustomKeyboard(*field, keyBoardType, height, keyBoardAccessory, delegate);
    return field;
}

platform::text::Range selectedRange(const ui::TextField& self) { return self.selectedRange(); }

// The range is passed on as given, with no check here against the length of the text.
void setSelectedRange(ui::TextField& self, platform::text::Range range) { self.setSelectedRange(range); }

} // namespace NUV_Category
