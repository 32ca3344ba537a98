/*
 * Drives the trade web screens through the commands their pages send and checks the answers, the
 * navigation stack and the timing. Most tests load small recording pages written to the Documents
 * copy of the trade package; the screen runs scripts in them and the test reads the calls back.
 * Later fixtures build on that one, first with settable logins and a phone number, then with the
 * handlers that open pages by function key. Some state outlives a screen, such as the pending page
 * and the settings, so tests set it before they create or show the screen it affects. Work that
 * the screens delay runs when the test clock is moved, which lets a test look just before and just
 * after it.
 */
#include "web/NUV_BaseTradeWebViewController.h"

#include "foundation/NUV_PublicMethod.h"
#include "new_shares/UQ_NewStockNewsViewController.h"
#include "platform/core/Bundle.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/services/AccountOpeningKit.h"
#include "platform/services/Analytics.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "search/keyboard/NUV_customKeyBoardView.h"
#include "search/keyboard/NUV_keyBoardAccessoryView.h"
#include "search/keyboard/UQ_KeyBoardAccessoryView.h"
#include "search/keyboard/UQ_KeyBoardView.h"
#include "shell/BaseViewControllerDelegate.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/NUV_ParamData.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/Labels.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "web/NUV_RZRQWebViewController.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_SecuritiesWebViewController.h"
#include "web/NUV_Timer.h"
#include "web/NUV_TimerManager.h"
#include "web/NUV_TradeEntrace.h"
#include "web/NUV_TradeLoginAutoDisappearViewController.h"
#include "web/NUV_WebInterface.h"
#include "web/TavServiceHallWebController.h"
#include "web/UQ_FunctionHandleH5.h"
#include "web/UQ_FunctionHandleTrade.h"
#include "web/UQ_NetWebViewController.h"
#include "web/UQ_ThirdWebViewController.h"

#include <gtest/gtest.h>

using namespace platform;
namespace drive = platform::ui::drive;

namespace {

using Screen = NUV_BaseTradeWebViewController;

// A page of the package that records every call the app makes in it; getApiUrl answers the page's station.
constexpr const char* kRecordingPage = R"page(<!DOCTYPE html><html><head><meta charset="utf-8"><title>记录</title>
<script>
var calls = [], last = {};
function record(name, args) {
  last[name] = args[0];
  calls.push(name + "(" + Array.prototype.map.call(args, function (a) { return JSON.stringify(a); }).join(",") + ")");
}
["fillInputContent", "setIsHaveSIM", "setDeveiceID", "handlePageBack", "setApiUrl", "setHQUrl", "setApiUrlNews",
 "setApiUrlAuth", "setApiUrlSystem", "setHqTime", "setApiUrlPalmHall", "jumpToView", "onDate", "answer",
 "setUserData", "setTicket", "setStockQuizHost", "setProduct", "removeLocalData", "onRefresh", "setSkinType"]
  .forEach(function (name) { window[name] = function () { record(name, arguments); }; });
window.setF10Theme = function () {};
var apiUrl = "";
function getApiUrl() { record("getApiUrl", arguments); return apiUrl; }
function send(command) { location.href = "NUV_Native://" + command; }
</script></head><body style="height:2000px"></body></html>)page";

// Receives what a screen sends to the main controller and keeps message and frame in order. It has
// to say that it responds to dispatchData; the data itself is dropped because no test looks at it.
struct Router : BaseViewControllerDelegate {
    std::vector<std::pair<int64_t, int32_t>> sent; // message, frame
    bool respondsToDispatchData() const override { return true; }
    void dispatchData(const Value&, int64_t msgID, int32_t frame) override { sent.emplace_back(msgID, frame); }
};

// Trade screens on recording pages of the Documents copy of the package, on a navigation stack.
class TradeScreens : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({201, 202, 203, 204, 208})});
        // The pages must exist before a screen is shown. All three have the same content, so a
        // test tells them apart by the screen's fileName or the page's location.
        for (const char* page : {"a.html", "b.html", "c.html"}) writePage(page);
    }
    void TearDown() override {
        // Puts the 375 by 667 screen back before the base fixture cleans up, so a size set by a
        // test does not stay behind.
        Device::setScreen({375, 667, 2});
        ScreenFixture::TearDown();
    }
    // Writes the recording page under the Documents folder and then tells the settings that trade
    // files exist there, so that screens load this copy. A failed ASSERT leaves this function
    // early, before the flag is set; it does not end the test that called it.
    static void writePage(const std::string& name) {
        const std::string path = NUV_PublicMethod::getDocumentPathWithFileName("trade/views/test/" + name);
        ASSERT_TRUE(files::createDirectories(text::deletingLastPathComponent(path)).ok());
        ASSERT_TRUE(files::writeAtomically(path, kRecordingPage).ok());
        NUV_SettingManager::shareInstance()->bDocumentTradeFilesExist = true;
    }
    template <class T = Screen>
    static std::shared_ptr<T> screenOn(const std::string& page) {
        // The class is a parameter because the variants differ in how they switch pages and which
        // time-out they restart, while the page can stay the same. The screen is created but not
        // yet shown, so a test can still set fields on it.
        auto screen = T::create();
        screen->fileName = "trade/views/test/" + page;
        screen->setHidesBottomBarWhenPushed(true);
        return screen;
    }
    // A stack of `depth` screens whose top is the trade screen (plain screens below it).
    void stack(size_t depth, const std::shared_ptr<Screen>& top) {
        if (depth == 1) {
            show(top);
        } else {
            show(ui::ViewController::create());
            // The first plain screen is the root and the trade screen is pushed last, so the loop
            // adds depth - 2 more. For depth 3 it runs once: root, one plain screen, trade screen.
            for (size_t i = 2; i < depth; ++i) navigation->pushViewController(ui::ViewController::create(), false);
            navigation->pushViewController(top, false);
        }
        settle();
        // Commands are answered by scripts run in the page, so a test may go on only when the page
        // has ended its first load; before that the recording functions do not exist yet.
        ASSERT_TRUE(loaded(top));
    }
    // Lets work queued on the main loop run and then moves the clock a whole second, which also
    // sets off delayed work that is due within it. Tests that look at a delay move the clock
    // themselves instead.
    void settle() {
        RunLoop::main().runOnce();
        clock().advance(1);
    }
    // The count covers the whole life of the web view. After a second navigation in the same
    // screen a test asks for 2, otherwise the first load would already satisfy the wait.
    static bool loaded(const std::shared_ptr<NUV_BaseWebViewController>& screen, uint64_t loads = 1) {
        return RunLoop::main().runUntil([&] { return screen->webView()->endedLoadCount() >= loads; },
                                        testsupport::kRealTimeWait);
    }
    static std::string eval(const std::shared_ptr<NUV_BaseWebViewController>& screen, const std::string& script) {
        return screen->webView()->stringByEvaluatingJavaScriptFromString(script);
    }
    static std::string calls(const std::shared_ptr<NUV_BaseWebViewController>& screen) {
        return eval(screen, "calls.join(';')");
    }
    // Searches the calls joined by ";". A text holding two calls with ";" between them therefore
    // proves that both came, in that order and with no other recorded call in between.
    static bool called(const std::shared_ptr<NUV_BaseWebViewController>& screen, const std::string& call) {
        return calls(screen).find(call) != std::string::npos;
    }
    static bool shows(const ui::View& view, const std::string& text) {
        return testsupport::findLabel(view, text) != nullptr;
    }
    // Calls the native side directly with parameters that are already split. An address must thus
    // be passed the way the bridge delivers it, cut at its colon into "https" and "//host/path".
    static void command(const std::shared_ptr<NUV_BaseWebViewController>& screen, const std::string& name,
                        std::vector<std::string> parameters = {}) {
        screen->JSCallNativeMethod(name, parameters);
    }
};

} // namespace

// Addresses ---------------------------------------------------------------------------------------------------------

TEST(TradeAddresses, TicketAddressesAreNormalisedAndTheirTicketValueEncoded) {
    struct Case {
        std::optional<std::string> in, out;
    };
    // A ticket page gets a scheme if it has none, type=IOS as the first parameter and its ticket
    // at the end. The ticket value is everything after "&ticket=", so "&", "=" and "#" in it are
    // encoded too and do not start a new parameter or a fragment: "d&e=f#g" becomes
    // "d%26e%3Df%23g".
    const Case cases[] = {
        {"x.html?p=1&ticket=A+B/C", "http://x.html?type=IOS&p=1&ticket=A%2BB%2FC"},
        {"https://h/x.html?p=1&ticket=a%b c?d&e=f#g", "https://h/x.html?type=IOS&p=1&ticket=a%25b%20c%3Fd%26e%3Df%23g"},
        // Without "&" before it the ticket is no ticket: the whole query is kept and the ticket is empty.
        {"x.html?ticket=1&p=2", "http://x.html?type=IOS&ticket=1&p=2&ticket="},
        {"http://h/x.html?p=1", "http://h/x.html?type=IOS&p=1&ticket="},
        // An address that is no ticket page keeps itself, with a scheme.
        {"h/path?q=1", "http://h/path?q=1"},
        {"https://h/", "https://h/"},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.value_or("(none)"));
        EXPECT_EQ(Screen::doActive(c.in), c.out);
    }
}

