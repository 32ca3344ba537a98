#include "widgets/NUV_ProgressHUD.h"

#include "platform/ui/Label.h"
#include "widgets/NUV_ActivityIndicatorView.h"
#include "widgets/UIView+NUV_Category.h"

namespace ui = platform::ui;

namespace {
constexpr double kSpinnerSide = 60;
} // namespace

void NUV_ProgressHUD::initNUV_ProgressHUDWithView(const std::shared_ptr<ui::View>& view,
                                                  const std::optional<platform::Color>& backColor, float backAlpha,
                                                  int32_t style, const std::string& displayString) {
    initWithFrame(view ? view->bounds() : platform::Rect{});
    progressView_ = ui::View::create();
    progressView_->setBackgroundColor(platform::Color::clearColor());
    addSubview(progressView_);
    backView_ = NUV_Category::nuv_setCornerRadius(8, std::nullopt, ui::View::create());
    progressView_->addSubview(backView_);
    activityView_ = NUV_ActivityIndicatorView::create(style);
    progressView_->addSubview(activityView_);
    displayLabel_ = ui::Label::create(platform::Rect{0, 55, 100, 20});
    displayLabel_->setBackgroundColor(platform::Color::clearColor());
    displayLabel_->setTextAlignment(platform::TextAlignment::Center);
    displayLabel_->setAdjustsFontSizeToFitWidth(true);
    displayLabel_->setNumberOfLines(1);
    displayLabel_->setTextColor(platform::Color::whiteColor());
    progressView_->addSubview(displayLabel_);
    layoutBox(displayString, backColor, backAlpha);
}

void NUV_ProgressHUD::layoutBox(const std::string& text, const std::optional<platform::Color>& backColor,
                                float backAlpha) {
    const platform::Size box = text.empty() ? platform::Size{60, 60} : platform::Size{100, 80};
    progressView_->setFrame({0, 0, box.width, box.height});
    backView_->setFrame({0, 0, box.width, box.height});
    // The text line at y 55 overlaps the spinner area's lowest 5 points.
    activityView_->setFrame({(box.width - kSpinnerSide) / 2, 0, kSpinnerSide, kSpinnerSide});
    displayLabel_->setText(text);
    // The HUD covers its superview from the origin, so its centre is the middle of that view.
    progressView_->setCenter(center());
    backView_->setBackgroundColor(backColor);
    backView_->setAlpha(backAlpha);
}

void NUV_ProgressHUD::startAnimatingWithString(const std::string& text, const std::optional<platform::Color>& backColor,
                                               float backAlpha, int32_t style) {
    layoutBox(text, backColor, backAlpha);
    activityView_->setActivityStyle(style);
    activityView_->startAnimating();
}

void NUV_ProgressHUD::stopAnimating() { activityView_->stopAnimating(); }

bool NUV_ProgressHUD::isAnimating() const { return activityView_->isAnimating(); }
