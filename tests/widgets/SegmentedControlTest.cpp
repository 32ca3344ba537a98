/*
 * Tests a strip of segment buttons on three levels: the layout of its rows and columns, the
 * selection with its delegate reports, and the marks that a single button draws. The strip is
 * built by the fixture's make, styled with skin colours, and then changed by taps or by setters,
 * after which its buttons, separators and underlines are inspected. Drawing is checked without a
 * screen, by letting a button draw into a recording context and comparing the recorded operations
 * as text. Most expected numbers follow from the frame, the pad and a fixed text width per letter.
 */
#include "widgets/NUV_SegmentButton.h"
#include "widgets/NUV_SegmentedControlView.h"
#include "widgets/NUV_SegmentedControlViewDelegate.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/RecordingContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"

#include <gtest/gtest.h>

#include "support/Pixels.h"
#include "support/SourcePaths.h"

using platform::Color;
using platform::Font;
using platform::Rect;
using testsupport::hex;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

// Keeps each reported index in order. Clearing responds makes it a delegate that declines the
// click report, so one object covers both kinds.
struct Recorder : NUV_SegmentedControlViewDelegate {
    std::vector<int64_t> indexes;
    bool responds = true;
    bool respondsToClickIndex() const override { return responds; }
    void segmentedControl(NUV_SegmentedControlView&, int64_t index) override { indexes.push_back(index); }
};

// The strip takes most of its colours as skin collectors, looked up by key, rather than as plain
// colours.
std::shared_ptr<UQ_SkinCollector> key(const char* name) {
    return UQ_SkinCollector::skinCollectorWithCollectorKey(name);
}

// The day colours of the keys the strip is styled with.
const Color kSelBack = hex(0xEAF1FD), kNorBack = hex(0xF0F2F5), kSelText = hex(0x2B6DE5), kNorText = hex(0x646A73);

// Holds what a strip needs around it: a clock, a visible window, the day skin and a delegate. The
// clock comes first among the members, so it outlives the window.
class SegmentedControlTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        // The style is fixed to DAY because the colour constants above are the day values of their
        // keys; under another style the comparisons would not hold.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle("DAY");
        window = ui::Window::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override { window->setHidden(true); }

    // The defaults give a row without pad and with equal widths. The closing 2.0 is the mark
    // height, which the tests find again as fMarkLineHeight_W and as the height of the underlines.
    // The control is added to the window, so taps can reach it.
    std::shared_ptr<NUV_SegmentedControlView> make(const Rect& frame, std::vector<std::string> titles, int32_t type = 0,
                                                   double pad = 0, double lastWidth = 0) {
        auto control =
            NUV_SegmentedControlView::create(frame, titles, type, pad, Color::redColor(), recorder, lastWidth, 2.0);
        window->addSubview(control);
        return control;
    }
    // The look a screen gives the strip before its start index.
    void style(NUV_SegmentedControlView& control) {
        control.setSegmentControlButtonFont(Font::systemFont(14));
        control.setSegmentControlButtonSelectedFont(Font::boldSystemFont(16));
        // The selected colour goes first and the normal one second, here and in the font colour
        // call; swapping them would invert the whole look.
        control.setSegmentControlButtonBackColor(key("HangQing_SegBackColor_Sel"), key("HangQing_SegBackColor_Nol"));
        control.setSegmentControlButtonFontColor(key("HangQing_FontColor_SegmentSel"),
                                                 key("HangQing_FontColor_SegmentNor"));
    }
    // Underlines are children of the strip, not of the buttons, and are tagged from 100001. A
    // column has none, so the result may be null.
    static std::shared_ptr<ui::View> underline(NUV_SegmentedControlView& control, int64_t i) {
        return control.viewWithTag(100001 + i);
    }
    static std::vector<int64_t> visibleUnderlines(NUV_SegmentedControlView& control) {
        std::vector<int64_t> shown;
        // Missing underlines count as not visible, so the helper also works for a column.
        for (int64_t i = 0; i < control.getSegmentControlButtonCount(); ++i)
            if (auto u = underline(control, i); u && !u->hidden()) shown.push_back(i);
        return shown;
    }

    platform::TestClock clock;
    std::shared_ptr<ui::Window> window;
    // The fixture holds the owning reference and the strip only a weak one, so a test can reset
    // this to play a delegate that has gone away.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

