/*
 * Lays out a fixed-height bar once, at creation, from the main screen's width, and passes its tap
 * to a stored block.
 */
#include "widgets/NUV_NoNetToastView.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "skin/NUV_CustomSVGImage.h"
#include "widgets/DesignScale.h"

using platform::Rect;
namespace ui = platform::ui;

void NUV_NoNetToastView::init(Block block) {
    initWithFrame({0, 0, design_scale::screenWidth(), kHeight});
    tBlock_ = std::move(block);
    setupUI();
}

void NUV_NoNetToastView::setupUI() {
    const double width = frame().size.width;
    setBackgroundColor(NUV_HexToUIColor::nuv_colorWithHexString("ff9e40"));

    // At a width of 375 the label runs from 10 to 335 and the arrow from 345 to 360, which leaves
    // 15 points at the right edge.
    label_ = ui::Label::create(Rect{10, 0, width - 50, kHeight});
    label_->setText("无法连接到网络，请检查网络设置");
    label_->setTextColor(NUV_HexToUIColor::nuv_colorWithHexString("333333"));
    addSubview(label_);

    arrow_ = ui::ImageView::create(Rect{width - 30, 12, 15, 20});
    arrow_->setImage(NUV_CustomSVGImage::nuv_imageNamed("news_net_work_arrow", {15, 20}));
    addSubview(arrow_);

    addTarget(sharedAs<NUV_NoNetToastView>(), &NUV_NoNetToastView::onButtonClick, ui::ControlEventTouchUpInside);
}

void NUV_NoNetToastView::onButtonClick() {
    // The block is read at tap time, so one set later through setTBlock is used; an empty one is
    // skipped.
    if (tBlock_) tBlock_();
}
