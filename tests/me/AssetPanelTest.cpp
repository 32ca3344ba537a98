// The Me screen's asset panel with the app's own trade package in a real web view: the height that follows the
// page, the page commands (only from the asset page itself), the refresh, the detail page and the panel's parts.
#include "me/MeAssetPanel.h"
#include "me/TavAccountTopView.h"
#include "me/TavAssetContainerView.h"
#include "me/TavAssetContainerViewDelegate.h"
#include "platform/core/Bundle.h"
#include "platform/core/RunLoop.h"
#include "platform/network/URLRequest.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "station/Station.h"
#include "support/RealTimeWait.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"
#include "web/NUV_BaseWebViewController.h"
#include "web/TavServiceHallWebController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::Rect;
namespace ui = platform::ui;

// What the Me screen does for the panel: the panel takes the page's height and the view below it moves.
struct PanelScreen : MeAssetPanelDelegate {
    // Filled in by makePanel, so it stays null in a test that makes no panel, and TearDown checks
    // for that before using it.
    std::shared_ptr<MeAssetPanel> panel;
    std::shared_ptr<ui::View> below;
    // Counts the height notices. Tests compare this count to show that a page height was ignored,
    // which the frame by itself would not prove.
    int layouts = 0;
    int refreshesEnded = 0;
    // The notice carries no value, so the new height is read back from the panel. The panel keeps
    // its top of 165: with a height of 300 its bottom edge is 465, and the view below is placed at
    // y 465.
    void assetPanelHeightDidChange() override {
        ++layouts;
        auto frame = panel->assetBGView()->frame();
        frame.size.height = panel->assetHeight();
        panel->assetBGView()->setFrame(frame);
        below->setFrame(Rect(0, frame.maxY(), frame.size.width, 40));
    }
    void assetPanelEndRefreshing() override { ++refreshesEnded; }
};

class AssetPanelTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        // The main bundle path is set before the skin configuration is initialised and before a
        // panel is made, so that both start with the app's own resources in place.
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        // The setting manager is shared by the whole process and ALoadThatFailsOnlyEndsTheRefresh
        // switches this flag on. Setting it here keeps one test from deciding which package the
        // next one loads.
        NUV_SettingManager::shareInstance()->bDocumentTradeFilesExist = false;
        host = ui::ViewController::create();
        show(host);
        navigation->setNavigationBarHidden(true);
        // The header is 165 high, the same number makePanel passes as the panel's top, so the
        // panel starts right under it.
        top = TavAccountTopView::create(Rect(0, 0, 375, 165));
        host->view()->addSubview(top);
        // 433 is the header's 165 plus the panel's first height of 268, the place directly under a
        // panel whose page has not reported yet.
        screen->below = ui::View::create(Rect(0, 433, 375, 40));
        host->view()->addSubview(screen->below);
    }
    void TearDown() override {
        // Observation ends before the base fixture takes the screen down, so a late content size
        // change cannot move views during the teardown.
        if (screen->panel) screen->panel->stopObserving();
        ScreenFixture::TearDown();
    }

    // A panel under the header, as the Me screen makes it.
    std::shared_ptr<MeAssetPanel> makePanel() {
        // The arguments are the top and the width. The first test shows the frame that comes of
        // them: y 165, width 375 and a first height of 268.
        auto panel = MeAssetPanel::create(165.0, 375.0);
        panel->delegate = screen;
        panel->topView = top;
        panel->screen = host;
        // This is the name the header gets back when the page asks to show it again after masking.
        panel->userName = "张三";
        // The callback for a new height dereferences this pointer, so it is stored before the run
        // loop can turn. A second call replaces the first panel, and TearDown then stops the
        // second one alone.
        screen->panel = panel;
        host->view()->addSubview(panel->assetBGView());
        return panel;
    }
    // Waits for the web view's load to end and then for the document to be complete, since scripts
    // run by the tests look up elements by id. The checks are EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    std::shared_ptr<MeAssetPanel> loadedPanel() {
        auto panel = makePanel();
        EXPECT_TRUE(ui::drive::waitForLoadEnd(*panel->assetWebView()));
        EXPECT_TRUE(until([&] { return eval(*panel, "document.readyState") == "complete"; }));
        return panel;
    }
    // Turns the main run loop until the condition holds or the real-time limit passes, and returns
    // whether it held. Web engine results arrive through that loop, so a plain check after a
    // script could come too early.
    static bool until(const std::function<bool()>& condition) {
        return platform::RunLoop::main().runUntil(condition, testsupport::kRealTimeWait);
    }
    static std::string eval(MeAssetPanel& panel, const std::string& script) {
        return panel.assetWebView()->stringByEvaluatingJavaScriptFromString(script);
    }
    std::string title() { return top->nameButton()->titleForState(ui::ControlStateNormal).value_or(""); }
    // Lists the recorded events in order as id and label joined by a slash, such as
    // "account005/眼睛". An event without a label ends in the slash.
    static std::vector<std::string> events() {
        std::vector<std::string> ids;
        for (const auto& e : platform::Analytics::shared()->events()) ids.push_back(e.id + "/" + e.label.value_or(""));
        return ids;
    }
    static std::string assetPageURL() {
        return "file://" + NUV_BaseWebViewController::packageFilePath(MeAssetPanel::kAssetPage).value();
    }
    // A navigation the page would start, asked of the panel as the web view asks it.
    static bool navigate(MeAssetPanel& panel, const std::string& url, std::optional<std::string> document) {
        // The document stands for the page that asks, and with nullopt the request names none. The
        // result is the panel's answer to the web view: true lets the address load, false stops
        // it, whether or not a command was carried out.
        platform::URLRequest request(url);
        request.mainDocumentURL = std::move(document);
        return panel.webViewShouldStartLoadWithRequest(*panel.assetWebView(), request,
                                                       ui::WebViewNavigationType::Other);
    }

    std::shared_ptr<ui::ViewController> host;
    std::shared_ptr<TavAccountTopView> top;
    // Created with the fixture itself, so SetUp can already store the lower view in it.
    std::shared_ptr<PanelScreen> screen = std::make_shared<PanelScreen>();
};

} // namespace