// Frames come back in the order of the buttons, so a test can compare a whole row in one step.
std::vector<Rect> frames(const std::vector<std::shared_ptr<NUV_SegmentButton>>& buttons) {
    std::vector<Rect> out;
    for (auto& b : buttons) out.push_back(b->frame());
    return out;
}
std::vector<Rect> frames(const std::vector<std::shared_ptr<ui::ImageView>>& views) {
    std::vector<Rect> out;
    for (auto& v : views) out.push_back(v->frame());
    return out;
}

// Frames go through the views' centre and bounds, which may move the last bit of a third.
testing::AssertionResult sameFrames(const std::vector<Rect>& actual, const std::vector<Rect>& expected) {
    // The tolerance is far below a pixel and only absorbs rounding, so a layout that is really off
    // still fails.
    auto close = [](double a, double b) { return std::abs(a - b) < 1e-9; };
    // The counts are compared first, and the loop runs only while same holds; otherwise a shorter
    // expected list would be read past its end.
    bool same = actual.size() == expected.size();
    for (size_t i = 0; same && i < actual.size(); ++i)
        same = close(actual[i].minX(), expected[i].minX()) && close(actual[i].minY(), expected[i].minY()) &&
               close(actual[i].size.width, expected[i].size.width) &&
               close(actual[i].size.height, expected[i].size.height);
    if (same) return testing::AssertionSuccess();
    auto text = [](const std::vector<Rect>& rects) {
        std::string out;
        for (auto& r : rects) out += platform::toString(r) + " ";
        return out;
    };
    // The message prints both lists whole, since a wrong width usually shifts all the later frames
    // too.
    return testing::AssertionFailure() << text(actual) << "instead of " << text(expected);
}

} // namespace