TEST(TradeAddresses, TicketParametersAreEncodedAndMarked) {
    // The value is taken as raw text, so a "%" in it is encoded again and "%41" turns into
    // "%2541". An empty ticket is removed together with its name and gets no type; an address
    // without a ticket comes back as it was.
    const std::pair<const char*, const char*> cases[] = {
        {"x.html?ticket=A+B", "x.html?ticket=A%2BB&type=ios"},
        {"x.html?ticket=%41", "x.html?ticket=%2541&type=ios"},
        {"x.html?ticket=", "x.html?"},
        {"x.html?p=1", "x.html?p=1"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Screen::urlEncodeTicketParam(in), out) << in;
}

TEST(TradeAddresses, TheUsersIdentifierGoesBeforeTheFragment) {
    // The number is read from the settings, so it has to be there before handleUrl runs.
    NUV_SettingManager::shareInstance()->setSIdentifierId("13800000000");
    // The parameters go in front of the last "#", as "p.html#a#b" shows, where "#a" stays in the
    // base. They start with "&" when the address holds a "?" anywhere and with "?" otherwise. An
    // empty address stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"p.html#f", "p.html?appType=ios&accountMobileno=13800000000#f"},
        // A "?" in the fragment counts as a query.
        {"p.html#f?x", "p.html&appType=ios&accountMobileno=13800000000#f?x"},
        {"p.html?a=1", "p.html?a=1&appType=ios&accountMobileno=13800000000"},
        {"p.html#a#b", "p.html#a?appType=ios&accountMobileno=13800000000#b"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Screen::handleUrl(in), out) << in;
}

TEST(TradeAddresses, WebAddressesSplitByTheBridgeAreJoinedAgain) {
    using List = std::vector<std::string>;
    // The colon of an address is lost when the bridge splits a command, so "https" and the item
    // after it are put together with ":" again. This shortens the list, which matters to commands
    // that count their items. A scheme at the very end has nothing to join and stays as it is.
    EXPECT_EQ(Screen::HandleParamsArr({"1", "https", "//h/p", "x"}), (List{"1", "https://h/p", "x"}));
    EXPECT_EQ(Screen::HandleParamsArr({"http", "//a", "https", "//b"}), (List{"http://a", "https://b"}));
    EXPECT_EQ(Screen::HandleParamsArr({"1", "https"}), (List{"1", "https"}));
    EXPECT_EQ(Screen::HandleParamsArr({}), List{});
}

// Page switching ----------------------------------------------------------------------------------------------------

TEST_F(TradeScreens, SwitchingPagesFollowsTheModeAndTheStack) {
    struct Case {
        const char* mode;
        size_t depth;
        size_t depthAfter;
        const char* pageAfter; // the switching screen's page
        bool pushed;           // a new trade screen on top
    };
    // "-100" loads the new page in the switching screen at depth 1 and 2, and at depth 3 goes back
    // one screen and leaves its page alone. "-1" and "-2" go back without changing the page, "0"
    // loads in place and "1" pushes. The unknown mode "9" changes neither stack nor page.
    const Case cases[] = {
        {"-100", 1, 1, "b.html", false}, {"-100", 2, 1, "b.html", false}, {"-100", 3, 2, "a.html", false},
        {"-1", 2, 1, "a.html", false},   {"-1", 3, 2, "a.html", false},   {"0", 2, 2, "b.html", false},
        {"1", 1, 2, "a.html", true},     {"1", 3, 4, "a.html", true},     {"-2", 3, 2, "a.html", false},
        {"9", 2, 2, "a.html", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " on " + std::to_string(c.depth));
        auto screen = screenOn("a.html");
        stack(c.depth, screen);
        // The pending page is shared by the trade screens. A leftover one is put in first, so that
        // finding it empty afterwards proves the mode cleared it, not that nobody had set it.
        Screen::pendingTradePage() = "trade/views/test/c.html";
        // The command names the page relative to "trade/views/", so "test/b.html" ends up as
        // "trade/views/test/b.html" in fileName. The mode is the third item.
        command(screen, "switchWebView", {"test/b.html", "1", c.mode});
        settle();
        EXPECT_EQ(navigation->viewControllers().size(), c.depthAfter);
        EXPECT_EQ(screen->fileName, std::string("trade/views/test/") + c.pageAfter);
        // The cast gives null when a plain screen is on top, and the comparison rules out the
        // switching screen itself. What is left is a trade screen that was newly pushed.
        auto top = std::dynamic_pointer_cast<Screen>(navigation->topViewController());
        EXPECT_EQ(top && top != screen, c.pushed);
        if (c.pushed) {
            EXPECT_EQ(top->fileName, "trade/views/test/b.html");
            EXPECT_FALSE(top->bShowRefreshItem);
            EXPECT_TRUE(top->hidesBottomBarWhenPushed());
        }
        // Every mode that goes back or loads leaves no pending page; the push keeps it for the next appearance.
        if (std::string(c.mode) == "-100" || std::string(c.mode) == "-1") {
            EXPECT_EQ(Screen::pendingTradePage(), "");
        }
        window->setHidden(true);
    }
}

TEST_F(TradeScreens, APushedPageTakesItsSegmentsAndFlagsFromTheParameters) {
    auto screen = screenOn("a.html");
    stack(1, screen);
    // The second item is the refresh switch, where "0" shows the refresh button and "1" hides it.
    // The fourth is the index of the selected segment and the fifth holds the segment titles,
    // separated by "|".
    command(screen, "switchWebView", {"gznhg/home/home.html", "0", "1", "1", "委托|撤单"});
    auto pushed = std::dynamic_pointer_cast<Screen>(navigation->topViewController());
    ASSERT_TRUE(pushed && pushed != screen);
    EXPECT_EQ(pushed->segmentArr, (std::vector<std::string>{"委托", "撤单"}));
    EXPECT_EQ(pushed->indexTag, 1);
    EXPECT_TRUE(pushed->bShowRefreshItem);
    EXPECT_TRUE(pushed->bGznhgType());
    EXPECT_FALSE(pushed->bIsWLTPCX());

    // Without a fifth item the new screen has no segments. The two type flags follow the folder
    // the page lies in, so a "wltp" page sets one of them and a "gznhg" page the other.
    command(screen, "switchWebView", {"wltp/home/home.html", "1", "1"});
    pushed = std::dynamic_pointer_cast<Screen>(navigation->topViewController());
    EXPECT_TRUE(pushed->segmentArr.empty());
    EXPECT_TRUE(pushed->bIsWLTPCX());
    EXPECT_FALSE(pushed->bGznhgType());
}

TEST_F(TradeScreens, ModeTwoLoadsThePageBeforeTheCommaAndTheNextBackGoesToTheRoot) {
    auto screen = screenOn("a.html");
    stack(3, screen);
    // Mode "2" cuts the page name at the comma, so "test/b.html,x=1" loads b.html. It also marks
    // the screen, and the next back then skips the screens in between: the stack goes from 3 to 1
    // and the mark is taken off.
    command(screen, "switchWebView", {"test/b.html,x=1", "1", "2"});
    EXPECT_EQ(screen->fileName, "trade/views/test/b.html");
    EXPECT_TRUE(screen->bBackToHomePage());
    // The screen has loaded a.html before, so the second load is the one that shows b.html. Asking
    // the page for its location proves that the web view really went there and not just that
    // fileName changed.
    ASSERT_TRUE(loaded(screen, 2));
    EXPECT_EQ(eval(screen, "location.pathname.split('/').pop()"), "b.html");
    screen->navItemClickBack(nullptr);
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_FALSE(screen->bBackToHomePage());

    // Two parameters do nothing.
    auto other = screenOn("a.html");
    stack(2, other);
    // The list has to hold at least page, switch and mode. Here the second item looks like a mode,
    // but with two items the command is dropped before anything is read as one.
    command(other, "switchWebView", {"test/b.html", "-100"});
    EXPECT_EQ(other->fileName, "trade/views/test/a.html");
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

TEST_F(TradeScreens, AnAppearingTradeScreenLoadsThePendingPageElseTellsItsPageItIsBack) {
    auto lower = screenOn("a.html");
    stack(2, lower);
    auto upper = screenOn("a.html");
    navigation->pushViewController(upper, false);
    settle();
    ASSERT_TRUE(loaded(upper));
    EXPECT_EQ(Screen::pendingTradePage(), "");
    // Set by hand here, as a screen above would leave it behind. The lower screen takes it when it
    // appears and clears it, so the page is loaded once and not again at the next appearance.
    Screen::pendingTradePage() = "trade/views/test/c.html";
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(lower->fileName, "trade/views/test/c.html");
    EXPECT_EQ(Screen::pendingTradePage(), "");
    ASSERT_TRUE(loaded(lower, 2));

    // Without a pending page the page hears that it is shown again.
    auto third = screenOn("b.html");
    navigation->pushViewController(third, false);
    settle();
    ASSERT_TRUE(loaded(third));
    navigation->popViewControllerAnimated(false);
    settle();
    // Loading c.html has started the page's record afresh, so this call can only stem from the
    // second return, the one without a pending page.
    EXPECT_TRUE(called(lower, "handlePageBack()"));
}

TEST_F(TradeScreens, TheSMScreensKeepTheirOwnPendingPage) {
    // Alone on its stack, an SM screen reloads itself on "-1" instead of going back.
    auto alone = screenOn<NUV_SMTradeWebViewController>("a.html");
    // Depth 2 puts a plain screen underneath. Alone means that no other SM screen is in the stack,
    // which is why "-1" loads the page here and the depth stays 2, whereas the base class would go
    // back.
    stack(2, alone);
    command(alone, "switchWebView", {"test/b.html", "1", "-1"});
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(alone->fileName, "trade/views/test/b.html");
    EXPECT_EQ(NUV_SMTradeWebViewController::pendingSMPage(), "");

    // Two SM screens: "-100" on the upper one pops to the lower one, which loads the page as it appears.
    auto upper = screenOn<NUV_SMTradeWebViewController>("a.html");
    navigation->pushViewController(upper, false);
    settle();
    ASSERT_TRUE(loaded(upper));
    // The upper screen hands the page on through the pending page of the SM screens. The lower one
    // uses it up on appearing, and the pending page of the base class stays empty throughout.
    command(upper, "switchWebView", {"test/c.html", "1", "-100"});
    settle();
    EXPECT_EQ(navigation->topViewController(), alone);
    EXPECT_EQ(alone->fileName, "trade/views/test/c.html");
    EXPECT_EQ(NUV_SMTradeWebViewController::pendingSMPage(), "");
    EXPECT_EQ(Screen::pendingTradePage(), "");

    // "0" loads at once; "1" pushes another SM screen.
    command(alone, "switchWebView", {"test/a.html", "1", "0"});
    EXPECT_EQ(alone->fileName, "trade/views/test/a.html");
    command(alone, "switchWebView", {"test/b.html", "0", "1", "0", "甲|乙"});
    auto pushed = std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(navigation->topViewController());
    ASSERT_TRUE(pushed && pushed != alone);
    EXPECT_EQ(pushed->segmentArr.size(), 2u);
    EXPECT_TRUE(pushed->bShowRefreshItem);
}

TEST_F(TradeScreens, TheTradeLoginChainClosesAtOnceAndTellsItsOpener) {
    // Plays the screen that asked for the login. It counts finished logins and keeps the scripts
    // it is handed, so the test can tell that each way of closing reports once.
    struct Opener : NUV_TradeLoginAutoDisappearViewControllerDelegate {
        int logins = 0;
        std::vector<std::string> scripts;
        void tradeLoginBackWith(bool) override { ++logins; }
        void huoDongCheckLimit(const std::string& script) override { scripts.push_back(script); }
    };
    auto opener = std::make_shared<Opener>();
    auto root = screenOn("a.html");
    stack(1, root);
    auto login = screenOn<NUV_TradeLoginAutoDisappearViewController>("a.html");
    // The screen holds its delegate weakly, so the opener must be kept alive by the test's own
    // pointer.
    login->tradeLoginDelegate = opener;
    login->huodongKey = "quizDone";
    navigation->pushViewController(login, false);
    settle();
    // A page opened from the login screen is a login screen too and gets the same delegate, so it
    // can still report to the opener. The activity key is not passed on.
    command(login, "switchWebView", {"test/b.html", "1", "1"});
    auto second = std::dynamic_pointer_cast<NUV_TradeLoginAutoDisappearViewController>(navigation->topViewController());
    ASSERT_TRUE(second && second != login);
    EXPECT_EQ(second->tradeLoginDelegate.lock(), opener);
    EXPECT_EQ(second->huodongKey, "");
    ASSERT_EQ(navigation->viewControllers().size(), 3u);
    // Closing from the second login screen takes away the whole chain at once: the stack goes from
    // 3 to 1, not to 2, and the opener hears of one login.
    command(second, "switchWebView", {"test/b.html", "1", "-100"});
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(opener->logins, 1);

    // An activity result: the chain closes and the opener gets one script for its page.
    NUV_SettingManager::shareInstance()->setSIdentifierId("13800000000");
    navigation->pushViewController(login, false);
    settle();
    // A result needs state, message and account. With two items the screen stays open, and the
    // stack keeps its depth of 2.
    command(login, "closeWebViewForResult", {"1", "ok"});
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    command(login, "closeWebViewForResult", {"1", "ok", "A001"});
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    ASSERT_EQ(opener->scripts.size(), 1u);
    const std::string& script = opener->scripts[0];
    ASSERT_EQ(script.rfind("quizDone(", 0), 0u);
    // "quizDone(" is 9 characters long and the script ends with ")", so dropping 10 characters in
    // total leaves the JSON between the brackets. It is an object with the function name as key
    // and an array with one entry as value.
    auto parsed = json::parse(script.substr(9, script.size() - 10));
    ASSERT_TRUE(parsed.ok());
    const auto& entry = parsed.value()["quizDone"][size_t(0)];
    EXPECT_EQ(entry["state"].asString(), "1");
    EXPECT_EQ(entry["msg"].asString(), "ok");
    EXPECT_EQ(entry["PHONE_NUM"].asString(), "13800000000");
    EXPECT_EQ(entry["CURRENT_TRADE_ACCOUNT"].asString(), "A001");
    EXPECT_FALSE(entry["DEVICE_ID"].asString().empty());
    EXPECT_FALSE(entry["CLIENT_VERSION"].asString().empty());

    // A page-chosen name that is no script name closes the chain and hands nothing.
    login->huodongKey = "a);alert(1";
    navigation->pushViewController(login, false);
    settle();
    command(login, "closeWebViewForResult", {"1", "ok", "A001"});
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(opener->scripts.size(), 1u);
}

// Keyboards and the date picker ---------------------------------------------------------------------------------

TEST_F(TradeScreens, ShowKeyBoardPutsTheOlderKeyboardInTheWindowAndKeysGoToThePage) {
    auto screen = screenOn("a.html");
    stack(2, screen);
    auto router = std::make_shared<Router>();
    screen->setBaseDelegate(router);
    // Looks among the window's direct subviews, because the older keyboard is added to the window
    // and not to the screen's view. It would therefore outlive the screen if leaving did not
    // remove it.
    auto keyboards = [&] {
        std::vector<std::shared_ptr<NUV_customKeyBoardView>> found;
        for (const auto& view : window->subviews())
            if (auto keyboard = std::dynamic_pointer_cast<NUV_customKeyBoardView>(view)) found.push_back(keyboard);
        return found;
    };
    auto bars = [&] {
        size_t n = 0;
        for (const auto& view : window->subviews())
            n += std::dynamic_pointer_cast<NUV_keyBoardAccessoryView>(view) != nullptr;
        return n;
    };
    const double kh = 220;
    // The types "1" to "4" are mapped to keyboards out of order: 1003, 1002, 1005 and 1004.
    // Anything unknown gets 1003 like type "1". The second item is the bottom of the input field;
    // 100 is far above the keyboard, so the web view does not move in this loop.
    for (const auto& [type, expected] : {std::pair{"1", 1003}, {"2", 1002}, {"3", 1005}, {"4", 1004}, {"x", 1003}}) {
        SCOPED_TRACE(type);
        command(screen, "showKeyBoard", {type, "100"});
        ASSERT_EQ(keyboards().size(), 1u);
        EXPECT_EQ(keyboards()[0]->keyBoardType(), expected);
        EXPECT_GE(bars(), 1u);
    }
    // A keyboard shown again is replaced at its place at once.
    EXPECT_EQ(keyboards()[0]->frame(), Rect(0, 667 - kh, 375, kh));

    // Keys and delete reach the page.
    screen->changeKeyBoardViewWith(std::string("6"), true, nullptr);
    screen->changeKeyBoardViewWith(std::nullopt, false, nullptr);
    EXPECT_TRUE(called(screen, "fillInputContent(\"6\");fillInputContent(\"del\")"));

    // The web view moves up only when the field's bottom comes within 44 points of the keyboard.
    const Rect base = screen->baseWebViewFrame();
    command(screen, "showKeyBoard", {"1", "402"});
    EXPECT_EQ(screen->webView()->frame(), base);
    // The keyboard's top edge is at 667 - 220 = 447. A field bottom of 402 leaves 45 points and
    // nothing moves; 403 leaves 44 and the web view goes up by 403 + 88 - 447 = 44. The amount is
    // taken from the base frame, so showing a keyboard repeatedly does not add up.
    command(screen, "showKeyBoard", {"1", "403"});
    EXPECT_EQ(screen->webView()->frame(), Rect(base.origin.x, base.origin.y - 44, base.size.width, base.size.height));

    // Hiding restores the frame and slides every keyboard and bar out.
    command(screen, "hideKeyBoard");
    EXPECT_EQ(screen->webView()->frame(), base);
    // The web view is back at once, but the keyboards and bars slide out and leave the window when
    // that ends, so the clock has to move before they are counted.
    clock().advance(0.3);
    EXPECT_TRUE(keyboards().empty());
    EXPECT_EQ(bars(), 0u);

    // Types 9 and 10 show nothing here: the main controller shows the trade search.
    command(screen, "showKeyBoard", {"9", "600"});
    command(screen, "showKeyBoard", {"10", "600"});
    EXPECT_TRUE(keyboards().empty());
    EXPECT_EQ(screen->webView()->frame(), base);
    EXPECT_EQ(router->sent, (std::vector<std::pair<int64_t, int32_t>>{{19, 7}, {17, 7}}));

    // Leaving the screen takes the keyboard away too.
    command(screen, "showKeyBoard", {"2", "500"});
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(keyboards().empty());
    EXPECT_EQ(screen->webView()->frame(), base);
}

TEST_F(TradeScreens, TheNewerKeyboardsBarHidesOnTheDigitPage) {
    auto screen = screenOn("a.html");
    stack(1, screen);
    // The last two arguments are the delegate and the view to add the keyboard to. The screen must
    // be the delegate for the clear key below to reach its page.
    screen->showNewCustomKeyboard(1001, 10001, screen, window);
    std::shared_ptr<UQ_KeyBoardAccessoryView> bar;
    for (const auto& view : window->subviews())
        if (auto found = std::dynamic_pointer_cast<UQ_KeyBoardAccessoryView>(view)) bar = found;
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->hidden());
    // The bar does not ask the keyboard for its page; it listens for this notification and reads
    // the new style from the value. Style 10001 hides the bar and 10003 shows it.
    NotificationCenter::defaultCenter().post(kNotificationUQKeyBoardViewChangeStyle, nullptr, Value(int64_t(10003)));
    EXPECT_FALSE(bar->hidden());
    NotificationCenter::defaultCenter().post(kNotificationUQKeyBoardViewChangeStyle, nullptr, Value(int64_t(10001)));
    EXPECT_TRUE(bar->hidden());
    // The keyboard is found by its place, next to last among the window's subviews, so this line
    // depends on it being added right before the bar. Clear is sent to the page as the same "del"
    // as the delete key.
    screen->keyBoardViewShouldClear(
        *std::dynamic_pointer_cast<UQ_KeyBoardView>(window->subviews()[window->subviews().size() - 2]));
    EXPECT_TRUE(called(screen, "fillInputContent(\"del\")"));
}

TEST_F(TradeScreens, TheDatePickerAnswersThePickedDayAfterDone) {
    // The days are parsed and written in the clock's time zone, so fixing it keeps the expected
    // dates the same on machines set to another zone.
    clock().setTimeZone(TimeZone::named("Asia/Shanghai").value());
    auto screen = screenOn("a.html");
    stack(1, screen);
    // The four items are the day to start from, the earliest day, the latest day and the page
    // function for the answer. The function may come with or without its brackets; both forms are
    // used in this test.
    command(screen, "showDateDialog", {"2025-03-10", "2025-01-01", "2025-12-31", "onDate()"});
    auto picker = std::dynamic_pointer_cast<ui::DatePicker>(screen->view()->viewWithTag(306));
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->locale(), "zh_CN");
    EXPECT_EQ(picker->datePickerMode(), ui::DatePickerMode::Date);
    EXPECT_EQ(picker->minimumDate(), DateFormatter::parse("2025-01-01", "yyyy-MM-dd"));
    EXPECT_EQ(picker->maximumDate(), DateFormatter::parse("2025-12-31", "yyyy-MM-dd"));
    ASSERT_TRUE(screen->view()->viewWithTag(837));

    // Done without a change sends nothing.
    screen->datePickerFinishAction();
    EXPECT_FALSE(screen->view()->viewWithTag(306));
    EXPECT_FALSE(called(screen, "onDate"));

    // A second picker replaces the first; the picked day goes to the page's function after done.
    command(screen, "showDateDialog", {"2025-03-10", "x", "", "onDate('a')"});
    // The first picker was opened with limits that are no dates and is still up. Counting by tag
    // shows that the second took its place and was not laid over it.
    command(screen, "showDateDialog", {"2025-03-10", "2025-01-01", "2025-12-31", "onDate"});
    size_t pickers = 0;
    for (const auto& view : screen->view()->subviews()) pickers += view->tag() == 306;
    EXPECT_EQ(pickers, 1u);
    picker = std::dynamic_pointer_cast<ui::DatePicker>(screen->view()->viewWithTag(306));
    // The picked time of 23:30 is left out of the answer, which holds the day alone, in the form
    // the page used for its own dates.
    picker->pickDate(DateFormatter::parse("2025-03-14 23:30", "yyyy-MM-dd HH:mm").value());
    screen->datePickerFinishAction();
    EXPECT_TRUE(called(screen, "onDate(\"2025-03-14\")"));
    EXPECT_FALSE(screen->view()->viewWithTag(837));

    // Three parameters do nothing.
    command(screen, "showDateDialog", {"2025-03-10", "2025-01-01", "onDate"});
    EXPECT_FALSE(screen->view()->viewWithTag(306));
}

