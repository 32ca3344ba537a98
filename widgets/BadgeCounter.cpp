#include "widgets/BadgeCounter.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "skin/NUV_Skin.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <algorithm>
#include <string>

using platform::Rect;
namespace ui = platform::ui;

namespace {
// Each digit past the first widens the circle by this share of its height.
constexpr double kWideningPerDigit = 0.3;

int digitsOf(int64_t count) { return int(std::to_string(count).size()); }
} // namespace

void BadgeCounter::init(const std::shared_ptr<ui::View>& view, int64_t count) {
    Object::init();
    orderOfMagnitude_ = 0;
    circle_ = ui::View::create();
    circle_->setUserInteractionEnabled(false);
    circle_->setBackgroundColor(NUV_HexToUIColor::nuv_colorWithHexString("#FF5900"));
    countLabel_ = ui::Label::create(circle_->frame());
    countLabel_->setUserInteractionEnabled(false);
    countLabel_->setTextAlignment(platform::TextAlignment::Center);
    countLabel_->setTextColor(platform::Color::whiteColor());
    countLabel_->setBackgroundColor(platform::Color::clearColor());
    count_ = std::max<int64_t>(count, 0);
    countLabel_->setText(std::to_string(count_));
    view_ = view;
    if (view) {
        const double width = view->frame().size.width;
        setCircleAtFrame({width - kCircleSize * 2 / 3, -kCircleSize / 3, kCircleSize, kCircleSize});
        view->addSubview(circle_);
        view->addSubview(countLabel_);
        view->bringSubviewToFront(circle_.get());
        view->bringSubviewToFront(countLabel_.get());
    }
    update();
}

void BadgeCounter::setCircleAtFrame(const Rect& frame) {
    placeAt(frame);
    countLabel_->setFont(
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Four"), NUV_Skin::FontSize("FontSize_4")));
}

void BadgeCounter::placeAt(const Rect& frame) {
    circle_->setFrame(frame);
    initialCenter_ = {frame.midX(), frame.midY()};
    baseFrame_ = frame;
    countLabel_->setFrame(circle_->frame());
    circle_->layer()->setCornerRadius(frame.size.height / 2);
    placeCircle();
}

void BadgeCounter::scaleCircleSizeBy(double factor) {
    const Rect f = baseFrame_;
    const double w = f.size.width * factor, h = f.size.height * factor;
    placeAt({f.midX() - w / 2, f.midY() - h / 2, w, h});
}

void BadgeCounter::moveCircleByX(double dx, double dy) {
    const Rect f = baseFrame_;
    placeAt({f.origin.x + dx, f.origin.y + dy, f.size.width, f.size.height});
}

void BadgeCounter::setCountLabelFont(const platform::Font& font) { countLabel_->setFont(font); }

void BadgeCounter::setCount(int64_t count) {
    count_ = std::max<int64_t>(count, 0);
    countLabel_->setText(std::to_string(count_));
    update();
}

void BadgeCounter::update() {
    const int order = digitsOf(count_) - 1;
    if (order != orderOfMagnitude_) {
        orderOfMagnitude_ = order;
        placeCircle();
    }
    circle_->setHidden(count_ == 0);
    countLabel_->setHidden(count_ == 0);
}

// The base frame widened about its centre for the digits past the first.
void BadgeCounter::placeCircle() {
    const Rect f = baseFrame_;
    const double w = f.size.width + orderOfMagnitude_ * f.size.height * kWideningPerDigit;
    const Rect widened{initialCenter_.x - w / 2, f.origin.y, w, f.size.height};
    circle_->setFrame(widened);
    countLabel_->setFrame(widened);
}
