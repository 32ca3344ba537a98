/*
 * Checks that the keyboard manager moves the screen up just far enough to keep the focused field
 * above the keyboard, and back down when editing ends. The fixture tests use a plain view
 * controller, where the whole root view moves; the last test uses a navigation controller, where
 * the page moves and the bar stays. The manager and the keyboard are shared objects, so switches
 * set in one test are still set in the next unless they are put back.
 */
#include "platform/ui/KeyboardManager.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;

namespace {

class KeyboardManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        screenController = ViewController::create();
        window = Window::create();
        window->setRootViewController(screenController);
        window->makeKeyAndVisible();
        // Near the bottom of the 667-point screen, under where the 216-point keyboard comes up.
        lowField = TextField::create(Rect(20, 600, 200, 30));
        highField = TextField::create(Rect(20, 100, 200, 30));
        button = Button::create(Rect(250, 100, 60, 30));
        // All three go into the root view, so they move with it when the manager shifts the
        // screen.
        for (auto& v : std::vector<std::shared_ptr<View>>{lowField, highField, button})
            screenController->view()->addSubview(v);
        RunLoop::main().runOnce();
    }
    void TearDown() override { window->setHidden(true); }
    // 0 at rest and negative while the screen is moved up.
    double screenTop() const { return screenController->view()->frame().origin.y; }

    // Built before SetUp runs, so the window is created for this screen, and destroyed last, after
    // the window and the controls.
    ScopedScreenProfile screen{ScreenProfiles::iPhone8()};
    TestClock clock;
    std::shared_ptr<ViewController> screenController;
    std::shared_ptr<Window> window;
    std::shared_ptr<TextField> lowField, highField;
    std::shared_ptr<Button> button;
};

} // namespace

TEST_F(KeyboardManagerTest, KeepsTheFocusedFieldAboveTheKeyboardOnlyWhileOn) {
    auto manager = KeyboardManager::shared();
    // Holds only while nothing has switched the shared manager on before.
    EXPECT_FALSE(manager->enable());
    ASSERT_TRUE(drive::showKeyboard(*lowField));
    EXPECT_EQ(screenTop(), 0) << "off by default";
    drive::hideKeyboard();
    clock.advance(1);

    manager->setEnable(true);
    ASSERT_TRUE(drive::showKeyboard(*lowField));
    double keyboardTop = Keyboard::shared().frame().origin.y;
    EXPECT_DOUBLE_EQ(keyboardTop, 667 - Keyboard::systemKeyboardHeight());
    // The keyboard's top is at 667 - 216 = 451 and the field's bottom at 630, so the screen goes
    // up by 179 plus the default distance.
    EXPECT_DOUBLE_EQ(screenTop(), keyboardTop - (600 + 30 + KeyboardManager::kDefaultDistanceFromTextField));
    // Converted to window coordinates, so the shift of the screen is included and the result can
    // be compared with the keyboard.
    Rect inWindow = lowField->convertRectToView(lowField->bounds(), nullptr);
    EXPECT_LE(inWindow.origin.y + inWindow.size.height, keyboardTop);

    // A field already above the keyboard brings the screen back down; leaving editing puts it back.
    ASSERT_TRUE(drive::showKeyboard(*highField));
    // The high field ends at 130, far above 451, and needs no shift.
    EXPECT_EQ(screenTop(), 0);
    ASSERT_TRUE(drive::showKeyboard(*lowField));
    EXPECT_LT(screenTop(), 0);
    drive::hideKeyboard();
    EXPECT_EQ(screenTop(), 0);
    clock.advance(1);

    manager->setEnable(false);
    ASSERT_TRUE(drive::showKeyboard(*lowField));
    EXPECT_EQ(screenTop(), 0);
}

