#include "home/TavBulletinStripView.h"

#include "home/TavTitleHeaderView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "skin/NUV_Skin.h"
#include "widgets/TavMarqueeTextLabel.h"

namespace ui = platform::ui;

void TavBulletinStripView::initWithInfo(const platform::Value& info, const platform::Rect& frame) {
    initWithFrame(frame);
    const double width = frame.size.width, height = frame.size.height;
    setBackgroundColor(platform::Color::clearColor());
    const auto* content = info.find("content");
    imageView = ui::ImageView::create(platform::Rect(15, (height - 15) / 2, 15, 15));
    imageView->setImage(platform::Image::named(kIcon));
    addSubview(imageView);
    messageLabel = TavMarqueeTextLabel::create(platform::Rect(38, 0, width - 67, height),
                                               content ? content->asString() : std::string(),
                                               platform::Font::systemFont(16), NUV_Skin::color(kTextColor));
    messageLabel->setBackgroundColor(platform::Color::clearColor());
    addSubview(messageLabel);
    arrowImage = ui::ImageView::create(platform::Rect(width - 21, (height - 10) / 2, 6, 10));
    arrowImage->setImage(platform::Image::named(TavTitleHeaderView::kArrowImage));
    addSubview(arrowImage);
    addSubview(bgButton());
}

const std::shared_ptr<ui::Button>& TavBulletinStripView::bgButton() {
    if (!bgButton_) {
        bgButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
        bgButton_->setFrame(bounds());
        bgButton_->setBackgroundColor(platform::Color::clearColor());
        bgButton_->addTarget(sharedAs<TavBulletinStripView>(), &TavBulletinStripView::onTitleHeaderClick,
                             ui::ControlEventTouchUpInside);
    }
    return bgButton_;
}
