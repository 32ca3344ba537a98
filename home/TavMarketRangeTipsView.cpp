/*
 * Shows a centred line of fixed text on a clear background, and can also make an image view that
 * it does not add to itself.
 */
#include "home/TavMarketRangeTipsView.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// The base call comes first because the label takes its width from the bounds.
void TavMarketRangeTipsView::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    setBackgroundColor(platform::Color::clearColor());
    addSubview(weatherInfoLabel());
}

void TavMarketRangeTipsView::updateMarketWeatherInfo(const platform::Value&) {}

// Made once and then reused; the label spans y 110 to 127, so the view needs that height to
// contain it.
const std::shared_ptr<platform::ui::Label>& TavMarketRangeTipsView::weatherInfoLabel() {
    if (!weatherInfoLabel_) {
        weatherInfoLabel_ = platform::ui::Label::create(platform::Rect(0, 110, bounds().size.width, 17));
        weatherInfoLabel_->setText(std::string(kWeatherText));
        weatherInfoLabel_->setTextAlignment(platform::TextAlignment::Center);
        weatherInfoLabel_->setFont(platform::Font::systemFont(14));
        weatherInfoLabel_->setTextColor(platform::Color::whiteColor());
    }
    return weatherInfoLabel_;
}

// The caller has to add the returned view to a parent for it to appear.
const std::shared_ptr<platform::ui::ImageView>& TavMarketRangeTipsView::weatherImageView() {
    if (!weatherImageView_) {
        weatherImageView_ = platform::ui::ImageView::create(platform::Rect(0, 0, bounds().size.width, 80));
        weatherImageView_->setImage(platform::Image::named(kWeatherImage));
    }
    return weatherImageView_;
}
