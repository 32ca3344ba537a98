#pragma once

#include "platform/graphics/GraphicsContext.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Image;

// A context that paints with cairo: into a bitmap (premultiplied ARGB32, `scale` pixels per point, y down
// from the top-left corner) or onto a one-page PDF. The PDF context's user space starts as the PDF's own:
// y up from the media box's bottom-left corner, as the phone system's PDF contexts do (drawing code flips it
// to draw views upright). Shadows are drawn in bitmaps only.
class CairoContext : public GraphicsContext {
public:
    // Null when the size is empty or too large for a bitmap. An opaque bitmap starts black and has no
    // transparency; any other starts transparent.
    static std::unique_ptr<CairoContext> bitmap(Size size, double scale = 1, bool opaque = false);
    static std::unique_ptr<CairoContext> pdf(const Rect& mediaBox);
    ~CairoContext() override;
    CairoContext(const CairoContext&) = delete;
    CairoContext& operator=(const CairoContext&) = delete;

    Size size() const;           // in points
    double contextScale() const; // pixels per point (1 for PDF)
    // The bitmap's pixels so far, as an image at the context's scale; null for a PDF context.
    std::shared_ptr<Image> makeImage() const;
    // The bitmap's pixels as an image without copying them; the context is spent afterwards (it paints nothing
    // more, and later images are null). Null for a PDF context.
    std::shared_ptr<Image> takeImage();
    // Ends the PDF page and starts another of the same size; nothing for a bitmap or a finished PDF.
    void beginPdfPage();
    // Ends the PDF page and document and gives its bytes (later calls give the same); nothing for a bitmap.
    std::optional<std::vector<uint8_t>> finishPdf();

    void saveGState() override;
    void restoreGState() override;
    void translate(double tx, double ty) override;
    void scale(double sx, double sy) override;
    void rotate(double angle) override;
    void concatCTM(const AffineTransform& t) override;
    AffineTransform ctm() const override;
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
    void clearRect(const Rect& r) override;
    void drawLinearGradient(const Gradient& gradient, Point start, Point end, bool drawsBeforeStart = false,
                            bool drawsAfterEnd = false) override;
    void drawText(const AttributedString& text, Point at) override;
    void drawText(const AttributedString& text, const Rect& rect, TextLayoutOptions options = {}) override;
    void drawImage(const Image& image, const Rect& rect) override;

    struct Impl;

private:
    explicit CairoContext(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
