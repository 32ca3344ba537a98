#pragma once

#include "platform/graphics/GraphicsContext.h"

#include <string>
#include <vector>

namespace platform {

// A context that paints nothing and records every call as a readable line, for tests of drawing code.
// Painting calls carry the state they paint with, so a line alone says what appears:
//   "setLineWidth 0.5"                      "moveTo {0, 0}"             "addRect {{0, 0}, {10, 5}}"
//   "strokePath stroke=rgba(1, 0, 0, 1) width=0.5 dash=2 [2, 2]"
//   "fillRect {{0, 0}, {10, 5}} fill=rgba(0, 0, 0, 1)"
//   "drawText \"买\" at {5, 2} font=PingFangSC-Regular 11 color=rgba(1, 0, 0, 1)"
//   "drawImage 20x20@2 in {{0, 0}, {10, 10}}"
// Fill lines add " alpha=…" and " shadow=…" when those are set; stroke lines add cap, join and dash when they
// differ from the defaults.
class RecordingContext : public GraphicsContext {
public:
    struct Operation {
        std::string name;      // "strokePath"
        std::string arguments; // "stroke=rgba(1, 0, 0, 1) width=0.5"
        std::string text() const { return arguments.empty() ? name : name + " " + arguments; }
    };

    const std::vector<Operation>& operations() const { return operations_; }
    std::vector<std::string> lines() const;                        // text() of every operation
    std::vector<std::string> lines(const std::string& name) const; // only the operations of that name
    void clear() { operations_.clear(); }

    void saveGState() override;
    void restoreGState() override;
    void translate(double tx, double ty) override;
    void scale(double sx, double sy) override;
    void rotate(double angle) override;
    void concatCTM(const AffineTransform& t) override;
    AffineTransform ctm() const override { return state_.ctm; }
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
    void closePath() override;

    void fillPath(FillRule rule = FillRule::Winding) override;
    void strokePath() override;
    void drawPath(PathDrawingMode mode) override;
    void clip(FillRule rule = FillRule::Winding) override;
    void fillRect(const Rect& r) override;
    void strokeRect(const Rect& r) override;
    void fillEllipse(const Rect& r) override;
    void strokeEllipse(const Rect& r) override;
    void clearRect(const Rect& r) override;
    void clipToRect(const Rect& r) override;
    void strokeLineSegments(const std::vector<Point>& points) override;
    void drawLinearGradient(const Gradient& gradient, Point start, Point end, bool drawsBeforeStart = false,
                            bool drawsAfterEnd = false) override;
    void drawText(const AttributedString& text, Point at) override;
    void drawText(const AttributedString& text, const Rect& rect, TextLayoutOptions options = {}) override;
    void drawImage(const Image& image, const Rect& rect) override;

private:
    struct State {
        AffineTransform ctm;
        double lineWidth = 1;
        LineCap cap = LineCap::Butt;
        LineJoin join = LineJoin::Miter;
        double dashPhase = 0;
        std::vector<double> dash;
        Color fill = Color::blackColor();
        Color stroke = Color::blackColor();
        double alpha = 1;
        std::optional<Color> shadowColor;
        Size shadowOffset;
        double shadowBlur = 0;
    };

    void record(std::string name, std::string arguments = {});
    std::string fillState() const;
    std::string strokeState() const;
    std::string commonState() const;

    std::vector<Operation> operations_;
    State state_;
    std::vector<State> saved_;
};

} // namespace platform
