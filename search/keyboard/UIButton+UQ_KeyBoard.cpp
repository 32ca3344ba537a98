/*
 * Applies frame, title, colours and images to an existing button in one pass, and rounds a button
 * through its layer. Both functions change the button in place and keep no state.
 */
#include "search/keyboard/UIButton+UQ_KeyBoard.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace UQ_KeyBoard {

void uq_setUpButton(platform::ui::Button& button, const platform::Rect& frame,
                    const std::optional<std::string>& normalSelectImgName,
                    const std::optional<std::string>& selectImgName, int64_t tag,
                    const std::optional<std::string>& title, const std::optional<platform::Color>& titleColor,
                    const std::optional<platform::Font>& titleFont) {
    button.setFrame(frame);
    button.setTag(tag);
    // The title is handed over even when absent, while an absent colour, font or image name leaves
    // the button's present setting alone.
    button.setTitle(title, platform::ui::ControlStateNormal);
    if (titleColor) button.setTitleColor(titleColor, platform::ui::ControlStateNormal);
    if (titleFont) button.titleLabel()->setFont(*titleFont);
    if (normalSelectImgName)
        button.setBackgroundImage(platform::Image::named(*normalSelectImgName), platform::ui::ControlStateNormal);
    if (selectImgName)
        button.setBackgroundImage(platform::Image::named(*selectImgName), platform::ui::ControlStateSelected);
}

void uq_setCornerRadio(platform::ui::Button& button, double radius) {
    button.layer()->setCornerRadius(radius);
    // Without the mask a background image would still be drawn square past the rounded corners.
    button.layer()->setMasksToBounds(true);
}

} // namespace UQ_KeyBoard
