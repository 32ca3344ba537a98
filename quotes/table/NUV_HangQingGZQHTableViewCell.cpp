/*
 * Shows one quote row as five labels: name above code at the left, then three values side by side.
 * The labels are created once, and each layout pass both positions them and copies the cell's
 * text, colour and font fields into them. Changed fields therefore appear at the next layout pass,
 * not on assignment.
 */
#include "quotes/table/NUV_HangQingGZQHTableViewCell.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/ui/Label.h"
#include "widgets/DesignScale.h"

#include <algorithm>

namespace {

std::shared_ptr<platform::ui::Label> makeLabel() {
    return NUV_PublicMethod::createLable(platform::Rect{}, "", platform::TextAlignment::Left, std::nullopt,
                                         std::nullopt, platform::Color::clearColor());
}

// Writes all three properties even when a value is unset, so a reused cell does not keep the look
// of its previous row.
void fill(platform::ui::Label& label, const std::optional<std::string>& text,
          const std::optional<platform::Color>& color, const std::optional<platform::Font>& font) {
    // What the toolkit shows for values never set: no text, black, the 17-point system font.
    label.setText(text.value_or(""));
    label.setTextColor(color.value_or(platform::Color::blackColor()));
    label.setFont(font.value_or(platform::Font::systemFont(17)));
}

} // namespace

void NUV_HangQingGZQHTableViewCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                                  const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    for (auto* label : {&label_Name_, &label_Code_, &label_xianjian_, &label_zhangfu_, &label_zhangdie_}) {
        *label = makeLabel();
        addSubview(*label);
    }
}

void NUV_HangQingGZQHTableViewCell::layoutSubviews() {
    TableViewCell::layoutSubviews();

    const double sx = design_scale::widthFactor();
    const double sy = design_scale::heightFactor();
    const double h = frame().size.height;
    // The order matters, as later frames are measured from earlier ones. With both factors 1 and a
    // height of 55, the name starts at y 10 and the code at 30. The values start at y 17.5, at x
    // 86, 176 and 266, and the gaps of 10 between them are not scaled.
    label_Name_->setFrame({6 * sx, (h - 35 * sy) / 2, 80 * sx, 20 * sy});
    label_Code_->setFrame({6 * sx, label_Name_->frame().maxY(), 80 * sx, 15 * sy});
    label_xianjian_->setFrame({label_Code_->frame().maxX(), (h - 20 * sy) / 2, 80 * sx, 20 * sy});
    const double top = label_xianjian_->frame().minY();
    label_zhangfu_->setFrame({label_xianjian_->frame().maxX() + 10, top, 80 * sx, 20 * sy});
    label_zhangdie_->setFrame({label_zhangfu_->frame().maxX() + 10, top, 60 * sx, 20 * sy});

    fill(*label_Name_, name, nameTextColor, nameTextFont);
    fill(*label_Code_, code, codeTextColor, codeTextFont);
    fill(*label_xianjian_, xianjia, xianjiaTextColor, xianjiaTextFont);
    fill(*label_zhangfu_, zhangfu, zhangfuTextColor, zhangfuTextFont);
    fill(*label_zhangdie_, zhangdie, zhangdieTextColor, zhangdieTextFont);
}
