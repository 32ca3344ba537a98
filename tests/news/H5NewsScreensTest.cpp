// The H5 news screens with the bundle's news pages in the real web view: the page command that opens a news page,
// the commands they ignore, the column "more" page's address, where page files come from, sharing an H5 news page,
// the screens' geometry, and what a person sees day and night.
#include "news/web/NUV_NewsDetailWebViewController.h"
#include "news/web/NUV_NewsMoreViewController.h"
#include "news/web/NUV_NewsMoreWebViewController.h"
#include "news/web/NUV_NewsWebViewController.h"

#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/AlertInput.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "quotes/NUV_createListViewController.h"
#include "shell/AppMainController.h"
#include "shell/NUV_BaseNavigationController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

#include <gtest/gtest.h>

#include <functional>

namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

// The application delegate as the share meets it: the links it was asked to send.
class ShareApp : public ui::ApplicationDelegate, public AppMainController {
public:
    // One record per call, kept in call order, so a test can read sent[0] as the first tap and
    // sent[1] as the second.
    struct Sent {
        std::string link, title;
        int32_t scene;
    };
    std::vector<Sent> sent;
    std::shared_ptr<BaseViewControllerDelegate> mainViewController() const override { return nullptr; }
    // Records the arguments and does nothing more, so a share ends here and the tests compare what
    // would have gone out.
    void sendTextTitleScene(const std::string& link, const std::string& title, int32_t scene) override {
        sent.push_back({link, title, scene});
    }
};

// GoogleTest builds a new fixture for each test, so the list of sent links starts empty every
// time. Within one test it keeps growing, and the sharing test relies on that.
class H5NewsScreensTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({201, 202, 203, 204, 205, 206, 207, 208})});
        ui::Application::shared()->setDelegate(app);
    }
    // The delegate is taken out before the base class tears down its screens and stations. The
    // member `app` still holds the object at that point, so the application is not left pointing
    // at a destroyed delegate.
    void TearDown() override {
        ui::Application::shared()->setDelegate(nullptr);
        ScreenFixture::TearDown();
    }
    // The screen pushed over a root screen; with `wait`, its first load ended.
    template <class Screen>
    std::shared_ptr<Screen> open(const std::shared_ptr<Screen>& screen, bool wait = true) {
        // The plain root screen below makes the stack two deep, which the ignored-command cases
        // count on when they expect a size of 2. It also gives the pushed screen something to go
        // back to.
        show<NUV_BaseNavigationController>(ui::ViewController::create());
        navigation->pushViewController(screen, false);
        platform::RunLoop::main().runOnce();
        if (wait) {
            // EXPECT and not ASSERT, since a fatal assertion needs a function returning void.
            // After a failed load the screen is still returned, so a caller that needs the web
            // view's content will report further failures.
            EXPECT_TRUE(screen->webView() && drive::waitForLoadEnd(*screen->webView()));
        }
        return screen;
    }
    // The file name is relative to the resources folder: "yaowenTitle.html" becomes
    // "web/view/news/yaowenTitle.html". bundlePage() builds the absolute address for the same
    // name, so the two can be compared after a load.
    static std::shared_ptr<NUV_NewsWebViewController> newsPage(const std::string& page) {
        auto screen = NUV_NewsWebViewController::create();
        screen->fileName = "web/view/news/" + page;
        screen->setTitle(std::string("要闻"));
        screen->setHidesBottomBarWhenPushed(true);
        return screen;
    }
    static std::string bundlePage(const std::string& page) {
        return std::string("file://") + testsupport::sourcePath("/resources/web/view/news/") + page;
    }
    // A web view that was asked for nothing yields "(none)", so a comparison fails with readable
    // text and no null request is dereferenced.
    static std::string loadedURL(NUV_BaseWebViewController& screen) {
        auto request = screen.webView()->request();
        return request ? request->url : "(none)";
    }
    // Reads the label in the navigation bar's title view, not the screen's own title property. A
    // title view that is missing or of another kind gives "(none)".
    static std::string shownTitle(NUV_BaseWebViewController& screen) {
        auto label = std::dynamic_pointer_cast<ui::Label>(screen.navigationItem()->titleView());
        return label ? label->text() : "(none)";
    }
    // The screen on top when it is an H5 news detail screen.
    std::shared_ptr<NUV_NewsDetailWebViewController> pushedDetail() {
        // Null while any other screen is on top, so it serves both as the condition of a wait and
        // as a check after it.
        return std::dynamic_pointer_cast<NUV_NewsDetailWebViewController>(navigation->topViewController());
    }
    // A page command as the page's navigation brings it to the screen.
    static bool send(NUV_BaseWebViewController& screen, const std::string& command) {
        // Calls the screen's navigation decision directly, so no page has to be loaded or clicked.
        // The return value is the screen's answer on whether the web view may go on with the
        // address; false means it was kept from loading as a page.
        platform::URLRequest request("NUV_Native://" + command);
        request.mainDocumentURL = bundlePage("yaowenTitle.html");
        return screen.webViewShouldStartLoadWithRequest(*screen.webView(), request, ui::WebViewNavigationType::Other);
    }

    std::shared_ptr<ShareApp> app = std::make_shared<ShareApp>();
};

} // namespace

