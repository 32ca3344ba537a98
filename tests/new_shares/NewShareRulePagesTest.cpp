// The new-share rule screens with the shipped trade pages in the real web view: where their page comes from, what a
// missing page shows, the page's title in the bar, the page commands, and what a person sees day and night.
#include "new_shares/UQ_XGRLDXGZWebViewController.h"
#include "new_shares/UQ_XGRLYJSGWebViewController.h"

#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "shell/NUV_BaseNavigationController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "station/Station.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

const char* const kBundle = testsupport::sourcePath("/resources");

class NewShareRulePagesTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(kBundle);
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({201, 202, 203, 204, 208})});
    }
    // The screen pushed over a root screen with the tab bar hidden, its first load ended.
    template <class Screen>
    std::shared_ptr<Screen> open(const std::shared_ptr<Screen>& screen, const std::string& file) {
        screen->fileName = file;
        screen->bShowRefreshItem = false;
        screen->setHidesBottomBarWhenPushed(true);
        show<NUV_BaseNavigationController>(ui::ViewController::create());
        navigation->pushViewController(screen, false);
        platform::RunLoop::main().runOnce();
        EXPECT_TRUE(screen->webView() && drive::waitForLoadEnd(*screen->webView()));
        return screen;
    }
    static std::string loadedURL(NUV_BaseWebViewController& screen) {
        auto request = screen.webView()->request();
        return request ? request->url : "(none)";
    }
    static std::string shownTitle(ui::ViewController& screen) {
        auto label = std::dynamic_pointer_cast<ui::Label>(screen.navigationItem()->titleView());
        return label ? label->text() : "(none)";
    }
    // A page command as a navigation of the shown page brings it.
    static void send(NUV_BaseWebViewController& screen, const std::string& command) {
        platform::URLRequest request("NUV_Native://" + command);
        request.mainDocumentURL = loadedURL(screen);
        EXPECT_FALSE(
            screen.webViewShouldStartLoadWithRequest(*screen.webView(), request, ui::WebViewNavigationType::Other));
    }
};

} // namespace

TEST_F(NewShareRulePagesTest, TheRulesComeFromTheBundleEvenWhenADownloadedPackageIsInUse) {
    NUV_SettingManager::shareInstance()->bDocumentTradeFilesExist = true;
    const std::string folder = platform::AppHome::documents() + "/trade/views/ptjy/xgsg";
    ASSERT_TRUE(platform::files::createDirectories(folder).ok());
    ASSERT_TRUE(platform::files::writeAtomically(folder + "/dxgz.html", "<title>下载的副本</title>").ok());

    auto screen = open(UQ_XGRLDXGZWebViewController::create(), UQ_XGRLDXGZWebViewController::kRulesPage);
    EXPECT_EQ(loadedURL(*screen), std::string("file://") + kBundle + "/trade/views/ptjy/xgsg/dxgz.html");
    EXPECT_EQ(shownTitle(*screen), "打新规则");
    EXPECT_EQ(screen->view()->backgroundColor(), platform::Color::whiteColor());
    EXPECT_TRUE(screen->webView()->scrollView()->scrollEnabled());
    // The page also takes the hidden tab bar's height: 667 less the status bar, the navigation bar and 49, plus 49.
    EXPECT_DOUBLE_EQ(screen->webView()->frame().size.height, 667 - 20 - 44);

    // The bundle's pages speak to the app as the package in use would.
    send(*screen, "tradeClientId:[{\"ptjy\":\"880001\"}]");
    EXPECT_EQ(platform::UserDefaults::standard().string("kPTJYUserID").value_or(""), "880001");

    // Holding a frame of another server, the page is an outside one: the command does nothing.
    station::Station outside;
    outside.route("GET", "/frame.html", [](const station::HttpRequest&) {
        return station::HttpResponse::bytes("<p>outside</p>", "text/html");
    });
    ASSERT_TRUE(outside.start().ok());
    screen->executeJSCodeInWebview("var f = document.createElement('iframe'); f.src = '" + outside.baseURL() +
                                   "frame.html'; document.body.appendChild(f);");
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !screen->webView()->frameDocumentURLs().empty(); },
                                                   drive::kEngineWait));
    send(*screen, "tradeClientId:[{\"ptjy\":\"880002\"}]");
    EXPECT_EQ(platform::UserDefaults::standard().string("kPTJYUserID").value_or(""), "880001");
    outside.stop();
}

TEST_F(NewShareRulePagesTest, AMissingOrEscapingFileShowsAnEmptyPage) {
    for (const char* file : {"trade/views/ptjy/xgsg/none.html", "../outside.html", "/etc/hostname"}) {
        SCOPED_TRACE(file);
        auto screen = open(UQ_XGRLDXGZWebViewController::create(), file);
        EXPECT_EQ(screen->executeJSCodeInWebview("document.body ? document.body.innerText : ''").value_or("?"), "");
        EXPECT_EQ(loadedURL(*screen).rfind("file://", 0), std::string::npos);
        window->setHidden(true);
    }
}

TEST_F(NewShareRulePagesTest, TheTitledScreenIsMadeByNameAndShowsThePagesTitle) {
    auto made = std::dynamic_pointer_cast<UQ_XGRLYJSGWebViewController>(
        platform::ClassRegistry::create("UQ_XGRLYJSGWebViewController"));
    ASSERT_TRUE(made);
    auto screen = open(made, "trade/views/ptjy/xgsg/dxgz.html");
    EXPECT_EQ(screen->navigationItem()->titleView(), screen->titleLabel());
    EXPECT_EQ(screen->titleLabel()->text(), "打新规则");
    EXPECT_EQ(screen->titleLabel()->bounds().size, platform::Size(150, 44));
    EXPECT_EQ(screen->titleLabel()->textColor(), NUV_Skin::color("BaseNavigationBarTitleColor"));
    window->setHidden(true);

    // A page without a title leaves the bar's title empty.
    auto untitled = open(UQ_XGRLYJSGWebViewController::create(), "trade/views/ptjy/xgsg/none.html");
    EXPECT_EQ(untitled->titleLabel()->text(), "");
}

TEST_F(NewShareRulePagesTest, TheRulesPageDayAndNight) {
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    for (const auto& [style, type, page, card] :
         {std::tuple{"DAY", 0, 0xF4F5F7u, 0xFFFFFFu}, std::tuple{"NIGHT", 1, 0x1B1F2Au, 0x232838u}}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        auto screen = open(UQ_XGRLDXGZWebViewController::create(), UQ_XGRLDXGZWebViewController::kRulesPage);
        ASSERT_TRUE(drive::waitForDrawn(*screen->webView()));
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string(style) + "-new-share-rules"));
        // The rule cards on the page's ground, which reaches the bottom edge where the tab bar would be.
        EXPECT_GT(testsupport::count(*shot, platform::Rect(0, 64, 375, 200), testsupport::hex(card), 0.03), 1000);
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 187, 660), testsupport::hex(page), 0.03));
        window->setHidden(true);
    }
}