// Commands ----------------------------------------------------------------------------------------------------------

TEST_F(TradeScreens, TheDeviceAndStockCommandsAnswerThePage) {
    auto screen = screenOn("a.html");
    stack(1, screen);
    Device::setCarrierCountryCode(std::nullopt);
    command(screen, "getIsHaveSIM");
    Device::setCarrierCountryCode(std::string("460"));
    command(screen, "getIsHaveSIM");
    // The page gets the words "true" and "false" as strings, not as script booleans. A missing
    // country code counts as no SIM, an available one as a SIM.
    EXPECT_TRUE(called(screen, "setIsHaveSIM(\"false\");setIsHaveSIM(\"true\")"));
    command(screen, "getDeveiceID");
    // The expected text is written with the JSON writer, so the quotes around the identifier match
    // what the page recorded.
    EXPECT_TRUE(
        called(screen, "setDeveiceID(" + json::write(Value(NUV_SettingManager::shareInstance()->sUDID())).value()));

    // A listed code opens its detail screen; an unknown one opens nothing.
    command(screen, "JumpStockDetailInterface", {"600000", "1"});
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->topViewController()->className(), "NUV_FSKLineVerViewController");
    navigation->popViewControllerAnimated(false);
    settle();
    command(screen, "JumpStockDetailInterface", {"98765432", "1"});
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(shows(*window, "未查询到该股票信息"));
}

