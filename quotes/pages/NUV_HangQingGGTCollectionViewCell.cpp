#include "quotes/pages/NUV_HangQingGGTCollectionViewCell.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "quotes/table/NUV_leftListTableCell.h"
#include "shell/language/NUV_LanguageManager.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

#include <algorithm>
#include <cmath>

namespace ui = platform::ui;

namespace {

// The layout pass grows sizes with the screen from 375 × 667 points up, without rounding.

std::shared_ptr<ui::Label> makeLabel(platform::TextAlignment alignment) {
    return NUV_PublicMethod::createLable(platform::Rect{}, "", alignment, std::nullopt, std::nullopt, std::nullopt);
}

void style(ui::Label& label, const std::optional<std::string>& text, const std::shared_ptr<UQ_SkinCollector>& color,
           const std::optional<platform::Font>& font) {
    label.setText(text.value_or(""));
    UQ_Skin::setUq_textColorCollector(label, color);
    if (font) label.setFont(*font);
}

} // namespace

void NUV_HangQingGGTCollectionViewCell::initWithFrame(const platform::Rect& frame) {
    CollectionViewCell::initWithFrame(frame);
    setClipsToBounds(true);
    label_Name_ = makeLabel(platform::TextAlignment::Left);
    label_Code_ = makeLabel(platform::TextAlignment::Left);
    view_StockTypeMark_ = NUV_PublicMethod::createImageViewWithImage(platform::Rect{}, nullptr);
    label_XianJia_ = makeLabel(platform::TextAlignment::Center);
    label_ZD_ = makeLabel(platform::TextAlignment::Right);
    view_BottomLine_ = ui::View::create();
    UQ_Skin::setUq_backgroundColorCollector(*contentView(),
                                            UQ_SkinCollector::colorCollector("HangQing_HS_Cell_background_Color"));
    addSubview(label_Name_);
    addSubview(label_Code_);
    addSubview(view_StockTypeMark_);
    addSubview(label_XianJia_);
    addSubview(label_ZD_);
    addSubview(view_BottomLine_);
}

void NUV_HangQingGGTCollectionViewCell::setBottomLineColor(const std::shared_ptr<UQ_SkinCollector>& color) {
    bottomLineColor_ = color;
    UQ_Skin::setUq_backgroundColorCollector(*view_BottomLine_, color);
}

void NUV_HangQingGGTCollectionViewCell::applyTexts() {
    style(*label_Name_, name, nameTextColor, nameTextFont);
    style(*label_Code_, code, codeTextColor, codeTextFont);
    style(*label_XianJia_, xianjia, xianjiaTextColor, xianjiaTextFont);
    label_ZD_->setText(zd.value_or(""));
    if (zdTextFont) label_ZD_->setFont(*zdTextFont);
    if (bZDFBackColor) {
        UQ_Skin::setUq_textColorCollector(*label_ZD_, nullptr);
        label_ZD_->setTextColor(platform::Color::whiteColor());
        UQ_Skin::setUq_backgroundColorCollector(*label_ZD_, zdTextColor);
    } else {
        UQ_Skin::setUq_backgroundColorCollector(*label_ZD_, nullptr);
        label_ZD_->setBackgroundColor(platform::Color::clearColor());
        UQ_Skin::setUq_textColorCollector(*label_ZD_, zdTextColor);
    }
}

void NUV_HangQingGGTCollectionViewCell::applyMark(const platform::Rect& frame) {
    view_StockTypeMark_->setFrame(frame);
    const auto image = NUV_leftListTableCell::marketTagImageName(stockLXBS.value_or(""));
    view_StockTypeMark_->setImage(image ? NUV_LanguageManager::imageNamed(*image) : nullptr);
}

void NUV_HangQingGGTCollectionViewCell::layoutSubviews() {
    CollectionViewCell::layoutSubviews();
    const double ws = design_scale::widthFactor();
    const double hs = design_scale::heightFactor();
    const double W = contentView()->frame().size.width;
    const double H = frame().size.height;
    view_BottomLine_->setFrame({0, H - 0.5 - 0.5, frame().size.width, 0.5});

    const double colW = (W - 20) / 3;
    // A line of the name's font at least (the design's 16 points cut a 16-point name's foot), the block of name
    // and code kept around the same middle.
    const double nameH = std::max(16 * hs, label_Name_->font().lineHeight());
    label_Name_->setFrame({10, (H - 34 * hs) / 2 - (nameH - 16 * hs) / 2, colW, nameH});
    const double below = label_Name_->frame().maxY() + 4;
    if (!stockLXBS || stockLXBS->empty()) {
        applyMark({});
        label_Code_->setFrame({10, below, 50 * ws, 10 * hs});
    } else {
        applyMark({10, below, 15 * ws, 10 * hs});
        label_Code_->setFrame({10 + 15 * ws + 3, below, 50 * ws, 10 * hs});
    }
    label_XianJia_->setFrame({colW + 10, (H - 20 * hs) / 2, colW, 20 * hs});
    label_ZD_->setFrame({2 * colW + 10, (H - 20 * hs) / 2, colW, 20 * hs});
    applyTexts();
}

void NUV_HangQingGGTCollectionViewCell::reloadCollectionViewCell() {
    const double m = design_scale::scaled(15);
    const double g = design_scale::scaled(11);
    const double width = frame().size.width;
    const double height = frame().size.height;

    const double nameH = NUV_Manage::nuv_stringSize(name, nameTextFont).height;
    const double codeH = NUV_Manage::nuv_stringSize(code, codeTextFont).height;
    const double top = (height - nameH - codeH) / 2;
    const double colW = width / 3;
    label_Name_->setFrame({m, top >= 5 ? top - g : top + g, colW - m, nameH});
    label_Code_->setFrame({m, top + nameH, colW - m, codeH});
    if (stockLXBS && !stockLXBS->empty())
        applyMark(
            {10, label_Name_->frame().maxY() + 4, 15 * design_scale::widthFactor(), 10 * design_scale::heightFactor()});
    else
        applyMark({});
    label_XianJia_->setFrame({colW, 0, colW, height});
    if (bZDFBackColor) {
        const double boxWidth = design_scale::scaled(70);
        const double boxHeight = height * 2 / 3;
        label_ZD_->setFrame({width - boxWidth - m, (height - boxHeight) / 2, boxWidth, boxHeight});
    } else {
        label_ZD_->setFrame({width - colW - m, 0, colW, height});
    }
    applyTexts();
}

void NUV_HangQingGGTCollectionViewCell::touchesEnded(const ui::TouchSet& touches, const ui::Event* event) {
    CollectionViewCell::touchesEnded(touches, event);
    if (auto target = delegate.lock()) target->NUV_HangQingGGTCollectionViewCellDidClick(indexPath);
}
