#include "account/NUV_ShareItemCell.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

namespace ui = platform::ui;
using platform::Rect;

APP_REGISTER_CLASS(NUV_ShareItemCell);

void NUV_ShareItemCell::initWithFrame(const Rect& frame) {
    CollectionViewCell::initWithFrame(frame);
    contentView()->addSubview(iconImageView());
    contentView()->addSubview(titleLabel());
}

const std::shared_ptr<ui::ImageView>& NUV_ShareItemCell::iconImageView() {
    if (!iconImageView_) iconImageView_ = ui::ImageView::create();
    return iconImageView_;
}

const std::shared_ptr<ui::Label>& NUV_ShareItemCell::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = ui::Label::create();
        titleLabel_->setTextAlignment(platform::TextAlignment::Center);
        titleLabel_->setFont(platform::Font::systemFont(kTitleSize));
        titleLabel_->setNumberOfLines(0);
        UQ_Skin::setUq_textColorCollector(*titleLabel_,
                                          UQ_SkinCollector::colorCollector("HangQing_HS_FontColor_RMHYName"));
    }
    return titleLabel_;
}

void NUV_ShareItemCell::setItem(const NUV_ShareItem& item) {
    item_ = item;
    iconImageView()->setImage(platform::Image::named(item.imageName));
    titleLabel()->setText(item.title);
    titleLabel()->sizeToFit();
    setNeedsLayout();
}

void NUV_ShareItemCell::layoutSubviews() {
    CollectionViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    iconImageView()->setFrame(Rect{(bounds.size.width - kIconSide) / 2, 0, kIconSide, kIconSide});
    // Left and right are the content view's; the height is the text's.
    titleLabel()->setFrame(Rect{0, kIconSide + kTitleGap, bounds.size.width, titleLabel()->frame().size.height});
}