TEST_F(H5NewsScreensTest, ATappedHeadlineOpensTheDetailPageFromTheBundle) {
    auto screen = open(newsPage("yaowenTitle.html"));
    EXPECT_EQ(loadedURL(*screen), bundlePage("yaowenTitle.html"));
    EXPECT_EQ(shownTitle(*screen), "要闻");

    // The click runs inside the page's own script, so this test covers the whole way from the link
    // to the pushed screen. The other command tests start at send() and leave the page out.
    screen->webView()->stringByEvaluatingJavaScriptFromString("document.querySelector('#list a').click()");
    // The navigation reaches the screen some time after the script returns, so the loop is turned
    // until the detail screen is on top or the time limit passes.
    ASSERT_TRUE(
        platform::RunLoop::main().runUntil([&] { return pushedDetail() != nullptr; }, testsupport::kRealTimeWait));
    auto detail = pushedDetail();
    EXPECT_EQ(detail->fileName, "web/view/news/newsDetail.html");
    EXPECT_TRUE(detail->bShowRefreshItem);
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
    // The detail screen was pushed by the command and not through open(), so its first load has to
    // be awaited here before its address is read.
    ASSERT_TRUE(detail->webView() && drive::waitForLoadEnd(*detail->webView()));
    EXPECT_EQ(loadedURL(*detail), bundlePage("newsDetail.html"));
    EXPECT_EQ(shownTitle(*detail), "资讯详情");
}

// Each of the seven commands is sent to each of the three screens, 21 openings in all, so a rule
// that holds on one screen and not on another shows up with both names in the trace.
TEST_F(H5NewsScreensTest, OnlySwitchWebViewActsAndANameThatLeavesTheNewsFolderOpensNothing) {
    struct Case {
        const char* command;
        bool pushes;
        bool refreshItem;
    };
    // The part after the file name decides the refresh item: "0" asks for it, "1" or no such part
    // leaves it out. Names that climb with ".." or start at "/" push nothing, and for those rows
    // the refreshItem value is not looked at.
    const Case cases[] = {
        {"switchWebView:newsDetail.html:0", true, true}, {"switchWebView:newsDetail.html:1", true, false},
        {"switchWebView:newsDetail.html", true, false},  {"switchWebView:../../trade/views/x.html:0", false, false},
        {"switchWebView:/etc/passwd:0", false, false},   {"closeCurrentWindow", false, false},
        {"setNativeTitle:改过的标题", false, false},
    };
    using Make = std::function<std::shared_ptr<NUV_BaseWebViewController>()>;
    // Factories and not finished screens, because a case that pushes changes the navigation stack
    // and the next one needs a screen of its own. The last factory captures the fixture, since its
    // address comes from the station started for this test.
    const std::pair<const char*, Make> screens[] = {
        {"news", [] { return newsPage("yaowenTitle.html"); }},
        {"more", [] { return NUV_NewsMoreViewController::create(); }},
        {"more web",
         [this] {
             auto screen = NUV_NewsMoreWebViewController::create();
             screen->urlPath = at(0).baseURL() + "h5/plain.html";
             return screen;
         }},
    };
    for (const auto& [name, make] : screens)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " " + c.command);
            // The command goes in through send(), so there is no need to wait for the page and 21
            // loads are saved.
            auto screen = open(make(), false);
            const std::string titleBefore = shownTitle(*screen);
            // False is expected for the ignored commands too: an address with the command scheme
            // is not a page, whether or not the screen acts on it.
            EXPECT_FALSE(send(*screen, c.command));
            if (c.pushes) {
                auto detail = pushedDetail();
                ASSERT_TRUE(detail);
                EXPECT_EQ(detail->fileName, "web/view/news/newsDetail.html");
                EXPECT_EQ(detail->bShowRefreshItem, c.refreshItem);
                EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
            } else {
                // Three things must be untouched after an ignored command: the screen on top, the
                // depth of the stack (root and screen) and the title. The title check is what
                // catches "setNativeTitle".
                EXPECT_EQ(navigation->topViewController(), screen);
                EXPECT_EQ(navigation->viewControllers().size(), 2u);
                EXPECT_EQ(shownTitle(*screen), titleBefore);
            }
            window->setHidden(true);
        }
}

