/*
 * Checks the named trade time-outs by themselves and then the screens that react to them. The
 * first fixture starts, resets and stops timers in the shared NUV_TimerManager, moves a test clock
 * and reads from a listener what fired and when. The second puts the trade tab or the ordinary
 * trade screen on a navigation stack, lets real pages load and reads back the calls those pages
 * recorded. Where a test needs logins, it puts a substitute entry into the LaunchScope before it
 * creates the screen.
 */
#include "web/NUV_TradeViewController.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/LaunchScope.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/WebView.h"
#include "shell/RouterMessages.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"
#include "web/NUV_BaseWebViewController.h"
#include "web/NUV_RZRQWebViewController.h"
#include "web/NUV_SecuritiesViewController.h"
#include "web/NUV_SecuritiesWebViewController.h"
#include "web/NUV_Timer.h"
#include "web/NUV_TimerManager.h"
#include "web/NUV_TimerManagerDelegate.h"
#include "web/NUV_TradeEntrace.h"
#include "web/UQ_BusinessInfoViewController.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Listener : NUV_TimerManagerDelegate {
    std::vector<std::pair<std::string, double>> fired; // name, clock seconds
    void NUV_TimerManagerTimeout(const std::string& name) override {
        fired.emplace_back(name, Clock::now().secondsSince1970);
    }
};

class TradeTimers : public testing::Test {
protected:
    void SetUp() override {
        clock.setLocal(2026, 3, 2, 10, 30, 0);
        start = Clock::now().secondsSince1970;
        // The manager holds its delegate weakly, so the fixture's own listener pointer is what
        // keeps the listener alive during a test.
        timers->delegate = listener;
    }
    // Moves the clock and returns everything fired since the listener was last cleared, not just
    // what fired in this step. The times are made relative to the start of the test in a copy, so
    // the listener's list keeps its absolute times and repeated calls do not subtract the start
    // twice.
    std::vector<std::pair<std::string, double>> firedAfter(double seconds) {
        clock.advance(seconds);
        auto fired = listener->fired;
        for (auto& [name, at] : fired) at -= start;
        return fired;
    }
    // False both for a name the manager does not know and for a timer that has fired or was
    // stopped. Tests that care about the difference look in getTimerDic() directly.
    bool valid(const std::string& name) const {
        auto found = timers->getTimerDic().find(name);
        return found != timers->getTimerDic().end() && found->second->isValid();
    }

    TestClock clock;
    double start = 0;
    std::shared_ptr<NUV_TimerManager> timers = NUV_TimerManager::getInstance();
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

using Fired = std::vector<std::pair<std::string, double>>;

} // namespace

TEST_F(TradeTimers, AStartedTwiceTimerFiresOnceAndResetStartsItsIntervalAgain) {
    timers->start(60, "ptjy");
    clock.advance(30);
    // The second start at 30 s moves the due time from 60 to 90, so nothing has fired at 75. The
    // reset at 75 moves it to 135, so 134 is still quiet and 135 fires.
    timers->start(60, "ptjy");
    EXPECT_EQ(firedAfter(45), Fired{}) << "the first start no longer counts";
    timers->resetTimeWithName("ptjy");
    EXPECT_EQ(firedAfter(59), Fired{});
    EXPECT_EQ(firedAfter(1), (Fired{{"ptjy", 135}}));
    EXPECT_FALSE(valid("ptjy")) << "a fired timer stays, no longer valid";
    timers->resetTimeWithName("ptjy");
    EXPECT_EQ(firedAfter(120).size(), 1u) << "reset does not revive it";

    timers->start(10, "rzrq");
    timers->stopWithName("rzrq");
    // The one entry is still the firing at 135, since the list adds up. Stopping ends the timer
    // but leaves its name in the dictionary, while an empty name or a reset of an unknown one adds
    // no entry.
    EXPECT_EQ(firedAfter(20).size(), 1u);
    EXPECT_TRUE(timers->getTimerDic().count("rzrq"));
    timers->start(10, "");
    EXPECT_FALSE(timers->getTimerDic().count(""));
    timers->resetTimeWithName("none");
    EXPECT_FALSE(timers->getTimerDic().count("none"));
}

