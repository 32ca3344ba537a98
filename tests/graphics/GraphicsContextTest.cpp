/*
 * Exercises one drawing interface through several contexts: RecordingContext writes each call as a
 * line of text, DisplayList stores calls and replays them on another context, and CairoContext
 * paints bitmaps or a PDF. Path is also tested by itself. The bitmap tests mostly pass a drawing
 * function to the fixture's draw and then probe pixels of the resulting image, at coordinates that
 * are points times the scale. Colour, clip, alpha and shadow persist from call to call, so each
 * drawing has to set or reset them before the painting they apply to.
 */
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/CairoContext.h"
#include "platform/graphics/DisplayList.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Path.h"
#include "platform/graphics/RecordingContext.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace platform;
using testing::ElementsAre;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The default tolerance is two steps of an 8-bit channel, which leaves room for rounding when
// colours are stored as bytes.
void expectColor(const Color& actual, const Color& expected, double tolerance = 2.0 / 255) {
    EXPECT_NEAR(actual.red, expected.red, tolerance) << actual.description();
    EXPECT_NEAR(actual.green, expected.green, tolerance) << actual.description();
    EXPECT_NEAR(actual.blue, expected.blue, tolerance) << actual.description();
    EXPECT_NEAR(actual.alpha, expected.alpha, tolerance) << actual.description();
}

TEST(RecordingContextTest, ListsADrawingInOrderWithItsState) {
    RecordingContext ctx;
    // A chevron, a grid line with a dash, a filled bar and a label, as chart code draws them.
    ctx.setStrokeColor(Color::redColor());
    ctx.beginPath();
    ctx.moveTo({0, 0});
    ctx.lineTo({7, 6});
    ctx.lineTo({0, 12});
    ctx.strokePath();
    // Width and dash are set inside the save and restore pair and end with it. The stroke colour
    // was set before the save, so it applies inside and still holds for the last strokePath.
    ctx.saveGState();
    ctx.setLineWidth(0.5);
    ctx.setLineDash(0, {2, 2});
    ctx.strokeLineSegments({{0, 20}, {100, 20}});
    ctx.restoreGState();
    ctx.setFillColor(Color::rgba(0, 0.5, 0).withAlpha(0.5));
    ctx.fillRect(Rect(10.5, 30, 4, 20));
    TextAttributes label;
    label.font = *Font::named("PingFangSC-Regular", 11);
    label.foregroundColor = Color::blueColor();
    ctx.drawText(AttributedString("买", label), Point{5, 2});
    ctx.strokePath(); // after restore: back to width 1, solid

    // Setters list just their arguments, while painting calls also list the state they paint with,
    // and a dash appears only where one is set. A wrong restore would thus show up in the last
    // line.
    EXPECT_THAT(ctx.lines(),
                ElementsAre("setStrokeColor rgba(1, 0, 0, 1)", "beginPath", "moveTo {0, 0}", "lineTo {7, 6}",
                            "lineTo {0, 12}", "strokePath stroke=rgba(1, 0, 0, 1) width=1", "saveGState",
                            "setLineWidth 0.5", "setLineDash 0 [2, 2]",
                            "strokeLineSegments {0, 20} {100, 20} stroke=rgba(1, 0, 0, 1) width=0.5 dash=0 [2, 2]",
                            "restoreGState", "setFillColor rgba(0, 0.5, 0, 0.5)",
                            "fillRect {{10.5, 30}, {4, 20}} fill=rgba(0, 0.5, 0, 0.5)",
                            "drawText \"买\" at {5, 2} font=PingFangSC-Regular 11 color=rgba(0, 0, 1, 1)",
                            "strokePath stroke=rgba(1, 0, 0, 1) width=1"));
    // Passing a name picks out the calls with that name.
    EXPECT_EQ(ctx.lines("fillRect").size(), 1u);
}

