/*
 * Checks three small shape views, a justified label and a marquee without rendering pixels. Shapes
 * and the label are drawn into a recording context, and the resulting text commands are compared
 * with the geometry worked out by hand. The marquee tests instead read label frames and the order
 * of labelArr while a test clock, created before the marquee, is advanced by hand. Expected text
 * sizes rest on the current text measurer, under which a Chinese character is as wide as its font
 * size and a Latin letter or space half that.
 */
#include "widgets/NUV_LabelAlignmentHor.h"
#include "widgets/TavMarqueeTextLabel.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UQ_ArcView.h"
#include "widgets/UQ_ArrowView.h"
#include "widgets/UQ_TriangleView.h"

#include "platform/core/Clock.h"
#include "platform/graphics/RecordingContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using platform::Color;
using platform::Rect;
namespace ui = platform::ui;

namespace {

// Calls drawRect directly over the view's bounds, so no window is needed. A fresh recording per
// call keeps two draws of one view from adding up, and an empty result means that the view issued
// no command at all.
std::vector<std::string> drawn(ui::View& view) {
    platform::RecordingContext recording;
    {
        platform::ScopedCurrentContext current(recording);
        view.drawRect(view.bounds());
    }
    return recording.lines();
}

} // namespace

// --- Shapes --------------------------------------------------------------------------------------------------------

TEST(DrawnShapes, TriangleFillsBelowTheRisingDiagonal) {
    auto triangle = UQ_TriangleView::create(Color::redColor(), Rect{0, 0, 10, 10});
    EXPECT_EQ(triangle->backgroundColor(), Color::clearColor());
    // Comparing the whole list fixes the order too, and an extra command fails the test. With y
    // growing downwards, the three points enclose the lower-right half of the square.
    EXPECT_EQ(drawn(*triangle), (std::vector<std::string>{
                                    "beginPath",
                                    "moveTo {0, 10}",
                                    "lineTo {10, 10}",
                                    "lineTo {10, 0}",
                                    "closePath",
                                    "setFillColor rgba(1, 0, 0, 1)",
                                    "setStrokeColor rgba(1, 0, 0, 1)",
                                    "fillPath winding fill=rgba(1, 0, 0, 1)",
                                }));
}

TEST(DrawnShapes, CornerTriangleOnAButtonSitsInsideThePads) {
    auto button = ui::Button::create(Rect{0, 0, 80, 30});
    auto triangle = NUV_Category::uq_addRightBottomCornerTriangleWithColor(*button, Color::blueColor(), 8, 2, 3);
    ASSERT_EQ(triangle->superview(), button);
    // The arguments 8, 2, 3 are side, bottom pad and right pad, which gives x = 80 - 8 - 3 = 69
    // and y = 30 - 2 - 8 = 20. Unequal pads make a swap of the two show up.
    EXPECT_EQ(triangle->frame(), (Rect{80 - 8 - 3, 30 - 2 - 8, 8, 8}));
    EXPECT_EQ(triangle->fillColor, Color::blueColor());
}

TEST(DrawnShapes, ArrowStrokesASevenPointChevron) {
    auto arrow = UQ_ArrowView::create(Color::grayColor(), Rect{0, 0, 12, 12});
    const auto lines = drawn(*arrow);
    // An assertion rather than an expectation, because the indexing below would run past the end
    // of a shorter list.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2], "moveTo {0, 0}");
    // The tip sits at half the height but at x = 7, not at the 12-point right edge.
    EXPECT_EQ(lines[3], "lineTo {7, 6}");
    EXPECT_EQ(lines[4], "lineTo {0, 12}");
    // rfind with position 0 is a prefix test, so whatever the recorder writes after the width is
    // left open.
    EXPECT_EQ(lines[5].rfind("strokePath stroke=" + Color::grayColor().description() + " width=1", 0), 0u) << lines[5];
}

TEST(DrawnShapes, ArcIsTheCircleThroughTopCentreAndBottomCorners) {
    auto arc = UQ_ArcView::create(Rect{0, 0, 375, 20});
    arc->setFillColor(Color::whiteColor());
    const double r = UQ_ArcView::radiusForSize({375, 20});
    // For half width 187.5 and height 20, r = (187.5² + 20²) / (2 * 20) = 35556.25 / 40 =
    // 888.90625.
    EXPECT_DOUBLE_EQ(r, 888.90625);
    // Both bottom corners lie on the circle.
    EXPECT_DOUBLE_EQ(std::hypot(187.5, r - 20), r);

    const auto lines = drawn(*arc);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "setLineWidth 0");
    // The centre lies r below the top edge, far outside the 20-point view, so just the cap of the
    // full circle falls within the bounds.
    EXPECT_EQ(lines[3], "moveTo {187.5, 888.90625}");
    EXPECT_EQ(lines[4].rfind("addArc {187.5, 888.90625} 888.90625 0 6.28", 0), 0u) << lines[4];
    EXPECT_NE(lines[4].find(" clockwise"), std::string::npos) << lines[4];
    EXPECT_EQ(lines[6].rfind("drawPath", 0), 0u) << lines[6];

    // A view without height has no circle.
    arc->setFrame(Rect{0, 0, 375, 0});
    // As the height goes to 0 the radius grows without limit, so the view must issue no command,
    // not even the line width.
    EXPECT_TRUE(drawn(*arc).empty());
}