TEST_F(TradeScreens, TheNewShareCalendarOpensOnceAndTheOTCEntryFollowsTheLogin) {
    auto screen = screenOn("a.html");
    stack(1, screen);
    command(screen, "showNewStockCalendar");
    settle();
    auto calendar = std::dynamic_pointer_cast<UQ_NewStockNewsViewController>(navigation->topViewController());
    ASSERT_TRUE(calendar);
    auto titleLabel = std::dynamic_pointer_cast<ui::Label>(calendar->navigationItem()->titleView());
    ASSERT_TRUE(titleLabel);
    EXPECT_EQ(titleLabel->text(), "新股日历");
    // A trade page opened from the calendar goes back to it.
    auto onTop = screenOn("b.html");
    navigation->pushViewController(onTop, false);
    settle();
    // The calendar already lies below this page, so the command goes back to that very object and
    // does not push a second one; the next pop then leads to the first trade screen.
    command(onTop, "showNewStockCalendar");
    settle();
    EXPECT_EQ(navigation->topViewController(), calendar);
    navigation->popViewControllerAnimated(false);
    settle();

    // jumpTo: the product page when logged in, the login page leading there when not, the OTC home without product.
    const std::string views = "trade/views/";
    // The bridge has split the JSON at its colons. Joined again the three items read
    // {"functionCode":"UQ_JY_OTC_RG","productCode":"P01"}. No login is set up here, so the login
    // page opens and gets a script that carries code and product, for the page to jump on
    // afterwards.
    command(screen, "jumpTo", {"{\"functionCode\"", "\"UQ_JY_OTC_RG\",\"productCode\"", "\"P01\"}"});
    auto login = std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(navigation->topViewController());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->fileName, views + "ptjy/login/login.html");
    EXPECT_EQ(login->jsCommands_onLoad, std::vector<std::string>{"jumpToView(\"UQ_JY_OTC_RG\",\"P01\");"});
    EXPECT_FALSE(login->bShowRefreshItem);
    navigation->popViewControllerAnimated(false);
    command(screen, "jumpTo", {"{\"functionCode\"", "\"UQ_JY_OTC_RG\"}"});
    auto home = std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(navigation->topViewController());
    ASSERT_TRUE(home && home != login);
    EXPECT_EQ(home->fileName, views + "otc/home/home.html");
    navigation->popViewControllerAnimated(false);
    // A function code other than the one for this purpose opens nothing, and neither does text
    // that cannot be parsed. The stack still holds just the opener.
    command(screen, "jumpTo", {"{\"functionCode\"", "\"UQ_OTHER\"}"});
    command(screen, "jumpTo", {"not json"});
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

// The login hand-off ------------------------------------------------------------------------------------------------

namespace {

// A trade entry whose hidden pages report the logins the test sets.
class TradeLogins : public NUV_TradeEntrace {
    // Account and login status come from the same flag, so a screen cannot see a login without its
    // account or the other way round. A missing login is told as no value, not as an empty string.
    APP_OBJECT(TradeLogins, NUV_TradeEntrace)

public:
    bool ordinary = false;
    bool margin = false;
    bool tradeLoginStatus() override { return ordinary; }
    std::optional<std::string> tradeLoginZJZH() override {
        return ordinary ? "310000001" : std::optional<std::string>();
    }
    bool rzrqLoginStatus() override { return margin; }
    std::optional<std::string> rzrqLoginAccount() override {
        return margin ? "510000001" : std::optional<std::string>();
    }

protected:
    TradeLogins() = default;
};

class HandOff : public TradeScreens {
protected:
    void SetUp() override {
        // The base part comes first because it starts the stations and writes the pages. The phone
        // number is set here so that hand-offs go straight to the login question; tests about
        // registration clear it again.
        TradeScreens::SetUp();
        logins = TradeLogins::create();
        LaunchScope::set<NUV_TradeEntrace>(logins);
        NUV_SettingManager::shareInstance()->setSIdentifierId("13800000000");
    }
    // The answer the page's function "answer" received, as its one object.
    Value answered(const std::shared_ptr<NUV_BaseWebViewController>& screen) {
        // The page keeps the first argument of the latest call under the function's name; null is
        // read if there was none. The object it got has the function name as key once more, with
        // an array of one entry, which is what this returns.
        const std::string text = eval(screen, "JSON.stringify(last.answer || null)");
        auto parsed = json::parse(text);
        return parsed.ok() ? parsed.value()["answer"][size_t(0)] : Value();
    }
    std::shared_ptr<NUV_BaseWebViewController> opener(bool trade = false) {
        std::shared_ptr<NUV_BaseWebViewController> screen;
        // The hand-off works from a plain web screen as well as from a trade screen, so a test can
        // choose which of them asks.
        if (trade)
            screen = screenOn("a.html");
        else
            screen = screenOn<NUV_BaseWebViewController>("a.html");
        show(screen);
        settle();
        EXPECT_TRUE(loaded(screen));
        return screen;
    }
    std::shared_ptr<TradeLogins> logins;
};

} // namespace

TEST_F(HandOff, ALoggedInAccountIsAnsweredAndAMissingLoginOpensItsLoginPageFirst) {
    logins->ordinary = true;
    auto screen = opener();
    command(screen, "gotoLoginViewAsLoginType", {"ptjy", "answer"});
    auto entry = answered(screen);
    EXPECT_EQ(entry["PHONE_NUM"].asString(), "13800000000");
    EXPECT_EQ(entry["CURRENT_TRADE_ACCOUNT"].asString(), "310000001");
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    // Margin with only the ordinary login: the margin login page, then the margin account.
    command(screen, "gotoLoginViewAsLoginType", {"rzrq", "answer"});
    auto login = std::dynamic_pointer_cast<NUV_TradeLoginAutoDisappearViewController>(navigation->topViewController());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->fileName, "trade/views/rzrq/login/login.html");
    // Both scripts wait for the login page to load. The first gives the page an empty target, as
    // there is nowhere to jump on to; the second removes jump parameters stored in the page's
    // local data.
    EXPECT_EQ(login->jsCommands_onLoad,
              (std::vector<std::string>{"jumpToView(\"\",\"\");", "removeLocalData('JUMP_PARAMS')"}));
    EXPECT_FALSE(login->bShowRefreshItem);
    // The login has to be set before the page reports that it is done, because the opener is
    // answered while the login screen closes and the account is read at that moment.
    logins->margin = true;
    command(login, "switchWebView", {"rzrq/home/rzrq_index.html", "1", "-100"});
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    entry = answered(screen);
    EXPECT_EQ(entry["CURRENT_RZRQ_TRADE_ACCOUNT"].asString(), "510000001");
    EXPECT_EQ(entry["PHONE_NUM"].asString(), "13800000000");

    // A page-chosen callback that is no script name is never answered.
    eval(screen, "last = {}");
    command(screen, "gotoLoginViewAsLoginType", {"PHONE_NUM", "answer(1);x"});
    EXPECT_EQ(eval(screen, "String(last.answer)"), "undefined");
    command(screen, "gotoLoginViewAsLoginType", {"PHONE_NUM", "answer"});
    EXPECT_EQ(answered(screen)["PHONE_NUM"].asString(), "13800000000");
}

