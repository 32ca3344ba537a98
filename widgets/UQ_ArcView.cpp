#include "widgets/UQ_ArcView.h"

#include "platform/graphics/GraphicsContext.h"

#include <numbers>

void UQ_ArcView::setFillColor(const std::optional<platform::Color>& color) {
    fillColor_ = color;
    setNeedsDisplay();
}

double UQ_ArcView::radiusForSize(platform::Size size) {
    const double W = size.width, H = size.height;
    if (!(H > 0)) return 0;
    return (H * H + (W / 2) * (W / 2)) / (2 * H);
}

void UQ_ArcView::drawRect(const platform::Rect&) {
    auto* context = platform::GraphicsContext::current();
    const platform::Size size = frame().size;
    const double r = radiusForSize(size);
    // A view without height has no dome (the radius would divide by zero).
    if (!context || !fillColor_ || !(r > 0)) return;
    context->setLineWidth(0);
    context->setFillColor(*fillColor_);
    context->beginPath();
    context->moveTo({size.width / 2, r});
    // Angles increasing from 0 to 2 pi: the whole circle.
    context->addArc({size.width / 2, r}, r, 0, 2 * std::numbers::pi, true);
    context->closePath();
    context->drawPath(platform::PathDrawingMode::FillStroke);
}
