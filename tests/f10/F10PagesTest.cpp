/*
 * Drives the company-data screens in a real web view against the fixture's local station and
 * checks what reaches both sides of the page bridge. A test builds a stock, shows the screen,
 * turns the main run loop until a counter or flag on the screen changes, and then reads the page
 * back by evaluating script in it. Going the other way, page links or direct JSCallNativeMethod
 * calls make the screen push another controller or report a height. The skin type, the URL cache,
 * the cookie storage and the main bundle path are shared by the whole process, so a test that
 * changes one must not depend on what an earlier test left there.
 */
#include "f10/F10Fixture.h"

#include "f10/NUV_FSNewsCapitalViewController.h"
#include "f10/NUV_FSNewsF10SubViewController.h"
#include "f10/NUV_FSNewsF10ViewController.h"
#include "foundation/UIImage+NUV_Category.h"
#include "platform/core/AppHome.h"
#include "platform/core/Json.h"
#include "platform/network/HTTPCookieStorage.h"
#include "platform/network/URLCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "skin/NUV_Skin.h"
#include "support/RealTimeWait.h"

#include <gtest/gtest.h>

namespace f10test {
namespace {

using namespace platform;
namespace ui = platform::ui;
using F10 = NUV_FSNewsF10ViewController;
using Capital = NUV_FSNewsCapitalViewController;

class F10PagesTest : public F10Fixture {
protected:
    // The skin type is static state: without the reset, a test that chose skin 1 would hand the
    // night theme to the next test, and the check for "day" would fail.
    void TearDown() override {
        NUV_Skin::setSkinType(0);
        F10Fixture::TearDown();
    }
    // The stock is assigned before show, because the screen picks its home page and title from it.
    std::shared_ptr<F10> openF10(const std::shared_ptr<NUV_FSNewsStockInfo>& info) {
        auto screen = F10::create();
        screen->stockInfo = info;
        show(screen);
        return screen;
    }
    // Turns the main run loop while it waits, so loads and script callbacks can progress; a plain
    // sleep would block them. The result is false when the time runs out, so callers wrap it in
    // ASSERT_TRUE.
    static bool waitUntil(const std::function<bool()>& condition) {
        return RunLoop::main().runUntil(condition, testsupport::kRealTimeWait);
    }
    // The result is text whatever the script yields, which is why row counts are compared with "5"
    // and objects go through JSON.stringify first.
    static std::string eval(ui::WebView& web, const std::string& script) {
        return web.stringByEvaluatingJavaScriptFromString(script);
    }
};

// Types 1028 and 4 share one page, as do 0 and 512, under either market tried. Type 1 shows the
// market deciding: market 5 gives gghome, while 32 and 2 give the general home page.
TEST_F(F10PagesTest, TheHomePageByTypeAndMarket) {
    struct Case {
        const char* type;
        const char* market;
        const char* page;
    } const cases[] = {{"1028", "1", "f10/home/jjhome.html"}, {"4", "4", "f10/home/jjhome.html"},
                       {"0", "1", "f10/home/sbhome.html"},    {"512", "4", "f10/home/sbhome.html"},
                       {"1", "5", "f10/home/gghome.html"},    {"517", "1", "f10/home/gghome.html"},
                       {"1", "32", "f10/home/home.html"},     {"1", "2", "f10/home/home.html"}};
    for (const auto& c : cases) {
        // stockInfo takes the market before the type, the reverse of the order in the table.
        EXPECT_EQ(F10::homePage(stockInfo("600000", c.market, c.type).get()), c.page) << c.type << "/" << c.market;
    }
}

TEST_F(F10PagesTest, TwoLoadsEachFollowedByTheThemeAndTheServiceInfo) {
    auto info = stockWithItems(7);
    // Taken before the rename below, because the station's file still holds the original name.
    const std::string company = info->stockName + "股份有限公司";
    // A quote and a backslash would end or distort a script string if the name were pasted in
    // unescaped; the checks below expect both to arrive intact.
    info->stockName = "名\"称\\";
    auto screen = openF10(info);
    EXPECT_EQ(screen->navigationTitleLabel()->text(), "(名\"称\\)F10");
    auto& web = *screen->webView();
    // The view stays hidden during the opening loads and is uncovered only once they are through,
    // so this must be checked before the run loop turns.
    EXPECT_TRUE(web.hidden());
    ASSERT_TRUE(waitUntil([&] { return screen->loadFinishIndex >= 2; }));
    EXPECT_FALSE(web.hidden());
    EXPECT_TRUE(screen->isLoadFinish);
    EXPECT_EQ(eval(web, "document.documentElement.className"), "day");
    auto sent = json::parse(eval(web, "JSON.stringify(f10.info)"));
    ASSERT_TRUE(sent.ok());
    EXPECT_EQ(sent.value()["name"].asString(), "名\"称\\");
    EXPECT_EQ(sent.value()["code"].asString(), info->stockCode);
    EXPECT_EQ(sent.value()["market"].asString(), info->marketCode);
    EXPECT_EQ(sent.value()["url"].asString(), at(0).baseURL());
    // The page draws the station's files: the company's name, the share capital and the key figures.
    ASSERT_TRUE(waitUntil([&] {
        return eval(web, "document.getElementById('gbqk').textContent").find("万股") != std::string::npos &&
               eval(web, "document.getElementById('cwxx').textContent").find("每股收益") != std::string::npos;
    }));
    // The info sent to the page carried the altered name, so finding the original one proves that
    // this text came from the station's file.
    EXPECT_NE(eval(web, "document.getElementById('gsgk').textContent").find(company), std::string::npos);

    // Afterwards the refresh item only sends the info again.
    const auto loads = web.endedLoadCount();
    // Clearing the page's copy means that a code found afterwards can only come from a new send.
    eval(web, "f10.info = null");
    screen->handMovementRefresh();
    EXPECT_EQ(eval(web, "f10.info.code"), info->stockCode);
    // The condition is never true, so the loop turns for the full half second and gives an
    // unwanted reload time to end and be counted.
    RunLoop::main().runUntil([] { return false; }, 0.5);
    EXPECT_EQ(web.endedLoadCount(), loads);
}

// The name in parentheses and "F10" read whole: the title grows past its 100 points to its text, inside the room
// the back button and the refresh item leave.
TEST_F(F10PagesTest, TheTitleReadsWholeBetweenTheBarsItems) {
    // One, four and nine characters: the shortest exercises the lower limit of 100 points, the
    // longest the growth beyond it.
    for (const char* name : {"A", "上海证券", "中国石油天然气股份"}) {
        SCOPED_TRACE(name);
        auto screen = openF10(stockInfo("600000", "1", "1", name));
        auto& title = *screen->navigationTitleLabel();
        EXPECT_EQ(title.text(), std::string("(") + name + ")F10");
        const double width = title.bounds().size.width;
        EXPECT_GE(width, 100);
        // The 1000 points offered are far more than the bar has, so the answer is the width the
        // text wants when nothing squeezes it.
        EXPECT_GE(width, title.sizeThatFits({1000, 44}).width);
        const Rect inBar = title.convertRectToView(title.bounds(), nullptr);
        EXPECT_GE(inBar.minX(), F10::kTitleSideRoom);
        // 375 is the full width of the screen, so the right edge must keep the same distance from
        // its side as the left edge does.
        EXPECT_LE(inBar.maxX(), 375 - F10::kTitleSideRoom);
        window->setHidden(true);
    }
}

// Before the page shows, the refresh item loads it again (afterwards it only sends the info, above).
TEST_F(F10PagesTest, TheRefreshItemReloadsAPageNotYetShown) {
    auto screen = openF10(stockWithItems(7));
    auto& web = *screen->webView();
    // Waiting for loading to stop as well as for the flag settles the load count before it is
    // sampled; a load still ending would be counted as the refresh.
    ASSERT_TRUE(waitUntil([&] { return screen->isLoadFinish && !web.loading(); }));
    const auto loads = web.endedLoadCount();
    // Puts the screen back by hand into the state before its page is shown, the only thing
    // handMovementRefresh is meant to go by here.
    screen->isLoadFinish = false;
    screen->handMovementRefresh();
    ASSERT_TRUE(ui::drive::waitForLoadEnd(web));
    EXPECT_EQ(web.endedLoadCount(), loads + 1);
    // Two loads from opening plus the one from the refresh.
    EXPECT_EQ(screen->loadFinishIndex, 3);
    EXPECT_TRUE(screen->isLoadFinish);
}

TEST_F(F10PagesTest, TheNightSkinSendsTheNightTheme) {
    // Chosen before the screen opens, so the theme sent after loading is already the night one and
    // no skin-change notice is involved.
    NUV_Skin::setSkinType(1);
    auto screen = openF10(stockWithItems(7));
    ASSERT_TRUE(waitUntil([&] { return screen->loadFinishIndex >= 2; }));
    EXPECT_EQ(eval(*screen->webView(), "document.documentElement.className"), "night");
}

TEST_F(F10PagesTest, AMissingPageIsLoadedThreeTimesMoreThenShown) {
    // A bundle without the company-data pages.
    Bundle::setMainBundlePath(AppHome::documents());
    auto screen = openF10(stockWithItems(7));
    ASSERT_TRUE(waitUntil([&] { return !screen->webView()->hidden(); }));
    // The first attempt is not a retry: three retries make four loads, after which the view is
    // uncovered although nothing loaded. Failed loads leave loadFinishIndex at 0.
    EXPECT_EQ(screen->failTime, 3);
    EXPECT_EQ(screen->loadFinishIndex, 0);
}

TEST_F(F10PagesTest, SwitchWebViewOpensASecondLevelPageInsideThePageFolderOnly) {
    auto screen = openF10(stockWithItems(7));
    ASSERT_TRUE(waitUntil([&] { return screen->isLoadFinish; }));
    // In turn: a step up, an absolute path, a path that starts inside the folder but climbs out,
    // no parameter at all, and a full URL. The first element spells out its type so that the bare
    // braces after it can be read as vectors too.
    for (std::vector<std::string> refused :
         {std::vector<std::string>{"../x.html"}, {"/etc/hosts"}, {"f10/../../../x"}, {}, {"http://x/y.html"}}) {
        screen->JSCallNativeMethod(F10::kSwitchWebViewCommand, refused);
        EXPECT_EQ(navigation->topViewController(), screen);
    }
    // The page's own link, through the page-command bridge; the sub page stays on the bar its opener painted.
    auto bar = navigation->navigationBar();
    // Kept in a variable because the check further down compares the image object itself: an equal
    // image painted anew by the sub page would not pass.
    auto painted = NUV_Category::nuv_imageWithColor(Color::blueColor());
    bar->setBackgroundImage(painted, ui::BarMetrics::Default);
    eval(*screen->webView(), "f10.open('f10/detail/gdyj.html')");
    ASSERT_TRUE(waitUntil([&] { return navigation->topViewController() != screen; }));
    auto sub = std::dynamic_pointer_cast<NUV_FSNewsF10SubViewController>(navigation->topViewController());
    ASSERT_TRUE(sub);
    // The link's path is relative to the page folder, and the screen puts "nuvF10/views/" in front
    // of it.
    EXPECT_EQ(sub->fileName, "nuvF10/views/f10/detail/gdyj.html");
    EXPECT_TRUE(sub->hidesBottomBarWhenPushed());
    EXPECT_EQ(bar->backgroundImageForBarMetrics(ui::BarMetrics::Default), painted);
    ASSERT_TRUE(waitUntil([&] { return sub->titleLabel()->text() == "股东研究"; }));
    // The page finds the stock the home page kept and draws its shareholders.
    ASSERT_TRUE(waitUntil([&] {
        return eval(*sub->webView(), "document.getElementById('gd1').textContent").find("中央汇金") !=
               std::string::npos;
    }));
}

TEST_F(F10PagesTest, ClosingKeepsTheCookiesAndEmptiesTheURLCache) {
    auto screen = openF10(stockWithItems(7));
    ASSERT_TRUE(waitUntil([&] { return screen->isLoadFinish; }));
    HTTPCookie cookie;
    cookie.name = "session";
    cookie.value = "kept";
    cookie.domain = "127.0.0.1";
    HTTPCookieStorage::shared().setCookie(cookie);
    // The counter may already have moved in this process, so only its growth is checked.
    const auto removals = URLCache::shared().removalCount();
    // The window, the navigation controller and the local pointer each keep the screen alive. All
    // must go before the checks, because the cache is emptied when the screen closes.
    window->setHidden(true);
    window.reset();
    navigation.reset();
    screen.reset();
    EXPECT_GT(URLCache::shared().removalCount(), removals);
    EXPECT_FALSE(URLCache::shared().enabled());
    ASSERT_EQ(HTTPCookieStorage::shared().cookies().size(), 1u);
    EXPECT_EQ(HTTPCookieStorage::shared().cookies()[0].value, "kept");
}

class CapitalFlowTest : public F10PagesTest {
protected:
    std::shared_ptr<Capital> capital(const std::shared_ptr<NUV_FSNewsStockInfo>& info) {
        auto screen = Capital::create(info);
        // Set before show so that heights reported during the first load are caught too.
        screen->heightBlock = [this](double h) { heights.push_back(h); };
        show(screen);
        return screen;
    }
    // Reported heights in order of arrival; tests clear it just before the step they measure.
    std::vector<double> heights;
};

TEST_F(CapitalFlowTest, TheHeightIsTheFittedPagePlusPaddingAndBarsAtLeast300) {
    auto screen = capital(stockWithItems(7));
    auto& web = *screen->webView();
    // The screen's own page first, then test pages of fixed heights in its place.
    ASSERT_TRUE(waitUntil([&] { return web.endedLoadCount() >= 1 && !web.loading(); }));
    struct Case {
        // A 500 pixel page gives 500 + 110 = 610 unfolded and 500 + 74 = 574 folded. A 100 pixel
        // page would give 210 and 174, so both are raised to 300.
        int page;
        double unfolded, folded;
    } const cases[] = {{100, 300, 300}, {500, 610, 574}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        web.loadHTMLString("<html><body style=\"margin:0\"><div style=\"height:" + std::to_string(c.page) +
                               "px\"></div></body></html>",
                           std::nullopt);
        ASSERT_TRUE(ui::drive::waitForLoadEnd(web));
        // Drops the heights reported while the test page was loading, leaving exactly the three
        // calls below.
        heights.clear();
        screen->calculateContentHeightWithFlodState(false);
        // The parameter "0" folds and "2" unfolds, so with the direct unfolded call first the
        // expected order is unfolded, folded, unfolded.
        std::vector<std::string> folded{"0"}, other{"2"};
        screen->JSCallNativeMethod("resizeWebView", folded);
        screen->JSCallNativeMethod("resizeWebView", other);
        EXPECT_EQ(heights, (std::vector<double>{c.unfolded, c.folded, c.unfolded}));
        EXPECT_EQ(screen->view()->frame().size.height, c.unfolded);
    }
}

TEST_F(CapitalFlowTest, ThePageShowsTheStocksFlowAndASectorOpensItsList) {
    auto info = stockWithItems(7);
    auto screen = capital(info);
    auto& web = *screen->webView();
    ASSERT_TRUE(waitUntil([&] {
        // An empty string means the script gave no result yet and "0" that the list is still
        // empty; both keep the wait going.
        return eval(web, "document.getElementById('ssbk').getElementsByTagName('a').length") != "" &&
               eval(web, "document.getElementById('ssbk').getElementsByTagName('a').length") != "0";
    }));
    EXPECT_FALSE(web.hidden());
    EXPECT_FALSE(screen->bNeedReresh);
    EXPECT_EQ(eval(web, "document.getElementById('jrzj').getElementsByTagName('tr').length"), "5");
    EXPECT_EQ(eval(web, "document.getElementById('zlzj').getElementsByTagName('tr').length"), "5");
    // Name and code are read from the page's own first record, so the test does not depend on
    // which sector the station serves.
    const std::string sector = eval(web, "flow.ssbk[0].bkmc");
    const std::string board = eval(web, "flow.ssbk[0].bkdm");
    eval(web, "openSector(0)");
    ASSERT_TRUE(waitUntil([&] { return navigation->topViewController() != screen; }));
    auto list = std::dynamic_pointer_cast<NUV_HangQingStockListViewController>(navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), sector);
    EXPECT_EQ(list->boardCode_, board);
    EXPECT_TRUE(list->hidesBottomBarWhenPushed());