TEST_F(HandOff, TheStockQuizOpensWithItsHostOrAfterTheLoginAndHandsItsResultBack) {
    auto screen = opener();
    command(screen, "getTradeAccountAndCheckLimit", {"answer", "https", "//quiz.example/q"});
    auto login = std::dynamic_pointer_cast<NUV_TradeLoginAutoDisappearViewController>(navigation->topViewController());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->fileName, "trade/views/ptjy/login/login.html");
    // The login page is told where to go on to, so that the quiz can follow the login. Nothing
    // about the quiz address is in this script.
    EXPECT_EQ(login->jsCommands_onLoad.at(0), "jumpToView(\"NUV_STOCK_QUIZ\",\"\");");
    navigation->popViewControllerAnimated(false);
    settle();

    logins->ordinary = true;
    command(screen, "getTradeAccountAndCheckLimit", {"answer", "https", "//quiz.example/q"});
    auto quiz = std::dynamic_pointer_cast<NUV_TradeLoginAutoDisappearViewController>(navigation->topViewController());
    ASSERT_TRUE(quiz);
    EXPECT_EQ(quiz->fileName, "trade/views/ptjy/qhbhd/qhbhd.html");
    // The address arrives in two pieces and is joined before it goes into the script. The callback
    // name is kept as huodongKey, under which the result is handed back later.
    EXPECT_EQ(quiz->jsCommands_onLoad, std::vector<std::string>{"setStockQuizHost(\"https://quiz.example/q\")"});
    EXPECT_EQ(quiz->huodongKey, "answer");
    EXPECT_EQ(quiz->functionCode, "NUV_STOCK_QUIZ");

    // The quiz's result closes it and reloads the opener, which runs the handed script.
    command(quiz, "closeWebViewForResult", {"1", "done", "310000001"});
    EXPECT_EQ(navigation->topViewController(), screen);
    // The reload empties the page's record and the handed script runs in the new page, so the
    // answer may be read only after the second load has ended.
    ASSERT_TRUE(loaded(screen, 2));
    EXPECT_EQ(answered(screen)["msg"].asString(), "done");
}

TEST_F(HandOff, WithoutAPhoneNumberRegistrationComesFirstAlsoOnATradeScreen) {
    NUV_SettingManager::shareInstance()->setSIdentifierId("");
    for (bool trade : {false, true}) {
        // One opener walks every type (each page costs an engine process): every type's hand-off starts from it
        // again, the stack back at the opener.
        auto screen = opener(trade);
        for (const char* type : {"PHONE_NUM", "ptjy", "rzrq", "ptjy_risk"}) {
            SCOPED_TRACE(std::string(type) + (trade ? " on a trade screen" : ""));
            ASSERT_EQ(navigation->viewControllers().size(), 1u);
            command(screen, "gotoLoginViewAsLoginType", {type, "answer"});
            ASSERT_EQ(navigation->topViewController()->className(), "NUV_RegisterViewController");
            navigation->popViewControllerAnimated(false);
            settle();
            // Registered: the phone number is answered, every trade type opens its login page.
            NUV_SettingManager::shareInstance()->setSIdentifierId("13900000000");
            screen->registerViewControllerComplete();
            if (std::string(type) == "PHONE_NUM") {
                EXPECT_EQ(answered(screen)["PHONE_NUM"].asString(), "13900000000");
            } else {
                auto login = std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(navigation->topViewController());
                ASSERT_TRUE(login);
                // "rzrq" leads to the margin login page; "ptjy" and "ptjy_risk" share the ordinary
                // one. Both logins are off in this test, so none of the three can be answered
                // directly.
                EXPECT_EQ(login->fileName, std::string("trade/views/") +
                                               (std::string(type) == "rzrq" ? "rzrq" : "ptjy") + "/login/login.html");
            }
            // Without clearing the number the next type would skip registration, and the check at
            // the start of its turn would fail.
            NUV_SettingManager::shareInstance()->setSIdentifierId("");
            navigation->popToRootViewControllerAnimated(false);
            settle();
        }
        window->setHidden(true);
    }
}

TEST_F(HandOff, TheRiskPathGivesTheUserDataOfANineItemTicketListOnly) {
    logins->ordinary = true;
    auto screen = opener();
    // The ticket page asks for a ticket by function code, and it gets the code from the opener. It
    // therefore has to be set before the command.
    screen->functionCode = "NUV_TICKET_NO_GMJJ";
    command(screen, "gotoLoginViewAsLoginType", {"ptjy_risk", "answer"});
    auto ticket = std::dynamic_pointer_cast<Screen>(navigation->topViewController());
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->fileName, "trade/views/common/ticket.html");
    EXPECT_EQ(ticket->jsCommands_onLoad, std::vector<std::string>{"setTicket(\"NUV_TICKET_NO_GMJJ\")"});
    EXPECT_EQ(ticket->baseTradeWebViewDelegate.lock(), screen);

    const std::vector<std::string> eight{"0", "u", "k", "a", "b", "c", "d", "e"};
    // Called directly in place of the ticket page. The list has to hold nine items; with eight the
    // page gets nothing, not even a part of the data.
    screen->NUV_BaseTradeWebViewCallBackWithData(eight, "k");
    EXPECT_FALSE(called(screen, "setUserData"));
    auto nine = eight;
    nine.push_back("t");
    screen->NUV_BaseTradeWebViewCallBackWithData(nine, "k");
    const std::string udid = NUV_SettingManager::shareInstance()->sUDID();
    // Items 3 to 5 come first, then the device identifier is put in, and items 6 and 7 follow:
    // "a", "b", "c", identifier, "d", "e".
    EXPECT_TRUE(called(screen, "setUserData(\"a\",\"b\",\"c\",\"" + udid + "\",\"d\",\"e\","));
}

// Function keys -----------------------------------------------------------------------------------------------------

