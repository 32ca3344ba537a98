/*
 * Checks the second keyboard kit: the exact frames of its digit, letter and symbol pages, its
 * pop-up, its accessory bar and the way holding and sliding fingers enter text. bind makes a
 * keyboard the field's input view and shows it, after which taps or a HoldingFinger act on a page
 * and the tests read the field, the recorded changes and the pop-up. Timing runs on the fixture's
 * clock, which the tests move on by hand. The layout tests build keyboards without showing them
 * and work out the expected frames from the width.
 */
#include "search/keyboard/CALayer+UQ_KeyBoard.h"
#include "search/keyboard/NSBundle+UQ_KeyBoard.h"
#include "search/keyboard/NSString+UQ_KeyBoardPoint.h"
#include "search/keyboard/UILongPressGestureRecognizer+UQ_KeyBoard.h"
#include "search/keyboard/UQ_KeyBoardAccessoryView.h"
#include "search/keyboard/UQ_KeyBoardAccessoryViewDelegate.h"
#include "search/keyboard/UQ_KeyBoardButton.h"
#include "search/keyboard/UQ_KeyBoardCharacterView.h"
#include "search/keyboard/UQ_KeyBoardNumberView.h"
#include "search/keyboard/UQ_KeyBoardSymbolView.h"
#include "search/keyboard/UQ_KeyBoardView.h"
#include "search/keyboard/UQ_KeyBoardViewDelegate.h"
#include "search/keyboard/UQ_KeyBoardZoomView.h"

#include "KeyboardFixture.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/HoldingFinger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using platform::Point;
using platform::Rect;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

// The expected frames come from divisions such as 64/76 of a tenth of the width, so they are
// compared with a tiny tolerance rather than exactly. Each of the four numbers fails on its own.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9);
}

struct Typed : UQ_KeyBoardViewDelegate {
    std::vector<std::string> changes;
    void keyBoardView(UQ_KeyBoardView&, const std::string& text) override { changes.push_back(text); }
};

// Serves both as the bar's delegate and as the target of a long-press recognizer.
struct Hider : UQ_KeyBoardAccessoryViewDelegate {
    int endEdits = 0;
    std::vector<int64_t> clicks;
    void keyboardViewEndEdit() override { ++endEdits; }
    void keyboarAccessoryView(UQ_KeyBoardAccessoryView&, int64_t index) override { clicks.push_back(index); }
    // Does nothing; it only supplies a member function to hand to uq_createWithTarget.
    void pressed(ui::LongPressGestureRecognizer&) {}
};

class KeyBoardKitTest : public testsupport::KeyboardFixture {
protected:
    std::shared_ptr<UQ_KeyBoardView> bind(uint64_t type, uint64_t style = UQ_KeyBoardView::kStyleNumber) {
        const auto screen = platform::Device::screen();
        // The height follows from the width, 242 points at 414 and 220 at 375, and the keyboard is
        // then placed at the foot of the screen.
        const double height = UQ_KeyBoardView::keyBoardHeight(screen.width);
        keyboard =
            UQ_KeyBoardView::create(Rect{0, screen.height - height, screen.width, height}, type, style, typed, field);
        // The input view has to be set before the keyboard is shown, since it is what gets shown
        // for the field.
        field->setInputView(keyboard);
        showKeyboard();
        return keyboard;
    }
    // Looks a key up by the title it shows now, so after a tap on shift the caller asks for "Q",
    // not "q". The result is null when there is no such key.
    std::shared_ptr<UQ_KeyBoardButton> letter(const std::string& title) {
        return std::dynamic_pointer_cast<UQ_KeyBoardButton>(buttonTitled(*keyboard->characterKeyBoardView_, title));
    }
    // The page keeps its zoomView between uses, so being shown means having a superview, not
    // merely existing.
    bool zoomShown() const { return keyboard->characterKeyBoardView_->zoomView->superview() != nullptr; }
    std::string zoomTitle() const { return keyboard->characterKeyBoardView_->zoomView->zoomLabel->text(); }
    // Gives the point in the coordinates of the key's superview. It therefore suits HoldingFinger
    // only for keys that lie directly on the page being touched.
    Point centreOf(const ui::View& key) const {
        const auto f = key.frame();
        return {f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2};
    }

