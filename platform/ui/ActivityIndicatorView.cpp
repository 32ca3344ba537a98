/*
 * Draws a wheel of twelve fading spokes and tracks whether it is running. The style picks the size
 * and, unless a colour was set, the colour of the spokes. Starting and stopping change the running
 * flag and the view's visibility together, and hidesWhenStopped decides whether a stopped wheel
 * stays on screen.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Layer.h"

#include <cmath>
#include <numbers>

namespace platform::ui {

void ActivityIndicatorView::initWithActivityIndicatorStyle(ActivityIndicatorViewStyle style) {
    // Stored first because sizeThatFits reads it to choose the frame.
    style_ = style;
    initWithFrame(Rect(Point{}, sizeThatFits({})));
    layer()->setNeedsDisplayOnBoundsChange(true);
    setHidden(hidesWhenStopped_);
}

void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style) {
    style_ = style;
    setNeedsDisplay();
}

Color ActivityIndicatorView::color() const {
    // Worked out on each read, so clearing the colour with nullopt brings back the one that
    // follows the style.
    if (color_) return *color_;
    return style_ == ActivityIndicatorViewStyle::Gray ? Color::grayColor() : Color::whiteColor();
}

void ActivityIndicatorView::setColor(const std::optional<Color>& color) {
    color_ = color;
    setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // While the wheel runs the flag is only stored, and stopAnimating applies it later.
    if (!animating_) setHidden(hides);
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
    double side = style_ == ActivityIndicatorViewStyle::WhiteLarge ? 37 : 20;
    return {side, side};
}

void ActivityIndicatorView::drawRect(const Rect&) {
    GraphicsContext* c = GraphicsContext::current();
    if (!c) return;
    Rect b = bounds();
    double radius = std::min(b.size.width, b.size.height) / 2;
    Point center = b.center();
    Color base = color();
    // The round caps reach half a line width past the ends: 0.9 + 0.1 of the radius, exactly the
    // edge.
    c->setLineWidth(radius * 0.2);
    c->setLineCap(LineCap::Round);
    // Twelve spokes fading round the wheel.
    for (int i = 0; i < 12; ++i) {
        double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 6;
        double dx = std::cos(angle), dy = std::sin(angle);
        // Alpha falls from full at spoke 0 through 0.625 at spoke 6 to 0.3125 at spoke 11.
        c->setStrokeColor(base.withAlpha(base.alpha * (0.25 + 0.75 * (12 - i) / 12.0)));
        c->beginPath();
        c->moveTo({center.x + dx * radius * 0.45, center.y + dy * radius * 0.45});
        c->lineTo({center.x + dx * radius * 0.9, center.y + dy * radius * 0.9});
        c->strokePath();
    }
}

} // namespace platform::ui
