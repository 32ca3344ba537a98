/*
 * Fills a corner triangle over a clear background, which leaves the other half of the square
 * see-through.
 */
#include "widgets/UQ_TriangleView.h"

#include "platform/graphics/GraphicsContext.h"

void UQ_TriangleView::init(const std::optional<platform::Color>& color, const platform::Rect& frame) {
    initWithFrame(frame);
    fillColor = color;
    setBackgroundColor(platform::Color::clearColor());
}

void UQ_TriangleView::drawRect(const platform::Rect& rect) {
    auto* context = platform::GraphicsContext::current();
    if (!context || !fillColor) return;
    // One side serves both axes: at w = 10 the corners are 0,10, then 10,10 with the right angle,
    // then 10,0.
    const double w = rect.size.width;
    context->beginPath();
    context->moveTo({0, w});
    context->lineTo({w, w});
    context->lineTo({w, 0});
    context->closePath();
    context->setFillColor(*fillColor);
    context->setStrokeColor(*fillColor);
    context->fillPath();
}