    std::shared_ptr<Typed> typed = std::make_shared<Typed>();
    std::shared_ptr<UQ_KeyBoardView> keyboard;
};

TEST_F(KeyBoardKitTest, KeyboardHeightAndDigitGridAt320_375And414Points) {
    struct Case {
        double width;
        double height;
    } cases[] = {{320, 220}, {375, 220}, {414, 242}};
    for (const Case& c : cases) {
        for (uint64_t type : {1001u, 1003u, 1006u}) {
            SCOPED_TRACE(std::to_string(int(c.width)) + " type " + std::to_string(type));
            setScreenWidth(c.width);
            EXPECT_EQ(UQ_KeyBoardView::keyBoardHeight(c.width), c.height);
            auto kb = UQ_KeyBoardView::create(Rect{0, 0, c.width, c.height}, type, 10001, typed, field);
            auto& page = *kb->numberKeyBoardView_;
            // Every type tried here except 1001 has a left column, which takes a fifth of the
            // width. At 375 points that is 75, and the number board gets the other 300.
            const bool column = type != 1001;
            const double left = column ? c.width / 5 : 0;
            const double board = c.width - left;
            expectRect(page.numberBoardView_->frame(), {left, 0, board, c.height});
            EXPECT_EQ(page.leftColView_->hidden(), !column);
            // Three keys and two half-point gaps fill three quarters of the board: for a board of
            // 300, (225 - 1) / 3 is about 74.67. The height leaves room for four half-point lines:
            // (220 - 2) / 4 = 54.5.
            const double kw = (0.75 * board - 1) / 3;
            const double kh = (c.height - 2) / 4;
            for (int i = 0; i < 12; ++i) {
                // Tags run row by row from 1001, so i = 7 is tag 1008 in the middle column of the
                // third row.
                auto key = page.numberBoardView_->viewWithTag(1001 + i);
                ASSERT_TRUE(key) << i;
                expectRect(key->frame(), {(kw + 0.5) * (i % 3), 0.5 + (kh + 0.5) * (i / 3), kw, kh});
            }
            // The confirm key covers the lower two rows in the last quarter of the board. At
            // height 220 it starts at 1.5 + 109 = 110.5 and is 109.5 high, which ends exactly at
            // the foot.
            expectRect(page.confirmBtn()->frame(), {0.5, 1.5 + 2 * kh, board / 4 - 1, (c.height - 1) / 2});
            expectRect(page.confirmBtn()->superview()->frame(), {0.75 * board, 0, board / 4, c.height});
            if (column) {
                const double hc = (c.height - 2) / 4;
                for (int j = 0; j < 4; ++j)
                    expectRect(page.leftColView_->viewWithTag(1015 + j)->frame(),
                               {0, 0.5 + (hc + 0.5) * j, c.width / 5 - 0.5, hc});
            }
        }
    }
}

