/*
 * Makes trade web screens from their class names and checks that the settings given by an opener
 * survive until the screen is displayed. The first test takes a table of classes through creation,
 * default values, field changes and a push onto a navigation stack, then reads the fields again.
 * The second writes through the TradeWebScreen interface and reads through
 * NUV_BaseTradeWebViewController, so both must reach the same storage.
 */
#include "web/NUV_RZRQWebViewController.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_SecuritiesWebViewController.h"

#include "platform/core/Object.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The two flags are the expected results of dynamic_cast on the made object, so a row with true,
// false must cast to NUV_SecuritiesWebViewController and must not cast to
// NUV_RZRQWebViewController.
struct ScreenCase {
    const char* className;
    bool securities; // an ordinary-trade screen (the SM screen is one)
    bool margin;
};

const ScreenCase kScreens[] = {
    {"NUV_SecuritiesWebViewController", true, false},
    {"NUV_RZRQWebViewController", false, true},
    {"NUV_SMTradeWebViewController", true, false},
};

} // namespace

TEST(TradeWebScreens, MadeByClassNameEachKeepsWhatItsOpenerSetAndIsPushed) {
    for (const auto& c : kScreens) {
        SCOPED_TRACE(c.className);
        auto made = ClassRegistry::create(c.className);
        auto screen = std::dynamic_pointer_cast<NUV_BaseTradeWebViewController>(made);
        // A null pointer here means the name made nothing or made another kind of object; stopping
        // keeps the checks below from dereferencing it.
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->className(), c.className);
        EXPECT_EQ(dynamic_cast<NUV_SecuritiesWebViewController*>(screen.get()) != nullptr, c.securities);
        EXPECT_EQ(dynamic_cast<NUV_RZRQWebViewController*>(screen.get()) != nullptr, c.margin);
        EXPECT_TRUE(screen->bShowRefreshItem);
        EXPECT_TRUE(screen->fileName.empty());
        EXPECT_TRUE(screen->jsCommands_onLoad.empty());

        screen->fileName = "trade/views/ptjy/login/login.html";
        screen->bShowRefreshItem = false;
        screen->jsCommands_onLoad = {"jumpToView(\"NUV_PTJY_BUY\",\"600000\",\"1\")"};
        screen->setHidesBottomBarWhenPushed(true);

        auto root = ui::ViewController::create();
        auto nav = ui::NavigationController::create(root);
        auto window = ui::Window::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        nav->pushViewController(screen, false);
        RunLoop::main().runOnce();
        // Read only after the push and a run-loop turn, so a screen that resets its fields while
        // loading its view fails here.
        EXPECT_EQ(nav->topViewController(), screen);
        EXPECT_TRUE(screen->isViewLoaded());
        EXPECT_EQ(screen->fileName, "trade/views/ptjy/login/login.html");
        EXPECT_FALSE(screen->bShowRefreshItem);
        EXPECT_EQ(screen->jsCommands_onLoad, std::vector<std::string>{"jumpToView(\"NUV_PTJY_BUY\",\"600000\",\"1\")"});
        EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
        window->setHidden(true);
    }
}

TEST(TradeWebScreens, TheRoutersTradeScreenTakesItsSettingsThroughTheSharedFields) {
    auto made = ClassRegistry::create("NUV_SMTradeWebViewController");
    auto setup = std::dynamic_pointer_cast<TradeWebScreen>(made);
    auto screen = std::dynamic_pointer_cast<NUV_BaseTradeWebViewController>(made);
    // Both pointers share one object, and a class lacking either base stops the test before the
    // setters run.
    ASSERT_TRUE(setup && screen);
    setup->setFileName("trade/views/ptjy/home/index.html");
    setup->setJsCommands_onLoad({"a()", "b()"});
    setup->setBShowRefreshItem(false);
    EXPECT_EQ(screen->fileName, "trade/views/ptjy/home/index.html");
    EXPECT_EQ(screen->jsCommands_onLoad, (std::vector<std::string>{"a()", "b()"}));
    EXPECT_FALSE(screen->bShowRefreshItem);
}
