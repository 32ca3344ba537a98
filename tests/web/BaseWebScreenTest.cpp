/*
 * Drives the base web screen through a real web view and checks what its pages received and what
 * the window shows. Local pages are recording pages written into the Documents package or pages of
 * the app's own package; remote ones come from the station. A test creates a screen, sets its
 * properties, shows or pushes it, waits for the load to end and then questions the page by script.
 * The recording page keeps the app's calls in an array that belongs to the document, so a reload
 * starts it afresh.
 */
#include "web/NUV_WebViewController.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A page that records what the app calls in it.
constexpr const char* kRecordingPage = R"page(<!DOCTYPE html><html><head><meta charset="utf-8"><title>%TITLE%</title>
<script>
var calls = [];
function record(name, args) { calls.push(name + "(" + Array.prototype.map.call(args, function (a) { return JSON.stringify(a); }).join(",") + ")");
}
window.setF10Theme = function() { record("setF10Theme", arguments); };
function setTabIndex() { record("setTabIndex", arguments); }
function fillInputContent() { record("fillInputContent", arguments); }
</script></head><body style="height:3000px"></body></html>)page";

// Base web screens pushed on a navigation controller, on pages of the package in use or of the station.
class BaseWebScreen : public testsupport::ScreenFixture {
protected:
    // The station is started for the remote pages; local pages do not need it.
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({201, 202, 203, 204, 208})});
    }
    // The screen size is global and some tests change it, so the usual size is put back for
    // whichever test runs next.
    void TearDown() override {
        Device::setScreen({375, 667, 2});
        ScreenFixture::TearDown();
    }
    // A page in the Documents copy of the package, which the test puts in use.
    static void writeDocumentPage(const std::string& name, const std::string& title) {
        // The placeholder is seven characters long and is replaced once. It has to stay in the
        // page text: without it find() gives npos and replace() throws.
        std::string html = kRecordingPage;
        html.replace(html.find("%TITLE%"), 7, title);
        const std::string path = NUV_PublicMethod::getDocumentPathWithFileName("trade/views/test/" + name);
        ASSERT_TRUE(files::createDirectories(text::deletingLastPathComponent(path)).ok());
        ASSERT_TRUE(files::writeAtomically(path, html).ok());
        // Set after the file has been written. From here on local pages are looked up in Documents
        // alone, so a page that exists only in the app's package is no longer found.
        NUV_SettingManager::shareInstance()->bDocumentTradeFilesExist = true;
    }
    // A local page is named by fileName and a remote one by urlPath. Loading waits until the
    // screen is shown, which leaves the test free to set titles, scripts and segments first.
    std::shared_ptr<NUV_WebViewController> screenFor(const std::string& fileName, const std::string& urlPath = "") {
        auto screen = NUV_WebViewController::create();
        screen->fileName = fileName;
        screen->urlPath = urlPath;
        return screen;
    }
    // Waits until the screen's web view has ended `loads` loads.
    static bool loaded(const std::shared_ptr<NUV_WebViewController>& screen, uint64_t loads = 1) {
        // The count runs over the life of the web view, so a test asks for 2 after a reload or a
        // second page. A load that ends without finding its page counts as well. The result is
        // false when the time runs out.
        return RunLoop::main().runUntil([&] { return screen->webView()->endedLoadCount() >= loads; },
                                        testsupport::kRealTimeWait);
    }
    // The result is text whatever the script's type, so a JavaScript true is compared as "true".
    static std::string eval(const std::shared_ptr<NUV_WebViewController>& screen, const std::string& script) {
        return screen->webView()->stringByEvaluatingJavaScriptFromString(script);
    }
    static std::string shownURL(const std::shared_ptr<NUV_WebViewController>& screen) {
        return eval(screen, "location.href");
    }
};

} // namespace

