#pragma once

#include "platform/graphics/Geometry.h"

namespace platform {

// A 2-D affine transform in the phone system's layout: a point (x, y) maps to
// (a·x + c·y + tx, b·x + d·y + ty). Angles are in radians; with y growing downwards a positive angle turns
// clockwise on screen.
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(double tx, double ty);
    static AffineTransform scale(double sx, double sy);
    static AffineTransform rotation(double angle);

    bool isIdentity() const { return *this == AffineTransform{}; }

    // `*this` applied first, then `then` (the phone system's concat order).
    AffineTransform concat(const AffineTransform& then) const;
    AffineTransform translated(double tx, double ty) const; // the translation applied before this transform
    AffineTransform scaled(double sx, double sy) const;     // the scale applied before this transform
    AffineTransform rotated(double angle) const;            // the rotation applied before this transform
    // The inverse; a transform that cannot be inverted comes back unchanged, as on the phone system.
    AffineTransform inverted() const;

    Point apply(Point p) const;
    Size apply(Size s) const;        // without the translation
    Rect apply(const Rect& r) const; // the bounding box of the transformed corners

    bool operator==(const AffineTransform&) const = default;
};

} // namespace platform
