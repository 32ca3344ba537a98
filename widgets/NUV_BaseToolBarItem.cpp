/*
 * Builds the icon and title views once, then works out their frames, fonts and contents again in
 * each layout pass. Both the layout pass and the selection setter end in showState, so the variant
 * on screen follows bSelected_. initWithFrame creates the views the other methods dereference, so
 * it must run first.
 */
#include "widgets/NUV_BaseToolBarItem.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kIconTop = 4;
constexpr double kTitleBottom = 4;

} // namespace

void NUV_BaseToolBarItem::initWithFrame(const platform::Rect& frame) {
    Control::initWithFrame(frame);
    const double w = frame.size.width, h = frame.size.height;
    // A provisional 60/40 split of the height; layoutSubviews replaces both frames.
    imageView = platform::ui::ImageView::create(platform::Rect{0, 0, w, 0.6 * h});
    imageView->setContentMode(platform::ui::ContentMode::Center);
    label = platform::ui::Label::create(platform::Rect{0, 0.6 * h, w, 0.4 * h});
    label->setTextAlignment(platform::TextAlignment::Center);
    addSubview(imageView);
    addSubview(label);
}

void NUV_BaseToolBarItem::layoutSubviews() {
    Control::layoutSubviews();
    const double width = frame().size.width, height = frame().size.height;
    imageView->setFrame({(width - kIconSide) / 2, kIconTop, kIconSide, kIconSide});
    if (titleColor) label->setTextColor(*titleColor);
    if (titlefont) label->setFont(*titlefont);
    // Without a font of its own the title keeps the label's, and the frame follows the font it is drawn in.
    const double fontSize = label->font().pointSize();
    // At a height of 49 with a 12-point font the title starts at 49 - 4 - 12 = 33.
    label->setFrame({0, height - kTitleBottom - fontSize, bounds().size.width, fontSize});
    showState();
}

void NUV_BaseToolBarItem::setBSelected(bool selected) {
    bSelected_ = selected;
    showState();
}

void NUV_BaseToolBarItem::showState() {
    // Icon and title fall back separately: an item with only a selected image keeps its normal
    // title.
    imageView->setImage(selectedImage && bSelected_ ? selectedImage : image);
    const std::optional<std::string>& shown = selectedTitle && bSelected_ ? selectedTitle : title;
    label->setText(shown.value_or(""));
}