TEST(RecordingContextTest, RecordsShapesTransformsAndOtherPainting) {
    RecordingContext ctx;
    ctx.translate(0, 100);
    ctx.scale(1, -1);
    // The call made last acts on a point first: (0, 10) is flipped to (0, −10) and then moved down
    // by 100 to (0, 90).
    EXPECT_EQ(ctx.ctm().apply(Point{0, 10}), (Point{0, 90}));
    ctx.addRoundedRect(Rect(0, 0, 20, 10), 4, RectCornerTopLeft | RectCornerBottomRight);
    ctx.addArc({10, 888.90625}, 888.90625, 0, 2 * kPi, true);
    ctx.setAlpha(0.5);
    ctx.setShadow({0, 2}, 3, Color::blackColor());
    ctx.drawPath(PathDrawingMode::EOFillStroke);
    // With no locations given the colours are spread evenly, here at 0 and 1. The two flags extend
    // the gradient before its start and after its end, and just the second is set.
    ctx.drawLinearGradient({{Color::whiteColor(), Color::blackColor()}, {}}, {0, 0}, {0, 10}, false, true);
    auto image = Image::withColor(Color::redColor(), {10, 10}, 2);
    // A shadow without a colour switches it off. The alpha set earlier still applies, so the
    // image's line below lists alpha and no shadow.
    ctx.setShadow({}, 0, std::nullopt);
    ctx.drawImage(*image, Rect(0, 0, 5, 5));
    EXPECT_THAT(ctx.lines(),
                ElementsAre("translate 0, 100", "scale 1, -1",
                            "addRoundedRect {{0, 0}, {20, 10}} 4 corners=topLeft|bottomRight",
                            "addArc {10, 888.90625} 888.90625 0 6.283185307179586 clockwise", "setAlpha 0.5",
                            "setShadow {0, 2} 3 rgba(0, 0, 0, 1)",
                            "drawPath eoFillStroke fill=rgba(0, 0, 0, 1) stroke=rgba(0, 0, 0, 1) width=1 alpha=0.5 "
                            "shadow={0, 2} 3 rgba(0, 0, 0, 1)",
                            "drawLinearGradient {0, 0} -> {0, 10} [rgba(1, 1, 1, 1) 0, rgba(0, 0, 0, 1) 1] "
                            "extend=after alpha=0.5 shadow={0, 2} 3 rgba(0, 0, 0, 1)",
                            "setShadow none", "drawImage 20x20@2 in {{0, 0}, {5, 5}} alpha=0.5"));
}

TEST(PathTest, ShapesContainmentAndTransforms) {
    Path tri;
    // The third side is the line x + y = 10, and the triangle lies on the side where the sum is
    // larger.
    tri.addLines({{0, 10}, {10, 10}, {10, 0}});
    tri.close();
    EXPECT_EQ(tri.description(), "M 0 10 L 10 10 L 10 0 Z");
    EXPECT_TRUE(tri.contains({8, 8}));  // below the diagonal
    EXPECT_FALSE(tri.contains({2, 2})); // above it

    Path rounded = Path::roundedRect(Rect(0, 0, 40, 40), 10, RectCornerTopLeft);
    EXPECT_FALSE(rounded.contains({1, 1}));   // the rounded corner is cut away
    EXPECT_TRUE(rounded.contains({39, 0.5})); // a square corner is not
    EXPECT_EQ(rounded.boundingBox(), Rect(0, 0, 40, 40));

    Path ring = Path::ellipse(Rect(0, 0, 40, 40));
    ring.addEllipse(Rect(10, 10, 20, 20));
    // Both ellipses run the same way round, so the centre is enclosed twice: a winding count of 2
    // is not zero and counts as inside, but it is even and so outside for EvenOdd. At (5, 20) only
    // the outer ellipse encloses the point, and both rules would take it.
    EXPECT_TRUE(ring.contains({20, 20}, FillRule::Winding));
    EXPECT_FALSE(ring.contains({20, 20}, FillRule::EvenOdd));
    EXPECT_TRUE(ring.contains({5, 20}, FillRule::EvenOdd));

    Path arc;
    arc.addArc({0, 0}, 10, 0, kPi, true);
    // Half a turn from (10, 0) ends at the opposite point of the circle.
    EXPECT_NEAR(arc.currentPoint()->x, -10, 1e-9);
    Path moved = arc.transformed(AffineTransform::translation(5, 5));
    // Moving a circle leaves it a circle, so the element can stay an arc. The uneven scale below
    // makes an ellipse of it, which is checked by its extent: the width 20 is doubled and the
    // lowest point stays at 10.
    EXPECT_EQ(moved.elements()[0].type, Path::ElementType::Arc);
    Path scaled = arc.transformed(AffineTransform::scale(2, 1));
    Rect box = scaled.boundingBox();
    EXPECT_NEAR(box.width(), 40, 1e-6);
    EXPECT_NEAR(box.maxY(), 10, 1e-3);
}

