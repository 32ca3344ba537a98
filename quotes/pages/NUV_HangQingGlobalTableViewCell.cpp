#include "quotes/pages/NUV_HangQingGlobalTableViewCell.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

#include <algorithm>

namespace ui = platform::ui;

namespace {

double s(double x) { return design_scale::scaled(x); }

std::shared_ptr<ui::Label> makeLabel() {
    return NUV_PublicMethod::createLable(platform::Rect{}, "", platform::TextAlignment::Left, std::nullopt,
                                         std::nullopt, platform::Color::clearColor());
}

void fill(ui::Label& label, const std::optional<std::string>& text, const std::shared_ptr<UQ_SkinCollector>& color,
          const std::optional<platform::Font>& font) {
    label.setText(text.value_or(""));
    if (color) UQ_Skin::setUq_textColorCollector(label, color);
    if (font) label.setFont(*font);
    // A line of the font at least, around the row's middle: the design's row cuts a 17-point text's foot.
    platform::Rect frame = label.frame();
    const double line = label.font().lineHeight();
    if (line > frame.size.height) {
        frame.origin.y -= (line - frame.size.height) / 2;
        frame.size.height = line;
        label.setFrame(frame);
    }
}

} // namespace

void NUV_HangQingGlobalTableViewCell::initWithStyle(ui::TableViewCellStyle style,
                                                    const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    imageView_ = NUV_PublicMethod::createImageView(platform::Rect{}, std::nullopt);
    addSubview(imageView_);
    for (auto* label : {&label_Name_, &label_xianjian_, &label_zhangfu_}) {
        *label = makeLabel();
        addSubview(*label);
    }
    view_bottomLine_ = ui::View::create();
    addSubview(view_bottomLine_);
}

void NUV_HangQingGlobalTableViewCell::layoutSubviews() {
    TableViewCell::layoutSubviews();

    const double h = frame().size.height;
    const double w = frame().size.width;
    const double v = design_scale::heightFactor();
    const double rowHeight = 19 * v;
    const double top = (h - rowHeight) / 2;

    imageView_->setFrame({s(11), top, s(27), rowHeight});
    imageView_->setImage(image);

    label_Name_->setFrame({imageView_->frame().maxX() + s(6), top, s(120), rowHeight});
    fill(*label_Name_, name, nameTextColor, nameTextFont);

    label_xianjian_->setFrame({s(120), top, s(90), rowHeight});
    label_xianjian_->setTextAlignment(platform::TextAlignment::Right);
    fill(*label_xianjian_, xianjia, xianjiaTextColor, xianjiaTextFont);

    label_zhangfu_->setFrame({w - s(10) - s(60), top, s(60), rowHeight});
    label_zhangfu_->setTextAlignment(platform::TextAlignment::Right);
    fill(*label_zhangfu_, zhangfu, zhangfuTextColor, zhangfuTextFont);

    view_bottomLine_->setFrame({0, h - 1, w, 0.5});
    UQ_Skin::setUq_backgroundColorCollector(*view_bottomLine_,
                                            UQ_SkinCollector::colorCollector("HangQing_Color_SeparatorLine"));
}
