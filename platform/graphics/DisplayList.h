#pragma once

#include "platform/graphics/GraphicsContext.h"

#include <functional>
#include <vector>

namespace platform {

// A context that keeps every drawing call so that it can be played again into another context: a layer's drawn
// content, drawn once on the display pass and shown by every later rendering. The transform it reports is the
// one built up by its own calls (from the identity).
class DisplayList : public GraphicsContext {
public:
    // Plays the calls into the target, starting from the target's current state.
    void replay(GraphicsContext& target) const;
    bool empty() const { return calls_.empty(); }
    size_t size() const { return calls_.size(); }
    // True when the calls clear pixels (clearRect): the content then needs a surface of its own.
    bool clears() const { return clears_; }

    void saveGState() override;
    void restoreGState() override;
    void translate(double tx, double ty) override;
    void scale(double sx, double sy) override;
    void rotate(double angle) override;
    void concatCTM(const AffineTransform& t) override;
    AffineTransform ctm() const override { return ctm_; }
    void setLineWidth(double width) override;
    void setLineCap(LineCap cap) override;
    void setLineJoin(LineJoin join) override;
    void setMiterLimit(double limit) override;
    void setLineDash(double phase, const std::vector<double>& lengths) override;
    void setFillColor(const Color& color) override;
    void setStrokeColor(const Color& color) override;
    void setAlpha(double alpha) override;
    void setShouldAntialias(bool antialias) override;
    void setShadow(Size offset, double blur, std::optional<Color> color) override;

    void beginPath() override;
    void moveTo(Point p) override;
    void lineTo(Point p) override;
    void curveTo(Point control1, Point control2, Point end) override;
    void quadCurveTo(Point control, Point end) override;
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) override;
    void addRect(const Rect& r) override;
    void addRoundedRect(const Rect& r, double radius, unsigned corners = RectCornerAllCorners) override;
    void addEllipse(const Rect& r) override;
    void addLines(const std::vector<Point>& points) override;
    void addPath(const Path& path) override;
    void adoptPath(Path&& path) override;
    void closePath() override;

    void fillPath(FillRule rule = FillRule::Winding) override;
    void strokePath() override;
    void drawPath(PathDrawingMode mode) override;
    void clip(FillRule rule = FillRule::Winding) override;
    void clearRect(const Rect& r) override;
    void strokeEachLine(std::vector<Point> points) override;
    void drawLinearGradient(const Gradient& gradient, Point start, Point end, bool drawsBeforeStart = false,
                            bool drawsAfterEnd = false) override;
    void drawText(const AttributedString& text, Point at) override;
    void drawText(const AttributedString& text, const Rect& rect, TextLayoutOptions options = {}) override;
    void drawImage(const Image& image, const Rect& rect) override;

private:
    using Call = std::function<void(GraphicsContext&)>;
    void add(Call call) { calls_.push_back(std::move(call)); }

    std::vector<Call> calls_;
    AffineTransform ctm_;
    std::vector<AffineTransform> saved_;
    bool clears_ = false;
};

} // namespace platform