TEST_F(TradeTimers, ASettingsChangeRestartsOnlyRunningTimersAndAZeroIntervalNeverFires) {
    timers->start(0, "ptjy"); // the time-out setting 0: never
    // With interval 0 the timer exists and counts as valid, which is why the later settings change
    // picks it up.
    EXPECT_TRUE(valid("ptjy"));
    timers->resetTimeWithName("ptjy");
    EXPECT_EQ(firedAfter(3600), Fired{});
    timers->start(300, "rzrq");
    clock.advance(100);
    // At 3700 s both timers are valid, so both restart with the new interval. The fraction is
    // dropped: 3700 + 120 gives 3820, not 3820.9. They fire in the order in which they were
    // restarted.
    timers->upDateTimeWithName("rzrq", 120.9);
    timers->upDateTimeWithName("ptjy", 120.9);
    EXPECT_EQ(firedAfter(120), (Fired{{"rzrq", 3820}, {"ptjy", 3820}}));

    // A fired timer is not restarted by a settings change.
    listener->fired.clear();
    timers->start(60, "ptjy");
    timers->start(600, "rzrq");
    // The clock goes from 3820 to 3880, where the 60 s timer fires. The new interval of 30
    // therefore reaches just the 600 s timer, which then fires at 3880 + 30 = 3910.
    clock.advance(60);
    timers->upDateTimeWithName("ptjy", 30);
    timers->upDateTimeWithName("rzrq", 30);
    EXPECT_EQ(firedAfter(3600), (Fired{{"ptjy", 3880}, {"rzrq", 3910}}));

    // Without a delegate a fired timer is dropped.
    timers->delegate.reset();
    timers->start(5, "ptjy");
    EXPECT_EQ(firedAfter(5).size(), 2u);
}

TEST_F(TradeTimers, PagesDriveTheTimersWithTheTimeOutSetting) {
    NUV_SettingManager::shareInstance()->nTradeTimeout = 5;
    auto page = NUV_BaseWebViewController::create();
    // Hands the command straight to the screen, as already split parameters, so no page has to be
    // loaded.
    auto command = [&](std::vector<std::string> parameters) { page->JSCallNativeMethod("timerAction", parameters); };
    command({"ptjy", "start"});
    ASSERT_TRUE(valid("ptjy"));
    // The setting is in minutes and the timer in seconds: 5 becomes 300.
    EXPECT_EQ(timers->getTimerDic().at("ptjy")->timerInterval, 300);
    clock.advance(200);
    // The reset at 200 s moves the due time to 500. "pause" changes nothing: the timer stays quiet
    // at 499 and fires at 500 as if the command had not come.
    command({"ptjy", "reset"});
    command({"ptjy", "pause"});
    EXPECT_EQ(firedAfter(299), Fired{});
    EXPECT_EQ(firedAfter(1), (Fired{{"ptjy", 500}}));
    command({"rzrq", "start"});
    command({"rzrq", "stop"});
    EXPECT_FALSE(valid("rzrq"));
    EXPECT_EQ(firedAfter(600).size(), 1u);
}

namespace {

// An entry that answers the logins a test sets, without pages.
class SetLogins : public NUV_TradeEntrace {
    APP_OBJECT(SetLogins, NUV_TradeEntrace)

public:
    bool tradeLoginStatus() override { return ordinary; }
    bool rzrqLoginStatus() override { return margin; }
    bool ordinary = false;
    bool margin = false;

protected:
    SetLogins() = default;
};

// The trade tab at the root of its navigation stack, on the pages of the app's own trade package.
class TradeTab : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({201, 202, 203, 204, 208})});
    }
    std::shared_ptr<NUV_TradeViewController> showTab(const std::string& supportRZRQ) {
        // The setting goes in before the tab is created, because it decides the layout: "1" gives
        // the two segments and the margin controller, "0" a plain title label and the ordinary
        // page alone.
        NUV_SettingManager::shareInstance()->supportRZRQ = supportRZRQ;
        auto tab = NUV_TradeViewController::create();
        show(tab);
        return tab;
    }
    // Counts ended loads over the whole life of the web view, so a test that makes a screen load
    // again has to wait for 2, or the first load would satisfy it at once.
    static bool loaded(const std::shared_ptr<NUV_BaseWebViewController>& screen, uint64_t loads = 1) {
        return RunLoop::main().runUntil([&] { return screen->webView()->endedLoadCount() >= loads; },
                                        testsupport::kRealTimeWait);
    }
    // What the page recorded of the app's calls.
    static std::string calls(const std::shared_ptr<NUV_BaseWebViewController>& screen) {
        return screen->webView()->stringByEvaluatingJavaScriptFromString("nuvTrade.calls.join(';')");
    }
    static std::vector<std::string> analyticsEvents() {
        std::vector<std::string> ids;
        for (const auto& record : Analytics::shared()->events()) ids.push_back(record.id);
        return ids;
    }
    static constexpr const char* kOrdinaryHeader = "trade/views/ptjy/home/ptjy_header.html";
    static constexpr const char* kOrdinaryIndex = "trade/views/ptjy/home/ptjy_index.html";
    static constexpr const char* kMarginHeader = "trade/views/rzrq/home/rzrq_header.html";
    static constexpr const char* kMarginIndex = "trade/views/rzrq/home/rzrq_index.html";
};

} // namespace

