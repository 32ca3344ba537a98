/*
 * Draws the search keyboards into a picture of the whole screen and checks the colours of single
 * points in it. A test hands a field from one of the two factories to use, which shows its
 * keyboard, and calls shoot for the picture. Then inside turns a point of a view into a screen
 * point and sample compares the pixel there. Pages and bars are read from the current field, so
 * they are looked up after use has replaced it.
 */
#include "KeyboardFixture.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/testing/HoldingFinger.h"
#include "search/keyboard/NUV_customKeyBoardView.h"
#include "search/keyboard/NUV_keyBoardAccessoryView.h"
#include "search/keyboard/UITextField+NUV_Category.h"
#include "search/keyboard/UQ_KeyBoardAccessoryView.h"
#include "search/keyboard/UQ_KeyBoardButton.h"
#include "search/keyboard/UQ_KeyBoardCharacterView.h"
#include "search/keyboard/UQ_KeyBoardNumberView.h"
#include "search/keyboard/UQ_KeyBoardSymbolView.h"
#include "search/keyboard/UQ_KeyBoardView.h"
#include "search/keyboard/UQ_KeyBoardZoomView.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
using testsupport::at;
using testsupport::hex;
using testsupport::near;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

class KeyboardSnapshotTest : public testsupport::KeyboardFixture {
protected:
    void SetUp() override {
        KeyboardFixture::SetUp();
        // The window comes from the fixture's SetUp, so its colour is set after that call.
        window->setBackgroundColor(platform::Color::whiteColor());
    }
    // Replaces the fixture's field with a made one and shows its keyboard.
    void use(const std::shared_ptr<ui::TextField>& made) {
        // showKeyboard works on the field member, so the new field has to take its place, with a
        // real frame instead of the factory's empty one, before that call.
        field->removeFromSuperview();
        field = made;
        field->setFrame({20, 100, 200, 30});
        window->addSubview(field);
        showKeyboard();
    }
    std::shared_ptr<ui::TextField> newField(uint64_t type, uint64_t style) {
        return NUV_Category::nuv_createNewTextFiled(Rect{}, std::nullopt, std::nullopt, platform::TextAlignment::Left,
                                                    ui::TextBorderStyle::RoundedRect, std::nullopt, type, style, true,
                                                    nullptr);
    }
    // With bar true the field gets an input accessory view, a strip whose first subview is the bar
    // the tests look at.
    std::shared_ptr<ui::TextField> oldField(int32_t type, bool bar) {
        return NUV_Category::nuv_createTextFiled(Rect{}, std::nullopt, std::nullopt, platform::TextAlignment::Left,
                                                 ui::TextBorderStyle::RoundedRect, std::nullopt, type, bar, nullptr);
    }
    std::shared_ptr<platform::Image> shoot(const std::string& name) {
        settle();
        auto shot = ui::snapshotScreen(2);
        // A function that returns a value can't use ASSERT, so a missing picture is reported here
        // and returned as null, and the callers assert on it.
        EXPECT_TRUE(shot);
        if (shot) std::cout << testsupport::writeSnapshotPNG(*shot, name) << "\n";
        return shot;
    }
    // A point of a view, `inset` in from its top-left corner, on the screen.
    static Point inside(const ui::View& view, Point inset) {
        auto p = view.convertPointToView(inset, nullptr);
        // The keyboard's views live in a window of their own, placed where the keyboard stands.
        if (auto w = view.window()) {
            // A point at y 2 of a keyboard window that stands at y 498 is at y 500 on the screen.
            // For a window at the origin this adds nothing.
            p.x += w->frame().origin.x;
            p.y += w->frame().origin.y;
        }
        return p;
    }
    static testing::AssertionResult sample(const platform::Image& shot, Point p, const platform::Color& expected) {
        const auto c = at(shot, p.x, p.y);
        // Colour parts run from 0 to 1, so the tolerance of 0.03 is about 7.6 on the scale of 0 to
        // 255 that the failure message uses.
        if (near(c, expected, 0.03)) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "at " << p.x << ", " << p.y << ": " << int(c.red * 255) << " "
                                           << int(c.green * 255) << " " << int(c.blue * 255);
    }
    // Meant for fields from newField. The cast gives null for an input view that is not a
    // UQ_KeyBoardView.
    std::shared_ptr<UQ_KeyBoardView> newKeyboard() const {
        return std::dynamic_pointer_cast<UQ_KeyBoardView>(field->inputView());
    }
};