class CairoContextTest : public testing::Test {
protected:
    // Paints f on a new bitmap and returns its image. The size is in points and each point takes
    // scale pixels per side, so 40 × 30 at scale 2 has 80 × 60 pixels. A failed bitmap is reported
    // with EXPECT because gtest's ASSERT macros work only in functions returning void.
    static std::shared_ptr<Image> draw(Size size, double scale, const std::function<void(GraphicsContext&)>& f) {
        auto ctx = CairoContext::bitmap(size, scale);
        EXPECT_TRUE(ctx);
        f(*ctx);
        return ctx->makeImage();
    }
};

TEST_F(CairoContextTest, FillsRectsAndStrokesOnePointLines) {
    auto image = draw({40, 30}, 2, [](GraphicsContext& g) {
        g.setFillColor(Color::redColor());
        g.fillRect(Rect(5, 5, 10, 10));
        g.moveTo({0, 25});
        g.lineTo({40, 25});
        g.strokePath(); // default: black, 1 point wide
    });
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 80);
    expectColor(image->pixel(10, 10), Color::redColor());   // point (5, 5)
    expectColor(image->pixel(29, 29), Color::redColor());   // point (14.5, 14.5)
    expectColor(image->pixel(30, 30), Color::clearColor()); // point (15, 15): outside
    // The line covers y 24.5 … 25.5: pixel rows 49 and 50, and not 48 or 51.
    expectColor(image->pixel(40, 49), Color::blackColor());
    // At scale 2 the line's edges fall exactly between pixel rows, at 49 and 51, so no row is half
    // covered and the colours can be compared as solid.
    expectColor(image->pixel(40, 50), Color::blackColor());
    expectColor(image->pixel(40, 48), Color::clearColor());
    expectColor(image->pixel(40, 51), Color::clearColor());
}

// A polyline's lines recorded as one call play back as a stroke each: the same calls, and the same pixels where
// their anti-aliased ends meet, as stroking them one by one.
TEST_F(CairoContextTest, LinesStrokedEachOnTheirOwnFromOneRecordedCall) {
    // The points are taken in pairs, giving three lines and one point left over. A corner of the
    // polyline appears twice, as the end of one line and the start of the next. Most coordinates
    // fall between pixels, so the ends are anti-aliased there.
    const std::vector<Point> points = {{2, 3}, {11.3, 17.6}, {11.3, 17.6}, {19.5, 4.2}, {19.5, 4.2}, {30, 25}, {7, 7}};
    DisplayList list;
    list.setStrokeColor(Color::redColor());
    list.strokeEachLine(points);
    // The whole polyline counts as one stored call next to the colour, although replaying it
    // issues four calls for each of the three lines.
    EXPECT_EQ(list.size(), 2u);
    RecordingContext calls;
    list.replay(calls);
    const std::string red = " stroke=rgba(1, 0, 0, 1) width=1";
    // The odd last point starts no line.
    EXPECT_THAT(calls.lines(), ElementsAre("setStrokeColor rgba(1, 0, 0, 1)", "beginPath", "moveTo {2, 3}",
                                           "lineTo {11.3, 17.6}", "strokePath" + red, "beginPath",
                                           "moveTo {11.3, 17.6}", "lineTo {19.5, 4.2}", "strokePath" + red, "beginPath",
                                           "moveTo {19.5, 4.2}", "lineTo {30, 25}", "strokePath" + red));

    // The list was already replayed once above; replaying leaves it intact for further use.
    auto recorded = draw({32, 28}, 2, [&](GraphicsContext& g) { list.replay(g); });
    auto oneByOne = draw({32, 28}, 2, [&](GraphicsContext& g) {
        g.setStrokeColor(Color::redColor());
        // Testing i + 1 keeps the loop from reading past the end and skips the odd last point, as
        // the replay does.
        for (size_t i = 0; i + 1 < points.size(); i += 2) {
            g.beginPath();
            g.moveTo(points[i]);
            g.lineTo(points[i + 1]);
            g.strokePath();
        }
    });
    ASSERT_TRUE(recorded && oneByOne);
    int differing = 0, painted = 0;
    for (int y = 0; y < recorded->pixelHeight(); ++y)
        for (int x = 0; x < recorded->pixelWidth(); ++x) {
            differing += recorded->pixel(x, y) != oneByOne->pixel(x, y);
            painted += recorded->pixel(x, y).alpha > 0;
        }
    EXPECT_EQ(differing, 0);
    // Guards against two blank images passing as equal.
    EXPECT_GT(painted, 100);
}