TEST_F(TradeTab, WithoutMarginTradingTheTitleIsPlainAndTheOrdinaryPageIsAll) {
    auto tab = showTab("0");
    ASSERT_TRUE(tab->titleLabel());
    EXPECT_EQ(tab->titleLabel()->text(), "证券交易");
    EXPECT_EQ(tab->navigationItem()->titleView(), tab->titleLabel());
    EXPECT_FALSE(tab->segmentedControl());
    EXPECT_FALSE(tab->rzrqWebController());
    ASSERT_TRUE(tab->securitiesViewController());
    EXPECT_EQ(tab->securitiesViewController()->fileName, kOrdinaryHeader);
    EXPECT_TRUE(loaded(tab->securitiesViewController()));
    EXPECT_EQ(tab->securitiesViewController()->view()->superview(), tab->view());
    // An "rzrq" time-out with the tab on top reaches no page.
    tab->NUV_TimerManagerTimeout("rzrq");
    EXPECT_EQ(calls(tab->securitiesViewController()).find("TimeoutHandler"), std::string::npos);
}

TEST_F(TradeTab, SegmentsShowTheirPagesByLoginAndCountEachChangeOnce) {
    auto entry = SetLogins::create();
    // With the ordinary login alone, the ordinary side starts on its index page and the margin
    // side on its header page.
    entry->ordinary = true;
    LaunchScope::set<NUV_TradeEntrace>(entry);
    auto tab = showTab("1");
    auto control = tab->segmentedControl();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->getSegmentControlButtonNameWithIndex(0), "证券交易");
    EXPECT_EQ(control->getSegmentControlButtonNameWithIndex(1), "融资融券");
    auto ordinary = tab->securitiesViewController();
    auto margin = tab->rzrqWebController();
    ASSERT_TRUE(margin);
    EXPECT_EQ(ordinary->fileName, kOrdinaryIndex);
    EXPECT_EQ(margin->fileName, kMarginHeader);
    EXPECT_EQ(margin->parentViewController(), tab);
    EXPECT_FALSE(margin->isViewLoaded()) << "its view comes with its segment";

    control->setSegmentControlSelectIndex(1);
    EXPECT_EQ(tab->currentSegmentIndex, 1);
    EXPECT_EQ(margin->view()->superview(), tab->view());
    EXPECT_FALSE(ordinary->view()->superview());
    EXPECT_TRUE(loaded(margin));
    // Selecting the segment that is already shown must not count again; the event list checked
    // next holds one entry after two calls.
    control->setSegmentControlSelectIndex(1);
    EXPECT_EQ(analyticsEvents(), std::vector<std::string>{"mode_trade_NUV_RZRQ_HOME"});

    // Logging in to margin trading shows its index page at the next appearance.
    entry->margin = true;
    // Pushing and popping an empty screen makes the tab appear again, which is when it asks for
    // the logins anew and changes the margin page from header to index.
    navigation->pushViewController(ui::ViewController::create(), false);
    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(margin->fileName, kMarginIndex);
    EXPECT_TRUE(loaded(margin, 2));

    // Message 6 shows the ordinary pages again.
    tab->reciveData(Value(), router_messages::kMsgTrade);
    EXPECT_EQ(tab->currentSegmentIndex, 0);
    EXPECT_EQ(ordinary->view()->superview(), tab->view());
    EXPECT_EQ(analyticsEvents(), (std::vector<std::string>{"mode_trade_NUV_RZRQ_HOME", "mode_trade_NUV_Trade"}));
}