TEST_F(KeyboardSnapshotTest, InputKeyboardDigitPagesOfEachTypeWithTheirBar) {
    // Installed before the field is made, so that Pango measures the keyboard's texts from their
    // first layout on.
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    for (uint64_t type = 1001; type <= 1006; ++type) {
        SCOPED_TRACE(type);
        use(newField(type, 10001));
        auto shot = shoot("digits-" + std::to_string(type));
        ASSERT_TRUE(shot);
        // This round's field has a keyboard of its own, so the page and its keys are looked up
        // anew.
        auto& page = *newKeyboard()->numberKeyBoardView_;
        auto five = page.numberBoardView_->viewWithTag(1005);
        // The sampled points lie near a corner of the key, away from the title in its middle.
        EXPECT_TRUE(sample(*shot, inside(*five, {4, 4}), hex(0xffffff)));
        auto confirm = page.confirmBtn();
        EXPECT_TRUE(sample(*shot, inside(*confirm, {5, 5}), hex(0xff3d00)));
        auto hide = page.hiddenBtn();
        EXPECT_TRUE(sample(*shot, inside(*hide, {3, 3}), hex(0xf8f9fb)));
        // The gap between hide and delete.
        EXPECT_TRUE(sample(*shot, inside(*hide, {10, hide->frame().size.height + 0.25}), hex(0xe0e4ef)));
        // Of the six types, these two are checked for a side key in the left column.
        if (type == 1003 || type == 1006) {
            auto side = page.leftColView_->viewWithTag(1015);
            EXPECT_TRUE(sample(*shot, inside(*side, {3, 3}), hex(0xf8f9fb)));
        }
        auto bar = std::dynamic_pointer_cast<UQ_KeyBoardAccessoryView>(field->inputAccessoryView());
        ASSERT_TRUE(bar);
        EXPECT_TRUE(sample(*shot, inside(*bar, {20, 20}), hex(0xf8f9fb)));
        drive::hideKeyboard();
    }
}

