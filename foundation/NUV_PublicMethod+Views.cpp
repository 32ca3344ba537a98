/*
 * Builds ready-made views and alerts for screens, each returned as a shared pointer that the
 * caller places in its own hierarchy. Labels, buttons and image views are delegated to the
 * NUV_Category helpers with the arguments passed on unchanged, so their defaults for absent values
 * are decided there. The text field and the two alerts are assembled here. Both alert factories
 * end alike: the alert is created, alertViewShow runs, and the delegate and tag are set before the
 * alert is returned. No state is kept between calls.
 */
#include "foundation/NUV_PublicMethod.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_LocalizedKeys.h"
#include "foundation/NUV_LocalizedText.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_AlertView.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIImageView+NUV_Category.h"
#include "widgets/UILabel+NUV_Category.h"

#include <algorithm>

std::shared_ptr<platform::ui::Label> NUV_PublicMethod::createLable(const platform::Rect& frame, const std::string& text,
                                                                   platform::TextAlignment alignment,
                                                                   const std::optional<platform::Font>& font,
                                                                   const std::optional<platform::Color>& color,
                                                                   const std::optional<platform::Color>& backColor) {
    return NUV_Category::nuv_createLable(frame, text, alignment, font, color, backColor);
}

std::shared_ptr<platform::ui::Button> NUV_PublicMethod::createButton(
    const platform::Rect& frame, const std::optional<std::string>& noSelectImgName,
    const std::optional<std::string>& selectImgName, int64_t tag, const std::optional<std::string>& title,
    const std::optional<platform::Color>& titleColor, const std::optional<platform::Font>& titleFont,
    const std::shared_ptr<ButtonActionTarget>& delegate) {
    // Every optional is handed on still unset when the caller left it out, so a change to how a
    // missing image, title, colour or font is treated belongs in the helper and affects its other
    // callers too.
    return NUV_Category::nuv_createButton(frame, noSelectImgName, selectImgName, tag, title, titleColor, titleFont,
                                          delegate);
}

std::shared_ptr<platform::ui::ImageView>
NUV_PublicMethod::createImageView(const platform::Rect& frame, const std::optional<std::string>& imageName) {
    return NUV_Category::nuv_createImageViewWithFrame(frame, imageName);
}

std::shared_ptr<platform::ui::ImageView>
NUV_PublicMethod::createImageViewWithImage(const platform::Rect& frame, const std::shared_ptr<platform::Image>& image) {
    // Calls the same helper name as createImageView; the type of the second argument, an image
    // here and a resource name there, selects the overload.
    return NUV_Category::nuv_createImageViewWithFrame(frame, image);
}

std::shared_ptr<platform::ui::TextField>
NUV_PublicMethod::createTextFiled(const platform::Rect& frame, const platform::Font& font,
                                  const platform::Color& textColor, platform::TextAlignment alignment,
                                  int64_t borderStyle, const std::optional<std::string>& backgroundImgName,
                                  int64_t /*keyBoardType*/, bool /*keyBoardAccessory*/,
                                  const std::weak_ptr<platform::ui::TextFieldDelegate>& delegate) {
    auto field = platform::ui::TextField::create(frame);
    field->setFont(font);
    // The clamp keeps the cast within the four values 0 to 3 whatever number the caller passes: 7
    // becomes 3 and -1 becomes 0.
    field->setBorderStyle(platform::ui::TextBorderStyle(std::clamp<int64_t>(borderStyle, 0, 3)));
    field->setTextColor(textColor);
    // Without a name the background is set to null and no image lookup takes place.
    field->setBackground(backgroundImgName ? platform::Image::named(*backgroundImgName) : nullptr);
    field->setReturnKeyType(platform::ui::ReturnKeyType::Next);
    // The delegate arrives as a weak_ptr, so this function gives it no owner; the caller has to
    // keep it alive for as long as it should hear from the field.
    field->setDelegate(delegate);
    field->setClearButtonMode(platform::ui::TextFieldViewMode::WhileEditing);
    field->setBackgroundColor(platform::Color::clearColor());
    field->setContentVerticalAlignment(platform::ui::ContentVerticalAlignment::Center);
    field->setTextAlignment(alignment);
    return field;
}

void NUV_PublicMethod::showCustomKeyboard(int64_t, platform::ui::View&, const std::shared_ptr<void>&) {}

std::shared_ptr<NUV_AlertView> NUV_PublicMethod::createAlertViewWithTextView(
    int64_t, const std::string& text, const std::optional<std::string>& title, const std::optional<std::string>& left,
    const std::optional<std::string>& right, int64_t tag, const std::shared_ptr<NUV_AlertViewDelegate>& delegate) {
    // Starts with an empty frame because the height is known only once the text has been measured
    // below.
    auto textView = platform::ui::TextView::create(platform::Rect{});
    textView->setEditable(false);
    textView->setShowsVerticalScrollIndicator(false);
    textView->setBackgroundColor(platform::Color::clearColor());
    // One font object serves both the view and the measurement; if the two differed, the computed
    // height would no longer match the drawn text.
    const auto font = platform::Font::systemFont(18);
    textView->setFont(font);
    textView->setText(text);
    // The text is measured at a width of 240, 40 less than the frame set next, so the height errs
    // on the tall side as long as the view's own insets take no more than that difference. The 10
    // is extra room.
    const double height = NUV_Manage::nuv_stringSize(text, {240, 2000}, font).height + 10;
    // Caps the height at 60% of the screen. With a screen height of 800 the cap is 480: text
    // measuring 100 gives a height of 110, while text measuring 600 gives 610 and is cut to 480,
    // leaving the rest to scrolling without an indicator.
    textView->setFrame({0, 0, 280, std::min(height, 0.6 * design_scale::screenHeight())});
    // The default applies only when both titles are absent. With just the right one given, the
    // left becomes an empty string, and an empty string passed by the caller counts as given.
    const std::string leftTitle = !left && !right ? NUV_LocalizedText(NUV_LocalizedKeys::kOK) : left.value_or("");
    auto alert = NUV_AlertView::initLabelAlertViewWithTitleMiddleView(
        title ? *title : NUV_LocalizedText(NUV_LocalizedKeys::kWarmTips), textView, leftTitle, right.value_or(""));
    alert->alertViewShow();
    // Set after alertViewShow, so that call can rely on neither the delegate nor the tag; both are
    // in place once the caller receives the alert.
    alert->setNuvAlertDelegate(delegate);
    alert->setTag(tag);
    return alert;
}

std::shared_ptr<NUV_AlertView> NUV_PublicMethod::createALertViewWithTitle(
    const std::optional<std::string>& title, const std::optional<std::string>& cancel, const std::string& first,
    const std::string& second, int64_t tag, const std::shared_ptr<NUV_AlertViewDelegate>& delegate) {
    auto alert = NUV_AlertView::initLabelAlertViewWithTitleContentView(
        title ? *title : NUV_LocalizedText(NUV_LocalizedKeys::kWarmTips), nullptr, first, second,
        cancel ? *cancel : NUV_LocalizedText(NUV_LocalizedKeys::kOK));
    alert->alertViewShow();
    alert->setNuvAlertDelegate(delegate);
    alert->setTag(tag);
    return alert;
}
