#include "quotes/pages/UQ_HangQingGGTEDCollectionViewCell.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace ui = platform::ui;

APP_REGISTER_CLASS(UQ_HangQingGGTEDCollectionViewCell);

namespace {

std::shared_ptr<ui::Label> emptyLabel(platform::TextAlignment alignment) {
    auto label = ui::Label::create();
    label->setTextAlignment(alignment);
    return label;
}

} // namespace

void UQ_HangQingGGTEDCollectionViewCell::initWithFrame(const platform::Rect& frame) {
    CollectionViewCell::initWithFrame(frame);
    setClipsToBounds(true);
    topGap_ = ui::Label::create(platform::Rect{0, 0, frame.size.width, 2});
    addSubview(topGap_);
    contentView_ = ui::View::create();
    addSubview(contentView_);
    leftTitle_ = emptyLabel(platform::TextAlignment::Left);
    leftValue_ = emptyLabel(platform::TextAlignment::Left);
    rightTitle_ = emptyLabel(platform::TextAlignment::Center);
    rightValue_ = emptyLabel(platform::TextAlignment::Center);
    date_ = emptyLabel(platform::TextAlignment::Center);
    middleLine_ = ui::ImageView::create();
    for (const std::shared_ptr<ui::View>& view :
         {std::shared_ptr<ui::View>(leftTitle_), std::shared_ptr<ui::View>(leftValue_),
          std::shared_ptr<ui::View>(rightTitle_), std::shared_ptr<ui::View>(rightValue_),
          std::shared_ptr<ui::View>(date_), std::shared_ptr<ui::View>(middleLine_)})
        contentView_->addSubview(view);
    // Made for the two-column card; this row shows neither.
    leftArrow_ = ui::ImageView::create(platform::Image::named("hangqing_home_moreRightArrow"));
    rightArrow_ = ui::ImageView::create(platform::Image::named("hangqing_home_moreRightArrow"));

    auto self = sharedAs<UQ_HangQingGGTEDCollectionViewCell>();
    leftTouchView_ = ui::View::create();
    rightTouchView_ = ui::View::create();
    for (const auto& half : {leftTouchView_, rightTouchView_}) {
        half->setBackgroundColor(platform::Color::clearColor());
        auto tap = ui::TapGestureRecognizer::create();
        tap->addTarget(self, &UQ_HangQingGGTEDCollectionViewCell::viewTouchEvent);
        half->addGestureRecognizer(tap);
        addSubview(half);
    }
}

void UQ_HangQingGGTEDCollectionViewCell::setBackgroundColor(const std::optional<platform::Color>& color) {
    if (contentView()) contentView()->setBackgroundColor(color);
}

void UQ_HangQingGGTEDCollectionViewCell::touchesEnded(const ui::TouchSet& touches, const ui::Event* event) {
    CollectionViewCell::touchesEnded(touches, event);
    if (auto target = delegate.lock()) target->NUV_HangQingGGTEDCollectionViewCellDidClick(indexPath);
}

void UQ_HangQingGGTEDCollectionViewCell::viewTouchEvent(ui::TapGestureRecognizer& tap) {
    if (auto target = delegate.lock()) target->NUV_HangQingGGTEDTopViewDidClick(tap.view() != leftTouchView_);
}