TEST_F(KeyboardSnapshotTest, InputKeyboardLetterPageInBothCasesSymbolPageAndAPopUpDuringASlide) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    use(newField(1004, 10003));
    auto& letters = *newKeyboard()->characterKeyBoardView_;
    auto q = letters.viewWithTag(1001);
    auto shift = letters.viewWithTag(UQ_KeyBoardCharacterView::kShiftTag);
    auto confirm = letters.confirmBtn();
    // A round ends with a tap on shift, so the first picture shows the page as it opened and the
    // second shows it after one tap. The keys were looked up once, before the loop, so the page
    // has to keep the same views when the case changes.
    for (const char* name : {"letters-lower", "letters-upper"}) {
        SCOPED_TRACE(name);
        auto shot = shoot(name);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(sample(*shot, inside(*q, {4, 4}), hex(0xffffff)));
        EXPECT_TRUE(sample(*shot, inside(*shift, {4, 4}), hex(0xabb2bc)));
        EXPECT_TRUE(sample(*shot, inside(*confirm, {5, 5}), hex(0xff3d00)));
        EXPECT_TRUE(sample(*shot, inside(letters, {2, 3}), hex(0xd2d5da)));
        ASSERT_TRUE(drive::tap(*shift));
    }
    ASSERT_TRUE(drive::tap(*shift));

    auto g = std::dynamic_pointer_cast<UQ_KeyBoardButton>(letters.viewWithTag(1015));
    const auto f = g->frame();
    // The press takes a point in the page's coordinates, and the key's frame gives its centre
    // there.
    auto finger = drive::HoldingFinger::press(letters, {f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2});
    // The hold runs on the test clock. shoot then settles for another 0.3 seconds with the finger
    // still down, so the picture shows the page 0.55 seconds into the press.
    finger->hold(clock, 0.25);
    auto popUp = shoot("letters-pop-up");
    ASSERT_TRUE(popUp);
    EXPECT_TRUE(sample(*popUp, inside(*letters.zoomView, {5, 30}), hex(0xffffff)));
    // The selected key shows its pressed colour below the pop-up's neck.
    EXPECT_TRUE(sample(*popUp, inside(*g, {2, f.size.height - 2}), hex(0x0f5dc0)));
    // The touch has to be over before the switch key is tapped for the symbol page.
    finger->lift();
    settle();

    ASSERT_TRUE(drive::tap(*letters.viewWithTag(UQ_KeyBoardCharacterView::kSwitchTag)));
    auto& symbols = *newKeyboard()->symbolKeyBoardView_;
    auto shot = shoot("symbols");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(sample(*shot, inside(*symbols.viewWithTag(2001), {4, 4}), hex(0xffffff)));
    EXPECT_TRUE(sample(*shot, inside(*symbols.viewWithTag(2030), {4, 4}), hex(0xacb3bd)));
    EXPECT_TRUE(sample(*shot, inside(*symbols.confirmBtn(), {5, 5}), hex(0xff3d00)));
}

TEST_F(KeyboardSnapshotTest, StockCodeKeyboardPagesWithTheirPicturesAndBar) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    struct Case {
        const char* name;
        int32_t type;
        bool letters;
        const char* key;
    } cases[] = {
        {"custom-1002", 1002, false, "1"},        {"custom-1003", 1003, false, "000"},
        {"custom-1005", 1005, false, "0"},        {"custom-1009", 1009, false, "600"},
        {"custom-1009-letters", 1009, true, "Q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The letter page drops its host, the keyboard's own window, to show three rows: without a bar on top.
        use(oldField(c.type, !c.letters));
        auto keyboard = std::dynamic_pointer_cast<NUV_customKeyBoardView>(field->inputView());
        ASSERT_TRUE(keyboard);
        // Turns the keyboard to its letter page before the picture is taken. The other cases keep
        // the digit page they open with.
        if (c.letters) keyboard->setDisplayKeyBoard(false);
        auto page = c.letters ? keyboard->englishKeyBoardView : keyboard->numberView();
        auto shot = shoot(c.name);
        ASSERT_TRUE(shot);
        // Searches below the page on show and not the whole keyboard, so a key with the same title
        // on another page can't be picked.
        auto key = buttonTitled(*page, c.key);
        ASSERT_TRUE(key);
        // The key's picture: white inside its rounded border, over the page's grey.
        EXPECT_TRUE(sample(*shot, inside(*key, {5, key->frame().size.height / 2}), hex(0xffffff)));
        EXPECT_TRUE(sample(*shot, inside(*page, {2, 2}), c.letters ? hex(0xd0d0d0) : hex(0xdbdbdb)));
        if (c.letters) {
            // The host window shrinks to 169 points at the foot of a screen 667 high, so it starts
            // at y 498.
            EXPECT_EQ(ui::Keyboard::shared().hostWindow()->frame().origin.y, 667 - 169);
            // This case was made without a bar, so it skips the bar checks and has to hide its
            // keyboard itself.
            drive::hideKeyboard();
            continue;
        }
        auto strip = field->inputAccessoryView();
        ASSERT_TRUE(strip);
        auto bar = std::dynamic_pointer_cast<NUV_keyBoardAccessoryView>(strip->subviews()[0]);
        ASSERT_TRUE(bar);
        EXPECT_TRUE(sample(*shot, inside(*bar, {4, 20}), hex(0xf8f9fb)));
        drive::hideKeyboard();
    }
}

} // namespace