TEST_F(KeyBoardKitTest, LetterAndSymbolRowsAt320_375And414Points) {
    for (double w : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(w);
        setScreenWidth(w);
        const double h = UQ_KeyBoardView::keyBoardHeight(w);
        auto kb = UQ_KeyBoardView::create(Rect{0, 0, w, h}, 1004, 10001, typed, field);
        auto& letters = *kb->characterKeyBoardView_;
        // p is the step from key to key, made of the key g and the gap f, as 64/76 and 12/76 add
        // up to one. big is the width of the larger keys and t the height of a row. At 375 by 220,
        // p is 37.5 and t is (220 - 45) / 4 = 43.75.
        const double p = w / 10, g = p * 64 / 76, f = p * 12 / 76, big = g * 21 / 16, t = (h - 45) / 4;
        // Rows are 11 points apart, so the fourth ends at 9 + 3 * 54.75 + 43.75 = 217, three
        // points above the foot.
        const double u = t + 11;
        struct Key {
            int64_t tag;
            Rect frame;
        } keys[] = {
            {1001, {f / 2, 9, g, t}},
            {1010, {f / 2 + 9 * p, 9, g, t}},
            {1011, {f + g / 2, 9 + u, g, t}},
            {1020, {f / 2, 9 + 2 * u, big, t}},
            {1021, {f + g / 2 + p, 9 + 2 * u, g, t}},
            {1027, {f + g / 2 + 7 * p, 9 + 2 * u, g, t}},
            {1028, {w - big - 3, 9 + 2 * u, big, t}},
            {1029, {f / 2, 9 + 3 * u, big, t}},
            {1030, {3 * f / 2 + big, 9 + 3 * u, big, t}},
            {1031, {5 * f / 2 + 2 * big, 9 + 3 * u, g / 2 + 7 * p - (5 * f / 2 + 2 * big), t}},
            {1032, {g / 2 + 7 * p + f, 9 + 3 * u, w - 3 - (g / 2 + 7 * p + f), t}},
        };
        // The second row starts at f + g / 2, half a step to the right of the first. The keys at
        // the right edge are measured back from the width and end 3 points short of it.
        for (const Key& k : keys) {
            SCOPED_TRACE(k.tag);
            expectRect(letters.viewWithTag(k.tag)->frame(), k.frame);
        }
        EXPECT_EQ(buttonTagged(letters, 1030)->titleForState(0), "#+=");

        auto& symbols = *kb->symbolKeyBoardView_;
        // Ten symbol keys with nine gaps of 6 and margins of 3 fill the row: at 375, b is 31.5 and
        // 315 + 54 + 6 = 375. d shares out what the wide last key leaves in the bottom row.
        const double b = (w - 60) / 10, e = (h - 46) / 4, d = (w - 2 * b - 70) / 6;
        auto y = [&](int row) { return 10 + row * (e + 11); };
        // From tag 2032 on, the bottom row starts its count at 4 instead of 3, and the last key
        // again ends 3 points from the edge.
        Key symbolKeys[] = {
            {2001, {3, y(0), b, e}},
            {2010, {3 + 9 * (b + 6), y(0), b, e}},
            {2011, {3, y(1), b, e}},
            {2028, {3 + 7 * (b + 6), y(2), b, e}},
            {2029, {3 + 8 * (b + 6), y(2), 2 * b + 6, e}},
            {2030, {3, y(3), d, e}},
            {2031, {3 + (d + 6), y(3), d, e}},
            {2032, {4 + 2 * (d + 6), y(3), d, e}},
            {2035, {4 + 5 * (d + 6), y(3), d, e}},
            {2036, {w - 2 * b - 29, y(3), 2 * b + 26, e}},
        };
        for (const Key& k : symbolKeys) {
            SCOPED_TRACE(k.tag);
            expectRect(symbols.viewWithTag(k.tag)->frame(), k.frame);
        }
        EXPECT_EQ(buttonTagged(symbols, 2012)->titleForState(0), "\"");
        EXPECT_EQ(buttonTagged(symbols, 2023)->titleForState(0), "\\");
        EXPECT_EQ(buttonTagged(symbols, 2033)->titleForState(0), ".");
    }
}

