/*
 * Checks the three NUV_Category factories that make a text field together with its keyboard and
 * hide bar, and then the bars at work on real fields. The first and third factories pair a
 * NUV_customKeyBoardView with a small bar inside a full-width container, while the second pairs a
 * UQ_KeyBoardView with a bar that is itself the accessory view. Sizes follow the screen, so a test
 * sets the screen before it calls a factory. A tap goes from the bar to what it serves: a field
 * gives up editing, and a screen handles the tap itself.
 */
#include "search/keyboard/UITextField+NUV_Category.h"

#include "KeyboardFixture.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/graphics/Image.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"
#include "search/keyboard/NUV_customKeyBoardView.h"
#include "search/keyboard/NUV_customKeyBoardViewDelegate.h"
#include "search/keyboard/NUV_keyBoardAccessoryView.h"
#include "search/keyboard/UQ_KeyBoardAccessoryView.h"
#include "search/keyboard/UQ_KeyBoardView.h"
#include "search/keyboard/UQ_KeyBoardViewDelegate.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Rect;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

using testsupport::expectRect;

// A screen that owns its fields: their delegate and their keyboards' delegate.
class Owner : public platform::Object,
              public ui::TextFieldDelegate,
              public NUV_customKeyBoardViewDelegate,
              public UQ_KeyBoardViewDelegate {
    APP_OBJECT(Owner, platform::Object)

public:
    void changeKeyBoardViewWith(const std::optional<std::string>&, bool, const std::shared_ptr<ui::View>&) override {}
    void clickOKOnEnglishKeyBoard() override {}

protected:
    Owner() = default;
    void init() {}
};

// A screen that takes the older bar's taps itself.
class TradeScreen : public ui::ViewController, public ButtonActionTarget {
    APP_OBJECT(TradeScreen, ui::ViewController)

public:
    int taps = 0;
    void buttonAction(ui::Button&) override { ++taps; }

protected:
    TradeScreen() = default;
};

using TextFieldFactoryTest = testsupport::KeyboardFixture;

