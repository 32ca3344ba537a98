/*
 * Shows one channel as a rounded tag with its title, plus a delete mark that stays hidden until a
 * fill asks for it. The subviews are built once in initWithFrame and placed from the cell's bounds
 * in layoutSubviews; after that a fill changes just the text, the colours and the mark's
 * visibility. setModel serves the ordinary grid fill, setModelWithEditor the one that follows a
 * move by tap.
 */
#include "news/tab/NUV_TagCell.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "news/data/NUV_TagModel.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "widgets/DesignScale.h"

namespace ui = platform::ui;
using NUV_HexToUIColor::nuv_colorWithHexString;

NUV_TagCell::NUV_TagCell() = default;
NUV_TagCell::~NUV_TagCell() = default;

void NUV_TagCell::initWithFrame(const platform::Rect& frame) {
    ui::CollectionViewCell::initWithFrame(frame);
    bgView_ = ui::View::create();
    bgView_->layer()->setCornerRadius(15);
    bgView_->layer()->setBorderWidth(1);
    bgView_->layer()->setBorderColor(nuv_colorWithHexString("333333"));
    bgView_->setBackgroundColor(nuv_colorWithHexString("f3f3f3"));
    contentView()->addSubview(bgView_);

    titleLabel_ = ui::Label::create();
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setFont(platform::Font::systemFont(15));
    bgView_->addSubview(titleLabel_);

    deleteImageView_ = ui::ImageView::create();
    deleteImageView_->setImage(platform::Image::named("nuv_news_channel_delete_btn"));
    deleteImageView_->setHidden(true);
    // Added after the tag and beside it, not inside it, so the mark lies on top and may stick out
    // past the tag's edge.
    contentView()->addSubview(deleteImageView_);
    layoutSubviews();
}

void NUV_TagCell::layoutSubviews() {
    ui::CollectionViewCell::layoutSubviews();
    const platform::Size size = bounds().size;
    const double inset = design_scale::scaled(5);
    bgView_->setFrame(platform::Rect(0, inset, size.width - inset, size.height - inset));
    titleLabel_->setFrame(bgView_->bounds());
    const double s = design_scale::scaled(7);
    // With a scale of 1 and a 70 by 30 cell, the tag spans x 0 to 65 and y 5 to 30, the mark x
    // 52.5 to 66.5 and y 3.5 to 17.5, so it sits across the tag's top right corner.
    deleteImageView_->setFrame(platform::Rect(size.width - 2.5 * s, 0.5 * s, 2 * s, 2 * s));
}

void NUV_TagCell::setTitleAndColour(const NUV_TagModel& model, bool dark) {
    titleLabel_->setText(model.text.value_or(""));
    const auto colour = nuv_colorWithHexString(dark ? "333333" : "888888");
    bgView_->layer()->setBorderColor(colour);
    titleLabel_->setTextColor(colour);
}

void NUV_TagCell::setModel(const std::shared_ptr<NUV_TagModel>& model, bool withCloseShow) {
    // A null model leaves a reused cell as it was last filled.
    if (!model) return;
    setTitleAndColour(*model, model->index > 4);
    deleteImageView_->setHidden(!withCloseShow);
}

void NUV_TagCell::setModelWithEditor(const std::shared_ptr<NUV_TagModel>& model, bool withEditor) {
    if (!model) return;
    setTitleAndColour(*model, model->index > 3);
    // This goes by the channel's own number, not by its place in the grid.
    deleteImageView_->setHidden(!(withEditor && model->index >= 4));
}
