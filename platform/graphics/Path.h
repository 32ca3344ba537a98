#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Corners of a rectangle, with the phone system's bit values; combine with |.
enum RectCorner : unsigned {
    RectCornerTopLeft = 1,
    RectCornerTopRight = 2,
    RectCornerBottomLeft = 4,
    RectCornerBottomRight = 8,
    RectCornerAllCorners = 15,
};

enum class FillRule { Winding, EvenOdd };

// A vector path: subpaths of lines, curves and arcs, as drawing, shape masks and hit tests use it.
// Coordinates are points with y growing downwards. Arcs take angles in radians measured from the x axis;
// `clockwise` means clockwise on screen (angles increasing).
class Path {
public:
    enum class ElementType { MoveTo, LineTo, QuadCurveTo, CurveTo, Arc, Close };
    struct Element {
        ElementType type = ElementType::MoveTo;
        Point points[3];   // end point last: MoveTo/LineTo use [0], QuadCurveTo [0..1], CurveTo [0..2]
        double radius = 0; // Arc: centre in points[0]
        double startAngle = 0;
        double endAngle = 0;
        bool clockwise = true;
        bool operator==(const Element&) const = default;
    };

    static Path rect(const Rect& r);
    static Path ellipse(const Rect& r);
    // A rectangle whose chosen corners are rounded with the radius (limited to half the shorter side).
    static Path roundedRect(const Rect& r, double radius, unsigned corners = RectCornerAllCorners);

    void moveTo(Point p);
    void lineTo(Point p);
    void quadCurveTo(Point control, Point end);
    void curveTo(Point control1, Point control2, Point end);
    // An arc of the circle; a line joins the current point to the arc's start, as on the phone system.
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
    void addRect(const Rect& r);
    void addEllipse(const Rect& r);
    void addRoundedRect(const Rect& r, double radius, unsigned corners = RectCornerAllCorners);
    void addLines(const std::vector<Point>& points); // a new subpath through the points
    void addPath(const Path& other);
    void close();
    // Room for that many elements (a rectangle takes five, a line two), for paths built shape by shape.
    void reserve(size_t elements) { elements_.reserve(elements); }

    Path transformed(const AffineTransform& t) const;
    bool empty() const { return elements_.empty(); }
    std::optional<Point> currentPoint() const;
    const std::vector<Element>& elements() const { return elements_; }
    // The smallest rectangle holding every point of the path (curves by their sampled outline).
    Rect boundingBox() const;
    // Whether the point lies inside the filled path.
    bool contains(Point p, FillRule rule = FillRule::Winding) const;
    // The path flattened into polygons (one per subpath), curves and arcs sampled finely enough to draw.
    std::vector<std::vector<Point>> flattened() const;

    // "M 0 0 L 7 6 Q ... C ... A cx cy r start end cw|ccw Z": for drawing records and test messages.
    std::string description() const;

    bool operator==(const Path&) const = default;

private:
    std::vector<Element> elements_;
    std::optional<Point> start_; // the current subpath's start, where Close returns to
    std::optional<Point> current_;
};

} // namespace platform