TEST_F(TextFieldFactoryTest, TheThreeFactoriesAttachTheirKeyboardsAndBars) {
    enum Factory { First, Second, Third };
    // The keyboard is 220 high at widths 320 and 375 and a tenth more, 242, at 414. In landscape
    // the third factory scales 100 by width / 375, so 320 gives about 85.3. Type 1006 means the
    // system keyboard to the first and third factories but one of ours to the second.
    struct Case {
        const char* what;
        Factory factory;
        double width;
        int32_t type;
        // Passed to the third factory alone: 0 is landscape and 1 portrait.
        int32_t direction;
        std::optional<double> height; // none: no keyboard of ours
        double barHeight;             // 0: no bar
    } cases[] = {
        {"first, 320", First, 320, 1001, 1, 220, 38},
        {"first, 375", First, 375, 1009, 1, 220, 38},
        {"first, 414", First, 414, 1002, 1, 242, 38},
        {"first, system keyboard", First, 375, 1006, 1, std::nullopt, 0},
        {"second, 320", Second, 320, 1001, 1, 220, 44},
        {"second, 414", Second, 414, 1004, 1, 242, 44},
        {"second, 1006 is ours too", Second, 375, 1006, 1, 220, 44},
        {"third, landscape at 320", Third, 320, 1001, 0, 320.0 / 375 * 100, 38},
        {"third, landscape at 375", Third, 375, 1001, 0, 100, 38},
        {"third, portrait at 414", Third, 414, 1001, 1, 242, 38},
        {"third, system keyboard", Third, 375, 1006, 0, std::nullopt, 0},
    };
    // The keyboards hold their delegate weakly, so the owner must be kept alive here for lock() to
    // find it.
    auto owner = Owner::create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the factory runs, as sizes come from the screen. Only the width is given; the
        // height has to be 667, which the keyboard's frame check counts on.
        setScreenWidth(c.width);
        const Rect frame{10, 10, 100, 30};
        const auto font = platform::Font::systemFont(15);
        std::shared_ptr<ui::TextField> made;
        switch (c.factory) {
        case First:
            made =
                NUV_Category::nuv_createTextFiled(frame, font, std::nullopt, platform::TextAlignment::Center,
                                                  ui::TextBorderStyle::RoundedRect, std::nullopt, c.type, true, owner);
            break;
        case Second:
            made = NUV_Category::nuv_createNewTextFiled(frame, font, std::nullopt, platform::TextAlignment::Center,
                                                        ui::TextBorderStyle::RoundedRect, std::nullopt,
                                                        uint64_t(c.type), 10001, true, owner);
            break;
        case Third:
            made = NUV_Category::nuv_createTextFiledKeyDirection(
                frame, font, std::nullopt, platform::TextAlignment::Center, ui::TextBorderStyle::RoundedRect,
                std::nullopt, c.type, c.direction, true, owner);
            break;
        }
        EXPECT_EQ(made->delegate(), owner);
        EXPECT_EQ(made->returnKeyType(), ui::ReturnKeyType::Next);
        EXPECT_EQ(made->clearButtonMode(), ui::TextFieldViewMode::WhileEditing);
        EXPECT_EQ(made->textAlignment(), platform::TextAlignment::Center);
        EXPECT_EQ(made->borderStyle(), ui::TextBorderStyle::RoundedRect);
        // The bar flag is true in each call, yet a field left with the system keyboard gets no bar
        // either. Its other settings, checked above, still apply.
        if (!c.height) {
            EXPECT_FALSE(made->inputView());
            EXPECT_FALSE(made->inputAccessoryView());
            continue;
        }
        auto input = made->inputView();
        ASSERT_TRUE(input);
        expectRect(input->frame(), {0, 667 - *c.height, c.width, *c.height});
        auto bar = made->inputAccessoryView();
        ASSERT_TRUE(bar);
        expectRect(bar->frame(), {0, 0, c.width, c.barHeight});
        if (c.factory == Second) {
            auto keyboard = std::dynamic_pointer_cast<UQ_KeyBoardView>(input);
            ASSERT_TRUE(keyboard);
            EXPECT_EQ(keyboard->keyBoardType_, uint64_t(c.type));
            EXPECT_EQ(keyboard->delegate.lock(), owner);
            // The keyboard points back to its field weakly, as the field already holds the
            // keyboard as its input view; two strong pointers would keep both alive.
            EXPECT_EQ(keyboard->textField.lock(), made);
            EXPECT_TRUE(std::dynamic_pointer_cast<UQ_KeyBoardAccessoryView>(bar));
        } else {
            auto keyboard = std::dynamic_pointer_cast<NUV_customKeyBoardView>(input);
            ASSERT_TRUE(keyboard);
            EXPECT_EQ(keyboard->keyBoardType(), c.type);
            EXPECT_EQ(keyboard->keyBoardDelegate.lock(), owner);
            EXPECT_EQ(keyboard->supView.lock(), made);
            ASSERT_EQ(bar->subviews().size(), 1u);
            auto small = std::dynamic_pointer_cast<NUV_keyBoardAccessoryView>(bar->subviews()[0]);
            ASSERT_TRUE(small);
            // The small bar is 60 wide and starts 70 from the right, leaving 10 free: at 375 it
            // spans 305 to 365.
            expectRect(small->frame(), {c.width - 70, 0, 60, 38});
            EXPECT_EQ(small->supView(), made);
        }
    }
}

