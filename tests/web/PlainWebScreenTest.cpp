// The plain web screen against the development station's pages: where a station path loads from, the web view's
// height on each screen, the page's title in the bar, back through the page history, and what a person sees.
#include "web/UQ_NetWebViewController.h"

#include "platform/core/Bundle.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "shell/NUV_BaseNavigationController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

class PlainWebScreenTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({201, 202, 203, 204, 205, 206, 207, 208})});
    }
    // The screen pushed over a root screen, its first load ended.
    std::shared_ptr<UQ_NetWebViewController> open(const std::string& urlPath) {
        show<NUV_BaseNavigationController>(ui::ViewController::create());
        auto screen = UQ_NetWebViewController::create();
        screen->urlPath = urlPath;
        screen->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(screen, false);
        platform::RunLoop::main().runOnce();
        EXPECT_TRUE(screen->webView() && drive::waitForLoadEnd(*screen->webView()));
        return screen;
    }
    static std::string shownTitle(UQ_NetWebViewController& screen) {
        auto label = std::dynamic_pointer_cast<ui::Label>(screen.navigationItem()->titleView());
        return label ? label->text() : "(none)";
    }
    // The station's address without its final "/".
    std::string station() {
        std::string base = at(0).baseURL();
        base.pop_back();
        return base;
    }
};

} // namespace

TEST_F(PlainWebScreenTest, AStationPathLoadsFromTheUserStationAndThePageNamesTheBar) {
    auto screen = open("/news/1.html");
    ASSERT_TRUE(screen->webView()->request());
    EXPECT_EQ(screen->webView()->request()->url, station() + "/news/1.html");
    EXPECT_EQ(at(0).capturedRequests("/news/1.html").size(), 1u);
    EXPECT_EQ(screen->titleStr, "开发站资讯");
    EXPECT_EQ(shownTitle(*screen), "开发站资讯");

    // A web address loads as it is.
    auto direct = open(at(0).httpsBaseURL() + "h5/generic.html");
    ASSERT_TRUE(direct->webView()->request());
    EXPECT_EQ(direct->webView()->request()->url, at(0).httpsBaseURL() + "h5/generic.html");
    EXPECT_EQ(shownTitle(*direct), "通用页面");
}

TEST_F(PlainWebScreenTest, TheWebViewFillsTheScreenBelowTheBarsOnEachScreen) {
    struct Case {
        const char* profile;
        double height;
    };
    for (const Case& c : {Case{"375x812@3", 690}, Case{"375x667@2", 603}, Case{"414x896@3", 774}}) {
        SCOPED_TRACE(c.profile);
        ui::ScreenProfile profile;
        ASSERT_TRUE(ui::ScreenProfiles::parse(c.profile, profile));
        ui::ScopedScreenProfile screenSize(profile);
        auto screen = open("/h5/plain.html");
        EXPECT_EQ(screen->webView()->frame(), platform::Rect(0, 0, profile.width, c.height));
        window->setHidden(true);
    }
}

TEST_F(PlainWebScreenTest, BackWalksThePageHistoryThenLeavesTheScreen) {
    auto screen = open("/h5/plain.html");
    auto& web = *screen->webView();
    web.stringByEvaluatingJavaScriptFromString("location.href='/h5/generic.html'");
    ASSERT_TRUE(drive::waitForLoadEnd(web));
    EXPECT_EQ(shownTitle(*screen), "通用页面");
    ASSERT_TRUE(web.canGoBack());

    screen->navItemClickBack(nullptr);
    ASSERT_TRUE(drive::waitForLoadEnd(web));
    EXPECT_EQ(web.request()->url, station() + "/h5/plain.html");
    EXPECT_EQ(navigation->topViewController(), screen);

    screen->navItemClickBack(nullptr);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(PlainWebScreenTest, AnActivityPageTakesTheNightSkinAfterItsLoad) {
    struct Case {
        const char* style;
        int64_t type;
        const char* mark;
        const char* ground;
    };
    for (const auto& c : {Case{"NIGHT", 1, "true", "rgb(17, 19, 24)"}, Case{"DAY", 0, "false", "rgba(0, 0, 0, 0)"}}) {
        SCOPED_TRACE(c.style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(c.style);
        NUV_Skin::setSkinType(c.type);
        auto screen = open("/activity/kaihu.html");
        auto& web = *screen->webView();
        EXPECT_EQ(web.stringByEvaluatingJavaScriptFromString("document.documentElement.classList.contains('night')"),
                  c.mark);
        EXPECT_EQ(web.stringByEvaluatingJavaScriptFromString("getComputedStyle(document.body).backgroundColor"),
                  c.ground);
        window->setHidden(true);
    }
}

TEST_F(PlainWebScreenTest, ThePageWithItsPicturesAndTitleDayAndNight) {
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        auto screen = open("/h5/plain.html");
        ASSERT_TRUE(drive::waitForDrawn(*screen->webView()));
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string(style) + "-plain"));
        // The bar in the skin's colour, the title in the plain bar's text colour (dark on the light day bar), the
        // page's three pictures.
        const auto bar = *NUV_Skin::color("General_View_BG_Color");
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 20, 30), bar, 0.05));
        const auto title = *NUV_Skin::color("Gen_Label_Text_level1");
        EXPECT_GE(testsupport::contrastRatio(title, bar), 4.5);
        EXPECT_GT(testsupport::count(*shot, platform::Rect(100, 20, 175, 44), title, 0.02), 20);
        const double top = screen->webView()->convertRectToView(screen->webView()->bounds(), window.get()).minY();
        const platform::Rect page(0, top, 375, 300);
        EXPECT_GT(testsupport::count(*shot, page, testsupport::hex(0xD23C3C), 0.05), 2000);
        EXPECT_GT(testsupport::count(*shot, page, testsupport::hex(0x1E90FF), 0.05), 2000);
        EXPECT_GT(testsupport::count(*shot, page, testsupport::hex(0x2BA34A), 0.05), 2000);
        window->setHidden(true);
    }
}