TEST_F(H5NewsScreensTest, TheMorePageFillsTheWatchListCodesOnceAndLoadsAtEveryAppearance) {
    // Added in this order, the codes come out as "000001,600000", so the stock added last stands
    // first in the address.
    NUV_ZiXuanDataStroe::addZiXuan("600000", 1);
    NUV_ZiXuanDataStroe::addZiXuan("000001", 2);
    auto screen = NUV_NewsMoreViewController::create();
    auto column = platform::Value::dictionary(
        {{"name", platform::Value("要闻")}, {"webUrl", platform::Value(at(0).baseURL() + "h5/plain.html?codes=%@")}});
    // The column data is handed over before the screen is opened, because the first load already
    // takes its address from it.
    screen->reciveData(column, 0);
    open(screen);
    const std::string filled = at(0).baseURL() + "h5/plain.html?codes=" + NUV_ZiXuanDataStroe::getZiXuanCodeString();
    EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanCodeString(), "000001,600000");
    EXPECT_EQ(screen->newsMoreUrlPath(), filled);
    auto asked = at(0).capturedRequests("/h5/plain.html");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].queryItems()["codes"], "000001,600000");

    // Back from a pushed screen: loaded again, the codes as they were at the first appearance.
    NUV_ZiXuanDataStroe::cleanZiXuan();
    // Pushing and popping makes the page appear a second time. The watch list is empty by now, so
    // codes filled in afresh would leave "codes=" with nothing behind it, and the old address
    // below proves they were not.
    navigation->pushViewController(ui::ViewController::create(), false);
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(drive::waitForLoadEnd(*screen->webView()));
    EXPECT_EQ(screen->newsMoreUrlPath(), filled);
    // One request from the first appearance and one from the return.
    EXPECT_EQ(at(0).capturedRequests("/h5/plain.html").size(), 2u);
}

TEST_F(H5NewsScreensTest, TheMorePageWithAnEmptyWatchListOrNoAddress) {
    auto withCodes = NUV_NewsMoreViewController::create();
    auto column =
        platform::Value::dictionary({{"webUrl", platform::Value(at(0).baseURL() + "h5/plain.html?codes=%@")}});
    withCodes->reciveData(column, 0);
    open(withCodes);
    // With no stocks the placeholder is replaced by an empty text, so the address ends at "codes="
    // and no "%@" is sent to the station.
    EXPECT_EQ(loadedURL(*withCodes), at(0).baseURL() + "h5/plain.html?codes=");
    window->setHidden(true);

    // No address, or data that is no dictionary: the industry headlines of the bundle.
    auto without = NUV_NewsMoreViewController::create();
    // A plain string that happens to equal the key, so the fallback is reached through the kind of
    // the data and not through a missing entry.
    without->reciveData(platform::Value("webUrl"), 0);
    open(without);
    EXPECT_EQ(loadedURL(*without), bundlePage("hangyeTitle.html"));
}

TEST_F(H5NewsScreensTest, PageFilesComeFromTheBundleEvenWhenTheDownloadedPackageIsInUse) {
    NUV_SettingManager::shareInstance()->bDocumentTradeFilesExist = true;
    // The copy has the same relative path as the bundle's page, so the loaded address alone tells
    // which of the two was taken.
    const std::string copy = platform::AppHome::documents() + "/web/view/news/yaowenTitle.html";
    ASSERT_TRUE(platform::files::createDirectories(platform::AppHome::documents() + "/web/view/news").ok());
    ASSERT_TRUE(platform::files::writeAtomically(copy, "<html><body>下载的副本</body></html>").ok());
    auto screen = open(newsPage("yaowenTitle.html"));
    EXPECT_EQ(loadedURL(*screen), bundlePage("yaowenTitle.html"));
    window->setHidden(true);

    // The detail page is checked as well, made by the list factory this time, because the flag set
    // above could affect either way of opening a page.
    auto detail = open(NUV_createListViewController::createNewsDetailWebViewControllerWithFileName(
        "web/view/news/newsDetail.html", false, true));
    EXPECT_EQ(loadedURL(*detail), bundlePage("newsDetail.html"));
}

