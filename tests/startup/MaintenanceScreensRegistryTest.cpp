/*
 * Checks which maintenance screens can be created by class name in the running build, and that
 * those available really show. Resources, screen size and skin are set up before the first screen
 * is made. Each name is then looked up in the class registry and, where it is expected, created
 * and placed in one shared window.
 */
#include "foundation/DevelopmentScreens.h"
#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/Object.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "skin/UQ_SkinSupport.h"

#include "support/SourcePaths.h"
#include <gtest/gtest.h>

namespace ui = platform::ui;

namespace {

TEST(MaintenanceScreensRegistry, OpenersFindTheHiddenScreensOnlyInDevelopmentBuilds) {
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    platform::Device::setScreen({375, 667, 2});
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    struct Case {
        const char* name;
        bool hidden; // reached through hidden codes and gestures
    };
    const Case cases[] = {
        {"TavSwitchSiteViewController", false}, {"NUV_MeSysSetSwitchSiteViewController", false},
        {"NUV_SuperUserViewController", true},  {"TavChangeENVViewController", true},
        {"NUV_APITestViewController", true},    {"NUV_ErrorLogViewController", true},
    };
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Names not marked hidden must be registered in both kinds of build, hidden ones exactly
        // when developmentScreensRegistered() is true, so one table serves both.
        const bool expected = !c.hidden || developmentScreensRegistered();
        EXPECT_EQ(platform::ClassRegistry::isRegistered(c.name), expected);
        if (!expected) continue;
        // A plain creation by name gives a screen that builds and shows.
        auto screen = std::dynamic_pointer_cast<ui::ViewController>(platform::ClassRegistry::create(c.name));
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->className(), c.name);
        // Each pass replaces the root of the same window. The view is checked after one run loop
        // turn.
        window->setRootViewController(ui::NavigationController::create(screen));
        platform::RunLoop::main().runOnce();
        EXPECT_TRUE(screen->isViewLoaded());
        EXPECT_TRUE(screen->view()->window());
    }
    window->setHidden(true);
}

} // namespace