// --- Justified label -----------------------------------------------------------------------------------------------

TEST(JustifiedLabel, JustifiedWithSpacingLessPointFourInBold12ByDefault) {
    auto label = NUV_LabelAlignmentHor::create(Rect{0, 0, 100, 60});
    EXPECT_EQ(label->backgroundColor(), Color::clearColor());
    EXPECT_TRUE(drawn(*label).empty()); // no text yet

    label->setText("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十", 10);
    label->setTextColor(Color::redColor());
    // The text arrives as one command over the full bounds; breaking it into lines is left to the
    // text layout.
    const auto lines = drawn(*label);
    ASSERT_EQ(lines.size(), 1u);
    const platform::Font bold = platform::Font::boldSystemFont(12);
    EXPECT_NE(lines[0].find("in {{0, 0}, {100, 60}} font=" + bold.name() + " 12 color=rgba(1, 0, 0, 1)"),
              std::string::npos)
        << lines[0];

    ASSERT_TRUE(label->string);
    const auto& attributes = label->string->attributesAt(0);
    ASSERT_TRUE(attributes.paragraphStyle);
    // The 10 given to setText less 0.4.
    EXPECT_DOUBLE_EQ(attributes.paragraphStyle->lineSpacing, 9.6);
    EXPECT_EQ(attributes.paragraphStyle->alignment, platform::TextAlignment::Justified);
    EXPECT_EQ(label->font()->name(), bold.name());
    EXPECT_TRUE(label->font()->isBold());

    // Eight 12-point characters a line, 14.4 high, 9.6 apart: two of the four lines fit 60 points.
    platform::TextLayoutOptions options;
    // Eight characters take 96 of the 100 points and a ninth would need 108, so 30 characters make
    // four lines. Two lines need 2 * 14.4 + 9.6 = 38.4 points, three need 62.4 and no longer fit.
    options.maxSize = {100, 60};
    const auto layout = platform::TextMeasurer::current().layout(*label->string, options);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(layout.lines[1].y, 14.4 + 9.6);
}

TEST(JustifiedLabel, OwnFontAndColourAndNothingWhenNoLineFits) {
    auto label = NUV_LabelAlignmentHor::create(Rect{0, 0, 100, 10});
    label->setFont(platform::Font::systemFont(15));
    label->setText("行情", 4);
    EXPECT_TRUE(drawn(*label).empty()); // a 15-point line needs 18 points

    label->setFrame(Rect{0, 0, 100, 20});
    const auto lines = drawn(*label);
    ASSERT_EQ(lines.size(), 1u);
    // No colour was set on this label, so black is the default.
    EXPECT_NE(lines[0].find(platform::Font::systemFont(15).name() + " 15 color=rgba(0, 0, 0, 1)"), std::string::npos)
        << lines[0];
    EXPECT_DOUBLE_EQ(label->string->attributesAt(0).paragraphStyle->lineSpacing, 3.6);
}

// --- Marquee -------------------------------------------------------------------------------------------------------

TEST(MarqueeLabel, OnePassTakesAFifthOfTheLengthInSeconds) {
    // The last string is written as two literals because a \x escape takes in every hex digit
    // after it and would swallow the letters abcdef.
    auto marquee =
        TavMarqueeTextLabel::create(Rect{0, 0, 100, 20}, "x", platform::Font::systemFont(10), Color::blackColor());
    struct Case {
        int units;
        double seconds;
    };
    // The fraction is dropped: 23 / 5 = 4.6 gives 4, and fewer than five units give 0.
    for (const Case c : {Case{23, 4}, Case{37, 7}, Case{4, 0}, Case{5, 1}}) {
        EXPECT_EQ(marquee->displayDurationForString(std::string(size_t(c.units), 'a')), c.seconds) << c.units;
    }
    // Two-unit characters (outside the basic plane) count twice.
    EXPECT_EQ(marquee->displayDurationForString("\xF0\x9F\x93\x88\xF0\x9F\x93\x88"
                                                "abcdef"),
              2);
}

TEST(MarqueeLabel, FittingTextNeverMoves) {
    platform::TestClock clock;
    auto marquee =
        TavMarqueeTextLabel::create(Rect{0, 0, 200, 20}, "公告", platform::Font::systemFont(10), Color::blackColor());
    ASSERT_EQ(marquee->labelArr.size(), 1u);
    EXPECT_FALSE(marquee->isNeedReserve);
    EXPECT_TRUE(marquee->clipsToBounds());
    const auto label = marquee->labelArr[0];
    EXPECT_EQ(label->text(), "公告    ");
    // Two characters of 10 points and four spaces of 5 make 40, well inside the 200-point view, so
    // no second copy is made.
    EXPECT_EQ(label->frame(), (Rect{0, 0, 40, 20}));
    marquee->start();
    clock.advance(10);
    EXPECT_EQ(label->frame(), (Rect{0, 0, 40, 20}));
}

