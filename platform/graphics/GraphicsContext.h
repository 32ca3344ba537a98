#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Path.h"
#include "platform/graphics/TextMeasurer.h"

#include <optional>
#include <vector>

namespace platform {

class AttributedString;
class Image;

enum class LineCap { Butt = 0, Round = 1, Square = 2 };
enum class LineJoin { Miter = 0, Round = 1, Bevel = 2 };
// The phone system's path drawing modes.
enum class PathDrawingMode { Fill = 0, EOFill = 1, Stroke = 2, FillStroke = 3, EOFillStroke = 4 };

// Colours at locations 0…1 along a line. Without locations the colours are spread evenly.
struct Gradient {
    std::vector<Color> colors;
    std::vector<double> locations;
};

// A drawing surface with the phone system's drawing model: a graphics state (transform, line settings,
// colours, alpha, shadow, clip) saved and restored as a stack, a current path built by the path calls and
// consumed by fill, stroke and clip, and painting calls that use the state. Coordinates are points; bitmap
// contexts have y growing downwards from the top-left. Defaults: line width 1, butt caps, miter joins with
// limit 10, no dash, black fill and stroke, alpha 1, antialiasing on, no shadow.
//
// Two kinds: RecordingContext writes each call as a readable line (tests of drawing code), CairoContext
// paints pixels or a PDF page.
class GraphicsContext {
public:
    virtual ~GraphicsContext() = default;

    // --- Graphics state ------------------------------------------------------------------------------
    virtual void saveGState() = 0;
    virtual void restoreGState() = 0; // with nothing saved, does nothing
    virtual void translate(double tx, double ty) = 0;
    virtual void scale(double sx, double sy) = 0;
    virtual void rotate(double angle) = 0;
    virtual void concatCTM(const AffineTransform& t) = 0;
    virtual AffineTransform ctm() const = 0; // user space to the context's base space (points)
    virtual void setLineWidth(double width) = 0;
    virtual void setLineCap(LineCap cap) = 0;
    virtual void setLineJoin(LineJoin join) = 0;
    virtual void setMiterLimit(double limit) = 0;
    // Dash lengths alternate on and off, starting `phase` points into the pattern; empty for solid lines.
    virtual void setLineDash(double phase, const std::vector<double>& lengths) = 0;
    virtual void setFillColor(const Color& color) = 0;
    virtual void setStrokeColor(const Color& color) = 0;
    virtual void setAlpha(double alpha) = 0; // multiplies everything painted
    virtual void setShouldAntialias(bool antialias) = 0;
    // A shadow under everything painted after it: offset in points (positive height moves it down), blur
    // radius, colour; no colour turns the shadow off.
    virtual void setShadow(Size offset, double blur, std::optional<Color> color) = 0;

    // --- Current path --------------------------------------------------------------------------------
    virtual void beginPath() = 0;
    virtual void moveTo(Point p) = 0;
    virtual void lineTo(Point p) = 0;
    virtual void curveTo(Point control1, Point control2, Point end) = 0;
    virtual void quadCurveTo(Point control, Point end) = 0;
    // `clockwise` on screen (angles increasing). Note: with the phone system's own call in a view's drawing
    // (whose flag counts in unflipped coordinates) pass the opposite flag.
    virtual void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) = 0;
    virtual void addRect(const Rect& r) = 0;
    virtual void addRoundedRect(const Rect& r, double radius, unsigned corners = RectCornerAllCorners) = 0;
    virtual void addEllipse(const Rect& r) = 0;
    virtual void addLines(const std::vector<Point>& points) = 0;
    virtual void addPath(const Path& path) = 0;
    // addPath for a path the caller is done with: a recording keeps it instead of a copy.
    virtual void adoptPath(Path&& path) { addPath(path); }
    virtual void closePath() = 0;

    // --- Painting (each consumes the current path) ---------------------------------------------------
    virtual void fillPath(FillRule rule = FillRule::Winding) = 0;
    virtual void strokePath() = 0;
    virtual void drawPath(PathDrawingMode mode) = 0;
    virtual void clip(FillRule rule = FillRule::Winding) = 0; // intersects the clip with the path
    virtual void fillRect(const Rect& r);
    virtual void strokeRect(const Rect& r);
    virtual void fillEllipse(const Rect& r);
    virtual void strokeEllipse(const Rect& r);
    virtual void clearRect(const Rect& r) = 0; // makes the area transparent
    virtual void clipToRect(const Rect& r);
    // Pairs of points, each pair stroked as one line.
    virtual void strokeLineSegments(const std::vector<Point>& points);
    // Pairs of points, each pair a path of its own stroked on its own (beginPath, moveTo, lineTo, strokePath):
    // where lines meet, their anti-aliased ends are painted twice, as separate strokes paint them. Recorded as
    // one call.
    virtual void strokeEachLine(std::vector<Point> points);

    // The gradient painted over the clip area between `start` and `end`; beyond them only with the flags.
    virtual void drawLinearGradient(const Gradient& gradient, Point start, Point end, bool drawsBeforeStart = false,
                                    bool drawsAfterEnd = false) = 0;

    // Text with its top-left corner at the point, on as many lines as its line ends make.
    virtual void drawText(const AttributedString& text, Point at) = 0;
    // Text laid out inside the rectangle (wrapped at its width; lines past its height are not drawn, except a
    // first line taller than the rectangle, which is drawn centred on it). The options' maximum size is replaced
    // by the rectangle's size.
    virtual void drawText(const AttributedString& text, const Rect& rect, TextLayoutOptions options = {}) = 0;
    // The image scaled into the rectangle (resizable images stretch between their caps).
    virtual void drawImage(const Image& image, const Rect& rect) = 0;
    void drawImageAt(const Image& image, Point at); // at the image's own size

    // --- The current context (the phone system's context stack) --------------------------------------
    // Drawing code asks for the current context; the display pass and image contexts push theirs. Per thread.
    static GraphicsContext* current();
    static void push(GraphicsContext* context);
    static void pop();
};

// Makes a context current for a scope.
class ScopedCurrentContext {
public:
    explicit ScopedCurrentContext(GraphicsContext& context) { GraphicsContext::push(&context); }
    ~ScopedCurrentContext() { GraphicsContext::pop(); }
    ScopedCurrentContext(const ScopedCurrentContext&) = delete;
    ScopedCurrentContext& operator=(const ScopedCurrentContext&) = delete;
};

} // namespace platform