TEST_F(AssetPanelTest, HeightFollowsThePageBelowTheLimit) {
    // A page that reports 400 or more before anything smaller leaves the first height.
    auto fresh = makePanel();
    EXPECT_EQ(fresh->assetBGView()->frame(), Rect(0, 165, 375, 268));
    EXPECT_TRUE(fresh->assetBGView()->clipsToBounds());
    // The web view is inset by 15 on both sides: 375 less 30 leaves 345.
    EXPECT_EQ(fresh->assetWebView()->frame(), Rect(15, 0, 345, 268));
    // The web view does not scroll, so a longer page is shown by making the panel higher.
    EXPECT_FALSE(fresh->assetWebView()->scrollView()->scrollEnabled());
    fresh->assetWebView()->scrollView()->setContentSize({345, 450});
    EXPECT_EQ(fresh->assetHeight(), 268);
    EXPECT_EQ(screen->layouts, 0);
    // The next panel takes this one's place in the screen, so TearDown would no longer reach it.
    // It is stopped and removed here so that its page cannot report heights to the same screen.
    fresh->stopObserving();
    fresh->assetBGView()->removeFromSuperview();

    // The asset page is about 300 high; the panel and what lies below follow it.
    auto panel = loadedPanel();
    ASSERT_TRUE(until([&] { return panel->assetHeight() == 300; }));
    EXPECT_EQ(panel->assetBGView()->frame(), Rect(0, 165, 375, 300));
    // The header's 165 plus the page's 300.
    EXPECT_EQ(screen->below->frame().origin.y, 465);

    // The page grows to 399 by itself, then past the limit: the last height below it stays.
    // The card sits 10 below the page's top.
    eval(*panel, "document.querySelector('.asset').style.height = '389px'");
    ASSERT_TRUE(until([&] { return panel->assetHeight() == 399; }));
    EXPECT_EQ(screen->below->frame().origin.y, 564);
    eval(*panel, "document.querySelector('.asset').style.height = '510px'");
    // Waits on the content size and not on the panel's height. The height is expected to stay as
    // it was, so waiting for it would succeed before the page had grown to 510 + 10 = 520.
    ASSERT_TRUE(until([&] { return panel->assetWebView()->scrollView()->contentSize().height == 520; }));
    EXPECT_EQ(panel->assetHeight(), 399);
    // 400 itself is already refused, so the limit is exclusive.
    for (double height : {400.0, 1000.0}) {
        panel->assetWebView()->scrollView()->setContentSize({345, height});
        EXPECT_EQ(panel->assetHeight(), 399) << height;
    }
    // A smaller page is followed too, even below the first height of 268, so that height is a
    // starting value and not a minimum.
    panel->assetWebView()->scrollView()->setContentSize({345, 120});
    EXPECT_EQ(panel->assetHeight(), 120);
    EXPECT_EQ(panel->assetWebView()->frame().origin, platform::Point(15, 0));

    // Once the screen stops observing, the page's height no longer reaches it.
    const int layouts = screen->layouts;
    // 200 is under the limit and differs from 120, so a panel still observing would have told the
    // screen and raised the count.
    panel->stopObserving();
    panel->assetWebView()->scrollView()->setContentSize({345, 200});
    EXPECT_EQ(screen->layouts, layouts);
}

