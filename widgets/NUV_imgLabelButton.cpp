/*
 * Keeps an icon view and a label inside a button and places them as content arrives. setImage and
 * setText store their value and then ask layoutBoth, which acts only once both are present; until
 * then the one that is there fills the bounds. The label height fixed in initWithFrame drives the
 * automatic layout. The circle and glow setters read the icon's frame at the moment of the call,
 * so they belong after the icon has been placed.
 */
#include "widgets/NUV_imgLabelButton.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "widgets/DesignScale.h"
#include "widgets/UIView+NUV_Category.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMaxLabelHeight = 20;
constexpr double kLabelShare = 0.3;
constexpr double kFrameWidth = 4;

} // namespace

void NUV_imgLabelButton::initWithFrame(const platform::Rect& frame) {
    Button::initWithFrame(frame);
    bImageView_Reset_ = true;
    imageView_ = platform::ui::ImageView::create();
    label_ = platform::ui::Label::create();
    label_->setTextAlignment(platform::TextAlignment::Left);
    label_->setAdjustsFontSizeToFitWidth(false);
    addSubview(imageView_);
    addSubview(label_);
    setClipsToBounds(true);
    // A button 60 high gets a label of 18 and an fGap of 9; from about 67 up the label stays at 20
    // and fGap at 10. Neither is recomputed when the frame changes later.
    fLabelHeight_ = std::min(kLabelShare * frame.size.height, kMaxLabelHeight);
    fGap = fLabelHeight_ / 2;
}

bool NUV_imgLabelButton::layoutBoth() {
    if (!image_ || !text_ || text_->empty()) return false;
    const double W = frame().size.width, H = frame().size.height, lh = fLabelHeight_;
    label_->setAdjustsFontSizeToFitWidth(true);
    // One flag covers both views: placing either of them by hand also ends the automatic sizing of
    // the other.
    if (bImageView_Reset_) {
        label_->setFrame({0, H - lh, W, lh});
        // In a 100 x 80 button the label takes 20 and leaves 60; a share of 0.8 makes the icon 48
        // square, and its centre at 40 - 10 = 30 is the middle of that room.
        const double s = iconShare() * std::min(W, H - lh);
        imageView_->setFrame({0, 0, s, s});
    }
    imageView_->setCenter({W / 2, H / 2 - fGap});
    return true;
}

void NUV_imgLabelButton::setImage(const std::shared_ptr<platform::Image>& image) {
    image_ = image;
    // A null image beside a text changes no frame; the icon view only loses its picture.
    if (!layoutBoth() && (!text_ || text_->empty())) imageView_->setFrame(bounds());
    imageView_->setImage(image_);
}

void NUV_imgLabelButton::setText(const std::optional<std::string>& text) {
    text_ = text;
    if (!layoutBoth() && !image_) label_->setFrame(bounds());
    label_->setTextAlignment(platform::TextAlignment::Center);
    if (color_) label_->setTextColor(*color_);
    if (font_) label_->setFont(*font_);
    label_->setText(text_.value_or(""));
}

void NUV_imgLabelButton::setFont(const std::optional<platform::Font>& font) {
    font_ = font;
    if (font_) label_->setFont(*font_);
}

void NUV_imgLabelButton::setColor(const std::optional<platform::Color>& color) {
    color_ = color;
    if (color_) label_->setTextColor(*color_);
}

void NUV_imgLabelButton::setBClip(bool clip) {
    bClip_ = clip;
    imageView_->setImage(image_);
    // The radius comes from the icon's present width, 24 for an icon of 48, and does not follow a
    // later resize.
    NUV_Category::nuv_setCornerRadius(clip ? imageView_->frame().size.width / 2 : 0, std::nullopt, imageView_);
}

void NUV_imgLabelButton::setFImgBorderWidth(double width) {
    fImgBorderWidth_ = width;
    imageView_->layer()->setBorderWidth(width);
    imageView_->layer()->setBorderColor(platform::Color::whiteColor());
}

void NUV_imgLabelButton::setShadowColor(const std::optional<platform::Color>& color) {
    shadowColor_ = color;
    const platform::Rect icon = imageView_->frame();
    auto glow = platform::ui::Layer::create();
    glow->setFrame(icon);
    glow->setBackgroundColor(color);
    glow->setShadowColor(color);
    glow->setShadowOffset({0, 0});
    glow->setShadowRadius(fShadowWidth_);
    glow->setShadowOpacity(1);
    glow->setCornerRadius(icon.size.width / 2);
    layer()->addSublayer(glow);
    // The new sublayer lands on top, so the icon has to come forward again to cover the middle of
    // the glow.
    bringSubviewToFront(imageView_.get());
}

void NUV_imgLabelButton::setFShadowWidth(double width) {
    fShadowWidth_ = width;
    setShadowColor(shadowColor_);
}

void NUV_imgLabelButton::resetImageFarme(const platform::Rect& frame) {
    imageView_->setFrame(frame);
    bImageView_Reset_ = false;
}

void NUV_imgLabelButton::resetLabelFrame(const platform::Rect& frame) {
    label_->setFrame(frame);
    bImageView_Reset_ = false;
}

void NUV_imgLabelButton::addimageShadow() {
    // Unlike in setBClip, the radius depends on the screen ratio and not on the icon's width.
    const double radius = design_scale::widthRatio() < 1 ? 37 : design_scale::scaled(37.5);
    imageView_->layer()->setCornerRadius(radius);
    imageView_->layer()->setBorderWidth(kFrameWidth);
    imageView_->layer()->setBorderColor(platform::Color::whiteColor());
}
