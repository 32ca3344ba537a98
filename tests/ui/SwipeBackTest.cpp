/*
 * Sends simulated drags and taps to a window showing a navigation stack and checks how many
 * screens are left. The gesture type and the per-view switch live in the shared SwipeBackGesture
 * object, which outlasts a single stack, so each test sets the type before it drags. The fixture
 * builds the stack, gives the main run loop a turn, and hides the window at the end.
 */
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SwipeBackGesture.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;

namespace {

class SwipeBackTest : public ::testing::Test {
protected:
    // The root controller counts as the first screen, so showStack(3) pushes two more. A later
    // call replaces both nav and window.
    std::shared_ptr<NavigationController> showStack(size_t screens) {
        nav = NavigationController::create(ViewController::create());
        window = Window::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        for (size_t i = 1; i < screens; ++i) nav->pushViewController(ViewController::create(), false);
        RunLoop::main().runOnce();
        return nav;
    }
    void TearDown() override {
        if (window) window->setHidden(true);
    }
    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<Window> window;
};

} // namespace

TEST_F(SwipeBackTest, ADragFromTheLeftEdgePopsOnlyWithGestureTypeOneAndOnlyWhenFarOrFastEnough) {
    struct Case {
        const char* what;
        int64_t type;
        Point from, to;
        // The two 95-point drags differ just in this value: without a rest the drag pops, with 0.2
        // it does not.
        double rest; // a rest before the lift ends the drag without speed
        bool pops;
    };
    const std::vector<Case> cases = {
        {"far from the edge", 1, {5, 300}, {260, 300}, 0.2, true},
        {"short but fast", 1, {5, 300}, {100, 300}, 0, true},
        {"short and slow", 1, {5, 300}, {100, 300}, 0.2, false},
        {"started inside the screen", 1, {60, 300}, {330, 300}, 0, false},
        {"more down than right", 1, {5, 300}, {40, 500}, 0, false},
        {"to the left", 1, {18, 300}, {0, 300}, 0, false},
        {"swipe back off", 0, {5, 300}, {260, 300}, 0, false},
        {"another gesture type", 2, {5, 300}, {260, 300}, 0, false},
    };
    for (const auto& c : cases) {
        SwipeBackGesture::shared()->setGestureType(c.type);
        // A fresh stack for every case, because a case that pops would leave the next one starting
        // with two screens.
        showStack(3);
        drive::panAt(window, c.from, c.to, 0.25, 10, c.rest);
        EXPECT_EQ(nav->viewControllers().size(), c.pops ? 2u : 3u) << c.what;
        if (c.pops) {
            EXPECT_TRUE(nav->lastTransitionAnimated()) << c.what;
        }
        // The next pass overwrites the window pointer, so this one is hidden while it can still be
        // reached.
        window->setHidden(true);
    }
}

TEST_F(SwipeBackTest, TheRootScreenStaysAndEachSwipePopsOneScreen) {
    SwipeBackGesture::shared()->setGestureType(SwipeBackGesture::kGestureTypeLeftEdge);
    showStack(2);
    drive::panAt(window, {2, 400}, {300, 400});
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // The same drag again, now with just the root left: the count must stay at 1.
    drive::panAt(window, {2, 400}, {300, 400});
    EXPECT_EQ(nav->viewControllers().size(), 1u);

    // A tap at the edge is still a tap for the control under it.
    auto button = Button::create(Rect{0, 100, 40, 40});
    int taps = 0;
    button->addAction([&](Control&, const Event*) { ++taps; }, ControlEventTouchUpInside);
    nav->topViewController()->view()->addSubview(button);
    EXPECT_TRUE(drive::tap(*button));
    EXPECT_EQ(taps, 1);
}

TEST_F(SwipeBackTest, AScreenWhoseViewSwitchesItOffKeepsItOffOnlyWhileOnTop) {
    SwipeBackGesture::shared()->setGestureType(SwipeBackGesture::kGestureTypeLeftEdge);
    showStack(2);
    auto locked = ViewController::create();
    nav->pushViewController(locked, false);
    // The switch belongs to the view of one screen, not to the whole stack.
    SwipeBackGesture::shared()->setPopDisabled(*locked->view(), true);
    RunLoop::main().runOnce();
    drive::panAt(window, {5, 300}, {300, 300});
    EXPECT_EQ(nav->viewControllers().size(), 3u);

    // The screen under it still swipes back.
    auto next = ViewController::create();
    nav->pushViewController(next, false);
    RunLoop::main().runOnce();
    // Four screens are stacked here; popping the top one leaves three, with the locked screen on
    // top again.
    drive::panAt(window, {5, 300}, {300, 300});
    EXPECT_EQ(nav->viewControllers().size(), 3u);
    EXPECT_EQ(nav->topViewController(), locked);

    SwipeBackGesture::shared()->setPopDisabled(*locked->view(), false);
    drive::panAt(window, {5, 300}, {300, 300});
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}