TEST_F(KeyBoardKitTest, PopUpAccessoryBarEdgeLineAndDecimalRule) {
    bind(1005, 10003);
    auto q = letter("q");
    ASSERT_TRUE(q);
    ASSERT_TRUE(drive::tap(*q));
    auto& zoom = *keyboard->characterKeyBoardView_->zoomView;
    // Converting to a null view gives window coordinates, the ones the pop-up's frame is compared
    // in. The pop-up is centred on the key and ends 5 points above the key's lower edge.
    const auto keyInWindow = q->convertRectToView(q->bounds(), nullptr);
    expectRect(zoom.frame(), {keyInWindow.origin.x + (keyInWindow.size.width - 60) / 2,
                              keyInWindow.origin.y + keyInWindow.size.height - 106 - 5, 60, 106});
    EXPECT_EQ(zoom.frame().origin.y + zoom.frame().size.height, keyInWindow.origin.y + keyInWindow.size.height - 5);
    EXPECT_TRUE(zoom.bgImgView->image());

    for (double w : {320.0, 375.0, 414.0}) {
        auto bar = UQ_KeyBoardAccessoryView::create(Rect{0, 0, w, 44});
        // The button begins half a point down and fills the rest of the bar's 44 points. At a
        // width of 375 its x is 299.
        expectRect(bar->rightButton()->frame(), {w - 76, 0.5, 76, 43.5});
        EXPECT_EQ(bar->rightButton()->tag(), 34925);
        EXPECT_TRUE(bar->rightButton()->imageForState(ui::ControlStateNormal));
    }

    auto layer = ui::Layer::layer();
    layer->setFrame({0, 0, 100, 40});
    // The positions 0 to 3 stand for bottom, top, right and left. For a layer 40 high the bottom
    // line lies at 40 - 0.5 = 39.5, and an unknown position such as 7 gives a line of no size.
    struct Edge {
        uint64_t position;
        Rect line;
    } edges[] = {{0, {0, 39.5, 100, 0.5}},
                 {1, {0, 0, 100, 0.5}},
                 {2, {99.5, 0, 0.5, 40}},
                 {3, {0, 0, 0.5, 40}},
                 {7, {0, 0, 0, 0}}};
    for (const Edge& e : edges)
        expectRect(UQ_KeyBoard::uq_addBoardPosition(*layer, e.position, 0.5, {})->frame(), e.line);

    struct Point_ {
        const char* key;
        const char* text;
        bool append;
    } points[] = {{".", "", false}, {".", "1.5", false}, {".", "15", true}, {"7", "", true}, {"7", "1.5", true}};
    // Only the point is held back, on an empty text or on one that already has a point. Other keys
    // are let through whatever the text.
    for (const auto& c : points)
        EXPECT_EQ(UQ_KeyBoardPoint::isNeedAppendInText(c.key, c.text), c.append) << c.key << " on " << c.text;

    auto target = std::make_shared<Hider>();
    EXPECT_EQ(UQ_KeyBoard::uq_createWithTarget(target, &Hider::pressed)->minimumPressDuration(), 0.5);
    const auto& recognizers = keyboard->characterKeyBoardView_->gestureRecognizers();
    ASSERT_EQ(recognizers.size(), 1u);
    // The letter page shortens the recognizer's usual 0.5 seconds to 0.2, which is why the sliding
    // tests hold the finger for 0.25.
    EXPECT_EQ(std::dynamic_pointer_cast<ui::LongPressGestureRecognizer>(recognizers[0])->minimumPressDuration(), 0.2);
}

TEST_F(KeyBoardKitTest, TheKeyboardBundleHoldsItsPicturesAndTheBarHidesThroughItsDelegateOrField) {
    for (auto image :
         {UQ_KeyBoard::uq_kbZoomImage(), UQ_KeyBoard::uq_kbCellAddImage(), UQ_KeyBoard::uq_kbCellRemoveImage(),
          UQ_KeyBoard::uq_kbDeleteImage(), UQ_KeyBoard::uq_kbHiddenImage(), UQ_KeyBoard::uq_kbNavSearchImage(),
          UQ_KeyBoard::uq_kbCharacterBig(), UQ_KeyBoard::uq_kbCharacterSamll()}) {
        ASSERT_TRUE(image);
        EXPECT_EQ(image->scale(), 2);
    }
    // An unknown picture name gives null, so callers have to be ready for it.
    EXPECT_FALSE(UQ_KeyBoard::uq_kbImage("kb_missing@2x"));

    auto bar = UQ_KeyBoardAccessoryView::create(Rect{0, 0, 375, 44});
    window->addSubview(bar);
    auto hider = std::make_shared<Hider>();
    bar->delegate = hider;
    ASSERT_TRUE(drive::tap(*bar->rightButton()));
    EXPECT_EQ(hider->endEdits, 1);
    auto extra = ui::Button::create(Rect{});
    extra->setTag(34925);
    bar->clickAction(*extra);
    // There is one click after both the tap and the direct call, so the two did not each report
    // one, although both buttons carry the tag 34925.
    EXPECT_EQ(hider->clicks, (std::vector<int64_t>{2}));

    // Without a delegate the bar turns to the field. The field must be editing first, or the last
    // check would pass without the button doing anything.
    bar->delegate.reset();
    bar->fieldDelegate = field;
    showKeyboard();
    ASSERT_TRUE(field->editing());
    ASSERT_TRUE(drive::tap(*bar->rightButton()));
    EXPECT_FALSE(field->editing());
}

