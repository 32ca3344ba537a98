/*
 * Lays out trade screens on several phone sizes and checks where their web pages end up. Screen
 * sizes are set through Device or ui::Screen before the controllers are made or shown, then the
 * run loop turns so that layout can happen, and the frames are read last. The screen is shared
 * state, so a changed size has to be put back for the tests that follow.
 */
#include "web/NUV_TradeViewController.h"

#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"
#include "web/NUV_BaseWebViewController.h"
#include "web/NUV_SecuritiesWebViewController.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Trade screens on the pages of the app's own trade package, laid out on the screens a phone may have.
class TradeLayout : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        // The bundle path is set first, so that later reads from the main bundle, trade pages
        // included, find the resources of the source tree.
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({201, 202, 203, 204, 208})});
    }
    void TearDown() override {
        // Puts the shared screen size back, since a test may end on another profile.
        Device::setScreen({375, 667, 2});
        ScreenFixture::TearDown();
    }
    static bool loaded(const std::shared_ptr<NUV_BaseWebViewController>& screen) {
        // A target of 1 suits a newly made screen; one that had loaded before would pass without
        // waiting.
        return RunLoop::main().runUntil([&] { return screen->webView()->endedLoadCount() >= 1; },
                                        testsupport::kRealTimeWait);
    }
    // Bounds are in the view's own coordinates, so they are converted before being compared with
    // screen positions.
    static Rect onScreen(const ui::View& view) { return view.convertRectToView(view.bounds(), nullptr); }
};

} // namespace

TEST_F(TradeLayout, TheLoginPageStartsBelowTheStatusBarAndReachesTheScreensFoot) {
    for (const ScreenProfile& profile :
         {ScreenProfile{375, 667, 2}, ScreenProfile{414, 896, 3}, ScreenProfile{375, 812, 3}}) {
        SCOPED_TRACE(std::to_string(int(profile.width)) + "x" + std::to_string(int(profile.height)));
        Device::setScreen(profile);
        // A plain root lets the login screen be pushed, as it is in a navigation stack.
        show(ui::ViewController::create());
        auto login = NUV_SecuritiesWebViewController::create();
        login->fileName = NUV_BaseWebViewController::kPTJYLoginPage;
        // Without the bottom bar the page can reach the full screen height that is checked below.
        login->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(login, false);
        RunLoop::main().runOnce();
        ASSERT_TRUE(loaded(login));
        EXPECT_TRUE(navigation->navigationBarHidden());
        const Rect page = onScreen(*login->webView());
        // Compared with the status bar's own frame, because its height is not the same on every
        // phone.
        EXPECT_EQ(page.minY(), ui::Application::shared()->statusBarFrame().maxY());
        EXPECT_EQ(page.maxY(), profile.height);
        EXPECT_EQ(page.size.width, profile.width);

        // Back on a page with the bar, the page starts under the bar again.
        auto index = NUV_SecuritiesWebViewController::create();
        index->fileName = "trade/views/ptjy/home/ptjy_index.html";
        index->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(index, false);
        RunLoop::main().runOnce();
        EXPECT_FALSE(navigation->navigationBarHidden());
        // This frame is relative to the parent view, unlike onScreen() above, so 0 means directly
        // under the bar.
        EXPECT_EQ(index->webView()->frame().origin.y, 0);
        window->setHidden(true);
    }
}

TEST_F(TradeLayout, ATradeTabLoadedOnItsSideShowsUprightAtTheUprightWidth) {
    // The tab's screens are made while the phone lies on its side; the tab shows upright.
    NUV_SettingManager::shareInstance()->supportRZRQ = "1";
    const auto upright = ui::Screen::main().profile();
    ui::Screen::main().setProfile(ui::ScreenProfiles::landscape(upright));
    auto tab = NUV_TradeViewController::create();
    // Called for its effect: it builds the views while the screen is still sideways.
    tab->view();
    ui::Screen::main().setProfile(upright);
    show(tab);
    auto page = tab->securitiesViewController();
    ASSERT_TRUE(page && page->webView());
    // Upright, the page keeps the status bar, the bar and the tab bar out: 667 - 20 - 44 - 49.
    EXPECT_EQ(page->webView()->frame(), (Rect{0, 0, upright.width, 554}));
    // A width kept from the sideways layout would be 667 here instead of 375.
    EXPECT_EQ(onScreen(*page->view()).size.width, upright.width);
}
