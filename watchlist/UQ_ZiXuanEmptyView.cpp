#include "watchlist/UQ_ZiXuanEmptyView.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "skin/UIImageView+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <algorithm>

using platform::Rect;
namespace ui = platform::ui;

void UQ_ZiXuanEmptyView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    addSubview(topImage());
    addSubview(contentLb());
    addSubview(addButton());
    setAutoLayoutFrame();
}

const std::shared_ptr<ui::ImageView>& UQ_ZiXuanEmptyView::topImage() {
    if (!topImage_) {
        topImage_ = ui::ImageView::create();
        UQ_Skin::setUq_imageCollector(*topImage_, UQ_SkinCollector::skinCollectorWithCollectorKey(
                                                      "hangqing_zixuan_empty_top", UQ_SkinResolverTypeImage));
    }
    return topImage_;
}

const std::shared_ptr<ui::Label>& UQ_ZiXuanEmptyView::contentLb() {
    if (!contentLb_) {
        contentLb_ = ui::Label::create();
        contentLb_->setText("暂无自选股哦~");
        contentLb_->setTextAlignment(platform::TextAlignment::Center);
        contentLb_->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 12));
        UQ_Skin::setUq_textColorCollector(*contentLb_,
                                          UQ_SkinCollector::colorCollector("hangqing_zixuan_empty_content"));
    }
    return contentLb_;
}

const std::shared_ptr<ui::Button>& UQ_ZiXuanEmptyView::addButton() {
    if (!addButton_) {
        addButton_ = ui::Button::create();
        // The same picture in both styles.
        addButton_->setImage(platform::Image::named("hangqing_zixuan_empty_add.png"), ui::ControlStateNormal);
    }
    return addButton_;
}

void UQ_ZiXuanEmptyView::layoutSubviews() {
    View::layoutSubviews();
    setAutoLayoutFrame();
}

void UQ_ZiXuanEmptyView::setAutoLayoutFrame() {
    using design_scale::ratioScaled;
    const double centerX = bounds().size.width / 2, height = bounds().size.height;
    const platform::Size text = contentLb_->sizeThatFits({});
    const auto image = addButton_->imageForState(ui::ControlStateNormal);
    const platform::Size button = image ? image->size() : platform::Size{};
    const double textGap = ratioScaled(7), buttonGap = ratioScaled(19);
    double side = ratioScaled(118), top = ratioScaled(78);
    // A short list (a screen on its side) keeps the add button in sight: the picture shrinks and the column is
    // centred in the height there is.
    const double below = textGap + text.height + buttonGap + button.height;
    if (height > 0 && top + side + below > height) {
        constexpr double kMargin = 8, kSmallestPicture = 40;
        side = std::max(kSmallestPicture, std::min(side, height - below - 2 * kMargin));
        top = std::max(0.0, (height - side - below) / 2);
    }
    topImage_->setFrame({centerX - side / 2, top, side, side});
    contentLb_->setFrame({centerX - text.width / 2, topImage_->frame().maxY() + textGap, text.width, text.height});
    addButton_->setFrame(
        {centerX - button.width / 2, contentLb_->frame().maxY() + buttonGap, button.width, button.height});
}
