#include "me/MeEmptyText.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "skin/NUV_Skin.h"

namespace me_empty_text {

std::shared_ptr<platform::ui::Label> add(platform::ui::View& view, const std::string& text) {
    auto label = platform::ui::Label::create(view.bounds());
    label->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth | platform::ui::AutoresizingFlexibleHeight);
    label->setText(NUV_LocalizedText(text));
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setNumberOfLines(0);
    label->setFont(platform::Font::systemFont(15));
    label->setTextColor(NUV_Skin::color("Gen_Label_Text_level3").value_or(platform::Color::grayColor()));
    label->setBackgroundColor(platform::Color::clearColor());
    label->setUserInteractionEnabled(false);
    view.addSubview(label);
    return label;
}

} // namespace me_empty_text
