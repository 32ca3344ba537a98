/*
 * Shows two name and value pairs side by side in one cell. initWithFrame creates the four labels
 * once, and layoutSubviews copies the public fields into them and then computes their frames.
 * Changed fields therefore appear only at the next layout pass. A finished touch is passed to the
 * delegate with the stored indexPath.
 */
#include "quotes/pages/NUV_HangQingBanKuaiCollectionViewCell.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/ui/Label.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

namespace ui = platform::ui;

namespace {

double s(double x) { return design_scale::scaled(x); }

void style(ui::Label& label, const std::optional<std::string>& text, const std::shared_ptr<UQ_SkinCollector>& color,
           const std::optional<platform::Font>& font) {
    label.setText(text.value_or(""));
    UQ_Skin::setUq_textColorCollector(label, color);
    // Without a font the label keeps the one it already has, possibly from earlier content of the
    // same cell.
    if (font) label.setFont(*font);
}

// Placed between the two x positions, vertically centred on the cell at the label's one-line height.
void place(ui::Label& label, double left, double right, double cellHeight) {
    const double height = NUV_Manage::nuv_stringSize(label.text(), label.font()).height;
    label.setFrame({left, (cellHeight - height) / 2, right - left, height});
}

} // namespace

void NUV_HangQingBanKuaiCollectionViewCell::initWithFrame(const platform::Rect& frame) {
    CollectionViewCell::initWithFrame(frame);
    const auto make = [this](platform::TextAlignment alignment) {
        auto label =
            NUV_PublicMethod::createLable(platform::Rect{}, "", alignment, std::nullopt, std::nullopt, std::nullopt);
        contentView()->addSubview(label);
        return label;
    };
    label_Name1_ = make(platform::TextAlignment::Left);
    label_Value1_ = make(platform::TextAlignment::Right);
    label_Name2_ = make(platform::TextAlignment::Left);
    label_Value2_ = make(platform::TextAlignment::Right);
}

// Styling comes before placing because place measures each label's current text and font. Values
// are placed before names, as each name ends 3 points before its value's left edge.
void NUV_HangQingBanKuaiCollectionViewCell::layoutSubviews() {
    CollectionViewCell::layoutSubviews();
    style(*label_Name1_, name1, name1TextColor, name1TextFont);
    style(*label_Value1_, value1, value1TextColor, value1TextFont);
    style(*label_Name2_, name2, name2TextColor, name2TextFont);
    style(*label_Value2_, value2, value2TextColor, value2TextFont);
    const double w = frame().size.width;
    const double h = frame().size.height;
    // With w = 360 and a scale of 1, value1 spans 95 to 165, name1 15 to 92, value2 275 to 345 and
    // name2 195 to 272.
    const double value1Right = w / 2 - s(15);
    place(*label_Value1_, value1Right - s(70), value1Right, h);
    place(*label_Name1_, s(15), label_Value1_->frame().minX() - 3, h);
    place(*label_Value2_, w - s(15) - s(70), w - s(15), h);
    place(*label_Name2_, w / 2 + s(15), label_Value2_->frame().minX() - 3, h);
}

// Touches ending anywhere in the cell report the same indexPath, without telling the halves apart.
void NUV_HangQingBanKuaiCollectionViewCell::touchesEnded(const ui::TouchSet& touches, const ui::Event* event) {
    CollectionViewCell::touchesEnded(touches, event);
    if (auto target = delegate.lock()) target->NUV_HangQingBanKuaiCollectionViewCellDidClick(indexPath);
}