TEST_F(CairoContextTest, ClipsToARoundedRect) {
    auto image = draw({40, 40}, 1, [](GraphicsContext& g) {
        g.addRoundedRect(Rect(0, 0, 40, 40), 10);
        g.clip();
        g.setFillColor(Color::blueColor());
        g.fillRect(Rect(0, 0, 40, 40));
    });
    expectColor(image->pixel(0, 0), Color::clearColor());
    // The pixel's centre (1.5, 1.5) is about 12 points from the corner circle's centre (10, 10),
    // beyond the radius of 10. The midpoints of the sides, tested below, are untouched by the
    // rounding.
    expectColor(image->pixel(1, 1), Color::clearColor());
    expectColor(image->pixel(39, 39), Color::clearColor());
    expectColor(image->pixel(20, 20), Color::blueColor());
    expectColor(image->pixel(0, 20), Color::blueColor());
    expectColor(image->pixel(20, 0), Color::blueColor());
}

TEST_F(CairoContextTest, StateGradientsShadowsAndEvenOdd) {
    auto image = draw({100, 40}, 1, [](GraphicsContext& g) {
        g.saveGState();
        g.clipToRect(Rect(0, 0, 100, 10));
        g.drawLinearGradient({{Color::redColor(), Color::blueColor()}, {0, 1}}, {0, 0}, {100, 0});
        // Drops the clip to the top 10 points. The shapes that follow reach below it and would
        // otherwise be cut off.
        g.restoreGState();
        g.setFillColor(Color::greenColor());
        g.setAlpha(0.5);
        g.fillRect(Rect(0, 12, 10, 10)); // half-transparent green
        g.setAlpha(1);
        // With no blur the shadow is a sharp copy of the square, at 24 to 34 across and 16 to 26
        // down. Pixel (32, 24) lies in the copy alone and (18, 15) in neither.
        g.setShadow({4, 4}, 0, Color::blackColor());
        g.fillRect(Rect(20, 12, 10, 10)); // with a hard shadow 4 points down and right
        // The shadow must be off before the ring is filled, or the ring would cast one too.
        g.setShadow({}, 0, std::nullopt);
        g.addEllipse(Rect(60, 0, 40, 40));
        g.addEllipse(Rect(70, 10, 20, 20));
        g.fillPath(FillRule::EvenOdd); // a ring
    });
    // Needs a wider tolerance than usual: the centre of pixel 1 is 1.5 points along a gradient of
    // 100, which already shifts the colour by nearly 4 of 255 steps. The pixel at 98 is as far
    // from the other end.
    expectColor(image->pixel(1, 5), Color::rgba(1, 0, 0), 8.0 / 255);
    expectColor(image->pixel(98, 5), Color::rgba(0, 0, 1), 8.0 / 255);
    expectColor(image->pixel(5, 15), Color::rgba(0, 1, 0, 0.5));
    expectColor(image->pixel(25, 15), Color::greenColor());
    expectColor(image->pixel(32, 24), Color::blackColor()); // shadow beyond the square
    expectColor(image->pixel(18, 15), Color::clearColor());
    expectColor(image->pixel(80, 20), Color::clearColor()); // the ring's hole
    expectColor(image->pixel(64, 20), Color::greenColor());
}

TEST_F(CairoContextTest, AShapeOutsideTheClipCastsItsShadowInside) {
    // An inner shadow: clipped to a square, a frame around it casts a shadow into the square.
    auto image = draw({40, 40}, 1, [](GraphicsContext& g) {
        // The clip is exactly the frame's hole, so no part of the frame itself can be painted. The
        // shadow has to be made from the unclipped shape and clipped afterwards; clipping the
        // shape first would leave nothing to cast it.
        g.clipToRect(Rect(10, 10, 20, 20));
        g.setShadow({0, 3}, 0, Color::blackColor());
        g.setFillColor(Color::redColor());
        g.addRect(Rect(0, 0, 40, 40));
        g.addRect(Rect(10, 10, 20, 20));
        g.fillPath(FillRule::EvenOdd);
    });
    // Row 11 shows the shadow of row 8, which belongs to the frame. Row 20 takes its from row 17,
    // which is already in the hole.
    expectColor(image->pixel(20, 11), Color::blackColor()); // the frame's top edge shadowed 3 points down
    expectColor(image->pixel(20, 20), Color::clearColor());
    expectColor(image->pixel(5, 5), Color::clearColor()); // the frame itself stays clipped
}