TEST_F(AssetPanelTest, CommandsComeOnlyFromTheAssetPage) {
    auto panel = makePanel();
    platform::Analytics::shared()->clear();
    const std::string page = assetPageURL();
    const std::string folder = page.substr(0, page.rfind('/') + 1);
    top->nameButton()->setTitle(std::string("张三"), ui::ControlStateNormal);

    struct Case {
        const char* what;
        std::string url;
        std::optional<std::string> document;
        // The expected answer to the web view. A refused command gives false as well, so a command
        // address is not loaded as a page in either case; the title and the events tell the two
        // apart.
        bool loads;
        std::string title;
        std::vector<std::string> events;
    };
    const std::string detail =
        "file://" + NUV_BaseWebViewController::packageFilePath(MeAssetPanel::kDetailPage).value();
    // The first rows fix how the parameter is read: 0 and text that is not a number mask the name,
    // 1 and 7 show it. Percent escapes and spaces are removed before the command is split, so
    // "%3A%201" reads as ":1". The asking page may carry a query and a fragment and still counts
    // as the asset page.
    const std::vector<Case> cases = {
        {"mask", folder + "NUV_Native://showOrHidePersonalMessage:0", page, false, "***", {"account005/眼睛"}},
        {"show", folder + "NUV_Native://showOrHidePersonalMessage:1", page, false, "张三", {"account005/眼睛"}},
        {"not a number masks",
         folder + "NUV_Native://showOrHidePersonalMessage:abc",
         page,
         false,
         "***",
         {"account005/眼睛"}},
        {"escaped and spaced",
         folder + "NUV_Native://showOrHidePersonalMessage%3A%201",
         page,
         false,
         "张三",
         {"account005/眼睛"}},
        {"no parameter: only the event",
         folder + "NUV_Native://showOrHidePersonalMessage",
         page,
         false,
         "张三",
         {"account005/眼睛"}},
        {"timer", folder + "NUV_Native://timerAction:ptjy:start", page, false, "张三", {}},
        {"unknown", folder + "NUV_Native://closeCurrentWindow", page, false, "张三", {}},
        {"nothing after the scheme", folder + "NUV_Native://", page, false, "张三", {}},
        {"another local page", folder + "NUV_Native://showOrHidePersonalMessage:0", detail, false, "张三", {}},
        {"a remote page",
         "https://127.0.0.1:1/NUV_Native://showOrHidePersonalMessage:0",
         "https://127.0.0.1:1/",
         false,
         "张三",
         {}},
        {"asked without a document",
         folder + "NUV_Native://showOrHidePersonalMessage:0",
         std::nullopt,
         false,
         "张三",
         {}},
        {"the asset page's own query",
         folder + "NUV_Native://showOrHidePersonalMessage:0",
         page + "?a=1#b",
         false,
         "***",
         {"account005/眼睛"}},
        {"back to the name",
         folder + "NUV_Native://showOrHidePersonalMessage:7",
         page,
         false,
         "张三",
         {"account005/眼睛"}},
        {"an ordinary address loads", "https://127.0.0.1:1/page.html", page, true, "张三", {}},
        {"another local page loads", detail, page, true, "张三", {}},
    };
    // The rows share one header and their order matters, because the title left by one is the
    // start of the next. The refused rows begin with the name showing and ask to mask it, so an
    // unchanged title proves that nothing was done.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Analytics::shared()->clear();
        EXPECT_EQ(navigate(*panel, c.url, c.document), c.loads);
        EXPECT_EQ(title(), c.title);
        EXPECT_EQ(events(), c.events);
    }
    // One controller is the host itself: no row opened a screen, not even the one whose address is
    // the detail page.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(AssetPanelTest, TheEyeMasksTheNameAndTheDetailPageOpens) {
    auto panel = loadedPanel();
    top->nameButton()->setTitle(std::string("张三"), ui::ControlStateNormal);
    platform::Analytics::shared()->clear();

    // The page's own eye, through the web engine.
    eval(*panel, "document.getElementById('eye').click()");
    // The click travels from the page through the web view to the panel and on to the header,
    // which takes turns of the run loop. The page keeps the eye's state, so the second click asks
    // for the opposite.
    ASSERT_TRUE(until([&] { return title() == "***"; }));
    eval(*panel, "document.getElementById('eye').click()");
    ASSERT_TRUE(until([&] { return title() == "张三"; }));

    // "资产详情", written with a space inside the command, opens the detail page, which runs openUrl().
    platform::Analytics::shared()->clear();
    // The command is recognised behind the page's file name and "/../", so it need not follow the
    // folder directly. "%20" becomes a space, which is dropped, and "open Url" is read as openUrl.
    EXPECT_FALSE(navigate(*panel, assetPageURL() + "/../NUV_Native://open%20Url", assetPageURL()));
    // Checked without waiting: the event is recorded during the call, while the new screen may
    // take longer.
    EXPECT_EQ(events(), std::vector<std::string>{"account002/资产详情"});
    ASSERT_TRUE(until([&] { return navigation->viewControllers().size() == 2; }));
    auto detail = std::dynamic_pointer_cast<TavServiceHallWebController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->fileName, MeAssetPanel::kDetailPage);
    EXPECT_EQ(detail->jsCommands_onLoad, std::vector<std::string>{"openUrl()"});
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
    // The web view may not exist yet when the controller is on the stack, hence the null check
    // before the script. Without a trade login the summary asks the user to log in.
    ASSERT_TRUE(until([&] {
        return detail->webView() && detail->webView()->stringByEvaluatingJavaScriptFromString(
                                        "document.getElementById('summary').textContent") == "请先登录交易账号";
    }));
    // The page's link sends the same command.
    navigation->popViewControllerAnimated(false);
    eval(*panel, "document.getElementById('detail').click()");
    ASSERT_TRUE(until([&] { return navigation->viewControllers().size() == 2; }));
}

