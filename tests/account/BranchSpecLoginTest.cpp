#include "account/TavBranchSpecLoginViewController.h"

#include "platform/core/Bundle.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SwipeBackGesture.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class BranchSpecLoginTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        ui::SwipeBackGesture::shared()->setGestureType(ui::SwipeBackGesture::kGestureTypeLeftEdge);
        show(ui::ViewController::create());
        // The branch information page it is pushed behind.
        navigation->pushViewController(ui::ViewController::create(), false);
        login = std::dynamic_pointer_cast<TavBranchSpecLoginViewController>(
            ClassRegistry::create("TavBranchSpecLoginViewController"));
        ASSERT_TRUE(login);
        navigation->pushViewController(login, false);
        RunLoop::main().runOnce();
    }
    std::shared_ptr<TavBranchSpecLoginViewController> login;
};

} // namespace

TEST_F(BranchSpecLoginTest, AnEdgeSwipeLeavesItWhereItIsAndTheBackButtonReturnsToTheRoot) {
    ui::drive::panAt(window, {5, 300}, {300, 300});
    ASSERT_EQ(navigation->topViewController(), login);
    EXPECT_EQ(navigation->viewControllers().size(), 3u);

    ASSERT_TRUE(ui::drive::goBack(window));
    RunLoop::main().runOnce();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(navigation->lastTransitionAnimated());
}
