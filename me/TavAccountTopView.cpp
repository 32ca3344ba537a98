#include "me/TavAccountTopView.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace ui = platform::ui;

APP_REGISTER_CLASS(TavAccountTopView);

namespace {
constexpr double kTextsLeft = 30;
constexpr double kWeatherWidth = 110, kWeatherHeight = 17;

std::shared_ptr<ui::Label> whiteLabel(const std::string& text, double fontSize) {
    auto label = ui::Label::create();
    label->setText(text);
    label->setTextAlignment(platform::TextAlignment::Left);
    label->setFont(platform::Font::systemFont(fontSize));
    label->setTextColor(NUV_HexToUIColor::nuv_colorWithHexString("#FFFFFF"));
    label->setBackgroundColor(platform::Color::clearColor());
    return label;
}
} // namespace

void TavAccountTopView::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    bgImageView()->setFrame(bounds());
    addSubview(bgImageView());

    nameButton()->setFrame(platform::Rect(kTextsLeft, 64, 160, 34));
    addSubview(nameButton());

    const auto& name = nameButton()->frame();
    sloganLabel()->setFrame(platform::Rect(kTextsLeft, name.origin.y + name.size.height + 6, 200, 23));
    addSubview(sloganLabel());

    // Right end of the header, its bottom on the slogan's bottom.
    const auto& slogan = sloganLabel()->frame();
    weatherLabel()->setFrame(platform::Rect(frame.size.width - kWeatherWidth,
                                            slogan.origin.y + slogan.size.height - kWeatherHeight, kWeatherWidth,
                                            kWeatherHeight));
    addSubview(weatherLabel());
    weatherType_ = kWeatherUnknown;
}

const std::shared_ptr<ui::Button>& TavAccountTopView::nameButton() {
    if (!nameButton_) {
        nameButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
        nameButton_->setTitle(NUV_LocalizedText(kLoginTitle), ui::ControlStateNormal);
        nameButton_->setTitleColor(platform::Color::whiteColor(), ui::ControlStateNormal);
        nameButton_->titleLabel()->setFont(platform::Font::systemFont(24));
        nameButton_->titleLabel()->setTextAlignment(platform::TextAlignment::Left);
        nameButton_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
        nameButton_->setBackgroundColor(platform::Color::clearColor());
        nameButton_->addTarget(sharedAs<TavAccountTopView>(), &TavAccountTopView::onNameButtonClick,
                               ui::ControlEventTouchUpInside);
    }
    return nameButton_;
}

const std::shared_ptr<ui::Label>& TavAccountTopView::sloganLabel() {
    if (!sloganLabel_) sloganLabel_ = whiteLabel(NUV_LocalizedText(kSloganText), 16);
    return sloganLabel_;
}

const std::shared_ptr<ui::Label>& TavAccountTopView::weatherLabel() {
    if (!weatherLabel_) weatherLabel_ = whiteLabel(NUV_LocalizedText(kInitialWeatherText), 12);
    return weatherLabel_;
}

const std::shared_ptr<ui::ImageView>& TavAccountTopView::bgImageView() {
    if (!bgImageView_) bgImageView_ = ui::ImageView::create();
    return bgImageView_;
}

void TavAccountTopView::sloganResetText() { sloganLabel()->setText(NUV_LocalizedText(kSloganText)); }

void TavAccountTopView::updateTopViewImageAndWeather(uint64_t type) {
    if (type == weatherType_) return;
    weatherType_ = type;
    weatherLabel()->setText(NUV_LocalizedText(getLabelTextFromWeather(type)));
    bgImageView()->setImage(platform::Image::named(getImageNameFromWeather(type)));
}

std::string TavAccountTopView::getImageNameFromWeather(uint64_t type) {
    switch (type) {
    case kWeatherRise: return "Image_rise";
    case kWeatherSteady: return "Image_steady";
    case kWeatherCrash: return "Image_crash";
    default: return "Image_suspended";
    }
}

std::string TavAccountTopView::getLabelTextFromWeather(uint64_t type) {
    switch (type) {
    case kWeatherRise: return "股市天气：晴";
    case kWeatherSteady: return "股市天气：阴";
    case kWeatherCrash: return "股市天气：雨";
    default: return "股市天气：休市";
    }
}

void TavAccountTopView::onNameButtonClick() {
    auto keep = shared_from_this();
    if (auto d = delegate.lock()) d->onHeaderLoginButtonClick();
}