TEST_F(AssetPanelTest, RefreshRunsThePageFunctionAndEndsAtOnce) {
    // Whether or not the page answers yet, the refresh ends at once.
    auto panel = makePanel();
    // The run loop has not turned since the panel was made, so the page cannot have finished
    // loading, and the refresh must still end exactly once.
    panel->reloadAssetWebURL();
    EXPECT_EQ(screen->refreshesEnded, 1);

    ASSERT_TRUE(ui::drive::waitForLoadEnd(*panel->assetWebView()));
    ASSERT_TRUE(until([&] { return eval(*panel, "document.readyState") == "complete"; }));
    // Loading may have ended a refresh as well, so the next check counts from here and not from a
    // fixed number.
    const int ended = screen->refreshesEnded;
    // Emptied first, so that a stamp found afterwards must have been written by the refresh below.
    eval(*panel, "document.getElementById('stamp').textContent = ''");
    panel->reloadAssetWebURL();
    EXPECT_EQ(screen->refreshesEnded, ended + 1);
    // rfind with position 0 tests for a prefix, because the time that follows changes from run to
    // run. Nothing is waited for: the page function has run by the time the call returns.
    EXPECT_EQ(eval(*panel, "document.getElementById('stamp').textContent").rfind("更新于 ", 0), 0u);
    // Without a trade login the figures stay empty.
    EXPECT_EQ(eval(*panel, "document.getElementById('total').textContent"), "--");
}