TEST_F(TradeTab, ATimeOutRunsInThePageThatHoldsTheLogin) {
    auto tab = showTab("1");
    auto ordinary = tab->securitiesViewController();
    ASSERT_TRUE(loaded(ordinary));
    // Showing the tab has made it the manager's delegate, so the timer started next reaches it
    // without further wiring.
    EXPECT_EQ(NUV_TimerManager::getInstance()->delegate.lock().get(), tab.get());
    NUV_TimerManager::getInstance()->start(60, "ptjy");
    clock().advance(60);
    EXPECT_NE(calls(ordinary).find("TimeoutHandler(\"ptjy\")"), std::string::npos) << calls(ordinary);

    // A pushed ordinary trade page on top: the tab's own page still runs it.
    auto pushed = NUV_SecuritiesWebViewController::create();
    pushed->fileName = kOrdinaryIndex;
    navigation->pushViewController(pushed, false);
    ASSERT_TRUE(loaded(pushed));
    tab->NUV_TimerManagerTimeout("ptjy");
    EXPECT_EQ(calls(pushed).find("TimeoutHandler"), std::string::npos);
    // The first and last positions differ once the page has recorded the call twice: from the
    // timer and from the direct call above.
    EXPECT_NE(calls(ordinary).rfind("TimeoutHandler"), calls(ordinary).find("TimeoutHandler")) << "a second one";

    // Another web screen on top runs it itself; a margin time-out over the ordinary page runs in that page too.
    auto other = NUV_BaseWebViewController::create();
    other->fileName = kMarginHeader;
    navigation->pushViewController(other, false);
    ASSERT_TRUE(loaded(other));
    tab->NUV_TimerManagerTimeout("rzrq");
    EXPECT_NE(calls(other).find("TimeoutHandler(\"rzrq\")"), std::string::npos);
    tab->NUV_TimerManagerTimeout("xyz");
    EXPECT_EQ(calls(other).find("xyz"), std::string::npos);

    // A screen on top that runs no page: the tab's own page of that name.
    navigation->pushViewController(ui::ViewController::create(), false);
    // The page has recorded time-outs before, so a search would find an old one. Comparing the
    // length of the record shows that a new call came in.
    const auto before = calls(ordinary);
    tab->NUV_TimerManagerTimeout("ptjy");
    EXPECT_GT(calls(ordinary).size(), before.size());
}

TEST_F(TradeTab, TheOrdinaryTabScreenAndTheBusinessInformationScreen) {
    auto entry = SetLogins::create();
    LaunchScope::set<NUV_TradeEntrace>(entry);
    auto screen = NUV_SecuritiesViewController::create();
    show(screen);
    auto page = screen->securitiesViewController();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->fileName, kOrdinaryHeader);
    ASSERT_TRUE(loaded(page));
    // The ordinary screen runs just its own time-out: "rzrq" leaves no trace in the page, "ptjy"
    // does.
    screen->NUV_TimerManagerTimeout("rzrq");
    screen->NUV_TimerManagerTimeout("ptjy");
    EXPECT_EQ(calls(page).find("rzrq"), std::string::npos);
    EXPECT_NE(calls(page).find("TimeoutHandler(\"ptjy\")"), std::string::npos);

    struct Case {
        Size screen;
        double height;
    };
    // The web view gets the screen height less the bars at the top: 667 - 64 = 603 and 736 - 64 =
    // 672, but 812 - 88 = 724 on the taller screen.
    for (const Case& c : {Case{{375, 667}, 603}, Case{{375, 812}, 724}, Case{{414, 736}, 672}}) {
        Device::setScreen({c.screen.width, c.screen.height, 2});
        auto info = UQ_BusinessInfoViewController::create();
        info->view();
        ASSERT_TRUE(info->webView());
        EXPECT_EQ(info->webView()->frame(), (Rect{0, 0, c.screen.width, c.height})) << c.screen.height;
    }
    Device::setScreen({375, 667, 2});
}
