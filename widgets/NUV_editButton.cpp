#include "widgets/NUV_editButton.h"

#include "platform/graphics/GraphicsContext.h"

#include <algorithm>

void NUV_editButton::drawRect(const platform::Rect& rect) {
    auto* context = platform::GraphicsContext::current();
    if (!context || editType == 0) return;
    if (fLineWidth <= 0) fLineWidth = 1;
    // The inset divides by the ratio: without a positive one there is no sign to draw.
    if (!(fJDSJBLToWidth > 0)) return;
    const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    const double d = w / fJDSJBLToWidth;
    context->setStrokeColor(editTitColor.value_or(platform::Color::blackColor()));
    context->setLineWidth(fLineWidth);
    context->beginPath();
    if (editType == 2) {
        context->moveTo({x + d, y + d});
        context->lineTo({x + w - d, y + h - d});
        context->moveTo({x + d, y + h - d});
        context->lineTo({x + w - d, y + d});
    } else {
        context->moveTo({x + d, y + h / 2});
        context->lineTo({x + w - d, y + h / 2});
        context->moveTo({x + w / 2, y + d});
        context->lineTo({x + w / 2, y + h - d});
    }
    context->strokePath();
}

bool NUV_editButton::pointInside(platform::Point point, const platform::ui::Event*) const {
    const platform::Rect b = bounds();
    const double growX = std::max(kMinimumTouchSide - b.size.width, 0.0);
    const double growY = std::max(kMinimumTouchSide - b.size.height, 0.0);
    const platform::Rect area{b.origin.x - growX / 2, b.origin.y - growY / 2, b.size.width + growX,
                              b.size.height + growY};
    return area.contains(point);
}
