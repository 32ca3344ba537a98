/*
 * Strokes an open two-line chevron over a clear background; without a colour nothing is drawn.
 */
#include "widgets/UQ_ArrowView.h"

#include "platform/graphics/GraphicsContext.h"

void UQ_ArrowView::init(const std::optional<platform::Color>& color, const platform::Rect& frame) {
    initWithFrame(frame);
    fillColor = color;
    setBackgroundColor(platform::Color::clearColor());
}

void UQ_ArrowView::drawRect(const platform::Rect& rect) {
    auto* context = platform::GraphicsContext::current();
    if (!context || !fillColor) return;
    // The width serves as the height: at w = 12 the points are 0,0, then 7,6, then 0,12.
    const double w = rect.size.width;
    context->setStrokeColor(*fillColor);
    context->beginPath();
    context->moveTo({0, 0});
    context->lineTo({7, w / 2});
    context->lineTo({0, w});
    context->strokePath();
}
