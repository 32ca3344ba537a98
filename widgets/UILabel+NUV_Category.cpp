/*
 * Creates configured labels in one call and measures text for them. The longer nuv_createLable
 * builds on the shorter one, so defaults changed there reach both; measuring is handed to the
 * foundation's string helper.
 */
#include "widgets/UILabel+NUV_Category.h"

#include "foundation/NSString+NUV_Manage.h"
#include "platform/ui/Label.h"

namespace NUV_Category {

std::shared_ptr<platform::ui::Label> nuv_createLable(const platform::Rect& frame, const std::string& text,
                                                     platform::TextAlignment alignment,
                                                     const std::optional<platform::Font>& font,
                                                     const std::optional<platform::Color>& color,
                                                     const std::optional<platform::Color>& backColor) {
    auto label = platform::ui::Label::create(frame);
    // The background is set in both cases, whereas a missing font or text colour below leaves what
    // the new label came with.
    label->setBackgroundColor(backColor ? *backColor : platform::Color::clearColor());
    label->setText(text);
    label->setTextAlignment(alignment);
    if (font) label->setFont(*font);
    if (color) label->setTextColor(*color);
    label->setAdjustsFontSizeToFitWidth(true);
    return label;
}

std::shared_ptr<platform::ui::Label>
nuv_createLable(const platform::Rect& frame, const std::string& text, platform::TextAlignment alignment,
                const std::optional<platform::Font>& font, const std::optional<platform::Color>& color,
                const std::optional<platform::Color>& backColor, bool adjustsFontSizeToFitWidth) {
    auto label = nuv_createLable(frame, text, alignment, font, color, backColor);
    // The shorter form has just switched shrinking on, so the caller's flag must be applied after
    // it to win.
    label->setAdjustsFontSizeToFitWidth(adjustsFontSizeToFitWidth);
    return label;
}

platform::Size sizeWithTextString(const std::optional<std::string>& text, const std::optional<platform::Font>& font,
                                  platform::Size maxSize) {
    // The helper takes the maximum size before the font, the reverse of this function's order.
    return NUV_Manage::nuv_stringSize(text, maxSize, font);
}

} // namespace NUV_Category
