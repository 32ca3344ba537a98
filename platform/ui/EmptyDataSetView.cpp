/*
 * Builds a placeholder from an image view and a title label and centres the two as one block.
 * setContent fills or hides each part and requests a layout, and layoutSubviews then measures only
 * the parts left visible. A recognised tap runs tapAction.
 */
#include "platform/ui/EmptyDataSetView.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <algorithm>

namespace platform::ui {

EmptyDataSetView::~EmptyDataSetView() = default;

void EmptyDataSetView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    imageView_ = ImageView::create();
    titleLabel_ = Label::create();
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(imageView_);
    addSubview(titleLabel_);
    // The action captures the view weakly, as a strong capture would let the view's own recogniser
    // keep it alive.
    std::weak_ptr<EmptyDataSetView> weak = std::static_pointer_cast<EmptyDataSetView>(shared_from_this());
    addGestureRecognizer(TapGestureRecognizer::create([weak](GestureRecognizer& r) {
        auto self = weak.lock();
        if (self && r.state() == kGestureRecognized && self->tapAction) self->tapAction();
    }));
}

void EmptyDataSetView::setContent(const std::shared_ptr<Image>& image, const std::optional<AttributedString>& title) {
    imageView_->setImage(image);
    imageView_->setHidden(!image);
    if (title)
        titleLabel_->setAttributedText(*title);
    else
        titleLabel_->setText("");
    titleLabel_->setHidden(!title || title->empty());
    setNeedsLayout();
}

void EmptyDataSetView::layoutSubviews() {
    Size size = bounds().size;
    // A hidden part measures zero, so it takes no room and the spacing drops out with it.
    Size imageSize = imageView_->hidden() ? Size() : imageView_->image()->size();
    double titleWidth = std::max(0.0, size.width - 2 * kTitleMargin);
    Size titleSize = titleLabel_->hidden() ? Size() : titleLabel_->sizeThatFits(Size(titleWidth, 0));
    double spacing = imageSize.height > 0 && titleSize.height > 0 ? kImageTitleSpacing : 0;
    // In a 320 by 480 view, a 100 by 80 image and a title 40 high give top 174.5, so the title
    // starts at 265.5.
    double top = (size.height - imageSize.height - spacing - titleSize.height) / 2;
    imageView_->setFrame(Rect((size.width - imageSize.width) / 2, top, imageSize.width, imageSize.height));
    titleLabel_->setFrame(Rect(kTitleMargin, top + imageSize.height + spacing, titleWidth, titleSize.height));
}

} // namespace platform::ui
