/*
 * Stores the path and its fill and stroke settings, and paints them in renderShape. The setters
 * here store their value and call markChanged, even when the value is the same as before. Drawing
 * reads the stored settings afresh each time, so the setters can be called in any order.
 */
#include "platform/ui/ShapeLayer.h"

#include "platform/graphics/GraphicsContext.h"

namespace platform::ui {

std::shared_ptr<ShapeLayer> ShapeLayer::layer() { return alloc(); }

void ShapeLayer::setPath(const std::optional<Path>& path) {
    path_ = path;
    markChanged();
}

void ShapeLayer::setFillColor(const std::optional<Color>& color) {
    fillColor_ = color;
    markChanged();
}

void ShapeLayer::setStrokeColor(const std::optional<Color>& color) {
    strokeColor_ = color;
    markChanged();
}

void ShapeLayer::setLineWidth(double width) {
    lineWidth_ = width;
    markChanged();
}

void ShapeLayer::setLineDashPattern(const std::vector<double>& pattern) {
    lineDashPattern_ = pattern;
    markChanged();
}

void ShapeLayer::setLineDashPhase(double phase) {
    lineDashPhase_ = phase;
    markChanged();
}

void ShapeLayer::setFillRule(FillRule rule) {
    fillRule_ = rule;
    markChanged();
}

void ShapeLayer::setLineCap(LineCap cap) {
    lineCap_ = cap;
    markChanged();
}

void ShapeLayer::setLineJoin(LineJoin join) {
    lineJoin_ = join;
    markChanged();
}

void ShapeLayer::renderShape(GraphicsContext& context) const {
    if (!path_ || path_->empty()) return;
    // A missing or fully transparent colour skips the fill but still lets the stroke be drawn.
    if (fillColor_ && fillColor_->alpha > 0) {
        context.setFillColor(*fillColor_);
        context.beginPath();
        context.addPath(*path_);
        context.fillPath(fillRule_);
    }
    // Stroked after the fill, so the inner half of the line lies over the filled area.
    if (strokeColor_ && strokeColor_->alpha > 0 && lineWidth_ > 0) {
        context.setStrokeColor(*strokeColor_);
        context.setLineWidth(lineWidth_);
        context.setLineCap(lineCap_);
        context.setLineJoin(lineJoin_);
        context.setLineDash(lineDashPhase_, lineDashPattern_);
        context.beginPath();
        context.addPath(*path_);
        context.strokePath();
    }
}

} // namespace platform::ui
