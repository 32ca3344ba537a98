/*
 * Builds vector paths as a flat list of elements and answers geometric questions about them. The
 * building methods append elements and keep start_ and current_ in step: either both are set or
 * both are empty, which close() relies on. Arcs stay arcs in the list and are resolved late:
 * transformed() turns them into curves when the transform does more than move them, and
 * flattened() samples them into points. boundingBox() and contains() work on the polygons from
 * flattened(), so they are only as exact as its sampling.
 */
#include "platform/graphics/Path.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kKappa = 0.5522847498307936; // control distance of a quarter circle as a cubic curve

// The arc's end angle adjusted to its direction: increasing for clockwise, decreasing otherwise.
double sweepEnd(double start, double end, bool clockwise) {
    // Clockwise from 3π/2 to 0, the end becomes 2π, a quarter turn. Equal angles give no sweep at
    // all, while 0 to 2π is left alone and stays a full circle.
    if (clockwise)
        while (end < start) end += 2 * kPi;
    else
        while (end > start) end -= 2 * kPi;
    return end;
}

Point onCircle(Point c, double r, double a) { return {c.x + r * std::cos(a), c.y + r * std::sin(a)}; }

// Cubic curves for an arc, each at most a quarter turn.
std::vector<Path::Element> arcAsCurves(const Path::Element& arc) {
    std::vector<Path::Element> out;
    double a0 = arc.startAngle, a1 = sweepEnd(arc.startAngle, arc.endAngle, arc.clockwise);
    // The small amount taken off before rounding up keeps rounding noise from splitting an exact
    // quarter turn into two curves. A sweep of zero still gives one curve, so the division below
    // is always by at least 1.
    int n = std::max(1, int(std::ceil(std::fabs(a1 - a0) / (kPi / 2) - 1e-9)));
    double step = (a1 - a0) / n;
    // Control distance for a unit circle: a quarter turn gives 4/3 · tan(π/8), about 0.5523, the
    // same as kKappa. An anticlockwise arc has a negative step and so a negative k, which turns
    // the control points to face the direction of travel.
    double k = 4.0 / 3.0 * std::tan(step / 4);
    Point c = arc.points[0];
    double r = arc.radius;
    for (int i = 0; i < n; ++i) {
        double s = a0 + step * i, e = s + step;
        Point p0 = onCircle(c, r, s), p3 = onCircle(c, r, e);
        Path::Element curve;
        curve.type = Path::ElementType::CurveTo;
        curve.points[0] = {p0.x - k * r * std::sin(s), p0.y + k * r * std::cos(s)};
        curve.points[1] = {p3.x + k * r * std::sin(e), p3.y - k * r * std::cos(e)};
        curve.points[2] = p3;
        out.push_back(curve);
    }
    return out;
}

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

} // namespace

Path Path::rect(const Rect& r) {
    Path p;
    p.addRect(r);
    return p;
}

Path Path::ellipse(const Rect& r) {
    Path p;
    p.addEllipse(r);
    return p;
}

Path Path::roundedRect(const Rect& r, double radius, unsigned corners) {
    Path p;
    p.addRoundedRect(r, radius, corners);
    return p;
}

void Path::moveTo(Point p) {
    Element e;
    e.type = ElementType::MoveTo;
    e.points[0] = p;
    elements_.push_back(e);
    start_ = current_ = p;
}

void Path::lineTo(Point p) {
    // With no current point there is nothing to draw from, so the first call only places the
    // start. After close() the current point is the subpath's start, and a line continues from
    // there.
    if (!current_) return moveTo(p);
    Element e;
    e.type = ElementType::LineTo;
    e.points[0] = p;
    elements_.push_back(e);
    current_ = p;
}

void Path::quadCurveTo(Point control, Point end) {
    // The first control point stands in for the missing start; curveTo does the same.
    if (!current_) moveTo(control);
    Element e;
    e.type = ElementType::QuadCurveTo;
    e.points[0] = control;
    e.points[1] = end;
    elements_.push_back(e);
    current_ = end;
}

void Path::curveTo(Point c1, Point c2, Point end) {
    if (!current_) moveTo(c1);
    Element e;
    e.type = ElementType::CurveTo;
    e.points[0] = c1;
    e.points[1] = c2;
    e.points[2] = end;
    elements_.push_back(e);
    current_ = end;
}

// Stores only the arc itself. The line from the current point is implied by the element order, and
// flattened() produces it by adding the arc's first point to the polygon already open.
void Path::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
    Element e;
    e.type = ElementType::Arc;
    e.points[0] = center;
    e.radius = radius;
    e.startAngle = startAngle;
    e.endAngle = endAngle;
    e.clockwise = clockwise;
    elements_.push_back(e);
    // An arc that opens the path has no move before it, so its own first point becomes the place
    // close() returns to.
    if (!current_) start_ = onCircle(center, radius, startAngle);
    current_ = onCircle(center, radius, sweepEnd(startAngle, endAngle, clockwise));
}

