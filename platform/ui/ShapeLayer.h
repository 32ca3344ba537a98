#pragma once

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Layer.h"

#include <optional>
#include <vector>

namespace platform::ui {

// A layer that fills and strokes a path (in its own coordinates): masks with chosen rounded corners, hairlines,
// progress arcs. strokeStart and strokeEnd are kept for animations; the whole path is drawn.
class ShapeLayer : public Layer {
    APP_OBJECT(ShapeLayer, Layer, "CAShapeLayer")

public:
    static std::shared_ptr<ShapeLayer> layer();

    const std::optional<Path>& path() const { return path_; }
    void setPath(const std::optional<Path>& path);
    // Black by default; none fills nothing.
    const std::optional<Color>& fillColor() const { return fillColor_; }
    void setFillColor(const std::optional<Color>& color);
    // None by default.
    const std::optional<Color>& strokeColor() const { return strokeColor_; }
    void setStrokeColor(const std::optional<Color>& color);
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width);
    const std::vector<double>& lineDashPattern() const { return lineDashPattern_; }
    void setLineDashPattern(const std::vector<double>& pattern);
    double lineDashPhase() const { return lineDashPhase_; }
    void setLineDashPhase(double phase);
    FillRule fillRule() const { return fillRule_; }
    void setFillRule(FillRule rule);
    LineCap lineCap() const { return lineCap_; }
    void setLineCap(LineCap cap);
    LineJoin lineJoin() const { return lineJoin_; }
    void setLineJoin(LineJoin join);
    double strokeStart() const { return strokeStart_; }
    void setStrokeStart(double start) { strokeStart_ = start; }
    double strokeEnd() const { return strokeEnd_; }
    void setStrokeEnd(double end) { strokeEnd_ = end; }

protected:
    ShapeLayer() = default;

    void renderShape(GraphicsContext& context) const override;

private:
    std::optional<Path> path_;
    std::optional<Color> fillColor_ = Color::blackColor();
    std::optional<Color> strokeColor_;
    double lineWidth_ = 1;
    std::vector<double> lineDashPattern_;
    double lineDashPhase_ = 0;
    FillRule fillRule_ = FillRule::Winding;
    LineCap lineCap_ = LineCap::Butt;
    LineJoin lineJoin_ = LineJoin::Miter;
    double strokeStart_ = 0;
    double strokeEnd_ = 1;
};

} // namespace platform::ui
