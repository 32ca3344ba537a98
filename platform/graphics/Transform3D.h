#pragma once

#include "platform/graphics/AffineTransform.h"

namespace platform {

struct TransformComponents;

// A layer's 4 × 4 transform in the phone system's layout: row vectors, a point (x, y, z, 1) times the matrix;
// m41..m43 hold the translation and m34 the perspective term (third row, fourth column).
struct Transform3D {
    double m11 = 1, m12 = 0, m13 = 0, m14 = 0;
    double m21 = 0, m22 = 1, m23 = 0, m24 = 0;
    double m31 = 0, m32 = 0, m33 = 1, m34 = 0;
    double m41 = 0, m42 = 0, m43 = 0, m44 = 1;

    static Transform3D identity() { return {}; }
    static Transform3D translation(double tx, double ty, double tz);
    static Transform3D scale(double sx, double sy, double sz);
    // A rotation by `angle` radians about the axis (x, y, z); a zero axis gives the identity.
    static Transform3D rotation(double angle, double x, double y, double z);
    static Transform3D fromAffine(const AffineTransform& t);

    bool isIdentity() const { return *this == Transform3D{}; }
    // True when the transform only works in the x-y plane (it is one of the 2-D affine transforms).
    bool isAffine() const;
    AffineTransform affine() const; // the x-y part

    // `*this` applied first, then `then`.
    Transform3D concat(const Transform3D& then) const;
    Transform3D translated(double tx, double ty, double tz) const; // the translation applied before this one
    Transform3D scaled(double sx, double sy, double sz) const;
    Transform3D rotated(double angle, double x, double y, double z) const;

    TransformComponents components() const;

    bool operator==(const Transform3D&) const = default;
};

// A transform taken apart into what the layer's transform key paths name ("transform.rotation.z",
// "transform.scale.x", "transform.translation.y", ...). Composition order: scale, then rotation about x, then
// about y, then about z, then translation; m34 is written into the composed matrix as it stands.
struct TransformComponents {
    double translationX = 0, translationY = 0, translationZ = 0;
    double scaleX = 1, scaleY = 1, scaleZ = 1;
    double rotationX = 0, rotationY = 0, rotationZ = 0; // radians
    double m34 = 0;

    Transform3D compose() const;
    // "transform.scale" reads as the average of the three scales and sets all three.
    double averageScale() const { return (scaleX + scaleY + scaleZ) / 3; }
};

} // namespace platform