TEST_F(KeyBoardKitTest, ASlideFromQToWShowsThePopUpOverEachAndEntersWAsShown) {
    bind(1005, 10003);
    auto& page = *keyboard->characterKeyBoardView_;
    // Shift is set first, so the keys are looked up, shown and entered as capitals from here on.
    ASSERT_TRUE(drive::tap(*buttonTagged(page, UQ_KeyBoardCharacterView::kShiftTag)));
    ASSERT_TRUE(page.bBigEnglish_);
    auto finger = drive::HoldingFinger::press(page, centreOf(*letter("Q")));
    ASSERT_TRUE(finger);
    finger->hold(clock, 0.25);
    EXPECT_TRUE(page.isLongPressed);
    EXPECT_TRUE(zoomShown());
    EXPECT_EQ(zoomTitle(), "Q");
    finger->moveTo(centreOf(*letter("W")), 3);
    EXPECT_EQ(zoomTitle(), "W");
    EXPECT_EQ(page.selectedItemBtn(), letter("W"));
    finger->lift();
    settle();
    EXPECT_FALSE(zoomShown());
    EXPECT_EQ(field->text(), "W");
    // Only the key under the finger at the release is entered; passing over Q leaves no change
    // behind.
    EXPECT_EQ(typed->changes, (std::vector<std::string>{"W"}));
    EXPECT_TRUE(page.bBigEnglish_);
}

TEST_F(KeyBoardKitTest, SlidingOntoAControlKeySelectsNothingAndAReleaseThereEntersNothing) {
    bind(1005, 10003);
    auto& page = *keyboard->characterKeyBoardView_;
    auto deleteKey = std::dynamic_pointer_cast<UQ_KeyBoardButton>(buttonTagged(page, 1028));
    auto finger = drive::HoldingFinger::press(page, centreOf(*letter("m")));
    finger->hold(clock, 0.25);
    EXPECT_EQ(zoomTitle(), "m");
    // A slide over delete tests it, which leaves it unpressed.
    deleteKey->paintPressDown();
    finger->moveTo(centreOf(*deleteKey), 3);
    EXPECT_EQ(deleteKey->backgroundColor(), deleteKey->normalColor);
    EXPECT_FALSE(page.selectedItemBtn());
    EXPECT_FALSE(zoomShown());
    finger->moveTo(centreOf(*buttonTagged(page, UQ_KeyBoardCharacterView::kNumberTag)), 3);
    EXPECT_FALSE(zoomShown());
    finger->lift();
    settle();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(typed->changes.empty());
    // The last subview is the one in front. It is still the letter page, so letting go over the
    // number key did not switch pages as a tap there would.
    EXPECT_EQ(keyboard->subviews().back(), keyboard->characterKeyBoardView_);
}

TEST_F(KeyBoardKitTest, SmallMovesWithinTheSelectedKeyDoNotShowThePopUpAgain) {
    bind(1005, 10003);
    auto& page = *keyboard->characterKeyBoardView_;
    const auto e = letter("e");
    auto finger = drive::HoldingFinger::press(page, centreOf(*e));
    finger->hold(clock, 0.25);
    ASSERT_TRUE(zoomShown());
    // The pop-up is taken away by hand, so that it could only be back after the small move if the
    // page had shown it again.
    page.zoomView->removeFromSuperview();
    finger->moveTo({centreOf(*e).x + 2, centreOf(*e).y + 1});
    EXPECT_FALSE(zoomShown());
    // Leaving for another key and returning is a new selection, so this time the pop-up must come
    // back.
    finger->moveTo(centreOf(*letter("r")), 2);
    finger->moveTo(centreOf(*e), 2);
    EXPECT_TRUE(zoomShown());
    EXPECT_EQ(zoomTitle(), "e");
    finger->lift();
    settle();
    EXPECT_EQ(field->text(), "e");
}

TEST_F(KeyBoardKitTest, ATapShowsThePopUpFor0_15Seconds) {
    bind(1004, 10002);
    auto at = std::dynamic_pointer_cast<UQ_KeyBoardButton>(buttonTitled(*keyboard->symbolKeyBoardView_, "@"));
    ASSERT_TRUE(drive::tap(*at));
    auto& zoom = *keyboard->symbolKeyBoardView_->zoomView;
    EXPECT_TRUE(zoom.superview());
    EXPECT_EQ(zoom.zoomLabel->text(), "@");
    // The clock stands at 0.1 seconds here and at 0.16 after the next step, one on each side of
    // the 0.15 limit.
    clock.advance(0.1);
    EXPECT_TRUE(zoom.superview());
    clock.advance(0.06);
    EXPECT_FALSE(zoom.superview());
    EXPECT_EQ(field->text(), "@");
}

} // namespace
