#include "platform/ui/Switch.h"

#include "platform/graphics/GraphicsContext.h"

namespace platform::ui {

namespace {
constexpr Color kDefaultOnTint = Color::rgba(0.298, 0.851, 0.392);
constexpr Color kOffBorder = Color::white(0.9);
} // namespace

void Switch::initWithFrame(const Rect& frame) { Control::initWithFrame(frame); }

void Switch::setFrame(const Rect& frame) { Control::setFrame(Rect(frame.origin, kSize)); }

void Switch::setOn(bool on, bool) {
    if (on == on_) return;
    on_ = on;
    setNeedsDisplay();
}

void Switch::setOnTintColor(const std::optional<Color>& color) {
    onTintColor_ = color;
    setNeedsDisplay();
}

void Switch::setThumbTintColor(const std::optional<Color>& color) {
    thumbTintColor_ = color;
    setNeedsDisplay();
}

void Switch::endTrackingWithTouch(const Touch* touch, const Event* event) {
    Control::endTrackingWithTouch(touch, event);
    if (!touchInside()) return;
    setOn(!on_, true);
    sendActionsForControlEvents(ControlEventValueChanged, event);
}

void Switch::drawRect(const Rect&) {
    GraphicsContext* c = GraphicsContext::current();
    if (!c) return;
    Rect track(0, 0, kSize.width, kSize.height);
    double r = kSize.height / 2;
    c->beginPath();
    c->addRoundedRect(track, r);
    if (on_) {
        c->setFillColor(onTintColor_.value_or(kDefaultOnTint));
        c->fillPath();
    } else {
        c->setFillColor(Color::whiteColor());
        c->fillPath();
        c->setStrokeColor(kOffBorder);
        c->setLineWidth(1.5);
        c->beginPath();
        c->addRoundedRect(track.insetBy(0.75, 0.75), r - 0.75);
        c->strokePath();
    }
    double thumb = kSize.height - 4;
    Rect knob(on_ ? kSize.width - 2 - thumb : 2, 2, thumb, thumb);
    c->saveGState();
    c->setShadow({0, 2}, 3, Color::blackColor().withAlpha(0.25));
    c->setFillColor(thumbTintColor_.value_or(Color::whiteColor()));
    c->fillEllipse(knob);
    c->restoreGState();
    if (!enabled()) {
        c->setFillColor(Color::whiteColor().withAlpha(0.5));
        c->beginPath();
        c->addRoundedRect(track, r);
        c->fillPath();
    }
}

} // namespace platform::ui