TEST_F(CairoContextTest, ABlurredShadowIsTheSameOnASmallOrALargeCanvasAndNoneFallsFarFromItsShape) {
    // The shadow is worked out around the shape only: on a large canvas, at the edge or far from it, it must come
    // out as on a canvas just large enough.
    auto square = [](Point at) {
        // Captures the position by value, because the returned function outlives this call.
        return [at](GraphicsContext& g) {
            g.setShadow({2, 3}, 6, Color::rgba(0, 0, 0.5, 0.8));
            g.setFillColor(Color::redColor());
            g.fillRect(Rect(at.x, at.y, 10, 10));
        };
    };
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        auto small = draw({40, 40}, scale, square({12, 12}));
        auto large = draw({300, 200}, scale, square({12, 12}));
        // Moved by a whole (200, 100) points from the other two, so at both scales the pixels line
        // up and can be compared exactly after adding that offset.
        auto moved = draw({300, 200}, scale, square({212, 112}));
        int shaded = 0;
        for (int y = 0; y < int(40 * scale); ++y)
            for (int x = 0; x < int(40 * scale); ++x) {
                const Color a = small->pixel(x, y);
                // ASSERT ends the test at the first differing pixel, where EXPECT could print
                // thousands.
                ASSERT_EQ(a, large->pixel(x, y)) << x << "," << y;
                ASSERT_EQ(a, moved->pixel(x + int(200 * scale), y + int(100 * scale))) << x << "," << y;
                // Counts pixels that show the shadow alone: its colour has no red, whereas the
                // square is pure red. The count must be well above zero, or the comparisons could
                // pass with no shadow drawn; its threshold grows with the pixels per point.
                shaded += a.alpha > 0 && a.red == 0;
            }
        EXPECT_GT(shaded, 100 * scale * scale);
        // The blur reaches 6 points past the offset square's right edge, not just its edge.
        EXPECT_GT(small->pixel(int(30 * scale), int(20 * scale)).alpha, 0);
        expectColor(large->pixel(int(100 * scale), int(100 * scale)), Color::clearColor());
        expectColor(moved->pixel(int(100 * scale), int(50 * scale)), Color::clearColor());
    }
    // A shape at the canvas's corner: its shadow is cut by the edge, not moved.
    auto corner = draw({300, 200}, 1, square({0, 0}));
    auto cornerSmall = draw({40, 40}, 1, square({0, 0}));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(corner->pixel(x, y), cornerSmall->pixel(x, y)) << x << "," << y;
}

TEST_F(CairoContextTest, ImagesTextAndCurrentContext) {
    auto red = Image::withColor(Color::redColor(), {2, 2}, 1);
    // The pixels are ARGB words. stretchable(1, 0) keeps the left column as a cap, stretches the
    // next one and keeps the rest as the right cap, so 30 points wide the image is red in column
    // 0, green in 1 to 28 and blue in 29.
    auto caps = Image::fromPixels(3, 1, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu})->stretchable(1, 0);
    auto ctx = CairoContext::bitmap({60, 40}, 1);
    // There is no current context until the scope below sets one, and none again after it ends.
    EXPECT_EQ(GraphicsContext::current(), nullptr);
    {
        ScopedCurrentContext scope(*ctx);
        GraphicsContext* g = GraphicsContext::current();
        ASSERT_EQ(g, ctx.get());
        g->drawImage(*red, Rect(0, 0, 10, 10));  // scaled up
        g->drawImage(*caps, Rect(0, 12, 30, 4)); // red cap, stretched green middle, blue cap
        TextAttributes a;
        a.font = *Font::named("PingFangSC-Regular", 16);
        a.foregroundColor = Color::blackColor();
        g->drawText(AttributedString("中", a), Rect(20, 10, 40, 30));
    }
    EXPECT_EQ(GraphicsContext::current(), nullptr);
    auto image = ctx->makeImage();
    expectColor(image->pixel(9, 9), Color::redColor());
    expectColor(image->pixel(0, 13), Color::redColor());
    expectColor(image->pixel(15, 13), Color::greenColor());
    expectColor(image->pixel(29, 13), Color::blueColor());
    int inked = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 60; ++x) {
            // Leaves out faint anti-aliased edge pixels, so the bounds check is about the body of
            // the glyph.
            bool ink = image->pixel(x, y).alpha > 0.5;
            inked += ink;
            if (ink) {
                // The pixel is tested by its centre. The width of 17 allows one point more than
                // the em of 16.
                EXPECT_TRUE(Rect(20, 10, 17, 30).contains(Point{x + 0.5, y + 0.5})) << x << ", " << y;
            }
        }
    EXPECT_GT(inked, 20); // the ideograph was drawn inside its rectangle, one em (16 points) wide at most
}

