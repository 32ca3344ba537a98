#include "quotes/pages/NUV_HangQingGGTEDCollectionViewCell.h"

#include "platform/ui/Label.h"
#include "skin/UILabel+UQ_Skin.h"
#include "widgets/DesignScale.h"

namespace ui = platform::ui;

APP_REGISTER_CLASS(NUV_HangQingGGTEDCollectionViewCell);

namespace {

void apply(ui::Label& label, const std::optional<std::string>& text, const std::shared_ptr<UQ_SkinCollector>& color,
           const std::optional<platform::Font>& font) {
    label.setText(text.value_or(""));
    if (color) UQ_Skin::setUq_textColorCollector(label, color);
    if (font) label.setFont(*font);
}

} // namespace

void NUV_HangQingGGTEDCollectionViewCell::initWithFrame(const platform::Rect& frame) {
    CollectionViewCell::initWithFrame(frame);
    label_Title_ = ui::Label::create();
    label_Value_ = ui::Label::create();
    label_Info_ = ui::Label::create();
    label_Date_ = ui::Label::create();
    label_Info_->setTextAlignment(platform::TextAlignment::Right);
    label_Date_->setTextAlignment(platform::TextAlignment::Right);
    for (const auto& label : {label_Title_, label_Value_, label_Info_, label_Date_}) contentView()->addSubview(label);
}

void NUV_HangQingGGTEDCollectionViewCell::setBackgroundColor(const std::optional<platform::Color>& color) {
    if (contentView()) contentView()->setBackgroundColor(color);
}

void NUV_HangQingGGTEDCollectionViewCell::layoutSubviews() {
    CollectionViewCell::layoutSubviews();

    const double W = bounds().size.width;
    const double gap = 2;
    const double half = (bounds().size.height - gap) / 2;
    const double side = design_scale::scaled(15);
    label_Title_->setFrame({side, gap, W / 2 - side, half});
    label_Value_->setFrame({side, gap + half, W / 2 - side, half});
    label_Info_->setFrame({W / 2, gap, W / 2 - side, half});
    label_Date_->setFrame({W / 2, gap + half, W / 2 - side, half});
    apply(*label_Title_, title, titleTextColor, titleTextFont);
    apply(*label_Value_, value, valueTextColor, valueTextFont);
    apply(*label_Info_, info, infoTextColor, infoTextFont);
    apply(*label_Date_, date, dateTextColor, dateTextFont);
}

void NUV_HangQingGGTEDCollectionViewCell::touchesEnded(const ui::TouchSet& touches, const ui::Event* event) {
    CollectionViewCell::touchesEnded(touches, event);
    if (auto target = delegate.lock()) target->NUV_HangQingGGTEDCollectionViewCellDidClick(indexPath);
}
