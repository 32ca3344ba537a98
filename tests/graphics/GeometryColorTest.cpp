/*
 * Pins down the value types that drawing code passes around: points, rectangles, insets, affine
 * and 3D transforms, index paths and colours. Geometry is written to text and read back,
 * rectangles are combined and tested for containment, and transforms are checked by where they
 * carry points or by taking them apart again. Results that go through sines, cosines or square
 * roots are compared with a tolerance, the others mostly exactly. The tests share no state and can
 * run in any order.
 */
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/IndexPath.h"
#include "platform/graphics/Transform3D.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Compares element by element with a tolerance, since rotations and inverses pick up rounding
// errors that exact equality would reject.
void expectNear(const AffineTransform& t, const AffineTransform& u) {
    EXPECT_NEAR(t.a, u.a, 1e-12);
    EXPECT_NEAR(t.b, u.b, 1e-12);
    EXPECT_NEAR(t.c, u.c, 1e-12);
    EXPECT_NEAR(t.d, u.d, 1e-12);
    EXPECT_NEAR(t.tx, u.tx, 1e-12);
    EXPECT_NEAR(t.ty, u.ty, 1e-12);
}

TEST(GeometryText, WritesShortestNumbers) {
    EXPECT_EQ(toString(Point{10, 20}), "{10, 20}");
    // A number gets as few digits as still read back to the same double, which for 1/3 takes
    // sixteen threes.
    EXPECT_EQ(toString(Point{-0.5, 1.0 / 3}), "{-0.5, 0.3333333333333333}");
    EXPECT_EQ(toString(Size{375, 667}), "{375, 667}");
    // Negative zero is written as plain 0.
    EXPECT_EQ(toString(Rect(0, 64.5, 320, -0.0)), "{{0, 64.5}, {320, 0}}");
    EXPECT_EQ(toString(EdgeInsets{1, 2, 3, 4}), "{1, 2, 3, 4}");
}

