#include "home/NUV_shortcutMenuButton.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "widgets/DesignScale.h"

#include <algorithm>

namespace {
constexpr double kLabelShare = 0.3;
constexpr double kMaxLabelHeight = 20;
constexpr double kIconShare = 0.8;
constexpr double kLabelLift = 10;
} // namespace

void NUV_shortcutMenuButton::initWithFrame(const platform::Rect& frame) {
    Button::initWithFrame(frame);
    setClipsToBounds(true);
    imageView_ = platform::ui::ImageView::create();
    label_ = platform::ui::Label::create();
    label_->setBackgroundColor(platform::Color::clearColor());
    addSubview(imageView_);
    addSubview(label_);
    labelHeight_ = std::min(kLabelShare * frame.size.height, kMaxLabelHeight);
    fGap = labelHeight_ / 2;
}

void NUV_shortcutMenuButton::layout() {
    const double W = bounds().size.width, H = bounds().size.height, lh = labelHeight_;
    const bool hasText = text_ && !text_->empty();
    if (image_ && hasText) {
        label_->setFrame(platform::Rect(0, H - lh - kLabelLift, W, lh));
        label_->setAdjustsFontSizeToFitWidth(true);
        const double side = kIconShare * std::min(W, H - lh - 20 * design_scale::widthRatio());
        imageView_->setFrame(platform::Rect(0, 0, side, side));
        imageView_->setCenter(platform::Point(W / 2, H / 2 - fGap));
    } else if (image_) {
        imageView_->setFrame(bounds());
    } else if (hasText) {
        label_->setFrame(bounds());
    }
}

void NUV_shortcutMenuButton::showIcon() {
    imageView_->setImage(bClip_ && image_ ? NUV_PublicMethod::circleImage(image_, 0) : image_);
}

void NUV_shortcutMenuButton::setImage(const std::shared_ptr<platform::Image>& image) {
    image_ = image;
    layout();
    imageView_->setImage(image_);
}

void NUV_shortcutMenuButton::setText(const std::optional<std::string>& text) {
    text_ = text;
    layout();
    label_->setTextAlignment(platform::TextAlignment::Center);
    if (color_) label_->setTextColor(*color_);
    if (font_) label_->setFont(*font_);
    label_->setText(text_.value_or(""));
}

void NUV_shortcutMenuButton::setFont(const std::optional<platform::Font>& font) {
    font_ = font;
    if (font_) label_->setFont(*font_);
}

void NUV_shortcutMenuButton::setColor(const std::optional<platform::Color>& color) {
    color_ = color;
    if (color_) label_->setTextColor(*color_);
}

void NUV_shortcutMenuButton::setBClip(bool clip) {
    bClip_ = clip;
    showIcon();
}