TEST_F(CairoContextTest, AStretchedImageAtAFractionalPlaceHasNoSeams) {
    // One colour throughout: wherever the caps meet the middle, the picture must read as one piece.
    auto red = Image::withColor(Color::redColor(), {9, 9}, 1)->resizable(EdgeInsets{4, 4, 4, 4});
    // At each of these scales the edges at 10.3 and 50.7 fall between pixels, and so could the
    // joins between caps and middle.
    for (double scale : {1.0, 2.0, 3.0}) {
        auto image = draw({60, 20}, scale, [&](GraphicsContext& g) {
            g.setFillColor(Color::whiteColor());
            g.fillRect(Rect(0, 0, 60, 20));
            g.drawImage(*red, Rect(10.3, 2.35, 40.4, 12.4));
        });
        // Both lines run through the stretched middle, so the row crosses the joins with the left
        // and right caps and the column those with the top and bottom ones. A seam would let the
        // white background through and weaken the red.
        int midY = int(8 * scale), midX = int(30 * scale);
        // Rounding the start up and the end down leaves out the partly covered edge pixels: at
        // scale 2, 20.6 to 101.4 gives columns 21 to 100.
        for (int x = int(std::ceil(10.3 * scale)); x < int(50.7 * scale); ++x)
            expectColor(image->pixel(x, midY), Color::redColor());
        for (int y = int(std::ceil(2.35 * scale)); y < int(14.75 * scale); ++y)
            expectColor(image->pixel(midX, y), Color::redColor());
    }
}

TEST_F(CairoContextTest, OpaqueBitmapsAndPdfPages) {
    auto opaque = CairoContext::bitmap({4, 4}, 1, true);
    opaque->setFillColor(Color::whiteColor());
    opaque->fillRect(Rect(0, 0, 2, 4));
    auto image = opaque->makeImage();
    expectColor(image->pixel(0, 0), Color::whiteColor());
    expectColor(image->pixel(3, 0), Color::blackColor()); // never transparent
    // A size with no area, or one too large for a bitmap, gives no context, so callers have to
    // check the result.
    EXPECT_FALSE(CairoContext::bitmap({0, 10}));
    EXPECT_FALSE(CairoContext::bitmap({100000, 10}));

    auto pdf = CairoContext::pdf(Rect(0, 0, 200, 100));
    ASSERT_TRUE(pdf);
    // The PDF context adds no flip of its own; the drawing code does it with the two calls below.
    EXPECT_TRUE(pdf->ctm().isIdentity());
    pdf->translate(0, 100);
    pdf->scale(1, -1); // drawing code flips to draw upright
    pdf->setFillColor(Color::redColor());
    pdf->fillRect(Rect(10, 10, 50, 20));
    // A PDF context has no pixels to make an image from, just as a bitmap context, in the last
    // check, has no PDF to finish.
    EXPECT_FALSE(pdf->makeImage());
    auto bytes = pdf->finishPdf();
    ASSERT_TRUE(bytes);
    std::string text(bytes->begin(), bytes->end());
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(text.rfind("%PDF-", 0), 0u);
    EXPECT_NE(text.find("/Count 1"), std::string::npos); // one page
    EXPECT_NE(text.find("/MediaBox [ 0 0 200 100 ]"), std::string::npos);
    // Finishing again returns the same bytes and adds no page or second ending.
    EXPECT_EQ(pdf->finishPdf(), bytes);
    EXPECT_FALSE(CairoContext::bitmap({1, 1})->finishPdf());
}

} // namespace