// Runs one table of layouts through the same checks. Each case gives the constructor's input
// together with the button and separator frames it must lead to.
TEST_F(SegmentedControlTest, BuildsRowsAndColumnsWithSeparatorsOnlyBetweenPaddedButtons) {
    struct Case {
        const char* name;
        Rect frame;
        std::vector<std::string> titles;
        int32_t type;
        double pad, lastWidth;
        std::vector<Rect> buttons, separators;
    };
    // Two pads of 1 lie between three buttons, which leaves 298 of the 300 points to share.
    const double third = 298.0 / 3;
    // A last width is taken off before the rest is shared: (300 - 60 - 2) / 2 = 119 for the first
    // two buttons, and the third gets 60. A single title takes the last width itself. A column
    // divides its height in the same way: (90 - 2 * 3) / 3 = 28, so the buttons start at 0, 31 and
    // 62. Without a pad there are no separators at all.
    const std::vector<Case> cases = {
        {"equal row",
         {0, 0, 300, 40},
         {"A", "B", "C"},
         0,
         1,
         0,
         {{0, 0, third, 40}, {third + 1, 0, third, 40}, {2 * (third + 1), 0, third, 40}},
         {{third, 0, 1, 40}, {2 * third + 1, 0, 1, 40}}},
        {"last width",
         {0, 0, 300, 40},
         {"A", "B", "C"},
         0,
         1,
         60,
         {{0, 0, 119, 40}, {120, 0, 119, 40}, {240, 0, 60, 40}},
         {{119, 0, 1, 40}, {239, 0, 1, 40}}},
        {"one title, last width", {0, 0, 300, 40}, {"A"}, 0, 1, 80, {{0, 0, 80, 40}}, {}},
        {"no pad", {0, 0, 200, 40}, {"A", "B"}, 0, 0, 0, {{0, 0, 100, 40}, {100, 0, 100, 40}}, {}},
        {"column",
         {0, 0, 100, 90},
         {"A", "B", "C"},
         1,
         3,
         0,
         {{0, 0, 100, 28}, {0, 31, 100, 28}, {0, 62, 100, 28}},
         {{0, 28, 100, 3}, {0, 59, 100, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto control = make(c.frame, c.titles, c.type, c.pad, c.lastWidth);
        EXPECT_TRUE(sameFrames(frames(control->buttons()), c.buttons));
        EXPECT_TRUE(sameFrames(frames(control->separators()), c.separators));
        for (size_t i = 0; i < c.titles.size(); ++i) {
            auto button = control->buttons()[i];
            // Button tags start at 1001, well apart from the underline tags, and looking one up in
            // the strip must give the same object as the buttons list.
            EXPECT_EQ(button->tag(), 1001 + int64_t(i));
            EXPECT_EQ(control->viewWithTag(1001 + int64_t(i)), button);
            EXPECT_EQ(button->titleForState(ui::ControlStateNormal), c.titles[i]);
            EXPECT_EQ(button->buttonType(), ui::ButtonType::Custom);
            EXPECT_EQ(button->fMarkLineHeight_W, 2);
            // Rows have a hidden underline per button, the title's width + 10 (the unset font measures as the
            // default 12-point font of plain text: 6 per letter), centred, 7 above the bottom; columns have none.
            auto line = underline(*control, int64_t(i));
            if (c.type != 0) {
                EXPECT_FALSE(line);
                continue;
            }
            ASSERT_TRUE(line);
            EXPECT_TRUE(line->hidden());
            const Rect b = button->frame();
            EXPECT_TRUE(sameFrames({line->frame()}, {Rect(b.minX() + (b.size.width - 16) / 2, 33, 16, 2)}));
        }
        // Takes the strip out of the window, so the next case does not lie on top of it.
        control->removeFromSuperview();
    }
}

// A new layout forgets the last width given at creation: the 60 for the third button is dropped
// and all three share the new frame.
TEST_F(SegmentedControlTest, ReLayoutGivesEqualWidthsAgain) {
    auto control = make({0, 0, 300, 40}, {"A", "B", "C"}, 0, 1, 60);
    control->setSegmentControlButtonFont(Font::systemFont(10));
    control->reSetViewWithFrame({0, 0, 401, 50});
    // (401 - 2) / 3 = 133, so the buttons start at 0, 134 and 268.
    EXPECT_EQ(frames(control->buttons()), (std::vector<Rect>{{0, 0, 133, 50}, {134, 0, 133, 50}, {268, 0, 133, 50}}));
    EXPECT_EQ(frames(control->separators()), (std::vector<Rect>{{133, 0, 1, 50}, {267, 0, 1, 50}}));
    // The underline is measured with the font now set (5 per letter); its top follows the control's own height.
    EXPECT_EQ(underline(*control, 1)->frame(), Rect(134 + (133 - 15) / 2.0, 33, 15, 2));

    auto column = make({0, 0, 100, 90}, {"A", "B"}, 1, 2);
    column->reSetViewWithFrame({0, 0, 80, 42});
    // Two buttons share 42 less one pad of 2, which gives 20 each, with the separator between them
    // at 20.
    EXPECT_EQ(frames(column->buttons()), (std::vector<Rect>{{0, 0, 80, 20}, {0, 22, 80, 20}}));
    EXPECT_EQ(frames(column->separators()), (std::vector<Rect>{{0, 20, 80, 2}}));
}

// Choosing a segment is reported whether it comes from a tap or from code, and also when the
// segment is already the current one.
TEST_F(SegmentedControlTest, TapsAndCodeReportTheIndexAndTheSelectedSegmentAgain) {
    auto control = make({0, 0, 300, 40}, {"A", "B", "C"});
    style(*control);
    control->setSegmentControlSelectIndex(0);
    EXPECT_EQ(recorder->indexes, (std::vector<int64_t>{0}));

    ASSERT_TRUE(drive::tap(*control->buttons()[1]));
    ASSERT_TRUE(drive::tap(*control->buttons()[1]));
    control->setSegmentControlSelectIndex(2);
    EXPECT_EQ(recorder->indexes, (std::vector<int64_t>{0, 1, 1, 2}));
    EXPECT_EQ(control->nCurrSelectIndex, 2);

    // The selected look: selected colours and font on the chosen button, the normal ones elsewhere.
    auto& chosen = *control->buttons()[2];
    auto& other = *control->buttons()[0];
    // The strip shows its choice by exchanging the colours of the normal state, not by using the
    // button's selected state, so the normal state is the one to read here.
    EXPECT_EQ(chosen.titleColorForState(ui::ControlStateNormal), kSelText);
    EXPECT_EQ(chosen.backgroundColor(), kSelBack);
    EXPECT_EQ(chosen.titleLabel()->font(), Font::boldSystemFont(16));
    EXPECT_EQ(other.titleColorForState(ui::ControlStateNormal), kNorText);
    EXPECT_EQ(other.backgroundColor(), kNorBack);
    EXPECT_EQ(other.titleLabel()->font(), Font::systemFont(14));

    // A delegate that does not answer, or one that is gone, is not told.
    recorder->responds = false;
    // The choice is still made while the delegate declines; the count checked below stays at the 4
    // reports from before.
    control->setSegmentControlSelectIndex(1);
    recorder->responds = true;
    EXPECT_EQ(recorder->indexes.size(), 4u);
    // Drops the owning reference, so the strip's weak one expires. The next choice must still
    // change the current index without anybody to tell.
    recorder.reset();
    control->setSegmentControlSelectIndex(0);
    EXPECT_EQ(control->nCurrSelectIndex, 0);
}

// Index -1 removes only the look of the selection, while an index past the end is stored as it is.
// Neither of them is reported.
TEST_F(SegmentedControlTest, NegativeIndexHidesTheSelectionAndAnIndexPastTheEndSelectsNothing) {
    auto control = make({0, 0, 300, 40}, {"A", "B", "C"});
    style(*control);
    // The type is a property of the strip but shows only on the selected button: button 1 takes it
    // when chosen and falls back to 0 when the selection is hidden.
    control->setSegmentControlButtonType(1);
    control->setSegmentControlSelectIndex(1);
    auto& current = *control->buttons()[1];
    EXPECT_EQ(current.segmentButtonType, 1);

    control->setSegmentControlSelectIndex(-1);
    // The current index survives, and this is what lets the later look pass bring the selection
    // back.
    EXPECT_EQ(control->nCurrSelectIndex, 1);
    EXPECT_EQ(current.segmentButtonType, 0);
    EXPECT_EQ(current.titleColorForState(ui::ControlStateNormal), kNorText);
    EXPECT_EQ(current.backgroundColor(), kNorBack);
    EXPECT_EQ(recorder->indexes, (std::vector<int64_t>{1}));
    // The next look pass shows it selected again.
    control->resetButtonSelectedClocr();
    EXPECT_EQ(current.segmentButtonType, 1);
    EXPECT_EQ(current.titleColorForState(ui::ControlStateNormal), kSelText);

    control->setSegmentControlSelectIndex(7);
    // The index 7 is kept although there are only three buttons. No button matches it, so the look
    // pass leaves them all normal.
    EXPECT_EQ(control->nCurrSelectIndex, 7);
    EXPECT_EQ(recorder->indexes, (std::vector<int64_t>{1}));
    control->resetButtonSelectedClocr();
    for (auto& b : control->buttons()) EXPECT_EQ(b->titleColorForState(ui::ControlStateNormal), kNorText);
    // With the current index past the end, -1 finds no button and changes nothing.
    control->setSegmentControlSelectIndex(-1);
    EXPECT_EQ(control->nCurrSelectIndex, 7);

    // Back to the index the screen noted, without a report.
    control->lastClickedIndex = 2;
    control->selectLastIndexWithOutAction();
    EXPECT_EQ(control->buttons()[2]->titleColorForState(ui::ControlStateNormal), kSelText);
    EXPECT_EQ(recorder->indexes, (std::vector<int64_t>{1}));
}

// An underline shows only when isShowBottomLine is set before the choice, and the previous one
// must go when another segment is chosen.
TEST_F(SegmentedControlTest, AtMostOneUnderlineTwoPointsHighOnOrAboveTheBottom) {
    struct Case {
        bool show;
        int32_t direction;
        std::vector<int64_t> visible;
        double top;
    };
    // In a strip 40 high, direction 0 puts the 2-point line right at the bottom, 40 - 2 = 38, and
    // direction 1 lifts it by another 3 to 35. The top of the first case is not read, as no line
    // shows there.
    for (const Case& c : {Case{false, 0, {}, 0}, Case{true, 0, {2}, 38}, Case{true, 1, {2}, 35}}) {
        SCOPED_TRACE(testing::Message() << c.show << " " << c.direction);
        auto control = make({0, 0, 300, 40}, {"A", "B", "C"});
        control->isShowBottomLine = c.show;
        control->segmentDirection = c.direction;
        style(*control);
        control->setSegmentControlSelectIndex(0);
        // The second choice matters: it proves that the underline of segment 0 is hidden again,
        // which a single choice could not show.
        control->setSegmentControlSelectIndex(2);
        EXPECT_EQ(visibleUnderlines(*control), c.visible);
        if (c.show) {
            auto line = underline(*control, 2);
            EXPECT_EQ(line->frame().origin.y, c.top);
            EXPECT_EQ(line->frame().size.height, 2);
            EXPECT_EQ(line->backgroundColor(), kSelText);
            // The chosen underline must be the frontmost subview, or the buttons and their
            // backgrounds could cover it.
            EXPECT_EQ(control->subviews().back(), line);
        }
        control->removeFromSuperview();
    }
    // A column never gets underlines, even with the flag set.
    auto column = make({0, 0, 100, 90}, {"A", "B"}, 1);
    column->isShowBottomLine = true;
    style(*column);
    column->setSegmentControlSelectIndex(1);
    EXPECT_FALSE(underline(*column, 0));
    EXPECT_FALSE(underline(*column, 1));
}

// With no titles the constructor leaves the view bare: the delegate stays unset and segmentType
// stays 0 although 1 was passed. Every later call has to cope with an empty button list, and the
// getters answer with 0, nullopt or an empty rect.
TEST_F(SegmentedControlTest, NoTitlesMakeAnEmptyViewThatIgnoresEveryCall) {
    auto control = make({0, 0, 300, 40}, {}, 1, 2, 50);
    EXPECT_TRUE(control->subviews().empty());
    EXPECT_TRUE(control->nuvSegmentDelegate.expired());
    EXPECT_EQ(control->segmentType, 0);
    style(*control);
    control->setSegmentControlButtonType(2);
    control->setSegmentControlSelectIndex(0);
    control->setSegmentControlSelectIndex(-1);
    control->setSegmentControlLastButtonPoint(1);
    // Titles given later only rename existing buttons, so none appears here.
    control->reSetViewTitle({"X"});
    control->reSetViewWithFrame({0, 0, 10, 10});
    control->setSegmentControlButtonNameWithIndex(0, "X");
    control->showCycleDot(true, 0, Color::redColor(), 4);
    control->setFButtonLine_W(5);
    control->setFButtonLine_Color(key("HangQing_FontColor_SegmentSel"));
    control->setSepLineLabBackgroundColor(key("FSKLine_Color_AreaSegment_line"));
    control->selectLastIndexWithOutAction();
    EXPECT_TRUE(control->subviews().empty());
    EXPECT_EQ(control->getSegmentControlButtonCount(), 0);
    EXPECT_EQ(control->getLastButtonSegButPointType(), 0);
    EXPECT_EQ(control->getSegmentControlButtonNameWithIndex(0), std::nullopt);
    EXPECT_EQ(control->getSegmentControlButtonRectWithIndex(0), Rect());
    EXPECT_TRUE(recorder->indexes.empty());
}

TEST_F(SegmentedControlTest, TitlesDotsArrowsAndLinesByIndex) {
    auto control = make({0, 0, 300, 40}, {"A", "B", "C"}, 0, 1);
    // Fewer titles than buttons rename just the first ones; the third keeps its C.
    control->reSetViewTitle({"X", "Y"});
    EXPECT_EQ(control->getSegmentControlButtonNameWithIndex(0), "X");
    EXPECT_EQ(control->getSegmentControlButtonNameWithIndex(2), "C");
    control->setSegmentControlButtonNameWithIndex(2, "Z");
    // There is no button 3, so the name is dropped, and reading it back below gives nullopt rather
    // than an empty string.
    control->setSegmentControlButtonNameWithIndex(3, "nothing");
    EXPECT_EQ(control->getSegmentControlButtonNameWithIndex(2), "Z");
    EXPECT_EQ(control->getSegmentControlButtonNameWithIndex(3), std::nullopt);
    EXPECT_TRUE(
        sameFrames({control->getSegmentControlButtonRectWithIndex(2)}, {Rect(2 * (298.0 / 3 + 1), 0, 298.0 / 3, 40)}));

    control->setSegmentControlLastButtonPoint(3);
    EXPECT_EQ(control->getLastButtonSegButPointType(), 3);
    // The last argument becomes the horizontal position of the dot in the button, and leftType
    // tells the button whether to draw it.
    control->showCycleDot(true, 1, Color::redColor(), 12);
    EXPECT_EQ(control->buttons()[1]->leftType, 1);
    EXPECT_EQ(control->buttons()[1]->leftMark_X, 12);
    control->showCycleDot(false, 1, Color::redColor(), 12);
    EXPECT_EQ(control->buttons()[1]->leftType, 0);
    // Indexes on both sides of the range, -1 and 3, must be ignored without touching a button.
    control->showCycleDot(true, -1, Color::redColor(), 12);
    control->showCycleDot(true, 3, Color::redColor(), 12);

    control->setFButtonLine_W(24);
    for (auto& b : control->buttons()) EXPECT_EQ(b->fButtonLine_W, 24);
    auto lineColor = key("HangQing_Color_SegmentControlBottomLine");
    control->setFButtonLine_Color(lineColor);
    // The buttons keep the collector itself, so the same object is expected and not just an equal
    // colour.
    for (auto& b : control->buttons()) EXPECT_EQ(b->markColor, lineColor);
    control->setSepLineLabBackgroundColor(key("FSKLine_Color_AreaSegment_line"));
    for (auto& s : control->separators()) EXPECT_EQ(s->backgroundColor(), hex(0xE6E9F1));

    const size_t before = control->subviews().size();
    control->setSegmentControlViewLine(Color::blackColor());
    control->setSegmentControlViewLine(Color::blackColor());
    // Two calls add two views, so a second call does not reuse the first line. The line is 1 high
    // and sits at 40 - 1 = 39.
    ASSERT_EQ(control->subviews().size(), before + 2);
    EXPECT_EQ(control->subviews().back()->frame(), Rect(0, 39, 300, 1));
}

namespace {

// What a segment button draws, as recorded operations of one kind.
std::vector<std::string> drawn(NUV_SegmentButton& button, const std::string& operation) {
    button.layoutIfNeeded();
    platform::RecordingContext context;
    platform::ScopedCurrentContext current(context);
    button.drawRect(button.bounds());
    return context.lines(operation);
}

// A button on its own, without strip or window. Two letters are 10 wide, so in a button of 100 the
// title runs from 45 to 55, which the arrow positions below rely on.
std::shared_ptr<NUV_SegmentButton> segmentButton(double width, double height, const std::string& title) {
    auto button = NUV_SegmentButton::create(Rect(0, 0, width, height));
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitleColor(Color::blackColor(), ui::ControlStateNormal);
    button->titleLabel()->setFont(Font::systemFont(10)); // 5 points a letter
    button->setBackgroundColor(Color::whiteColor());
    button->fMarkLineHeight_W = 2;
    return button;
}

} // namespace

// Goes through the mark kinds on one button and then adds the dot. The mark height is 2, so the
// bars cover the last 2 points of their edge.
TEST_F(SegmentedControlTest, MarksFillTheBarsAndNotchesOfTheirKind) {
    const std::string white = " fill=" + Color::whiteColor().description();
    const std::string blue = " fill=" + kSelText.description();
    auto button = segmentButton(100, 40, "AB");
    button->markColor = key("FSKLine_Color_FQSegmentSel");

    button->segmentButtonType = 0;
    // Kind 0 has no mark, so the background fills the whole button in one piece.
    EXPECT_EQ(drawn(*button, "fillRect"), (std::vector<std::string>{"fillRect {{0, 0}, {100, 40}}" + white}));

    // The bar of mark 1 takes the drawn width when unset and keeps it after a resize.
    button->segmentButtonType = 1;
    EXPECT_EQ(drawn(*button, "fillRect"), (std::vector<std::string>{"fillRect {{0, 38}, {100, 2}}" + blue,
                                                                    "fillRect {{0, 0}, {100, 38}}" + white}));
    // Drawing writes the width back into the button, so the first draw decides it for all later
    // ones.
    EXPECT_EQ(button->fButtonLine_W, 100);
    button->setFrame(Rect(0, 0, 60, 40));
    // The kept bar of 100 is centred in the narrower button: (60 - 100) / 2 = -20.
    EXPECT_EQ(drawn(*button, "fillRect").front(), "fillRect {{-20, 38}, {100, 2}}" + blue);
    // The width goes back to 100, which the next two shapes are computed from.
    button->setFrame(Rect(0, 0, 100, 40));

    button->segmentButtonType = 2;
    // The bar's top edge at 38 rises to a peak 5 high in the middle, over a base from 45 to 55.
    EXPECT_EQ(drawn(*button, "addLines"),
              (std::vector<std::string>{"addLines {0, 38} {45, 38} {50, 33} {55, 38} {100, 38} {100, 40} {0, 40}"}));
    EXPECT_EQ(drawn(*button, "fillPath").size(), 1u);
    button->segmentButtonType = 3;
    // The same shape turned to the right edge: the bar starts at 98 and the notch points left to
    // 93 at half the height.
    EXPECT_EQ(drawn(*button, "addLines"),
              (std::vector<std::string>{"addLines {98, 40} {98, 25} {93, 20} {98, 15} {98, 0} {100, 0} {100, 40}"}));
    // A kind that has no case of its own draws neither a mark nor a background.
    button->segmentButtonType = 7;
    EXPECT_TRUE(drawn(*button, "fillRect").empty());
    EXPECT_TRUE(drawn(*button, "fillPath").empty());

    // The dot: radius 4 about (leftMark_X, the title's vertical centre).
    button->leftType = 1;
    button->leftMarkColor = Color::redColor();
    button->leftMark_X = 8;
    // The title's centre is at 20, so the circle's box starts at (8 - 4, 20 - 4) = (4, 16) and is
    // 8 wide.
    EXPECT_EQ(drawn(*button, "fillEllipse"),
              (std::vector<std::string>{"fillEllipse {{4, 16}, {8, 8}} fill=" + Color::redColor().description()}));
}

// Arrows of type 1 follow the title closely, while types 2 and 3 stand midway between the title's
// end and the button's edge. A long title pushes them against a limit 2 points inside the edge.
TEST_F(SegmentedControlTest, ArrowsFollowTheTitleAndStayTwoPointsInsideTheEdge) {
    struct Case {
        int32_t type;
        std::string title; // "AB" ends at 55 in a 100-point button; twenty letters fill it
        std::string points;
    };
    // For AB, type 1 starts 5.5 after the title's end at 55 and is 5 wide. Types 2 and 3 are
    // centred on (55 + 100) / 2 = 77.5, with 3 on each side. With twenty letters the right end is
    // held at 100 - 2 = 98, so the centre of type 3 moves to 95.
    const std::vector<Case> cases = {
        {1, "AB", "{60.5, 12} {65.5, 15} {60.5, 18}"},
        {1, std::string(20, 'A'), "{93, 12} {98, 15} {93, 18}"},
        {2, "AB", "{74.5, 17} {77.5, 13} {80.5, 17}"},
        {3, "AB", "{74.5, 13} {77.5, 17} {80.5, 13}"},
        {3, std::string(20, 'A'), "{92, 13} {95, 17} {98, 13}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        auto button = segmentButton(100, 30, c.title);
        // Kind 9 adds no mark of its own, so the recorded lines belong to the arrow alone.
        button->segmentButtonType = 9;
        button->segButtPointType = c.type;
        EXPECT_EQ(drawn(*button, "addLines"), (std::vector<std::string>{"addLines " + c.points}));
        const auto strokes = drawn(*button, "strokePath");
        ASSERT_EQ(strokes.size(), 1u);
        // The arrow is stroked in black, the title colour from segmentButton. Only this part of
        // the record is searched for, so the rest of the line may vary.
        EXPECT_NE(strokes[0].find("stroke=" + Color::blackColor().description() + " width=1"), std::string::npos)
            << strokes[0];
    }
    // The corner triangle just after the title's lower right corner, in the mark colour.
    auto button = segmentButton(100, 30, "AB");
    button->segmentButtonType = 9;
    button->segButtPointType = 4;
    button->markColor = key("FSKLine_Color_FQSegmentSel");
    // The title's frame is read only after layout, so the expected corners come from the same
    // frame that the drawing uses.
    button->layoutIfNeeded();
    const Rect title = button->titleLabel()->frame();
    // The right angle lies 7.5 after the title and 2 above its lower edge; from there one side
    // goes up 6 and the other goes left 5.
    EXPECT_EQ(drawn(*button, "addLines"),
              (std::vector<std::string>{
                  "addLines " + platform::toString(platform::Point{title.maxX() + 7.5, title.maxY() - 8}) + " " +
                  platform::toString(platform::Point{title.maxX() + 7.5, title.maxY() - 2}) + " " +
                  platform::toString(platform::Point{title.maxX() + 2.5, title.maxY() - 2})}));
    // Type 0 switches the arrow off again, and nothing of the triangle may remain.
    button->segButtPointType = 0;
    EXPECT_TRUE(drawn(*button, "addLines").empty());
}

// The measuring function is static, so this needs neither the fixture nor a strip.
TEST(SegmentedControlMeasure, TitleWidthsWithAndWithoutAFont) {
    // The 10-point height limit does not drop a taller title: only its width is used.
    EXPECT_EQ(NUV_SegmentedControlView::sizeWithText("港股", Font::systemFont(14)).width, 28);
    // Without a font, two letters of 6 make 12, the same default that the underline widths in the
    // layout table are based on.
    EXPECT_EQ(NUV_SegmentedControlView::sizeWithText("AB", std::nullopt).width, 12);
    EXPECT_EQ(NUV_SegmentedControlView::sizeWithText("", Font::systemFont(14)).width, 0);
}