// The older hide bar stays clear of a turned notch screen's side band, on the field as made and when the keyboard
// moves it in its host; on other screens it keeps its place 70 in from the right.
TEST_F(TextFieldFactoryTest, TheOlderBarKeepsClearOfATurnedNotch) {
    // The extra 44 applies when a notch screen lies on its side: 896 by 414 gives 782 and 812 by
    // 375 gives 698. 667 by 375 is turned but has no notch, and 414 by 896 is upright, so they
    // keep 597 and 344.
    struct Case {
        double width, height, barLeft;
    } cases[] = {{896, 414, 896 - 70 - 44}, {812, 375, 812 - 70 - 44}, {667, 375, 667 - 70}, {414, 896, 414 - 70}};
    auto owner = Owner::create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        setScreenWidth(c.width, c.height);
        // Direction 0 is passed for the upright screen as well, so the bar's place must come from
        // the screen size and not from this argument.
        auto made = NUV_Category::nuv_createTextFiledKeyDirection(
            Rect{10, 10, 100, 30}, platform::Font::systemFont(15), std::nullopt, platform::TextAlignment::Center,
            ui::TextBorderStyle::RoundedRect, std::nullopt, 1001, 0, true, owner);
        ASSERT_TRUE(made->inputAccessoryView());
        ASSERT_EQ(made->inputAccessoryView()->subviews().size(), 1u);
        const Rect bar = made->inputAccessoryView()->subviews()[0]->frame();
        EXPECT_DOUBLE_EQ(bar.origin.x, c.barLeft);

        auto host = ui::View::create(Rect{0, 0, c.width, c.height});
        window->addSubview(host);
        auto keyboard = NUV_customKeyBoardView::create(Rect{0, 0, c.width, 220}, 1005, field);
        host->addSubview(keyboard);
        // Starts at 1, 1, so finding it at the expected left edge shows that the keyboard moved
        // it.
        auto moved = NUV_keyBoardAccessoryView::create(Rect{1, 1, 60, 38}, field);
        host->addSubview(moved);
        for (bool numbers : {true, false}) {
            keyboard->setDisplayKeyBoard(numbers);
            EXPECT_DOUBLE_EQ(moved->frame().origin.x, c.barLeft) << numbers;
        }
        host->removeFromSuperview();
    }
}

TEST_F(TextFieldFactoryTest, MissingFontColourAndBackgroundKeepTheFieldsDefaults) {
    // An untouched field supplies the expected defaults, so the check does not depend on what the
    // platform's default font and colour are.
    auto plain = ui::TextField::create(Rect{});
    auto made =
        NUV_Category::nuv_createTextFiled(Rect{0, 0, 80, 30}, std::nullopt, std::nullopt, platform::TextAlignment::Left,
                                          ui::TextBorderStyle::None, std::nullopt, 1001, false, nullptr);
    EXPECT_EQ(made->font(), plain->font());
    EXPECT_EQ(made->textColor(), plain->textColor());
    EXPECT_FALSE(made->background());
    // No bar, because the flag is false, though type 1001 would otherwise bring one.
    EXPECT_FALSE(made->inputAccessoryView());
    EXPECT_EQ(made->backgroundColor(), platform::Color::clearColor());
    EXPECT_EQ(made->returnKeyType(), ui::ReturnKeyType::Next);

    auto styled = NUV_Category::nuv_createNewTextFiled(
        Rect{0, 0, 80, 30}, platform::Font::systemFont(21), platform::Color::redColor(), platform::TextAlignment::Right,
        ui::TextBorderStyle::Line, std::string("keyboardDown"), 1001, 10001, false, nullptr);
    EXPECT_EQ(styled->font().pointSize(), 21);
    EXPECT_EQ(styled->textColor(), platform::Color::redColor());
    EXPECT_EQ(styled->background(), platform::Image::named("keyboardDown"));
}