// Goes through the three sources in turn: the app's package, the Documents copy once it is in use,
// and paths that must not be loaded at all.
TEST_F(BaseWebScreen, LocalPagesComeFromThePackageInUseOnlyAndNeverFromOutsideIt) {
    auto bundled = screenFor("trade/views/ptjy/login/login.html");
    show(bundled);
    ASSERT_TRUE(loaded(bundled));
    EXPECT_EQ(shownURL(bundled), "file://" + Bundle::main()->bundlePath() + "/trade/views/ptjy/login/login.html");

    // With the Documents copy in use the page comes from there, and a page only the app's copy has is not found.
    writeDocumentPage("page.html", "文档页");
    auto documents = screenFor("trade/views/test/page.html");
    navigation->pushViewController(documents, false);
    RunLoop::main().runOnce();
    ASSERT_TRUE(loaded(documents));
    EXPECT_EQ(shownURL(documents),
              "file://" + NUV_PublicMethod::getDocumentPathWithFileName("trade/views/test/page.html"));
    // The same name loaded at the start of the test, when the app's package was in use. There is
    // no falling back to it now.
    auto missing = screenFor("trade/views/ptjy/login/login.html");
    navigation->pushViewController(missing, false);
    RunLoop::main().runOnce();
    ASSERT_TRUE(loaded(missing));
    EXPECT_NE(shownURL(missing).find("login.html"), 0u);
    // The login page has an element with this id, so its absence shows that the app's copy was not
    // loaded.
    EXPECT_EQ(eval(missing, "document.getElementById('login') ? 'found' : 'none'"), "none");

    // The first path climbs out of trade: the ".." cancels it and x.html is left. The second goes
    // down two folders and up three, ending above the package. The rest are an absolute path, a
    // leading ".." and an empty name.
    for (const char* outside : {"trade/../x.html", "trade/views/../../../etc/hosts", "/etc/hosts", "../x.html", ""}) {
        SCOPED_TRACE(outside);
        auto refused = screenFor(outside);
        navigation->pushViewController(refused, false);
        RunLoop::main().runOnce();
        // A refused path leaves the web view without a request, so there is no load to wait for.
        EXPECT_FALSE(refused->webView()->request());
    }
}

TEST_F(BaseWebScreen, AfterEveryLoadTheScriptsRunAndTheTitleComesFromThePage) {
    writeDocumentPage("titled.html", "页面标题");
    writeDocumentPage("untitled.html", "");
    auto screen = screenFor("trade/views/test/titled.html");
    // The empty command in the middle must not keep the one after it from running. The last
    // command uses the page's own array and so needs the page's scripts to be in place.
    screen->jsCommands_onLoad = {"document.body.dataset.first = 'yes'", "", "calls.push('second')"};
    screen->navigationBarTitle = "原标题";
    show(screen);
    ASSERT_TRUE(loaded(screen));
    EXPECT_EQ(eval(screen, "document.body.dataset.first"), "yes");
    // The array is searched rather than compared whole, because the app makes other calls at load
    // too.
    EXPECT_EQ(eval(screen, "calls.indexOf('second') >= 0"), "true");
    EXPECT_EQ(screen->titleLabView()->text(), "页面标题");
    // The reloaded document has a new, empty array, so finding the entry again proves that the
    // commands ran a second time.
    screen->webView()->reload();
    ASSERT_TRUE(loaded(screen, 2));
    EXPECT_EQ(eval(screen, "calls.indexOf('second') >= 0"), "true");

    // An empty title keeps the label's text; a ticket screen never takes the page's title.
    auto untitled = screenFor("trade/views/test/untitled.html");
    untitled->navigationBarTitle = "原标题";
    navigation->pushViewController(untitled, false);
    RunLoop::main().runOnce();
    ASSERT_TRUE(loaded(untitled));
    EXPECT_EQ(untitled->titleLabView()->text(), "原标题");
    // The page has a title and the screen was given none, so an empty label shows that the page's
    // title was passed over.
    auto ticket = screenFor("trade/views/test/titled.html");
    ticket->functionCode = "NUV_TICKET_KH";
    navigation->pushViewController(ticket, false);
    RunLoop::main().runOnce();
    ASSERT_TRUE(loaded(ticket));
    EXPECT_TRUE(ticket->titleLabView()->text().empty());
}