void Path::addRect(const Rect& r) {
    Rect s = r.standardized();
    // The corners run clockwise on screen, the same direction as in addEllipse and addRoundedRect.
    // Overlapping shapes therefore add up under the winding rule instead of cancelling out.
    moveTo({s.minX(), s.minY()});
    lineTo({s.maxX(), s.minY()});
    lineTo({s.maxX(), s.maxY()});
    lineTo({s.minX(), s.maxY()});
    close();
}

void Path::addEllipse(const Rect& r) {
    Rect s = r.standardized();
    double rx = s.width() / 2, ry = s.height() / 2, cx = s.midX(), cy = s.midY();
    // Four cubic curves, one per quarter, starting at the rightmost point; each control point lies
    // kKappa of the radius along the tangent.
    double kx = rx * kKappa, ky = ry * kKappa;
    moveTo({cx + rx, cy});
    curveTo({cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry});
    curveTo({cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
    curveTo({cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
    curveTo({cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
    close();
}

void Path::addRoundedRect(const Rect& rect, double radius, unsigned corners) {
    Rect s = rect.standardized();
    // A 100 by 20 rectangle with radius 50 gets 10, so that two arcs on one side cannot overlap. A
    // negative radius becomes 0, which gives square corners.
    double r = std::max(0.0, std::min({radius, s.width() / 2, s.height() / 2}));
    auto rc = [&](unsigned corner) { return (corners & corner) ? r : 0.0; };
    double tl = rc(RectCornerTopLeft), tr = rc(RectCornerTopRight), bl = rc(RectCornerBottomLeft),
           br = rc(RectCornerBottomRight);
    // Starts just after the top-left corner and goes round clockwise, leaving that corner's arc
    // for last so that it ends where the path began. A corner with radius 0 gets no arc, since the
    // lines already meet in it.
    moveTo({s.minX() + tl, s.minY()});
    lineTo({s.maxX() - tr, s.minY()});
    if (tr > 0) addArc({s.maxX() - tr, s.minY() + tr}, tr, -kPi / 2, 0, true);
    lineTo({s.maxX(), s.maxY() - br});
    if (br > 0) addArc({s.maxX() - br, s.maxY() - br}, br, 0, kPi / 2, true);
    lineTo({s.minX() + bl, s.maxY()});
    if (bl > 0) addArc({s.minX() + bl, s.maxY() - bl}, bl, kPi / 2, kPi, true);
    lineTo({s.minX(), s.minY() + tl});
    if (tl > 0) addArc({s.minX() + tl, s.minY() + tl}, tl, kPi, 3 * kPi / 2, true);
    close();
}

void Path::addLines(const std::vector<Point>& points) {
    for (size_t i = 0; i < points.size(); ++i) i == 0 ? moveTo(points[i]) : lineTo(points[i]);
}

void Path::addPath(const Path& other) {
    for (const Element& e : other.elements_) elements_.push_back(e);
    // An empty path leaves the current point as it was; otherwise later segments continue from
    // where the added path ended.
    if (other.current_) {
        current_ = other.current_;
        start_ = other.start_;
    }
}

void Path::close() {
    if (!current_) return;
    Element e;
    e.type = ElementType::Close;
    elements_.push_back(e);
    current_ = start_;
}

Path Path::transformed(const AffineTransform& t) const {
    Path out;
    // A pure move keeps a circle a circle, so the arc can stay an arc with only its centre
    // shifted.
    bool translationOnly = t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1;
    auto add = [&](const Element& e) {
        Element m = e;
        // The number of points in use for the element's type; for an arc that is just the centre.
        int n = e.type == ElementType::QuadCurveTo ? 2 : e.type == ElementType::CurveTo ? 3 : 1;
        for (int i = 0; i < n; ++i) m.points[i] = t.apply(e.points[i]);
        out.elements_.push_back(m);
    };
    for (const Element& e : elements_) {
        if (e.type == ElementType::Arc && !translationOnly) {
            // A general transform turns a circle into an ellipse: go through curves, with the joining line.
            Point start = onCircle(e.points[0], e.radius, e.startAngle);
            // Curve elements do not hold their own start point, so the arc's start has to be
            // reached by an explicit element first.
            Element join;
            join.type = out.elements_.empty() || out.elements_.back().type == ElementType::Close ? ElementType::MoveTo
                                                                                                 : ElementType::LineTo;
            join.points[0] = start;
            add(join);
            for (const Element& c : arcAsCurves(e)) add(c);
        } else {
            add(e);
        }
    }
    if (start_) out.start_ = t.apply(*start_);
    if (current_) out.current_ = t.apply(*current_);
    return out;
}

std::optional<Point> Path::currentPoint() const { return current_; }

std::vector<std::vector<Point>> Path::flattened() const {
    std::vector<std::vector<Point>> polys;
    std::optional<Point> cur, start;
    // A segment without a current point starts a new polygon: at the last closed subpath's start, as the
    // phone system continues after a close, or else at the segment's own first point.
    auto ensure = [&](Point first) {
        if (!cur) {
            Point s = start.value_or(first);
            polys.push_back({s});
            start = cur = s;
        }
    };
    for (const Element& e : elements_) {
        switch (e.type) {
        case ElementType::MoveTo:
            polys.push_back({e.points[0]});
            start = cur = e.points[0];
            break;
        case ElementType::LineTo:
            ensure(e.points[0]);
            polys.back().push_back(e.points[0]);
            cur = e.points[0];
            break;
        case ElementType::QuadCurveTo: {
            ensure(e.points[0]);
            Point p0 = *cur;
            // Counts from 1 because the curve's start is already in the polygon. The nested lerp
            // calls evaluate the curve at t by repeated interpolation, as the cubic case does with
            // one level more.
            for (int i = 1; i <= 16; ++i) {
                double t = i / 16.0;
                polys.back().push_back(lerp(lerp(p0, e.points[0], t), lerp(e.points[0], e.points[1], t), t));
            }
            cur = e.points[1];
            break;
        }
        case ElementType::CurveTo: {
            ensure(e.points[0]);
            Point p0 = *cur;
            for (int i = 1; i <= 24; ++i) {
                double t = i / 24.0;
                Point a = lerp(p0, e.points[0], t), b = lerp(e.points[0], e.points[1], t),
                      c = lerp(e.points[1], e.points[2], t);
                polys.back().push_back(lerp(lerp(a, b, t), lerp(b, c, t), t));
            }
            cur = e.points[2];
            break;
        }
        case ElementType::Arc: {
            double a0 = e.startAngle, a1 = sweepEnd(e.startAngle, e.endAngle, e.clockwise);
            Point first = onCircle(e.points[0], e.radius, a0);
            ensure(first);
            // One step for every 2.5 degrees at most, so a quarter turn takes about 36, and never
            // fewer than 4 however short the arc. The loop includes 0 because the arc's first
            // point may differ from the current point, and that gap is the joining line.
            int n = std::max(4, int(std::ceil(std::fabs(a1 - a0) / (kPi / 72))));
            for (int i = 0; i <= n; ++i)
                polys.back().push_back(onCircle(e.points[0], e.radius, a0 + (a1 - a0) * i / n));
            cur = polys.back().back();
            break;
        }
        case ElementType::Close:
            // Only the current point is cleared. The start is kept so that ensure() can open the
            // next polygon there, and a second Close in a row adds nothing.
            if (cur && start) polys.back().push_back(*start);
            cur.reset();
            break;
        }
    }
    return polys;
}

Rect Path::boundingBox() const {
    // Each point joins as a rectangle of zero size. A path without elements returns the null
    // rectangle, and a curve's extreme point can fall slightly outside the box when it lies
    // between two samples.
    Rect box = Rect::null();
    for (const auto& poly : flattened())
        for (Point p : poly) box = box.unionWith(Rect(p.x, p.y, 0, 0));
    return box;
}

bool Path::contains(Point p, FillRule rule) const {
    int winding = 0, crossings = 0;
    for (const auto& poly : flattened()) {
        for (size_t i = 0; i < poly.size(); ++i) {
            Point a = poly[i], b = poly[(i + 1) % poly.size()]; // subpaths fill as if closed
            // Casts a ray to the right and counts the edges it crosses. Using <= for both ends
            // makes a corner at the ray's height count once where the outline passes through it,
            // and it excludes horizontal edges, so the division below never has a zero divisor.
            // For a square from 0 to 10, points on the left and top edges are inside, those on the
            // right and bottom edges outside.
            if ((a.y <= p.y) != (b.y <= p.y)) {
                double x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
                if (x > p.x) {
                    ++crossings;
                    winding += b.y > a.y ? 1 : -1;
                }
            }
        }
    }
    // Two nested squares drawn in the same direction give the inner area 2 crossings and a winding
    // of 2: a hole under EvenOdd, filled under Winding.
    return rule == FillRule::EvenOdd ? (crossings % 2) == 1 : winding != 0;
}

std::string Path::description() const {
    std::string out;
    auto pt = [&](Point p) { out += formatNumber(p.x) + " " + formatNumber(p.y); };
    for (const Element& e : elements_) {
        if (!out.empty()) out += " ";
        switch (e.type) {
        case ElementType::MoveTo:
            out += "M ";
            pt(e.points[0]);
            break;
        case ElementType::LineTo:
            out += "L ";
            pt(e.points[0]);
            break;
        case ElementType::QuadCurveTo:
            out += "Q ";
            pt(e.points[0]);
            out += " ";
            pt(e.points[1]);
            break;
        case ElementType::CurveTo:
            out += "C ";
            pt(e.points[0]);
            out += " ";
            pt(e.points[1]);
            out += " ";
            pt(e.points[2]);
            break;
        case ElementType::Arc:
            out += "A ";
            pt(e.points[0]);
            // The angles are written as they were passed in, without the adjustment by sweepEnd,
            // so two arcs that draw alike can have different text.
            out += " " + formatNumber(e.radius) + " " + formatNumber(e.startAngle) + " " + formatNumber(e.endAngle) +
                   (e.clockwise ? " cw" : " ccw");
            break;
        case ElementType::Close: out += "Z"; break;
        }
    }
    return out;
}

} // namespace platform