TEST_F(H5NewsScreensTest, SharingSendsThePagesLinkAndTitleAndNothingWithoutALink) {
    auto detail = open(NUV_createListViewController::createNewsDetailWebViewControllerWithFileName(
        "web/view/news/newsDetail.html", false, true));
    auto share = std::dynamic_pointer_cast<ui::Button>(detail->navigationItem()->rightBarButtonItem()->customView());
    ASSERT_TRUE(share);
    EXPECT_EQ(share->frame().size, platform::Size(80, 49));
    EXPECT_EQ(share->currentTitle(), "分享");
    // What a person taps in the sheet.
    auto tap = [&](const std::string& button) {
        detail->shareAction();
        // An ASSERT inside a lambda leaves only the lambda. If a button is not found the test goes
        // on, and the count of sent links below then fails as well.
        ASSERT_TRUE(drive::tapAlertButton(button));
        platform::RunLoop::main().runOnce();
    };
    tap("微信好友");
    tap("微信朋友圈");
    tap("取消");
    // Three taps and two records: cancelling sends nothing.
    ASSERT_EQ(app->sent.size(), 2u);
    // The scene number doubles as the index, because the friend button (0) was tapped before the
    // friends' circle button (1).
    for (int32_t scene : {0, 1}) {
        EXPECT_EQ(app->sent[scene].link, "https://news.example.com/h5/news/detail.html?id=20261217001");
        EXPECT_EQ(app->sent[scene].title, "沪深两市成交额连续三日突破万亿元");
        EXPECT_EQ(app->sent[scene].scene, scene);
    }
    window->setHidden(true);

    // A page without "getURL": nothing is sent.
    auto list = open(NUV_createListViewController::createNewsDetailWebViewControllerWithFileName(
        "web/view/news/hangyeTitle.html", false, true));
    list->shareAction();
    // The sheet comes up even for a page without a link, so the tap itself must succeed. The count
    // stays at the 2 from the first half of the test.
    ASSERT_TRUE(drive::tapAlertButton("微信好友"));
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(app->sent.size(), 2u);
}

TEST_F(H5NewsScreensTest, GeometryOfTheHostedColumnAndTheFullHeightPage) {
    auto screen = open(newsPage("yaowenTitle.html"), false);
    // The view keeps the x, width and height it is given but its y becomes 0, here 30 to 0. The
    // web view then fills the view from its own origin.
    screen->setFrame({10, 30, 300, 400});
    EXPECT_EQ(screen->view()->frame(), platform::Rect(10, 0, 300, 400));
    EXPECT_EQ(screen->webView()->frame(), platform::Rect(0, 0, 300, 400));
    window->setHidden(true);

    struct Case {
        const char* profile;
        double height;
    };
    // The expected heights leave room above and below the page: 667 - 603 and 736 - 672 are both
    // 64, while the 812 point screen gives up 122.
    for (const Case& c : {Case{"375x667@2", 603}, Case{"375x812@3", 690}, Case{"414x736@3", 672}}) {
        SCOPED_TRACE(c.profile);
        ui::ScreenProfile profile;
        ASSERT_TRUE(ui::ScreenProfiles::parse(c.profile, profile));
        // In force before the screen is created, so the layout is worked out for this size, and
        // undone at the end of each round.
        ui::ScopedScreenProfile screenSize(profile);
        auto more = open(NUV_createListViewController::createNewsMoreWebViewControllerWithurlPath(
                             at(0).baseURL() + "h5/plain.html", false, true),
                         false);
        EXPECT_EQ(more->webView()->frame(), platform::Rect(0, 0, profile.width, c.height));
        EXPECT_TRUE(more->hidesBottomBarWhenPushed());
        window->setHidden(true);
    }
}

TEST_F(H5NewsScreensTest, TheHeadlinesPageDayAndNight) {
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    for (const auto& [style, type, background] : {std::tuple{"DAY", 0, 0xFFFFFFu}, std::tuple{"NIGHT", 1, 0x101419u}}) {
        SCOPED_TRACE(style);
        // The skin is kept in two places, the style name and the numeric type. Both are set before
        // the page is opened, so the screen and its page start out in the same mode.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        auto screen = open(newsPage("yaowenTitle.html"));
        // The end of the load does not mean the page has been painted, and the snapshot below
        // needs its pixels.
        ASSERT_TRUE(drive::waitForDrawn(*screen->webView()));
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string(style) + "-news-headlines"));
        // The web view's top edge in window coordinates. The sample points are counted from here,
        // so they do not depend on the height of the bar above.
        const double top = screen->webView()->convertRectToView(screen->webView()->bounds(), window.get()).minY();
        // The page's background below the headlines, the column's red badge beside its name.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 187, top + 400), testsupport::hex(background), 0.03));
        EXPECT_GT(testsupport::count(*shot, platform::Rect(0, top, 60, 50), testsupport::hex(0xD23C3C), 0.05), 10);
        window->setHidden(true);
    }
}
