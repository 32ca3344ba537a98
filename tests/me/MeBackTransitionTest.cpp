#include "me/MeBackTransition.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;

namespace {

class MeBackTransitionTest : public testing::Test {
protected:
    void SetUp() override {
        clock.setLocal(2026, 3, 2, 10, 30, 0);
        below = ui::ViewController::create();
        navigation = ui::NavigationController::create(below);
        window = ui::Window::create();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        leaving = ui::ViewController::create();
        navigation->pushViewController(leaving, true);
        platform::RunLoop::main().runOnce();
    }
    void TearDown() override { window->setHidden(true); }

    std::shared_ptr<ui::Transition> transition() const {
        return std::dynamic_pointer_cast<ui::Transition>(
            navigation->view()->layer()->animationForKey(kMeBackTransitionKey));
    }

    platform::TestClock clock;
    std::shared_ptr<ui::ViewController> below, leaving;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

TEST_F(MeBackTransitionTest, OnePushFromTheLeftCoversAnUnanimatedPop) {
    popWithMeBackTransition(*leaving);
    EXPECT_EQ(navigation->topViewController(), below);
    EXPECT_FALSE(navigation->lastTransitionAnimated());
    EXPECT_EQ(navigation->view()->layer()->animationKeys(), std::vector<std::string>{kMeBackTransitionKey});
    auto push = transition();
    ASSERT_TRUE(push);
    EXPECT_EQ(push->type, "push");
    EXPECT_EQ(push->subtype, "fromLeft");
    EXPECT_DOUBLE_EQ(push->duration, 0.37);
    EXPECT_EQ(push->timingFunction, ui::MediaTimingFunction::EaseInEaseOut);

    clock.advance(0.36);
    EXPECT_TRUE(transition());
    clock.advance(0.02);
    EXPECT_FALSE(transition());
}

TEST_F(MeBackTransitionTest, WithoutASideThePlatformChoosesTheDirection) {
    popWithMeBackTransition(*leaving, MeBackTransitionSide::PlatformDefault);
    auto push = transition();
    ASSERT_TRUE(push);
    EXPECT_EQ(push->type, "push");
    EXPECT_EQ(push->subtype, "");
    EXPECT_EQ(navigation->topViewController(), below);
}

TEST_F(MeBackTransitionTest, AScreenOutsideANavigationStackStays) {
    auto alone = ui::ViewController::create();
    popWithMeBackTransition(*alone);
    EXPECT_TRUE(navigation->view()->layer()->animationKeys().empty());
    EXPECT_EQ(navigation->topViewController(), leaving);
}

} // namespace
