/*
 * Shows a skin picture with a line of text below it, both centred across the view. The two
 * subviews are made on first use and added during initWithFrame; layoutSubviews then sizes them
 * from the picture and the text. A new text therefore has to ask for another layout.
 */
#include "messages/centre/UQ_MeMessageEmptyView.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "skin/UIImageView+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

namespace ui = platform::ui;

namespace {

constexpr double kImageTop = 103;
constexpr double kTitleGap = 8;

} // namespace

void UQ_MeMessageEmptyView::initWithFrame(const platform::Rect& frame) {
    ui::View::initWithFrame(frame);
    setContentLabel();
}

void UQ_MeMessageEmptyView::setContentLabel() {
    addSubview(imageView());
    addSubview(titleLa());
}

const std::shared_ptr<ui::ImageView>& UQ_MeMessageEmptyView::imageView() {
    if (!imageView_) {
        imageView_ = ui::ImageView::create();
        // Picture and text colour are given as skin collectors, not as fixed values looked up
        // once.
        UQ_Skin::setUq_imageCollector(*imageView_, UQ_SkinCollector::skinCollectorWithCollectorKey(
                                                       "News_empty_content", UQ_SkinResolverTypeImage));
    }
    return imageView_;
}

const std::shared_ptr<ui::Label>& UQ_MeMessageEmptyView::titleLa() {
    if (!titleLa_) {
        titleLa_ = ui::Label::create();
        titleLa_->setTextAlignment(platform::TextAlignment::Center);
        UQ_Skin::setUq_textColorCollector(*titleLa_, UQ_SkinCollector::colorCollector("News_empty_content_color"));
        titleLa_->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::scaled(12)));
    }
    return titleLa_;
}

void UQ_MeMessageEmptyView::setTitleStr(const std::string& title) {
    titleStr_ = title;
    titleLa()->setText(title);
    // The label is as wide as its text, so a new text needs a new width and a new left edge.
    setNeedsLayout();
}

void UQ_MeMessageEmptyView::layoutSubviews() {
    ui::View::layoutSubviews();
    const double width = bounds().size.width;
    const auto& image = imageView()->image();
    // Without a picture the size is 0 by 0, and the text moves up to 103 + 8 = 111.
    const platform::Size picture = image ? image->size() : platform::Size();
    // In a 375 wide view a 100 by 80 picture starts at (375 - 100) / 2 = 137.5 and ends at 103 +
    // 80 = 183, which puts the text at 191.
    imageView()->setFrame(platform::Rect((width - picture.width) / 2, kImageTop, picture.width, picture.height));
    const platform::Size text = titleLa()->sizeThatFits(platform::Size());
    titleLa()->setFrame(
        platform::Rect((width - text.width) / 2, imageView()->frame().maxY() + kTitleGap, text.width, text.height));
}
