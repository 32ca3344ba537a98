/*
 * Builds, multiplies and takes apart 4 × 4 matrices that act on row vectors, with the translation
 * in the fourth row. concat() is the base for translated(), scaled(), rotated() and compose(), and
 * its order, receiver first, is what gives them their meaning. components() and compose() are a
 * pair: the order of steps in one must match the formulas in the other.
 */
#include "platform/graphics/Transform3D.h"

#include <cmath>

namespace platform {

Transform3D Transform3D::translation(double tx, double ty, double tz) {
    Transform3D t;
    t.m41 = tx;
    t.m42 = ty;
    t.m43 = tz;
    return t;
}

Transform3D Transform3D::scale(double sx, double sy, double sz) {
    Transform3D t;
    t.m11 = sx;
    t.m22 = sy;
    t.m33 = sz;
    return t;
}

Transform3D Transform3D::rotation(double angle, double x, double y, double z) {
    // The axis may have any length, as it is normalised first. A zero axis names no direction and
    // gives the default transform.
    double len = std::sqrt(x * x + y * y + z * z);
    if (len == 0) return {};
    x /= len;
    y /= len;
    z /= len;
    double s = std::sin(angle), c = std::cos(angle), k = 1 - c;
    Transform3D t;
    // Rotation about a unit axis, laid out for row vectors. A quarter turn about z gives m12 = 1
    // and m21 = −1, so (1, 0) goes to (0, 1).
    t.m11 = x * x * k + c;
    t.m12 = x * y * k + z * s;
    t.m13 = x * z * k - y * s;
    t.m21 = x * y * k - z * s;
    t.m22 = y * y * k + c;
    t.m23 = y * z * k + x * s;
    t.m31 = x * z * k + y * s;
    t.m32 = y * z * k - x * s;
    t.m33 = z * z * k + c;
    return t;
}

Transform3D Transform3D::fromAffine(const AffineTransform& a) {
    Transform3D t;
    t.m11 = a.a;
    t.m12 = a.b;
    t.m21 = a.c;
    t.m22 = a.d;
    t.m41 = a.tx;
    t.m42 = a.ty;
    return t;
}

// Compares exactly, so a matrix that is flat except for rounding errors does not count as affine.
bool Transform3D::isAffine() const {
    return m13 == 0 && m14 == 0 && m23 == 0 && m24 == 0 && m31 == 0 && m32 == 0 && m33 == 1 && m34 == 0 && m43 == 0 &&
           m44 == 1;
}

// Drops the other entries without checking them; the result stands for the whole transform only
// when isAffine() holds.
AffineTransform Transform3D::affine() const { return {m11, m12, m21, m22, m41, m42}; }

// The product this · b: a point goes through this transform first, then through b. Moving by 10
// and then scaling by 2 takes the origin to x = 20; the other order takes it to 10.
Transform3D Transform3D::concat(const Transform3D& b) const {
    const double A[4][4] = {{m11, m12, m13, m14}, {m21, m22, m23, m24}, {m31, m32, m33, m34}, {m41, m42, m43, m44}};
    const double B[4][4] = {{b.m11, b.m12, b.m13, b.m14},
                            {b.m21, b.m22, b.m23, b.m24},
                            {b.m31, b.m32, b.m33, b.m34},
                            {b.m41, b.m42, b.m43, b.m44}};
    double R[4][4] = {};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) R[i][j] += A[i][k] * B[k][j];
    return {R[0][0], R[0][1], R[0][2], R[0][3], R[1][0], R[1][1], R[1][2], R[1][3],
            R[2][0], R[2][1], R[2][2], R[2][3], R[3][0], R[3][1], R[3][2], R[3][3]};
}

// The new step goes before the existing transform, so it is measured in the transformed
// coordinates: a scale by 2 translated by 10 moves the origin to 20.
Transform3D Transform3D::translated(double tx, double ty, double tz) const {
    return translation(tx, ty, tz).concat(*this);
}
Transform3D Transform3D::scaled(double sx, double sy, double sz) const { return scale(sx, sy, sz).concat(*this); }
Transform3D Transform3D::rotated(double angle, double x, double y, double z) const {
    return rotation(angle, x, y, z).concat(*this);
}

TransformComponents Transform3D::components() const {
    TransformComponents c;
    c.translationX = m41;
    c.translationY = m42;
    c.translationZ = m43;
    c.m34 = m34;
    double r[3][3] = {{m11, m12, m13}, {m21, m22, m23}, {m31, m32, m33}};
    double sc[3];
    // compose() scales first, so each scale is the length of a row, not of a column.
    for (int i = 0; i < 3; ++i) sc[i] = std::sqrt(r[i][0] * r[i][0] + r[i][1] * r[i][1] + r[i][2] * r[i][2]);
    // A mirrored matrix is read as a negative scale on every axis with a proper rotation.
    double det = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) - r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                 r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
    // Three flipped signs make the determinant positive again. A mirror in x alone therefore reads
    // as scales −1, −1, −1 with a half turn about x, which composes to the same matrix.
    if (det < 0)
        for (double& s : sc) s = -s;
    c.scaleX = sc[0];
    c.scaleY = sc[1];
    c.scaleZ = sc[2];
    for (int i = 0; i < 3; ++i) {
        if (sc[i] == 0) return c; // a collapsed axis leaves no rotation to read
        for (int j = 0; j < 3; ++j) r[i][j] /= sc[i];
    }
    // r = Rx(a) · Ry(b) · Rz(g) in row-vector form: r[0][2] = −sin b, r[0][1]/r[0][0] = tan g,
    // r[1][2]/r[2][2] = tan a.
    double sb = -r[0][2];
    // Rounding can push the value just past 1, where asin would return NaN.
    sb = sb > 1 ? 1 : (sb < -1 ? -1 : sb);
    c.rotationY = std::asin(sb);
    if (std::fabs(std::cos(c.rotationY)) > 1e-9) {
        c.rotationX = std::atan2(r[1][2], r[2][2]);
        c.rotationZ = std::atan2(r[0][1], r[0][0]);
    } else {
        // At a quarter turn about y the x and z turns share one axis and only their combination
        // can be read. All of it goes to x, and z is set to 0.
        c.rotationX = std::atan2(-r[2][1], r[1][1]);
        c.rotationZ = 0;
    }
    return c;
}

// Undoes components() for matrices made of these parts; shear is not among them and does not come
// back.
Transform3D TransformComponents::compose() const {
    Transform3D t = Transform3D::scale(scaleX, scaleY, scaleZ)
                        .concat(Transform3D::rotation(rotationX, 1, 0, 0))
                        .concat(Transform3D::rotation(rotationY, 0, 1, 0))
                        .concat(Transform3D::rotation(rotationZ, 0, 0, 1))
                        .concat(Transform3D::translation(translationX, translationY, translationZ));
    // Set after the products, since multiplying by the translation would otherwise mix it into the
    // third row.
    t.m34 = m34;
    return t;
}

} // namespace platform