namespace {

// Adds the two handlers that open pages by function key. Both work from a plain root screen, so
// any trade or web screen on the stack was opened by a handler or by the test itself.
class FunctionKeys : public HandOff {
protected:
    void SetUp() override {
        HandOff::SetUp();
        root = ui::ViewController::create();
        show(root);
        trade = UQ_FunctionHandleTrade::create();
        trade->viewController = root;
        h5 = UQ_FunctionHandleH5::create();
        h5->viewController = root;
    }
    // Null when the top screen is of another class, such as the plain root or the registration
    // screen, so tests check it before they use it.
    std::shared_ptr<NUV_SMTradeWebViewController> top() {
        return std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(navigation->topViewController());
    }
    void backToRoot() {
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
    // Appends and does not replace, so one name can be in the list more than once. A test below
    // relies on this.
    static void param(const std::string& name, const std::string& value) {
        auto data = NUV_ParamData::create();
        data->param_name = name;
        data->param_value = value;
        NUV_SettingManager::shareInstance()->paramsArray.emplace_back(std::static_pointer_cast<Object>(data));
    }
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<UQ_FunctionHandleTrade> trade;
    std::shared_ptr<UQ_FunctionHandleH5> h5;
};

} // namespace

TEST_F(FunctionKeys, TradeKeysOpenTheirPagesBehindTheirLogins) {
    const std::pair<const char*, const char*> pages[] = {
        {"UQ_WeiTuo_JY", "ptjy/home/ptjy_index.html"},
        {"UQ_YinZheng_ZZ", "ptjy/yzzz/yzzz.html"},
        {"UQ_JY_XGSG", "ptjy/xgsg/xgsg.html"},
        {"UQ_ChiCang_CX", "ptjy/cccx/cccx.html"},
        {"NUV_SM_KFSJJ", "kfsjj/home/kfsjj_index.html"},
        {"NUV_SM_RZRQ", "rzrq/home/rzrq_index.html"},
        {"NUV_SM_GZJY", "gfzr/home/home.html"},
        {"NUV_SM_JYMR", "ptjy/wtxd/ptjy_wtmr.html"},
        {"NUV_SM_JYMC", "ptjy/wtxd/ptjy_wtmc.html"},
        {"NUV_RZRQ_RZMR", "rzrq/wtxd/rzrq_rzmr.html"},
        {"NUV_RZRQ_RQMC", "rzrq/wtxd/rzrq_rqmc.html"},
        {"NUV_RZRQ_PTMR", "rzrq/wtxd/rzrq_ptmr.html"},
        {"NUV_RZRQ_PTMC", "rzrq/wtxd/rzrq_ptmc.html"},
        {"NUV_SM_ETF", "etf/home/home.html"},
        {"NUV_SM_LOF", "lof/home/home.html"},
        {"UQ_JY_OTC_List", "otc/cpzx/cpzx.html"},
        {"UQ_JY_ZJCC", "grzx/detail/zcfx-detail.html"},
        {"UQ_JY_GGT", "ggt/home/home.html"},
        {"UQ_JY_GFZR", "gfzr/home/home.html"},
        {"UQ_JY_OTC", "otc/home/home.html"},
        {"UQ_JY_GZNHG", "gznhg/home/home.html"},
        {"UQ_JY_ZQZY", "zqzy/home/home.html"},
    };
    // The keys' screens are checked as they are pushed, on a stack that is not on screen: it loads none of the 28
    // pages, each of which would start an engine process.
    root = ui::ViewController::create();
    navigation = ui::NavigationController::create(root);
    // The handler opens pages from the screen it holds. If it kept the root from SetUp, the pages
    // would go to the stack that is on screen and be loaded after all.
    trade->viewController = root;
    logins->ordinary = true;
    for (const auto& [key, page] : pages) {
        SCOPED_TRACE(key);
        // Margin keys are the ones that begin with "NUV_RZRQ", and "NUV_SM_RZRQ", which does not
        // begin that way and has to be named separately.
        const bool margin = std::string(key).rfind("NUV_RZRQ", 0) == 0 || std::string(key) == "NUV_SM_RZRQ";
        // Margin keys need the margin login even with the ordinary one.
        logins->margin = false;
        trade->sFunctionKey = key;
        trade->openTradeShortMenu();
        ASSERT_TRUE(top());
        EXPECT_EQ(top()->fileName, std::string("trade/views/") + (margin ? "rzrq/login/login.html" : page));
        if (margin) {
            // Unlike the ordinary login page, the margin login page gets no script to jump on to
            // the key. After the login flag is set, the key is opened a second time to reach its
            // page.
            EXPECT_TRUE(top()->jsCommands_onLoad.empty());
            backToRoot();
            logins->margin = true;
            trade->openTradeShortMenu();
            EXPECT_EQ(top()->fileName, std::string("trade/views/") + page);
        }
        EXPECT_EQ(top()->bShowRefreshItem, std::string(key) == "UQ_ChiCang_CX");
        EXPECT_TRUE(top()->hidesBottomBarWhenPushed());
        backToRoot();
    }
    // An ordinary key without the login opens the login page that jumps on to the key.
    logins->ordinary = false;
    trade->sFunctionKey = "NUV_SM_JYMR";
    trade->openTradeShortMenu();
    EXPECT_EQ(top()->fileName, "trade/views/ptjy/login/login.html");
    EXPECT_EQ(top()->jsCommands_onLoad, std::vector<std::string>{"jumpToView(\"NUV_SM_JYMR\",\"\");"});
    // As delegate of the login screen, the handler is the one that hears back from it.
    EXPECT_EQ(top()->delegate.lock(), trade);
    backToRoot();
    // An unknown key opens nothing once the login is passed.
    logins->ordinary = true;
    // The ordinary login is on, so the key gets past that question; with it off the login page
    // would open and hide that the key is unknown.
    trade->sFunctionKey = "NUV_SM_NONE";
    trade->openTradeShortMenu();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(FunctionKeys, WithoutANumberRegistrationComesFirstAndThePageFollowsIt) {
    NUV_SettingManager::shareInstance()->setSIdentifierId("");
    logins->ordinary = true;
    trade->sFunctionKey = "UQ_ChiCang_CX";
    trade->openTradeShortMenu();
    EXPECT_EQ(navigation->topViewController()->className(), "NUV_RegisterViewController");
    navigation->popViewControllerAnimated(false);
    settle();
    NUV_SettingManager::shareInstance()->setSIdentifierId("13800000000");
    trade->registerViewControllerComplete();
    // The page opens with a delay of about half a second after the registration ends. At 0.4 s the
    // stack still holds the root alone, at 0.6 s the page is on top.
    clock().advance(0.4);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    clock().advance(0.2);
    ASSERT_TRUE(top());
    EXPECT_EQ(top()->fileName, "trade/views/ptjy/cccx/cccx.html");
}

TEST_F(FunctionKeys, TicketAddressesComeFromTheParametersOrTheFallbackWithTheUsersNumber) {
    param("NUV_TICKET_NO_GMJJ_PortalUrl", "");
    // The same name is listed twice, first without a value. The address still comes out, so an
    // empty entry does not block a later one. The address has a query, which is why the number is
    // added with "&", and it goes in front of "#main".
    param("NUV_TICKET_NO_GMJJ_PortalUrl", "https://127.0.0.1/h5/portal/p.html?x=1#main");
    param("NUV_TICKET_NO_XGJH_TargetUrl", "");
    using H5 = UQ_FunctionHandleH5;
    EXPECT_EQ(H5::urlInParamsArrWithFunctionKey("NUV_TICKET_NO_GMJJ", "PortalUrl"),
              "https://127.0.0.1/h5/portal/p.html?x=1&appType=ios&accountMobileno=13800000000#main");
    // An empty value falls back; an address with two "#" and no "?" keeps the first one in its base.
    EXPECT_EQ(H5::urlInParamsArrWithFunctionKey("NUV_TICKET_NO_XGJH", "TargetUrl"),
              "https://ticket.nuv-broker.invalid/cmall/main?appType=ios&accountMobileno=13800000000");
    param("NUV_TICKET_NO_TGCP_TargetUrl", "https://h/a#b#c");
    EXPECT_EQ(H5::urlInParamsArrWithFunctionKey("NUV_TICKET_NO_TGCP", "TargetUrl"),
              "https://h/a#b?appType=ios&accountMobileno=13800000000#c");
    // No value tells the caller that there is neither a parameter nor a fallback for the key. It
    // is different from an empty parameter, for which the fallback is used.
    EXPECT_EQ(H5::urlInParamsArrWithFunctionKey("NUV_TICKET_NO_OTHER", "PortalUrl"), std::nullopt);

    // Without an address the user sees the tip; with one the portal page opens with the user data script.
    h5->sFunctionKey = "NUV_TICKET_NO_OTHER";
    h5->openProtalUrl();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(shows(*window, "该功能暂未开放，敬请期待"));
    h5->sFunctionKey = "NUV_TICKET_NO_GMJJ";
    // No ordinary login is set in this test, so the portal opens without a ticket page before it,
    // and the first three user fields in its script are empty strings.
    h5->openProtalUrl();
    auto portal = std::dynamic_pointer_cast<UQ_ThirdWebViewController>(navigation->topViewController());
    ASSERT_TRUE(portal);
    EXPECT_EQ(portal->urlPath, "https://127.0.0.1/h5/portal/p.html?x=1&appType=ios&accountMobileno=13800000000#main");
    EXPECT_TRUE(portal->bShowSearchItem);
    EXPECT_TRUE(portal->bShowKFSJJItem);
    EXPECT_TRUE(portal->bAddTabBarHeight);
    ASSERT_EQ(portal->jsCommands_onLoad.size(), 1u);
    EXPECT_EQ(portal->jsCommands_onLoad[0].rfind("setUserDataAndTargetUrl(\"\",\"\",\"\",", 0), 0u);
}

TEST_F(FunctionKeys, TheTicketPagesDataOpensThePortalAndNoTradeScreenStays) {
    logins->ordinary = true;
    param("NUV_TICKET_NO_GMJJ_PortalUrl", "https://127.0.0.1/h5/portal/p.html");
    param("NUV_TICKET_NO_GMJJ_TargetUrl", "https://127.0.0.1/h5/portal/t.html");
    h5->sFunctionKey = "NUV_TICKET_NO_GMJJ";
    h5->openProtalUrl();
    auto ticket = top();
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->fileName, "trade/views/common/ticket.html");
    EXPECT_EQ(ticket->jsCommands_onLoad, std::vector<std::string>{"setTicket(\"NUV_TICKET_NO_GMJJ\")"});
    // A second trade screen beside it goes too.
    navigation->pushViewController(screenOn("a.html"), false);
    auto upper = screenOn("b.html");
    // The upper screen reports to the handler, which makes it the one whose data opens the portal.
    // The other two trade screens are there to be cleaned up with it.
    upper->baseTradeWebViewDelegate = h5;
    navigation->pushViewController(upper, false);
    settle();
    command(upper, "openThirdPartyWebSuperInterface",
            {"1", "https", "//p/x", "NUV_TICKET_NO_GMJJ", "u1", "u2", "u3", "u4", "u5", "https", "//t/y"});
    // The portal and the cleaning of the stack come after a delay, so the clock moves past half a
    // second before the stack is examined.
    clock().advance(0.6);
    settle();
    for (const auto& screen : navigation->viewControllers())
        EXPECT_FALSE(std::dynamic_pointer_cast<NUV_BaseTradeWebViewController>(screen)) << screen->className();
    auto portal = std::dynamic_pointer_cast<UQ_ThirdWebViewController>(navigation->topViewController());
    ASSERT_TRUE(portal);
    const std::string udid = NUV_SettingManager::shareInstance()->sUDID();
    // The device identifier is put in as the fourth value, between u3 and u4. The items in front
    // of u1, which are flag, address and key, are not part of the user data.
    EXPECT_EQ(portal->jsCommands_onLoad.at(0).rfind(
                  "setUserDataAndTargetUrl(\"u1\",\"u2\",\"u3\",\"" + udid + "\",\"u4\",\"u5\",", 0),
              0u);
    // The target is the one from the parameters with the user's number added, not the "//t/y"
    // address the page sent along.
    EXPECT_NE(portal->jsCommands_onLoad[0].find("\"https://127.0.0.1/h5/portal/t.html?appType=ios"), std::string::npos);

    // Eight items do nothing.
    auto another = screenOn("a.html");
    another->baseTradeWebViewDelegate = h5;
    navigation->pushViewController(another, false);
    settle();
    const size_t depth = navigation->viewControllers().size();
    // Nine items are passed, but "https" and "//p/x" become one, which leaves eight. The rule of
    // nine counts the joined list.
    command(another, "openThirdPartyWebSuperInterface",
            {"1", "https", "//p/x", "NUV_TICKET_NO_GMJJ", "u1", "u2", "u3", "u4", "t"});
    clock().advance(0.6);
    EXPECT_EQ(navigation->viewControllers().size(), depth);
}

TEST_F(FunctionKeys, AnOutsideAddressFromAnSMPageReplacesTheStackForItsKey) {
    for (int i = 0; i < 3; ++i) navigation->pushViewController(ui::ViewController::create(), false);
    settle();
    trade->sFunctionKey = "NUV_SM_RXT";
    trade->NUV_SMTradeWebViewControllerRXT("http://127.0.0.1/outside.html");
    // Root, three plain screens and the new one make five. The screens in between are removed a
    // little later, not at the moment of the push, so the stack shrinks to two after 0.3 s.
    ASSERT_EQ(navigation->viewControllers().size(), 5u);
    auto opened = navigation->topViewController();
    clock().advance(0.3);
    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<ui::ViewController>>{root, opened}));
}

