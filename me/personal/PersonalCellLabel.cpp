#include "me/personal/PersonalCellLabel.h"

#include "platform/ui/Label.h"
#include "skin/NUV_Skin.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UILabel+NUV_Category.h"

namespace PersonalCellLabel {

std::shared_ptr<platform::ui::Label> make(const platform::Rect& frame) {
    auto label = NUV_Category::nuv_createLable(
        frame, "", platform::TextAlignment::Left,
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_8")),
        NUV_Skin::color("Me_Color_Cell_Table"), platform::Color::clearColor());
    return label;
}

} // namespace PersonalCellLabel
