// The online service and the pocket office leave through one sideways transition of 0.37 s and no standard pop;
// the online service does so at once, whatever its page's history.
#include "MeScreensFixture.h"
#include "me/MeBackTransition.h"
#include "me/framework/NUV_MeOnlineServiceViewController.h"
#include "me/framework/NUV_MePocketOfficeViewController.h"
#include "platform/core/Object.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"

#include <gtest/gtest.h>

using namespace metest;
namespace ui = platform::ui;

namespace {

class FrameworkServiceScreensTest : public MeScreensFixture {};

TEST_F(FrameworkServiceScreensTest, BothLeaveThroughOneTransition) {
    struct Case {
        const char* className;
        const char* subtype;
    };
    // Both passes share one navigation stack: each screen is pushed and left again, so the second
    // one starts over the same front controller as the first. The pocket office's transition is
    // expected with an empty subtype.
    for (const auto& c :
         {Case{"NUV_MeOnlineServiceViewController", "fromLeft"}, Case{"NUV_MePocketOfficeViewController", ""}}) {
        SCOPED_TRACE(c.className);
        auto screen = std::dynamic_pointer_cast<NUV_BaseViewController>(platform::ClassRegistry::create(c.className));
        ASSERT_TRUE(screen);
        screen->setTitle("在线客服");
        push(screen);
        auto below = navigation->viewControllers().front();
        ASSERT_EQ(navigation->topViewController(), screen);

        screen->navItemClickBack(nullptr);
        EXPECT_EQ(navigation->topViewController(), below);
        // The stack changes at once and without an animation of its own. The movement is a
        // separate transition on the navigation view's layer, so the test looks it up there by its
        // key.
        EXPECT_FALSE(navigation->lastTransitionAnimated());
        auto transition = std::dynamic_pointer_cast<ui::Transition>(
            navigation->view()->layer()->animationForKey(kMeBackTransitionKey));
        ASSERT_TRUE(transition);
        EXPECT_EQ(transition->type, "push");
        EXPECT_EQ(transition->subtype, c.subtype);
        EXPECT_DOUBLE_EQ(transition->duration, 0.37);
        // One second outlasts the 0.37 s, so the layer must have dropped the transition by now;
        // one left behind could still be found under the same key in the next pass.
        clock().advance(1);
        EXPECT_TRUE(navigation->view()->layer()->animationKeys().empty());
    }
}

} // namespace