TEST_F(KeyboardManagerTest, ATapOutsideTheFieldEndsEditingWhenAskedAndATapOnAControlDoesNot) {
    auto manager = KeyboardManager::shared();
    manager->setEnable(true);
    manager->setEnableAutoToolbar(false);
    EXPECT_FALSE(manager->enableAutoToolbar());

    // Without the switch a tap outside keeps the keyboard.
    ASSERT_TRUE(drive::showKeyboard(*highField));
    // An empty spot: the high field and the button end at y 130 and the low field starts at 600.
    drive::tapAt(window, {200, 300});
    EXPECT_TRUE(highField->isFirstResponder());

    manager->setShouldResignOnTouchOutside(true);
    // The field is left and focused again, so that editing starts with the switch already on.
    drive::hideKeyboard();
    clock.advance(1);
    ASSERT_TRUE(drive::showKeyboard(*highField));
    int taps = 0;
    button->addAction([&](Control&, const Event*) { ++taps; }, ControlEventTouchUpInside);
    EXPECT_TRUE(drive::tap(*button));
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(highField->isFirstResponder());

    drive::tapAt(window, {200, 300});
    EXPECT_FALSE(highField->isFirstResponder());
    EXPECT_FALSE(Keyboard::shared().visible());
    RunLoop::main().runOnce();

    // The same holds with the screen moved up for a low field.
    ASSERT_TRUE(drive::showKeyboard(*lowField));
    EXPECT_LT(screenTop(), 0);
    // The tap is given in window coordinates. With the screen moved up, y 50 falls on 229 plus the
    // default distance in the view, below the high field and the button.
    drive::tapAt(window, {200, 50});
    EXPECT_FALSE(lowField->isFirstResponder());
    EXPECT_EQ(screenTop(), 0);
}

// A page a navigation shows moves under its bar, which stays below the status bar; the field's top never passes
// under the bar, even when that leaves a tall field partly behind the keyboard.
TEST(KeyboardManagerOnAPage, MovesThePageUnderAStillBarAndKeepsTheFieldsTopBelowIt) {
    ScopedScreenProfile screen{ScreenProfiles::landscape(ScreenProfiles::iPhone8())};
    TestClock clock;
    auto page = ViewController::create();
    auto navigation = NavigationController::create(page);
    auto window = Window::create();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    RunLoop::main().runOnce();
    const Rect barAtRest = navigation->navigationBar()->frame();
    // Read before any field has focus, as the resting place each case has to return to.
    const double pageTop = page->view()->frame().origin.y;
    // The fields' places below the bar, whether the page starts below it or under it.
    const double belowBar = barAtRest.maxY() - pageTop;
    auto manager = KeyboardManager::shared();
    manager->setEnable(true);

    struct Case {
        double y, height;
        bool reachesAboveTheKeyboard;
    };
    // On the 375-point-high screen the 162-point keyboard leaves about 150 points below the bar.
    const Case cases[] = {{150, 30, true}, {260, 30, true}, {20, 150, false}, {0, 200, false}};
    for (const auto& c : cases) {
        auto field = TextField::create(Rect(20, belowBar + c.y, 200, c.height));
        page->view()->addSubview(field);
        ASSERT_TRUE(drive::showKeyboard(*field)) << c.y;
        const double keyboardTop = Keyboard::shared().frame().origin.y;
        const Rect inWindow = field->convertRectToView(field->bounds(), nullptr);
        // Bar and navigation view both have to stay put, so the shift can come from the page's
        // view alone.
        EXPECT_EQ(navigation->navigationBar()->frame(), barAtRest) << c.y;
        EXPECT_EQ(navigation->view()->frame().origin.y, 0) << c.y;
        // The hundredth of a point allows for rounding in the conversion.
        EXPECT_GE(inWindow.origin.y, barAtRest.maxY() - 0.01) << c.y;
        EXPECT_LE(page->view()->frame().origin.y, pageTop) << c.y;
        // A field that fits has to clear the keyboard; for the others the shift stops exactly
        // where the top meets the bar.
        if (c.reachesAboveTheKeyboard)
            EXPECT_LE(inWindow.maxY(), keyboardTop) << c.y;
        else
            EXPECT_DOUBLE_EQ(inWindow.origin.y, barAtRest.maxY()) << c.y;
        drive::hideKeyboard();
        clock.advance(1);
        // Back at rest, so the next case does not start from a shifted page.
        EXPECT_EQ(page->view()->frame().origin.y, pageTop) << c.y;
        field->removeFromSuperview();
    }
    // Switched off again because the manager outlives the test.
    manager->setEnable(false);
    window->setHidden(true);
}