TEST_F(BaseWebScreen, TheSegmentedTitleAndTheSkinReachThePage) {
    writeDocumentPage("page.html", "页");
    // The segmented control's width depends on the screen: 180 on a width of 375 and 198 on 414,
    // with the height fixed at 27.
    for (double width : {375.0, 414.0}) {
        SCOPED_TRACE(width);
        Device::setScreen({width, width == 375 ? 667.0 : 736.0, 2});
        auto screen = screenFor("trade/views/test/page.html");
        screen->segmentArr = {"申购日历", "我的申购"};
        screen->indexTag = 1;
        show(screen);
        ASSERT_TRUE(loaded(screen));
        auto control = std::dynamic_pointer_cast<NUV_SegmentedControlView>(screen->navigationItem()->titleView());
        ASSERT_TRUE(control);
        EXPECT_EQ(control->frame().size, (Size{width == 375 ? 180.0 : 198.0, 27}));
        // The filter leaves out the theme calls. The joined text would be longer if the tab index
        // had been sent twice.
        EXPECT_EQ(eval(screen, "calls.filter(function (c) { return c.indexOf('setTabIndex') == 0; }).join()"),
                  "setTabIndex(1)");
        window->setHidden(true);
    }

    auto screen = screenFor("trade/views/test/page.html");
    show(screen);
    ASSERT_TRUE(loaded(screen));
    // Forgets the calls made during loading, so that the two skin changes below are all that is
    // recorded.
    eval(screen, "calls = []");
    NUV_Skin::setSkinType(1);
    UQ_SkinSupport::sharedSupport()->skinChangeObserverUpdateSkin();
    NUV_Skin::setSkinType(0);
    UQ_SkinSupport::sharedSupport()->skinChangeObserverUpdateSkin();
    // The page counts its themes the other way round: skin type 1 reaches it as 0 and skin type 0
    // as 1.
    EXPECT_EQ(eval(screen, "calls.join()"), "setF10Theme(0),setF10Theme(1)");

    // The page cannot be pulled down past its top.
    auto scroll = screen->webView()->scrollView();
    scroll->setContentOffset({0, -40});
    // The offset of -40 is back at 0 at once, without a turn of the run loop.
    EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(BaseWebScreen, OnANotchedScreenTheWebViewLeavesOutTheTabBarUnlessItCoversIt) {
    Device::setScreen({375, 812, 3});
    writeDocumentPage("page.html", "页");
    for (bool covers : {false, true}) {
        SCOPED_TRACE(covers);
        // The base screen itself: the generic screen lays its web view out by its own bar.
        auto screen = NUV_BaseWebViewController::create();
        screen->fileName = "trade/views/test/page.html";
        screen->bAddTabBarHeight = covers;
        show(screen);
        // Of the 812 points, 88 are left out in both cases, which gives 724. Without
        // bAddTabBarHeight a further 83 go to the tab bar, which gives 641.
        EXPECT_EQ(screen->webView()->frame().size.height, covers ? 724 : 641);
        window->setHidden(true);
    }
}

// The back button has two meanings: with history behind it the page goes back and the screen
// stays, and without history the screen is popped.
TEST_F(BaseWebScreen, ARemotePageWithHistoryGoesBackAndALocalPageCloses) {
    auto root = screenFor("trade/views/ptjy/login/login.html");
    show(root);
    auto remote = screenFor("", at(0).baseURL() + "h5/bridge.html");
    navigation->pushViewController(remote, false);
    RunLoop::main().runOnce();
    ASSERT_TRUE(loaded(remote));
    auto leftItems = [&] { return remote->navigationItem()->leftBarButtonItems().size(); };
    EXPECT_EQ(leftItems(), 1u);
    // Navigating by script gives the web view a history entry. The address goes through
    // scriptLiteral so that it is a properly quoted script string.
    eval(remote, "location.href = " + scriptLiteral(at(0).baseURL() + "h5/zixuan-ad.html"));
    ASSERT_TRUE(loaded(remote, 2));
    // The left items are brought up to date when the screen appears, so this is called by hand;
    // the second item comes with the history.
    remote->viewWillAppear(false);
    EXPECT_EQ(leftItems(), 2u);

    std::vector<std::string> notes;
    auto observer = NotificationCenter::defaultCenter().addObserverForName(
        "hideOrShowActionAlertView",
        [&](const Notification& note) { notes.push_back(note.userInfo["back"].asString()); });
    remote->navItemClickBack(nullptr);
    // Going back is a load of its own, the third for this web view.
    ASSERT_TRUE(loaded(remote, 3));
    EXPECT_EQ(shownURL(remote), at(0).baseURL() + "h5/bridge.html");
    EXPECT_EQ(navigation->topViewController(), remote);
    EXPECT_EQ(notes, std::vector<std::string>{"YES"});
    // The first page has nothing before it, so this click closes the screen.
    remote->navItemClickBack(nullptr);
    EXPECT_EQ(navigation->topViewController(), root);
    // The block refers to the local vector of notes and must not outlive this test.
    NotificationCenter::defaultCenter().removeObserver(observer);
}

// The row carries numbers, but the page gets the code and the code type as strings, here "600000"
// and "2". The market id of 1 is not passed on.
TEST_F(BaseWebScreen, APickedStockFillsThePagesStockField) {
    writeDocumentPage("page.html", "页");
    auto screen = screenFor("trade/views/test/page.html");
    show(screen);
    ASSERT_TRUE(loaded(screen));
    eval(screen, "calls = []");
    Value row;
    row.set("market_id", Value(int64_t(1)));
    row.set("code_type", Value(int64_t(2)));
    row.set("code", Value("600000"));
    screen->reciveData(row, 18);
    EXPECT_EQ(eval(screen, "calls.join()"), R"x(fillInputContent("600000","2"))x");
}

// Takes a real page through load, drawing and snapshot in each skin, and compares single pixels,
// since scripts alone cannot tell which colours reach the window.
TEST_F(BaseWebScreen, ATradeScreenShowsItsLoginPageInBothSkins) {
    for (int64_t skin : {0, 1}) {
        SCOPED_TRACE(skin);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(skin ? "NIGHT" : "DAY");
        NUV_Skin::setSkinType(skin);
        // The screen is created by its registered name and used through its base class. An unknown
        // name or an unrelated class gives a null pointer, which the ASSERT catches.
        auto screen = std::dynamic_pointer_cast<NUV_BaseWebViewController>(
            ClassRegistry::create("NUV_SecuritiesWebViewController"));
        ASSERT_TRUE(screen);
        screen->fileName = "trade/views/ptjy/login/login.html";
        screen->jsCommands_onLoad = {skin ? "setAppTheme('night')" : "setAppTheme('day')"};
        show(screen);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->webView()->endedLoadCount() > 0; },
                                             testsupport::kRealTimeWait));
        // The end of a load does not mean that the page has been painted, and the snapshot needs
        // its pixels.
        ASSERT_TRUE(ui::drive::waitForDrawn(*screen->webView()));
        // At scale 1 a point in the window is also a pixel index, so converted coordinates can be
        // used directly below.
        auto image = ui::snapshotImage(*window, 1);
        ASSERT_TRUE(image);
        testsupport::writeSnapshotPNG(*image, skin ? "night" : "day");
        // Below its form the page shows the web view's background by day and its own at night.
        auto origin = screen->webView()->convertPointToView({200, 400}, window.get());
        auto pixel = image->pixel(int(origin.x), int(origin.y));
        // The night colour is written out because it belongs to the page; the day colour is taken
        // from the skin, as the web view's background shows through.
        const auto expected = skin ? testsupport::hex(0x1b1f2a) : *NUV_Skin::color("General_View_BG_Color");
        EXPECT_TRUE(testsupport::near(pixel, expected, 0.03)) << pixel.red << "," << pixel.green << "," << pixel.blue;
        // The login button keeps its red in both skins (left of its title).
        const auto button = screen->webView()->stringByEvaluatingJavaScriptFromString(
            "(function () { var b = document.getElementById('login').getBoundingClientRect();"
            " return (b.left + 10) + ',' + (b.top + b.height / 2); })()");
        // The script answers with "x,y" in the page's viewport: "30,220" would split into 30 and
        // 220. These are then converted from the web view to the window, where the snapshot was
        // taken.
        const auto comma = button.find(',');
        ASSERT_NE(comma, std::string::npos);
        const auto inWindow = screen->webView()->convertPointToView(
            {std::stod(button.substr(0, comma)), std::stod(button.substr(comma + 1))}, window.get());
        EXPECT_TRUE(
            testsupport::near(image->pixel(int(inWindow.x), int(inWindow.y)), testsupport::hex(0xe5322d), 0.03));
        window->setHidden(true);
    }
}