TEST_F(TradeScreens, EachVariantTellsItsPageTheServersInItsOrder) {
    auto features = NUV_SupportFunManager::shareInstance();
    // Holds a function that makes the screen and not the screen itself, so that each one is
    // created in its own turn, after the update flag was set. The pointer names the flag which
    // that variant reads.
    struct Case {
        std::function<std::shared_ptr<Screen>()> make;
        bool* needUpdate;
        std::vector<std::string> order;
    };
    // These two go first, and just while the update flag is set. The variants agree on them and
    // differ in the order that follows.
    const std::vector<std::string> sites{"setApiUrl", "setHQUrl"};
    const Case cases[] = {
        {[] { return screenOn<NUV_SecuritiesWebViewController>("a.html"); },
         &features->bNeedUpdatePTJYAddress,
         {"setApiUrlNews", "setApiUrlAuth", "setApiUrlPalmHall", "setApiUrlSystem", "setHqTime", "getApiUrl"}},
        {[] { return screenOn<NUV_RZRQWebViewController>("a.html"); },
         &features->bNeedUpdateRZRQAddress,
         {"setApiUrlNews", "setApiUrlAuth", "setApiUrlSystem", "setHqTime", "getApiUrl"}},
        {[] { return screenOn<TavServiceHallWebController>("a.html"); },
         &features->bNeedUpdatePTJYAddress,
         {"setApiUrlNews", "setApiUrlAuth", "setApiUrlSystem", "setHqTime", "setApiUrlPalmHall", "getApiUrl"}},
    };
    NUV_SettingManager::shareInstance()->bKHAdress = "https://hall.example/";
    for (const auto& c : cases) {
        *c.needUpdate = true;
        auto screen = c.make();
        SCOPED_TRACE(screen->className());
        stack(2, screen);
        // Reduces the record to function names and keeps the setters and getApiUrl, so that other
        // calls, such as handlePageBack, do not disturb the comparison.
        auto names = [&] {
            return text::components(eval(screen, "calls.map(function (c) { return c.split('(')[0]; })"
                                                 ".filter(function (n) { return n.indexOf('set') == 0 "
                                                 "|| n == 'getApiUrl'; }).join(',')"),
                                    ",");
        };
        auto expected = sites;
        expected.insert(expected.end(), c.order.begin(), c.order.end());
        EXPECT_EQ(names(), expected);
        // Telling the page has used up the flag. That is why the two site addresses are missing
        // from the list at the next appearance.
        EXPECT_FALSE(*c.needUpdate);
        // The margin variant has no setApiUrlPalmHall in its order, and for it the second half of
        // the condition holds. The other two must pass the address from the settings.
        EXPECT_TRUE(called(screen, "setApiUrlPalmHall(\"https://hall.example/\")") ||
                    std::find(c.order.begin(), c.order.end(), "setApiUrlPalmHall") == c.order.end());
        // On re-appearance only the addresses go again, before the page hears it is back.
        eval(screen, "calls = []");
        navigation->pushViewController(ui::ViewController::create(), false);
        navigation->popViewControllerAnimated(false);
        settle();
        auto again = c.order;
        EXPECT_EQ(names(), again);
        EXPECT_TRUE(called(screen, "handlePageBack()"));
        window->setHidden(true);
    }
}

// What a person sees ------------------------------------------------------------------------------------------------

TEST_F(TradeScreens, TradePagesWithTheKeyboardTheDatePickerTheNewShareTitleAndTheHallDayAndNight) {
    ScopedTextMeasurer pango{TextMeasurer::makePango()};
    // SetUp has turned this on for the recording pages. Turning it off makes the screens load the
    // app's own trade pages, which are what the pictures are about.
    NUV_SettingManager::shareInstance()->bDocumentTradeFilesExist = false;
    // Waits until the web view has drawn before it takes the picture of the whole window at scale
    // 2; an ended load alone does not mean that something is to be seen. The picture is also
    // written out under the given name for a person to look at.
    auto shoot = [&](const std::shared_ptr<NUV_BaseWebViewController>& screen, const std::string& name) {
        RunLoop::main().runOnce();
        EXPECT_TRUE(drive::waitForDrawn(*screen->webView()));
        auto shot = ui::snapshotImage(*window, 2);
        EXPECT_TRUE(shot);
        if (shot) SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, name));
        return shot;
    };
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        // The style for the native views and the type for the pages are two settings. They have to
        // be changed together and before a screen is created, or page and bars would show
        // different skins.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);

        // The buy page with the price keyboard up and the page moved above it.
        auto buy = NUV_SecuritiesWebViewController::create();
        buy->fileName = "trade/views/ptjy/wtxd/ptjy_wtmr.html";
        buy->setHidesBottomBarWhenPushed(true);
        stack(2, buy);
        command(buy, "showKeyBoard", {"2", "520"});
        clock().advance(0.3);
        // The field ends at 520, below the keyboard's top edge at 447, so the page moves up by 520
        // + 88 - 447 = 161 points.
        EXPECT_EQ(buy->webView()->frame().origin.y, buy->baseWebViewFrame().origin.y - (520 + 88 - 447));
        auto shot = shoot(buy, std::string(style) + "-buy-keyboard");
        ASSERT_TRUE(shot);
        // The keyboard's keys below, unlike the page above them.
        EXPECT_FALSE(testsupport::near(testsupport::at(*shot, 187, 560), testsupport::at(*shot, 187, 120), 0.05));
        // The page follows the skin.
        const Color page = testsupport::at(*shot, 187, 300);
        // The three parts add up to at most 3, so 1.5 is the middle: the page has to be darker
        // than that at night and not darker by day.
        EXPECT_EQ(page.red + page.green + page.blue < 1.5, type == 1);
        command(buy, "hideKeyBoard");
        clock().advance(0.3);

        // The history page's date picker.
        auto history = NUV_SecuritiesWebViewController::create();
        history->fileName = "trade/views/ptjy/lscx/lscx.html";
        history->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(history, false);
        settle();
        ASSERT_TRUE(loaded(history));
        command(history, "showDateDialog", {"2025-03-14", "2020-01-01", "2030-12-31", "onDatePicked()"});
        shot = shoot(history, std::string(style) + "-date-picker");
        ASSERT_TRUE(shot);
        const double top = history->view()->frame().size.height - 216;
        // The picker takes the lowest 216 points of the screen's view. Its place is converted to
        // window coordinates because the picture shows the window, with the bars above that view.
        const Rect picker = history->view()->convertRectToView(Rect(0, top, 375, 216), nullptr);
        EXPECT_GT(testsupport::count(*shot, picker, Color::whiteColor()), 20000);
        history->datePickerFinishAction();

        // The new-share page with its segmented title.
        auto shares = NUV_SecuritiesWebViewController::create();
        shares->fileName = "trade/views/ptjy/xgsg/xgsg.html";
        shares->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(shares, false);
        settle();
        ASSERT_TRUE(loaded(shares));
        // The title state is shared between the web screens, so what an earlier screen left there
        // is emptied before this one sets its own title.
        NUV_BaseWebViewController::titleBarShared() = {};
        shares->setTitleType(1, 1);
        shot = shoot(shares, std::string(style) + "-new-share-title");
        ASSERT_TRUE(shot);
        // Read from the skin at this point, so that day and night are compared with their own
        // colour and no value is fixed in the test.
        const auto selected =
            *UQ_SkinCollector::skinCollectorWithCollectorKey("NavTitleSeg_Color_SelBack", 2)->uq_color();
        EXPECT_GT(testsupport::count(*shot, Rect(108, 28, 78, 25), selected, 0.05), 200);

        // The business hall with its share button.
        auto hall = TavServiceHallWebController::create();
        hall->fileName = "trade/view/common/ywbl.html";
        hall->setCanShare(true);
        hall->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(hall, false);
        settle();
        ASSERT_TRUE(loaded(hall));
        hall->creatNavigationBarRightItem();
        shot = shoot(hall, std::string(style) + "-business-hall");
        ASSERT_TRUE(shot);
        // Looks for dark points in the right corner of the navigation bar, where the share button
        // is drawn. A few are enough, since the icon consists of thin shapes.
        EXPECT_GT(testsupport::count(*shot, Rect(375 - 45, 24, 40, 36),
                                     [](const Color& c) { return c.red < 0.4 && c.green < 0.4 && c.blue < 0.4; }),
                  20);
        window->setHidden(true);
    }
}