TEST(GeometryText, ReadsBackAndGivesZeroForUnreadableText) {
    EXPECT_EQ(pointFromString("{10, 20}"), (Point{10, 20}));
    // Spaces around the numbers, a leading plus and an exponent are accepted: +2e1 is 20.
    EXPECT_EQ(pointFromString(" { -1.5 ,+2e1 } "), (Point{-1.5, 20}));
    EXPECT_EQ(sizeFromString("{375,667}"), (Size{375, 667}));
    EXPECT_EQ(rectFromString("{{1, 2}, {3, 4}}"), Rect(1, 2, 3, 4));
    EXPECT_EQ(edgeInsetsFromString("{1, 2, 3, 4}"), (EdgeInsets{1, 2, 3, 4}));
    Rect r(0.25, -7, 1e6, 1.0 / 3);
    // The round trip is exact even for 1/3, because the written digits identify the double.
    EXPECT_EQ(rectFromString(toString(r)), r);

    for (const char* bad : {"", "10, 20", "{10}", "{10, x}", "{10, 20", "{10, 20} tail", "{{1, 2}, {3}}", "abc"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(pointFromString(bad), Point{});
        EXPECT_EQ(rectFromString(bad), Rect());
    }
    // Kept out of the list above because it is a readable point; a rectangle needs two nested
    // pairs.
    EXPECT_EQ(rectFromString("{1, 2}"), Rect());
}

TEST(GeometryRect, EdgesIntersectionsAndContainment) {
    Rect r(10, 20, 100, 50);
    EXPECT_EQ(r.maxX(), 110);
    EXPECT_EQ(r.maxY(), 70);
    EXPECT_EQ(r.center(), (Point{60, 45}));
    // A negative size runs back from the origin: from (10, 20) by −10 and −20 gives the area
    // between (0, 0) and (10, 20).
    EXPECT_EQ(Rect(10, 20, -10, -20).standardized(), Rect(0, 0, 10, 20));

    // Horizontally from max(10, 50) to min(110, 150) gives 50 to 110, vertically from max(20, 0)
    // to min(70, 30) gives 20 to 30.
    EXPECT_EQ(r.intersection(Rect(50, 0, 100, 30)), Rect(50, 20, 60, 10));
    EXPECT_TRUE(r.intersection(Rect(200, 200, 5, 5)).isNull());
    EXPECT_FALSE(r.intersects(Rect(110, 20, 5, 5))); // touching edges do not overlap
    // The null rectangle adds nothing to a union, so it can serve as the start value when
    // rectangles are gathered up.
    EXPECT_EQ(r.unionWith(Rect::null()), r);
    EXPECT_EQ(r.unionWith(Rect(0, 0, 1, 1)), Rect(0, 0, 110, 70));

    EXPECT_TRUE(r.contains(Point{10, 20}));
    EXPECT_FALSE(r.contains(Point{110, 20})); // the right edge is outside
    EXPECT_TRUE(r.contains(Rect(20, 30, 10, 10)));
    EXPECT_FALSE(r.contains(Rect(20, 30, 100, 10)));

    // The inset is taken from both sides: 100 − 2 × 5 = 90 and 50 − 2 × 10 = 30.
    EXPECT_EQ(r.insetBy(5, 10), Rect(15, 30, 90, 30));
    EXPECT_TRUE(r.insetBy(60, 0).isNull()); // insetting past zero gives the null rectangle
    // Grows outwards to whole numbers: 0.5 to 10.5 and 0.25 to 10.25 both become 0 to 11.
    EXPECT_EQ(Rect(0.5, 0.25, 10, 10).integral(), Rect(0, 0, 11, 11));
    // Insets go top, left, bottom, right, so the width loses 2 + 4 and the height 1 + 3.
    EXPECT_EQ(insetRect(r, EdgeInsets{1, 2, 3, 4}), Rect(12, 21, 94, 46));
}

// concat applies the receiver first and its argument second. translated does the reverse, so under
// a scale of 2 the shift is doubled too: (1, 1) → (11, 1) → (22, 2).
TEST(GeometryAffine, ConcatOrderInverseAndRects) {
    // Scale first, then translate: (1, 1) → (2, 2) → (12, 2).
    AffineTransform t = AffineTransform::scale(2, 2).concat(AffineTransform::translation(10, 0));
    EXPECT_EQ(t.apply(Point{1, 1}), (Point{12, 2}));
    // translated() puts the translation before the existing transform, as the phone system does.
    EXPECT_EQ(AffineTransform::scale(2, 2).translated(10, 0).apply(Point{1, 1}), (Point{22, 2}));

    AffineTransform rot = AffineTransform::rotation(kPi / 2);
    Point p = rot.apply(Point{1, 0});
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12); // clockwise on a y-down screen

    expectNear(t.concat(t.inverted()), AffineTransform::identity());
    AffineTransform singular = AffineTransform::scale(0, 0);
    // A transform that flattens everything has no inverse and is returned unchanged, with no error
    // to tell the caller.
    EXPECT_EQ(singular.inverted(), singular);

    // Turned by 45 degrees, the square has corners at (0, 0), (√2, √2), (0, 2√2) and (−√2, √2);
    // the result is the upright box around them.
    Rect b = AffineTransform::rotation(kPi / 4).apply(Rect(0, 0, 2, 2));
    EXPECT_NEAR(b.width(), 2 * std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(b.minX(), -std::sqrt(2.0), 1e-12);
}

TEST(GeometryTransform3D, RotationAffinePartAndPerspective) {
    // The axis need not have length one: 2 along z turns by the same angle as 1 would. An axis of
    // length zero, tested below, gives the identity.
    expectNear(Transform3D::rotation(0.7, 0, 0, 2).affine(), AffineTransform::rotation(0.7));
    EXPECT_TRUE(Transform3D::fromAffine(AffineTransform::rotation(kPi)).isAffine());
    EXPECT_FALSE(Transform3D::rotation(0.3, 1, 0, 0).isAffine());
    EXPECT_TRUE(Transform3D::rotation(1, 0, 0, 0).isIdentity());

    // Setting the perspective term leaves the other fifteen elements alone.
    Transform3D t;
    EXPECT_EQ(t.m34, 0);
    t.m34 = -1.0 / 500;
    Transform3D expected;
    expected.m34 = -1.0 / 500;
    EXPECT_EQ(t, expected);
    EXPECT_EQ(t.components().m34, -1.0 / 500);

    Transform3D s = Transform3D::scale(2, 3, 4).concat(Transform3D::translation(5, 6, 7));
    EXPECT_EQ(s.m11, 2);
    // The translation comes after the scale, so its 7 is not multiplied by 4.
    EXPECT_EQ(s.m43, 7);
}

TEST(GeometryTransform3D, ComponentsRoundTrip) {
    TransformComponents c;
    c.translationX = 10;
    c.translationY = -4;
    c.scaleX = 2;
    c.scaleY = 0.5;
    c.rotationX = 0.3;
    c.rotationY = -0.2;
    c.rotationZ = 1.1;
    c.m34 = -0.002;
    // Different angle triples can give the same matrix, so the angles are kept small enough to
    // come back as they went in. scaleZ was never set and must read as 1.
    TransformComponents back = c.compose().components();
    EXPECT_NEAR(back.translationX, 10, 1e-9);
    EXPECT_NEAR(back.translationY, -4, 1e-9);
    EXPECT_NEAR(back.scaleX, 2, 1e-9);
    EXPECT_NEAR(back.scaleY, 0.5, 1e-9);
    EXPECT_NEAR(back.scaleZ, 1, 1e-9);
    EXPECT_NEAR(back.rotationX, 0.3, 1e-9);
    EXPECT_NEAR(back.rotationY, -0.2, 1e-9);
    EXPECT_NEAR(back.rotationZ, 1.1, 1e-9);
    EXPECT_EQ(back.m34, -0.002);

    // A layer scaled to 0 × 0 has no rotation left to read.
    TransformComponents z = Transform3D::scale(0, 0, 1).components();
    EXPECT_EQ(z.scaleX, 0);
    EXPECT_EQ(z.rotationZ, 0);
    // Half a turn is read as +π and not as the equivalent −π.
    EXPECT_NEAR(Transform3D::rotation(kPi, 0, 0, 1).components().rotationZ, kPi, 1e-9);
}

TEST(GeometryIndexPath, OrdersBySectionThenRow) {
    EXPECT_LT(IndexPath::forRow(5, 0), IndexPath::forRow(0, 1));
    EXPECT_LT(IndexPath::forRow(1, 2), IndexPath::forRow(2, 2));
    EXPECT_EQ(IndexPath::forItem(3, 1).item(), 3);
}

TEST(ColorValues, NamedColoursAndComponents) {
    struct Case {
        Color color;
        double r, g, b, a;
    } cases[] = {
        {Color::clearColor(), 0, 0, 0, 0},
        {Color::blackColor(), 0, 0, 0, 1},
        {Color::whiteColor(), 1, 1, 1, 1},
        {Color::grayColor(), 0.5, 0.5, 0.5, 1},
        {Color::darkGrayColor(), 1.0 / 3, 1.0 / 3, 1.0 / 3, 1},
        {Color::lightGrayColor(), 2.0 / 3, 2.0 / 3, 2.0 / 3, 1},
        {Color::redColor(), 1, 0, 0, 1},
        {Color::greenColor(), 0, 1, 0, 1},
        {Color::blueColor(), 0, 0, 1, 1},
        {Color::orangeColor(), 1, 0.5, 0, 1},
        {Color::purpleColor(), 0.5, 0, 0.5, 1},
        {Color::brownColor(), 0.6, 0.4, 0.2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color.description());
        EXPECT_EQ(c.color.red, c.r);
        EXPECT_EQ(c.color.green, c.g);
        EXPECT_EQ(c.color.blue, c.b);
        EXPECT_EQ(c.color.alpha, c.a);
    }
    Color half = Color::rgba(1, 136 / 255.0, 0).withAlpha(0.5);
    EXPECT_EQ(half, Color::rgba(1, 136 / 255.0, 0, 0.5));
    // Bytes are rounded to the nearest step, so 0.5 × 255 = 127.5 becomes 128. Components outside
    // 0 to 1 are clamped: 2 gives 255 and −1 gives 0.
    EXPECT_EQ(half.greenByte(), 136u);
    EXPECT_EQ(half.alphaByte(), 128u);
    EXPECT_EQ(Color::rgba(2, -1, 0.5).redByte(), 255u);
    EXPECT_EQ(Color::rgba(2, -1, 0.5).greenByte(), 0u);
    EXPECT_EQ(Color::redColor().description(), "rgba(1, 0, 0, 1)");
}

} // namespace