TEST_F(TextFieldFactoryTest, TheOlderBarResignsItsFieldOnItsButtonAndOnATouch) {
    auto made = NUV_Category::nuv_createTextFiled(Rect{20, 100, 200, 30}, std::nullopt, std::nullopt,
                                                  platform::TextAlignment::Left, ui::TextBorderStyle::None,
                                                  std::nullopt, 1001, true, nullptr);
    window->addSubview(made);
    // showKeyboard() takes no argument and works on the fixture's field, so that has to point to
    // the new one first.
    field = made;
    showKeyboard();
    auto small = std::dynamic_pointer_cast<NUV_keyBoardAccessoryView>(made->inputAccessoryView()->subviews()[0]);
    ASSERT_TRUE(small);
    // The button spans -4 to 34 in a bar 38 high, which leaves a strip of 4 at the bottom that
    // belongs to the bar alone.
    expectRect(small->button()->frame(), {0, -4, 60, 38});
    EXPECT_EQ(small->button()->tag(), 10001);
    EXPECT_EQ(small->button()->backgroundImageForState(ui::ControlStateNormal), platform::Image::named("keyboardDown"));
    ASSERT_TRUE(drive::tap(*small->button()));
    EXPECT_FALSE(made->isFirstResponder());

    showKeyboard();
    ASSERT_TRUE(made->isFirstResponder());
    // Below the button, on the bar itself.
    const auto corner = small->convertPointToView({30, 36}, nullptr);
    drive::tapAt(small->window(), corner);
    EXPECT_FALSE(made->isFirstResponder());
}

TEST_F(TextFieldFactoryTest, TheOlderBarServingAPlainViewDoesNothingAndAScreenTakesTheTap) {
    showKeyboard();
    auto plainView = ui::View::create(Rect{});
    // A plain view is neither a field nor a ButtonActionTarget, so the bar has nothing to tell.
    auto bar = NUV_keyBoardAccessoryView::create(Rect{300, 300, 60, 38}, plainView);
    window->addSubview(bar);
    ASSERT_TRUE(drive::tap(*bar->button()));
    // This point is 30, 36 inside the bar, below the button's lower edge at 34.
    drive::tapAt(window, {330, 336});
    EXPECT_TRUE(field->isFirstResponder());

    auto screen = TradeScreen::create();
    auto screenBar = NUV_keyBoardAccessoryView::create(Rect{300, 400, 60, 38}, screen);
    window->addSubview(screenBar);
    ASSERT_TRUE(drive::tap(*screenBar->button()));
    EXPECT_EQ(screen->taps, 1);
    // The same spot on the second bar: a touch on the bar itself does not reach buttonAction, so
    // the count stays 1.
    drive::tapAt(window, {330, 436});
    EXPECT_EQ(screen->taps, 1);
    EXPECT_TRUE(field->isFirstResponder());
}

TEST_F(TextFieldFactoryTest, TheNewerBarEndsEditingThroughTheFieldItself) {
    // No owner is passed, so editing has to end through the field the bar serves, without help
    // from a delegate.
    auto made = NUV_Category::nuv_createNewTextFiled(Rect{20, 100, 200, 30}, std::nullopt, std::nullopt,
                                                     platform::TextAlignment::Left, ui::TextBorderStyle::None,
                                                     std::nullopt, 1002, 10001, true, nullptr);
    window->addSubview(made);
    field = made;
    showKeyboard();
    auto bar = std::dynamic_pointer_cast<UQ_KeyBoardAccessoryView>(made->inputAccessoryView());
    ASSERT_TRUE(bar);
    ASSERT_TRUE(drive::tap(*bar->rightButton()));
    EXPECT_FALSE(made->editing());
}

TEST_F(TextFieldFactoryTest, SelectedRangeReadsBackABareCursorAndASelection) {
    field->setText("600519");
    // Ranges are start and length: {3, 0} is a cursor after 600 and {1, 2} selects the two zeros.
    // The text is set first, because an empty field has no such positions.
    NUV_Category::setSelectedRange(*field, {3, 0});
    EXPECT_EQ(NUV_Category::selectedRange(*field), (platform::text::Range{3, 0}));
    NUV_Category::setSelectedRange(*field, {1, 2});
    EXPECT_EQ(NUV_Category::selectedRange(*field), (platform::text::Range{1, 2}));
}

} // namespace
