#include "platform/core/Bundle.h"
#include "platform/ui/Application.h"
#include "platform/ui/StatusBar.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;

// The app sets the status-bar style itself (from its skin), so its Info turns per-screen appearance off.
TEST(AppStatusBarAppearance, TheAppsOwnResourcesLetTheAppSetTheStyle) {
    ASSERT_TRUE(Bundle::main());
    EXPECT_EQ(Bundle::main()->objectForInfoDictionaryKey("UIViewControllerBasedStatusBarAppearance"), Value(false));
    EXPECT_FALSE(Application::viewControllerBasedStatusBarAppearance());
    auto app = Application::shared();
    app->setStatusBarStyle(StatusBarStyle::LightContent);
    EXPECT_EQ(app->statusBarStyle(), StatusBarStyle::LightContent);
    app->setStatusBarStyle(StatusBarStyle::Default);
    EXPECT_EQ(app->statusBarStyle(), StatusBarStyle::Default);
}