    // The parameters as the command gives them: the first is not read, the list sorted by type 8 in direction 1
    // from position 0.
    navigation->popToRootViewControllerAnimated(false);
    // After the unread first entry come the board code, the market, the product type and the
    // title, in that order.
    std::vector<std::string> handMade{"anything", "BK0475", "2", "5", "银行"};
    screen->JSCallNativeMethod("gotoBlock", handMade);
    list = std::dynamic_pointer_cast<NUV_HangQingStockListViewController>(navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->boardCode_, "BK0475");
    EXPECT_EQ(list->nMarketId_, 2);
    EXPECT_EQ(list->nProType_, 5);
    EXPECT_EQ(list->nPXType_, 8);
    EXPECT_EQ(list->nPXDirect_, 1);
    EXPECT_EQ(list->nBeginNumber_, 0);
    EXPECT_EQ(list->title(), "银行");

    // A command without its parameters does nothing.
    navigation->popToRootViewControllerAnimated(false);
    std::vector<std::string> few{"_", "BK0001"};
    screen->JSCallNativeMethod("gotoBlock", few);
    std::vector<std::string> none;
    // Heights reported by earlier loads would otherwise hide whether the command without
    // parameters reported one.
    heights.clear();
    screen->JSCallNativeMethod("resizeWebView", none);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_TRUE(heights.empty());
}

TEST_F(CapitalFlowTest, TheInfoAgainOnRefreshAndTheThemeOnASkinSwitch) {
    auto screen = capital(stockWithItems(7));
    auto& web = *screen->webView();
    // The page's flow data arrives after the load itself, so the wait is for the data and not for
    // a load count.
    ASSERT_TRUE(waitUntil([&] { return eval(web, "flow ? 'drawn' : ''") == "drawn"; }));
    EXPECT_FALSE(web.hidden());
    eval(web, "f10.info = null");
    screen->passCapitalInfoToHtml();
    EXPECT_NE(eval(web, "f10.info.code"), "");
    NUV_Skin::setSkinType(1);
    // Setting the type does not by itself reach an open screen in this test; the observers are
    // told here, and the page changes class without a reload.
    UQ_SkinSupport::sharedSupport()->skinChangeObserverUpdateSkin();
    EXPECT_EQ(eval(web, "document.documentElement.className"), "night");
}

} // namespace
} // namespace f10test