TEST_F(AssetPanelTest, ALoadThatFailsOnlyEndsTheRefresh) {
    // The package said to be in Documents, where there is none.
    NUV_SettingManager::shareInstance()->bDocumentTradeFilesExist = true;
    auto panel = makePanel();
    ASSERT_TRUE(ui::drive::waitForLoadEnd(*panel->assetWebView()));
    // The wait above also ends for a load that failed. The failure gives no height, so the panel
    // keeps its first 268 and the screen is not asked to lay out.
    EXPECT_GE(screen->refreshesEnded, 1);
    EXPECT_EQ(panel->assetHeight(), 268);
    EXPECT_EQ(screen->layouts, 0);
}

namespace {
// The delegate method is optional, and the first override declares that it is implemented. The
// count shows how often the view asked for a new layout.
struct FoldListener : TavAssetContainerViewDelegate {
    int asked = 0;
    bool respondsToRefreshSuperViewFrame() const override { return true; }
    void refreshSuperViewFrame() override { ++asked; }
};
} // namespace

TEST(AssetContainerViewTest, PartsAndFolding) {
    // Created from a frame alone the view has no parts; the form that also takes a value builds
    // them, even from an empty one.
    auto bare = TavAssetContainerView::create(Rect(0, 0, 375, 268));
    EXPECT_TRUE(bare->subviews().empty());

    auto panel = TavAssetContainerView::create(Rect(0, 165, 375, 268), platform::Value());
    // The bottom 40 are kept for the fold button: 268 less 40 leaves 228 for the web area. The
    // line is 0.5 thick and lies inside that area, at 227.5.
    EXPECT_EQ(panel->webContainerView()->frame(), Rect(0, 0, 375, 228));
    EXPECT_EQ(panel->separateLine()->frame(), Rect(0, 227.5, 375, 0.5));
    EXPECT_EQ(panel->foldButton()->frame(), Rect(0, 228, 40, 40));
    // The button exists but is in no view, so the taps below are sent to it directly.
    EXPECT_FALSE(panel->foldButton()->superview());

    // Sized to a page of 300: the line stays at the bottom of the web area.
    panel->setFrame(Rect(0, 165, 375, 300));
    // Forces the layout at once, as no window or run loop does it here. 300 less 40 is 260, and
    // less the line's 0.5 gives 259.5.
    panel->layoutIfNeeded();
    EXPECT_EQ(panel->separateLine()->frame(), Rect(0, 259.5, 375, 0.5));

    auto listener = std::make_shared<FoldListener>();
    panel->delegate = listener;
    panel->foldButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(listener->asked, 1);
    EXPECT_TRUE(panel->webContainerView()->hidden());
    EXPECT_TRUE(panel->separateLine()->hidden());
    // The same button unfolds again. The delegate is told on folding and on unfolding, so the
    // count reaches 2.
    panel->foldButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(listener->asked, 2);
    EXPECT_FALSE(panel->webContainerView()->hidden());
    EXPECT_FALSE(panel->separateLine()->hidden());
}

TEST_F(AssetPanelTest, TheAssetPageHoldingAFrameOfAnotherServerSendsNoCommand) {
    auto panel = loadedPanel();
    // The control case: with no frame in the page the same request is obeyed. The command is given
    // here without the folder in front, which is accepted too.
    EXPECT_FALSE(navigate(*panel, "NUV_Native://showOrHidePersonalMessage:0", assetPageURL()));
    EXPECT_EQ(title(), "***");
    // The name is put back so that a second masking would be visible.
    top->nameButton()->setTitle(std::string("张三"), ui::ControlStateNormal);
    station::Station outside;
    outside.route("GET", "/frame.html", [](const station::HttpRequest&) {
        return station::HttpResponse::bytes("<p>outside</p>", "text/html");
    });
    ASSERT_TRUE(outside.start().ok());
    // The asset page is a local file, so a frame served by this station belongs to another server.
    eval(*panel, "var f = document.createElement('iframe'); f.src = '" + outside.baseURL() +
                     "frame.html'; document.body.appendChild(f);");
    // The refusal depends on the frame being known to the web view, so the command is repeated
    // once its document is listed.
    ASSERT_TRUE(until([&] { return !panel->assetWebView()->frameDocumentURLs().empty(); }));
    // The engine does not say which frame sent it: the page holding another server's frame is not the app's own.
    EXPECT_FALSE(navigate(*panel, "NUV_Native://showOrHidePersonalMessage:0", assetPageURL()));
    EXPECT_EQ(title(), "张三");
    outside.stop();
}