TEST_F(TradeScreens, OutsidePagesAndTicketsOpenAndTidyTheStackAfterTheirDelays) {
    auto screen = screenOn("a.html");
    stack(3, screen);
    // A third-party address opens in a new window; 0.25 s later only the first and the new screen stay.
    command(screen, "openThirdPartyWebInterface", {"1", "127.0.0.1/x.html?p=1&ticket=A+B"});
    ASSERT_EQ(navigation->viewControllers().size(), 4u);
    auto opened = std::dynamic_pointer_cast<NUV_BaseWebViewController>(navigation->topViewController());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->urlPath, "http://127.0.0.1/x.html?type=IOS&p=1&ticket=A%2BB");
    EXPECT_TRUE(screen->webInterface()->bIsCancelUrlEncode);
    // Looks on both sides of the delay. At 0.2 s the stack still has its three screens and the new
    // one; at 0.3 s the ones between the first and the new one are gone.
    clock().advance(0.2);
    EXPECT_EQ(navigation->viewControllers().size(), 4u);
    clock().advance(0.1);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->topViewController(), opened);

    // NUV_TRADE_TXB: a web screen with the user data for an https address, the stack collapsed after 0.5 s.
    auto txb = screenOn("a.html");
    stack(3, txb);
    command(txb, "openThirdPartyWebSuperInterface",
            {"1", "https", "//127.0.0.1/t.html", "NUV_TRADE_TXB", "a", "b", "c", "d", "e", "https", "//127.0.0.1/g"});
    auto web = std::dynamic_pointer_cast<NUV_BaseWebViewController>(navigation->topViewController());
    ASSERT_TRUE(web && web != txb);
    // The number is empty because this fixture sets none; the parameter is added nonetheless.
    EXPECT_EQ(web->urlPath, "https://127.0.0.1/t.html?appType=ios&accountMobileno=");
    EXPECT_EQ(web->functionCode, "NUV_TRADE_TXB");
    EXPECT_TRUE(web->bAddTabBarHeight);
    ASSERT_EQ(web->jsCommands_onLoad.size(), 1u);
    EXPECT_EQ(web->jsCommands_onLoad[0].rfind("setUserDataAndTargetUrl(\"a\",\"b\",\"c\",", 0), 0u);
    // This way has the longer delay of half a second: nothing has changed after 0.3 s, and at 0.6
    // s the first and the new screen remain.
    clock().advance(0.3);
    EXPECT_EQ(navigation->viewControllers().size(), 4u);
    clock().advance(0.3);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    // The device's data never go to a plain http address.
    navigation->pushViewController(txb, false);
    settle();
    // The list still has nine items once the address is joined, so it is the plain http scheme and
    // not a wrong count that keeps the user data script away. The page itself is opened.
    command(txb, "openThirdPartyWebSuperInterface",
            {"0", "http", "//127.0.0.1/t.html", "NUV_TRADE_TXB", "a", "b", "c", "d", "e", "g"});
    web = std::dynamic_pointer_cast<NUV_BaseWebViewController>(navigation->topViewController());
    EXPECT_TRUE(web->jsCommands_onLoad.empty());

    // A business key: the delegate hears the rewritten list; 0.5 s later no screen of the class is left.
    struct Listener : NUV_BaseTradeWebViewDelegate {
        std::vector<std::string> data;
        void NUV_BaseTradeWebViewCallBackWithData(const std::vector<std::string>& d, const std::string&) override {
            data = d;
        }
    };
    auto listener = std::make_shared<Listener>();
    auto business = screenOn("a.html");
    business->baseTradeWebViewDelegate = listener;
    stack(2, business);
    navigation->pushViewController(screenOn("b.html"), false);
    // The SM screen is derived from the trade screen and has to go with the others. Of the four
    // screens just the plain root is left in the end.
    navigation->pushViewController(screenOn<NUV_SMTradeWebViewController>("b.html"), false);
    settle();
    command(business, "openThirdPartyWebSuperInterface",
            {"1", "https", "//h/p.html", "NUV_MyBusinessManagement", "a", "b", "c", "d", "e", "https", "//h/t"});
    // Eleven items have become nine. The page address is then the second and the target the last,
    // and both got the user's parameters; the number in them is empty here too.
    EXPECT_EQ(listener->data.at(1), "https://h/p.html?appType=ios&accountMobileno=");
    EXPECT_EQ(listener->data.back(), "https://h/t?appType=ios&accountMobileno=");
    clock().advance(0.6);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(TradeScreens, PalmHallStatisticsAndClosingTheWindow) {
    auto screen = screenOn("a.html");
    stack(2, screen);
    command(screen, "openPalmHall", {"https", "//127.0.0.1/hall.html"});
    auto hall = std::dynamic_pointer_cast<UQ_NetWebViewController>(navigation->topViewController());
    ASSERT_TRUE(hall);
    EXPECT_EQ(hall->urlPath, "https://127.0.0.1/hall.html");
    EXPECT_TRUE(hall->hidesBottomBarWhenPushed());
    navigation->popViewControllerAnimated(false);
    settle();

    // The first item is the label a person reads and the second the identifier of the event, the
    // reverse of the order in which they are checked below.
    command(screen, "statisticEvent", {"买入点击", "trade001"});
    auto events = Analytics::shared()->events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().id, "trade001");
    EXPECT_EQ(events.back().label, "买入点击");

    // The bar is hidden beforehand, since otherwise one could not see that closing the window
    // brings it back for the screen below.
    navigation->setNavigationBarHidden(true);
    command(screen, "closeNativeWindow");
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_FALSE(navigation->navigationBarHidden());
}

TEST_F(TradeScreens, SelfServiceAccountPresentsTheKitWhichLeavesThroughItsQuit) {
    auto screen = screenOn("a.html");
    stack(2, screen);
    for (const char* name : {"selfserviceAccount", "selfTransferAccount"}) {
        SCOPED_TRACE(name);
        // Two command names lead to the same kit with the same settings, so both go through the
        // same checks. The kit is presented over the stack and not pushed, which is why it is
        // looked for as the presented controller.
        command(screen, name);
        settle();
        auto kit = std::dynamic_pointer_cast<AccountOpeningViewController>(navigation->presentedViewController());
        ASSERT_TRUE(kit);
        EXPECT_EQ(kit->type(), "0");
        EXPECT_EQ(kit->identifier(), Bundle::main()->bundleIdentifier().value_or(""));
        EXPECT_EQ(kit->accessKey(), "org.vqn.tmbw");
        EXPECT_TRUE(testsupport::near(*kit->topViewColor(), Color::rgba(1, 59 / 255.0, 48 / 255.0)));
        EXPECT_EQ(kit->ext(), "&open_type=1");
        // The kit closes through its own quit. The screen has to react to that and dismiss it,
        // otherwise the second name would start with the kit still up.
        kit->leave();
        settle();
        EXPECT_FALSE(navigation->presentedViewController());
    }
}

TEST_F(TradeScreens, TheBusinessHallPreviewsThePagesImagesAndSharesOnlyWebAddresses) {
    const std::string path = NUV_PublicMethod::getDocumentPathWithFileName("trade/views/test/hall.html");
    // This page records nothing. It has two images in a known order, and their files need not
    // exist, because the test uses just their addresses.
    ASSERT_TRUE(files::writeAtomically(path, "<html><body><img src='one.png'><img src='two.png'></body></html>").ok());
    auto hall = screenOn<TavServiceHallWebController>("hall.html");
    // Set before the screen is shown, so that it already holds when the page has loaded and its
    // images are collected.
    hall->setImageClickEnable(true);
    hall->setCanShare(true);
    stack(2, hall);
    const std::string folder = "file://" + text::deletingLastPathComponent(path) + "/";
    // The page names its images relative to itself; the list holds full addresses in the order of
    // the page, so that an index in it fits the tapped image.
    EXPECT_EQ(hall->imgSrcArray(), (std::vector<std::string>{folder + "one.png", folder + "two.png"}));

    // A tap on the second image opens the browser there and takes the share button away.
    hall->creatNavigationBarRightItem();
    eval(hall, "document.images[1].click()");
    std::shared_ptr<ui::PhotoBrowser> browser;
    // The tap is reported by the page to the native side and does not arrive within the script
    // call, so the loop has to run until the browser is in the window.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            for (const auto& view : window->subviews())
                if (auto found = std::dynamic_pointer_cast<ui::PhotoBrowser>(view)) browser = found;
            return browser != nullptr;
        },
        testsupport::kRealTimeWait));
    EXPECT_EQ(browser->imageCount(), 2);
    EXPECT_EQ(browser->currentImageIndex(), 1);
    EXPECT_EQ(hall->photoBrowserHighQualityImageURLForIndex(*browser, 1), folder + "two.png");
    // With two images index 2 is one past the end. The browser gets no address for it, where
    // reading the list there would be out of range.
    EXPECT_EQ(hall->photoBrowserHighQualityImageURLForIndex(*browser, 2), std::nullopt);
    EXPECT_FALSE(hall->navigationItem()->rightBarButtonItem());
    browser->hide();

    // A web address becomes the shared link with the share button.
    EXPECT_TRUE(hall->webViewShouldStartLoadWithRequest(*hall->webView(), URLRequest("http://127.0.0.1:9/x%20y.html"),
                                                        ui::WebViewNavigationType::LinkClicked));
    EXPECT_EQ(hall->sharedLink(), "http://127.0.0.1:9/x y.html");
    EXPECT_TRUE(hall->navigationItem()->rightBarButtonItem());

    // Back goes through the page's history first.
    eval(hall, "location.href = 'a.html'");
    ASSERT_TRUE(loaded(hall, 2));
    // The page has moved from hall.html to a.html, so the first back stays in the web view and
    // causes a third load while the stack keeps its two screens. With the history used up the
    // second back leaves the screen.
    hall->navItemClickBack(nullptr);
    ASSERT_TRUE(loaded(hall, 3));
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    hall->navItemClickBack(nullptr);
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(TradeScreens, GoingBackRestartsTheTradeTimeOutOfTheScreensKind) {
    auto timers = NUV_TimerManager::getInstance();
    auto running = [&](const char* name) {
        auto found = timers->getTimerDic().find(name);
        return found != timers->getTimerDic().end() && found->second->isValid();
    };
    struct Case {
        std::function<std::shared_ptr<Screen>()> make;
        const char* restarted; // the time-out a back restarts; none for the plain and the SM screen's own backs
        bool viaBackItem;
    };
    // The ordinary, hall and SM screens restart "ptjy" with the back item and the margin screen
    // "rzrq". For the SM screen the two ways differ: its back command restarts nothing.
    const Case cases[] = {
        {[] { return screenOn<NUV_SecuritiesWebViewController>("a.html"); }, "ptjy", true},
        {[] { return screenOn<NUV_SecuritiesWebViewController>("a.html"); }, "ptjy", false},
        {[] { return screenOn<NUV_RZRQWebViewController>("a.html"); }, "rzrq", true},
        {[] { return screenOn<TavServiceHallWebController>("a.html"); }, "ptjy", true},
        {[] { return screenOn<NUV_SMTradeWebViewController>("a.html"); }, "ptjy", true},
        {[] { return screenOn<NUV_SMTradeWebViewController>("a.html"); }, nullptr, false},
        {[] { return screenOn("a.html"); }, nullptr, true},
    };
    for (const auto& c : cases) {
        auto screen = c.make();
        SCOPED_TRACE(screen->className() + (c.viaBackItem ? " back item" : " back command"));
        stack(3, screen);
        // Both are due after 60 s. Going back at 50 s moves the restarted one to 110, so at 70 s
        // it is still running while the other has fired. A screen that restarts neither leaves
        // both run out.
        timers->start(60, "ptjy");
        timers->start(60, "rzrq");
        clock().advance(50);
        if (c.viaBackItem)
            screen->navItemClickBack(nullptr);
        else
            screen->backToPreviousView();
        clock().advance(20);
        // Checks both names each time, so a screen that restarts the wrong time-out, or both of
        // them, fails as well as one that restarts none.
        for (const char* name : {"ptjy", "rzrq"})
            EXPECT_EQ(running(name), c.restarted && std::string(c.restarted) == name) << name;
        window->setHidden(true);
    }
}