TEST(MarqueeLabel, CopiesTakeTurnsEveryPassAndStopLetsThePassFinish) {
    platform::TestClock clock;
    // 19 units and four spaces: 23 units, 115 points in a 10-point font, a 4-second pass.
    auto marquee = TavMarqueeTextLabel::create(Rect{0, 0, 100, 20}, "Shanghai Composite ",
                                               platform::Font::systemFont(10), Color::redColor());
    ASSERT_TRUE(marquee->isNeedReserve);
    ASSERT_EQ(marquee->labelArr.size(), 2u);
    EXPECT_EQ(marquee->timeInterval, 4);
    EXPECT_EQ(marquee->rectMark1, (Rect{0, 0, 115, 20}));
    EXPECT_EQ(marquee->rectMark2, (Rect{115, 0, 115, 20}));
    // Kept by identity, since labelArr is reordered on every pass and an index does not stay with
    // one copy.
    const auto a = marquee->labelArr[0], b = marquee->labelArr[1];
    EXPECT_EQ(a->frame(), marquee->rectMark1);
    EXPECT_EQ(b->frame(), marquee->rectMark2);
    EXPECT_EQ(a->textColor(), Color::redColor());
    // Nothing moves before start.
    clock.advance(5);
    EXPECT_EQ(a->frame(), marquee->rectMark1);

    // start: the copies change slots and the leading one (b, now at the left edge) runs out to the left.
    marquee->start();
    EXPECT_EQ(marquee->labelArr[0], b);
    // The frame already holds the end of the running pass, not the position on the way there. So
    // -115 is read straight after start, with no time elapsed.
    EXPECT_EQ(b->frame(), (Rect{-115, 0, 115, 20}));
    EXPECT_EQ(a->frame(), (Rect{0, 0, 115, 20}));
    clock.advance(3.9);
    EXPECT_EQ(marquee->labelArr[0], b);
    // At 4 s the pass ends and the next one runs with a leading.
    clock.advance(0.1);
    EXPECT_EQ(marquee->labelArr[0], a);
    EXPECT_EQ(a->frame(), (Rect{-115, 0, 115, 20}));
    EXPECT_EQ(b->frame(), (Rect{0, 0, 115, 20}));

    // stop during a pass: it finishes, both copies rest in their slots, and nothing runs after it.
    clock.advance(1);
    marquee->stop();
    clock.advance(3);
    // The pass that was running still swaps the copies when it ends: a has left on the left and
    // goes back to the right-hand slot, while b takes the visible one.
    EXPECT_EQ(marquee->labelArr[0], b);
    EXPECT_EQ(b->frame(), marquee->rectMark1);
    EXPECT_EQ(a->frame(), marquee->rectMark2);
    // Long enough for five more passes, had the loop gone on.
    clock.advance(20);
    EXPECT_EQ(b->frame(), marquee->rectMark1);
    EXPECT_EQ(a->frame(), marquee->rectMark2);

    // start resumes.
    marquee->start();
    // Starting from rest swaps the copies at once, as the first start did.
    EXPECT_EQ(marquee->labelArr[0], a);
    EXPECT_EQ(a->frame(), (Rect{-115, 0, 115, 20}));
    clock.advance(4);
    EXPECT_EQ(marquee->labelArr[0], b);
}

TEST(MarqueeLabel, StopAndStartWithinOnePassKeepOneLoop) {
    platform::TestClock clock;
    auto marquee = TavMarqueeTextLabel::create(Rect{0, 0, 100, 20}, "Shanghai Composite ",
                                               platform::Font::systemFont(10), Color::blackColor());
    const auto a = marquee->labelArr[0], b = marquee->labelArr[1];
    marquee->start();
    clock.advance(1);
    marquee->stop();
    // The pass begun at 0 s is still running, so this start must neither swap the copies nor begin
    // a second loop. The leader is then b from 0 s, a from 4 s, b from 8 s and a from 12 s; an
    // extra swap here would put b in front at 4 s.
    marquee->start();
    // One loop: the copies change places once every 4 s.
    clock.advance(3);
    EXPECT_EQ(marquee->labelArr[0], a);
    clock.advance(4);
    EXPECT_EQ(marquee->labelArr[0], b);
    clock.advance(4);
    EXPECT_EQ(marquee->labelArr[0], a);
    // The end frame of a new pass rather than a resting slot, which shows that the earlier stop no
    // longer holds.
    EXPECT_EQ(a->frame(), (Rect{-115, 0, 115, 20}));
}
