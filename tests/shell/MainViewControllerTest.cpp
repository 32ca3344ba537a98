/*
 * Drives the main view controller of a stock app through a window, its tabs and a test clock, and
 * checks how it routes messages, runs the refresh timer, marks unread messages, chains start-up
 * pop-ups, opens screens and lays out its bars. A typical test calls show(), sends something
 * through dispatchData, a notification or a delegate call, then looks at the selected tab, the top
 * of its navigation stack or a Receiver put there to record deliveries. Screens that the router
 * creates by class name are replaced by recording fakes registered in classes. Settings, user
 * defaults and the notification center are shared singletons, so whatever steers start-up has to
 * be in place before show() or set in its callback.
 */
#include "MainViewControllerFixture.h"

#include "account/RegisterScreenSetup.h"
#include "foundation/NSDate+NUV_Manage.h"
#include "messages/NUV_MainHandlePush.h"
#include "messages/NUV_WarnPushManager.h"
#include "platform/core/Clock.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Reachability.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/network/HTTPClient.h"
#include "platform/network/ImageLoader.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "quotes/pages/UQ_MarketNationalDebtViewController.h"
#include "shell/NUV_MainViewController.h"
#include "shell/PushMessageScreen.h"
#include "shell/StockChartScreen.h"
#include "shell/StockKeyboardScreen.h"
#include "shell/TabRootStandIns.h"
#include "shell/TradeWebScreen.h"
#include "shell/UQ_AutoRefreshHandle.h"
#include "shell/UQ_MainReciveDataVC.h"
#include "shell/UQ_MainTabbarController.h"
#include "shell/UQ_ShowNoticeView.h"
#include "startup/NUV_UpgradeInfoData.h"
#include "startup/UQ_UpdateGlobalData.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "station/sites/PushService.h"
#include "support/Pixels.h"
#include "support/RealTimeWait.h"
#include "support/ScopedClasses.h"
#include "support/SnapshotOutput.h"
#include "support/StationFixture.h"
#include "web/NUV_TradeEntrace.h"
#include "web/UQ_NetWebViewController.h"
#include "widgets/HOLV_AlertView.h"
#include "widgets/NUV_AlertView.h"
#include "widgets/UQ_ActionAlertView.h"

#include <gtest/gtest.h>

using namespace shelltest;
using platform::Value;
namespace ui = platform::ui;

namespace {

using maintest::MainViewControllerTest;
using maintest::Receiver;

} // namespace

TEST_F(MainViewControllerTest, HoldsTheTabBarRoutedToItselfOnTheStartTab) {
    // Set before show(), because the start tab is already chosen when show() returns.
    NUV_SettingManager::shareInstance()->currentTabbarSelected = "1";
    show();
    EXPECT_EQ(main->baseDelegate(), main);
    ASSERT_EQ(main->childViewControllers().size(), 1u);
    EXPECT_EQ(main->childViewControllers()[0], tabs);
    EXPECT_EQ(tabs->view()->superview(), main->view());
    EXPECT_EQ(tabs->delegate().get(), static_cast<ui::TabBarControllerDelegate*>(main.get()));
    ASSERT_EQ(tabs->viewControllers().size(), 5u);
    for (const auto& vc : tabs->viewControllers()) {
        // Each tab is a navigation controller and front() is the bottom of its stack, the tab's
        // root. The root needs main as its baseDelegate for its messages to reach the router.
        auto root = std::dynamic_pointer_cast<BaseScreen>(
            std::dynamic_pointer_cast<ui::NavigationController>(vc)->viewControllers().front());
        ASSERT_TRUE(root);
        EXPECT_EQ(root->baseDelegate(), main);
    }
    // 10:30 with the trading-day setting on: the quotes tab.
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(main->mainTabBarController(), tabs);
}

TEST_F(MainViewControllerTest, FirstAppearanceStartsTheTimerOnTheSelectedTabAndTheNetworkDrivesIt) {
    show();
    auto handle = main->autoRefreshHandle;
    ASSERT_TRUE(handle);
    // The timer refreshes whatever selectNav points to, so it has to begin on the tab chosen at
    // launch without waiting for a tap.
    EXPECT_EQ(handle->selectNav, tabs->selectedViewController());
    ASSERT_TRUE(handle->autoRefreshTimer);

    ASSERT_TRUE(main->zxgSynHandle && main->updateData && main->checkUpdateHandle && main->pushHandle);
    EXPECT_EQ(main->pushHandle, NUV_MainHandlePush::getInstance());
    // The push handler's unread callback reaches the Me dot.
    ASSERT_TRUE(main->pushHandle->showBlock);
    main->pushHandle->showBlock();
    // An empty badge string is the dot without a number; no value at all would mean no dot.
    EXPECT_EQ(tabs->viewControllers()[4]->tabBarItem()->badgeValue(), std::optional<std::string>(""));

    // A second appearance makes no new objects.
    auto updater = main->updateData;
    main->viewDidAppear(false);
    EXPECT_EQ(main->autoRefreshHandle, handle);
    EXPECT_EQ(main->updateData, updater);

    auto& center = platform::NotificationCenter::defaultCenter();
    // Changing the status alone tells no one. The post makes the controller read it, so the status
    // has to be set first.
    platform::Reachability::setStatusForTesting(platform::NotReachable);
    center.post(platform::Reachability::kReachabilityChangedNotification);
    // Not reachable is stored as 0 and stops the timer; the mobile network below is stored as 1
    // and starts it again on the same handle.
    EXPECT_EQ(NUV_SupportFunManager::shareInstance()->netWorkstatus, 0);
    EXPECT_FALSE(handle->autoRefreshTimer);
    platform::Reachability::setStatusForTesting(platform::ReachableViaWWAN);
    center.post(platform::Reachability::kReachabilityChangedNotification);
    EXPECT_EQ(NUV_SupportFunManager::shareInstance()->netWorkstatus, 1);
    EXPECT_TRUE(handle->autoRefreshTimer);
    // Registered on both appearances, handled as once: one tick per period.
    auto top = pushReceiver(size_t(tabs->selectedIndex()));
    // The receiver is on top of the selected tab, where ticks are delivered. Five seconds is one
    // period, so a second timer left running by the double registration would make the count 2.
    clock().advance(5);
    EXPECT_EQ(top->rec.autoRefreshes, 1);
}

TEST_F(MainViewControllerTest, FirstAppearanceOpensThePushChannelOnceWhateverThePushSwitch) {
    // With the info push switched off the login request is still expected, which shows that
    // opening the channel does not depend on this flag.
    NUV_SupportFunManager::shareInstance()->bSupportInfoPush = false;
    show();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(at(0).capturedRequests("/push/login").size(), 1u);
    auto service = station::pushServiceOf(at(0));
    // The socket's frames arrive in real time, which the test clock cannot hurry, so the main run
    // loop turns until the first frame is there or the limit passes.
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [&] {
            // The emptiness check comes before frames[0], since the condition is also evaluated
            // while nothing has arrived.
            auto frames = service->frames();
            return !frames.empty() && frames[0].cmd == "HelloRequest";
        },
        testsupport::kRealTimeWait))
        << "the answer opens the socket";

    main->viewDidAppear(false);
    ASSERT_TRUE(advanceAndWaitForReplies());
    // Captured requests add up over the whole test, so a second login would make this 2.
    EXPECT_EQ(at(0).capturedRequests("/push/login").size(), 1u) << "only the first appearance asks";
}

TEST_F(MainViewControllerTest, AUserTapMovesTheRefreshTargetARouterSwitchDoesNot) {
    show();
    // A tap goes through the tab bar as a user's would, which is what moves selectNav and records
    // an analytics event; the dispatch further down changes the index without either.
    ASSERT_TRUE(ui::drive::tapTab(*tabs, 3));
    EXPECT_EQ(tabs->selectedIndex(), 3);
    EXPECT_EQ(main->autoRefreshHandle->selectNav, tabs->viewControllers()[3]);
    ASSERT_TRUE(ui::drive::tapTab(*tabs, 0));
    using Record = platform::Analytics::Record;
    const auto events = platform::Analytics::shared()->events();
    // Two taps give two events, in tap order. The start tab chosen by show() leaves no event of
    // its own.
    EXPECT_EQ(events, (std::vector<Record>{{"Baidu", Record().kind, "news000", "资讯", {}},
                                           {"Baidu", Record().kind, "home000", "首页", {}}}));

    main->dispatchData(Value(), NUV_MainViewController::kMsgMe, NUV_MainViewController::kFrameSelf);
    EXPECT_EQ(tabs->selectedIndex(), 4);
    // The selected tab is now 4 while the refresh target is still tab 0, the last one tapped.
    EXPECT_EQ(main->autoRefreshHandle->selectNav, tabs->viewControllers()[0]);
    EXPECT_EQ(platform::Analytics::shared()->events().size(), 2u);
}

TEST_F(MainViewControllerTest, FrameTypesSelectTheirTabAndDeliverToItsTopScreen) {
    show();
    // One recording screen on top of every tab, so that a message delivered to the wrong tab is
    // missed where it is expected.
    std::vector<std::shared_ptr<Receiver>> receivers;
    for (size_t i = 0; i < 5; ++i) receivers.push_back(pushReceiver(i));
    struct Case {
        int32_t frame;
        int64_t selected; // the tab selected after, receiving the message
    };
    // No watch-list tab here: frame 5 keeps the selection, as frame 6 does.
    const Case cases[] = {{3, 3}, {0, 0}, {1, 1}, {2, 2}, {4, 4}, {5, 4}, {6, 4}};
    // Every case gets a new id, 101 to 107, so back() cannot match an older delivery. Tab 4
    // receives three of them: 105 for frame 4, then 106 and 107 for frames 5 and 6.
    int64_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        main->dispatchData(Value("x"), ++id, c.frame);
        EXPECT_EQ(tabs->selectedIndex(), c.selected);
        auto& got = receivers[c.selected]->got;
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back().second, id);
    }
}

TEST_F(MainViewControllerTest, TabIdsSwitchAndHandOnUnlessTheFunctionIsTheTabRoot) {
    show();
    auto quotes = pushReceiver(1);
    auto trade = pushReceiver(2);
    const int32_t self = NUV_MainViewController::kFrameSelf;

    // No watch-list tab: the quotes tab shows its watch-list page.
    main->dispatchData(Value(), NUV_MainViewController::kMsgZiXuan, self);
    EXPECT_EQ(tabs->selectedIndex(), 1);
    ASSERT_EQ(quotes->got.size(), 1u);
    // The switch also hands a message on, and the quotes tab's top screen sees it with id 9.
    EXPECT_EQ(quotes->got[0].second, 9);

    // A functionCode that names the tab's own root asks for nothing beyond the switch, so nothing
    // is handed on and the count below stays at 1.
    platform::ValueDictionary root{{"functionCode", Value("NUV_HangQing")}};
    main->dispatchData(Value(root), NUV_MainViewController::kMsgHangQing, self);
    EXPECT_EQ(quotes->got.size(), 1u);

    main->dispatchData(Value(), NUV_MainViewController::kMsgHome, self);
    EXPECT_EQ(tabs->selectedIndex(), 0);
    // This code is not the trade tab's root, so after the switch the message goes on to the tab's
    // top screen, which sees id 6.
    platform::ValueDictionary other{{"functionCode", Value("NUV_SM_XGSG")}};
    main->dispatchData(Value(other), NUV_MainViewController::kMsgTrade, self);
    EXPECT_EQ(tabs->selectedIndex(), 2);
    ASSERT_EQ(trade->got.size(), 1u);
    EXPECT_EQ(trade->got[0].second, 6);
}

TEST_F(MainViewControllerTest, RefreshIdsStartStopAndRestartTheTimer) {
    show();
    // The handle outlives stop and start; only the timer inside it comes and goes, so one pointer
    // serves for all the checks.
    auto handle = main->autoRefreshHandle;
    const int32_t self = NUV_MainViewController::kFrameSelf;
    main->dispatchData(Value(), NUV_MainViewController::kMsgRefreshStop, self);
    EXPECT_FALSE(handle->autoRefreshTimer);
    main->dispatchData(Value(), NUV_MainViewController::kMsgRefreshStart, self);
    EXPECT_TRUE(handle->autoRefreshTimer);
    // The interval changed to 0 in the settings: the restart leaves it off.
    NUV_SettingManager::shareInstance()->nRefreshTimer = 0;
    // Restart reads the interval again instead of reusing the old one, and an interval of 0 means
    // no timer.
    main->dispatchData(Value(), NUV_MainViewController::kMsgRefreshRestart, self);
    EXPECT_FALSE(handle->autoRefreshTimer);
}

TEST_F(MainViewControllerTest, UnreadMessagesSetAndClearTheMeDotAndTheBadge) {
    show();
    auto top = pushReceiver(0);
    int posts = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserverForName(
        NUV_MainViewController::kReceivePushMessage, [&](const platform::Notification&) { ++posts; });
    // Starts from a number other than 0, or the reset to 0 checked below would prove nothing.
    ui::Application::shared()->setApplicationIconBadgeNumber(3);

    main->setShowBadge();
    // One call does five things: it counts the message, sets the dot, clears the icon's number,
    // posts the notification once and tells the top screen.
    EXPECT_EQ(NUV_SettingManager::shareInstance()->receivedMsgCount, 1);
    EXPECT_EQ(tabs->viewControllers()[4]->tabBarItem()->badgeValue(), std::optional<std::string>(""));
    EXPECT_EQ(dots(), 1);
    EXPECT_EQ(ui::Application::shared()->applicationIconBadgeNumber(), 0);
    EXPECT_EQ(posts, 1);
    ASSERT_EQ(top->got.size(), 1u);
    // The top screen hears of both changes under different ids: 23 when the dot is set and 25 when
    // it is cleared.
    EXPECT_EQ(top->got[0].second, 23);

    main->dispatchData(Value(), NUV_MainViewController::kMsgMeRedDotClear, NUV_MainViewController::kFrameSelf);
    EXPECT_EQ(dots(), 0);
    EXPECT_EQ(top->got.back().second, 25);

    // Positions that are no tab are ignored.
    main->setRedDotWithTabBarIndex(-1, true);
    main->setRedDotWithTabBarIndex(5, true);
    EXPECT_EQ(dots(), 0);
}

TEST_F(MainViewControllerTest, WithoutAMeTabNoDotIsSetAndNothingIsDelivered) {
    // An empty factory makes the class unavailable. It has to be registered before show(), because
    // the tabs are built there and leave out a tab whose screen cannot be made.
    classes.add("NUV_MeViewController", {});
    show();
    ASSERT_EQ(tabs->meIndex, -1);
    auto top = pushReceiver(0);
    main->dispatchData(Value(), NUV_MainViewController::kMsgMeRedDot, NUV_MainViewController::kFrameSelf);
    EXPECT_EQ(dots(), 0);
    // With a Me tab the top screen would have been told as well; without one the handling ends
    // before the delivery.
    EXPECT_TRUE(top->got.empty());
}

// The start-up pop-ups ---------------------------------------------------------------------------------------------

namespace {

// Milliseconds since 1970, the unit of validTime, counted from the test clock and not the real
// one. With the clock at 1000 seconds, msFromNow(60) gives 1060000.
double msFromNow(double seconds) { return (platform::Clock::now().secondsSince1970 + seconds) * 1000; }

// Looks at direct subviews only and returns the first match, or null. Passing the window or main's
// view therefore also tells which of the two an alert was put on.
std::shared_ptr<NUV_AlertView> alertIn(const ui::View& view) {
    for (const auto& v : view.subviews())
        if (auto alert = std::dynamic_pointer_cast<NUV_AlertView>(v)) return alert;
    return nullptr;
}
// The same shallow search for the activity alert, which is a class of its own and is not found by
// alertIn.
std::shared_ptr<UQ_ActionAlertView> activityIn(const ui::View& view) {
    for (const auto& v : view.subviews())
        if (auto alert = std::dynamic_pointer_cast<UQ_ActionAlertView>(v)) return alert;
    return nullptr;
}
// Taps the alert's one button and lets it go.
void close(platform::TestClock& clock, NUV_AlertView& alert) {
    // Time runs before the tap so that the alert has finished appearing, and again after it so
    // that the closing ends and the next pop-up in the chain can come up.
    clock.advance(0.5);
    auto known =
        std::dynamic_pointer_cast<ui::Button>(alert.displayView()->viewWithTag(NUV_AlertView::kSingleButtonTag));
    // A failed ASSERT leaves this helper but not the test that called it; the test goes on and
    // fails at its next check.
    ASSERT_TRUE(known);
    ASSERT_TRUE(ui::drive::tap(*known));
    clock.advance(0.5);
}

// Supplies the records behind the three start-up pop-ups. Tests that want to begin further down
// the chain mark the earlier steps as already shown.
class MainViewControllerPopUpTest : public MainViewControllerTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so that the settings object fetched afterwards is the one
        // the controller will use.
        MainViewControllerTest::SetUp();
        settings = NUV_SettingManager::shareInstance();
    }
    // The release notes of the app's version, a notice valid for another minute and a text activity.
    void popUps() {
        settings->upgradeInfoArray = {release("1.0.0")};
        settings->noticeArray = {
            Value::dictionary({{"title", "停牌公告"}, {"content", "今日停牌"}, {"validTime", Value(msFromNow(60))}})};
        settings->actionDataDic = {{"type", Value("0")},
                                   {"validTime", Value("1772500000000")},
                                   {"title", Value("开户有礼")},
                                   {"content", Value("新客专享")},
                                   {"functionCode", Value("UQ_ZiXun")}};
    }
    static Value release(const char* version) {
        auto record = NUV_UpgradeInfoData::create();
        record->type = "release";
        record->version = version;
        record->upgradeMsg = "更快的行情|新的自选";
        // The settings array holds Values, so the record is stored through its Object base; the
        // shared pointer inside the Value keeps it alive after this returns.
        return Value(std::shared_ptr<platform::Object>(record));
    }
    std::shared_ptr<NUV_SettingManager> settings;
};

} // namespace

TEST_F(MainViewControllerPopUpTest, NewFeatureThenNoticesThenTheActivityOnceEach) {
    // The records are filled in from show()'s callback, in time for the first appearance, which
    // starts the chain.
    show([&] { popUps(); });
    // The new-feature alert sits on the window, while the notices and the activity are put on
    // main's view.
    auto feature = alertIn(*window);
    ASSERT_TRUE(feature);
    EXPECT_EQ(feature->tag(), NUV_MainViewController::kNewFeatureAlertTag);
    // The flag is written when the alert is closed, not when it is shown, so an alert that was
    // never closed does not count as seen.
    EXPECT_FALSE(platform::UserDefaults::standard().boolean(NUV_MainViewController::kUpgradeShownKey));
    close(clock(), *feature);
    EXPECT_TRUE(platform::UserDefaults::standard().boolean(NUV_MainViewController::kUpgradeShownKey));

    auto notices = alertIn(*main->view());
    ASSERT_TRUE(notices);
    EXPECT_EQ(notices->tag(), UQ_ShowNoticeView::kNoticeAlertTag);
    // The steps do not overlap: while the notices are open the activity has not been put up.
    EXPECT_FALSE(activityIn(*main->view()));
    close(clock(), *notices);
    // The day on the test clock as year, month and day. It is kept both in the settings object and
    // in the user defaults, and its being today is what holds the notices back for the rest of the
    // day.
    EXPECT_EQ(settings->noticeDate, "20260302");
    EXPECT_EQ(platform::UserDefaults::standard().string(NUV_SettingKeys::kNoticeDate), "20260302");

    auto activity = activityIn(*main->view());
    ASSERT_TRUE(activity);
    // main holds the activity alert weakly; the view that shows it is the owner.
    EXPECT_EQ(main->alertView.lock(), activity);
    EXPECT_TRUE(settings->isShowingActionView);
    // The validTime of the activity just shown serves as its identity: another activity with the
    // same value is taken as already seen.
    EXPECT_EQ(settings->actionViewTimeStr, "1772500000000");
    activity->removeFromSuperview();

    // A second main controller the same day: no new-feature alert, no notices, the same activity not again.
    window->setHidden(true);
    // popUps() puts the same records back but leaves the three marks alone: the shown flag, the
    // notice date and the activity's time. Each mark stops its own step, so nothing comes up.
    show([&] { popUps(); });
    EXPECT_FALSE(alertIn(*window));
    EXPECT_FALSE(alertIn(*main->view()));
    EXPECT_FALSE(activityIn(*main->view()));

    // A second appearance of the first controller runs nothing again.
    main->viewDidAppear(false);
    EXPECT_FALSE(alertIn(*main->view()));
}

TEST_F(MainViewControllerPopUpTest, AReleaseOfAnotherVersionSetsTheFlagSilentlyAndNoticesFollow) {
    show([&] {
        popUps();
        // Comes after popUps(), which would otherwise overwrite it with the matching version.
        settings->upgradeInfoArray = {release("9.9.9")};
    });
    EXPECT_TRUE(platform::UserDefaults::standard().boolean(NUV_MainViewController::kUpgradeShownKey));
    // With no alert to wait for, the chain moves straight on, and the notices are already up when
    // show() returns.
    EXPECT_FALSE(alertIn(*window));
    auto notices = alertIn(*main->view());
    ASSERT_TRUE(notices);
    EXPECT_EQ(notices->tag(), UQ_ShowNoticeView::kNoticeAlertTag);
}

TEST_F(MainViewControllerPopUpTest, TheActivityAlertHidesAndComesBackAndItsTargetRoutes) {
    // The flag and today's notice date mark the first two steps as done, so the activity is up as
    // soon as show() returns.
    platform::UserDefaults::standard().set(NUV_MainViewController::kUpgradeShownKey, Value(true));
    settings->noticeDate = "20260302";
    show([&] { popUps(); });
    auto activity = activityIn(*main->view());
    ASSERT_TRUE(activity);

    auto& center = platform::NotificationCenter::defaultCenter();
    // The "back" entry is text, not a boolean: "NO" hides the alert and "YES" brings it back.
    center.post(NUV_MainViewController::kHideOrShowActionAlertView, nullptr, Value::dictionary({{"back", "NO"}}));
    EXPECT_TRUE(activity->hidden());
    center.post(NUV_MainViewController::kHideOrShowActionAlertView, nullptr, Value::dictionary({{"back", "YES"}}));
    EXPECT_FALSE(activity->hidden());
    // Once the settings say that no activity is showing, even "YES" leaves the alert hidden.
    settings->isShowingActionView = false;
    center.post(NUV_MainViewController::kHideOrShowActionAlertView, nullptr, Value::dictionary({{"back", "YES"}}));
    EXPECT_TRUE(activity->hidden());

    // Its target, the news, selects the news tab.
    ASSERT_TRUE(activity->actionBlock);
    // The block gets the alert's own record, the way a tap would pass it. Its functionCode,
    // UQ_ZiXun, leads to tab 3.
    activity->actionBlock(activity->sourceDic);
    EXPECT_EQ(tabs->selectedIndex(), 3);
}

TEST_F(MainViewControllerPopUpTest, NoActivityEndsTheChainAndUnknownTargetsAreNotSupported) {
    platform::UserDefaults::standard().set(NUV_MainViewController::kUpgradeShownKey, Value(true));
    settings->noticeDate = "20260302";
    show([&] {
        popUps();
        // An empty record means there is no activity, so the chain ends here and the showing flag
        // stays false.
        settings->actionDataDic = {};
    });
    EXPECT_FALSE(activityIn(*main->view()));
    EXPECT_FALSE(settings->isShowingActionView);

    const int64_t before = tabs->selectedIndex();
    main->jumpToSubViewControllersWith(Value::dictionary({{"functionCode", "NUV_NoSuchFunction"}}));
    // One turn of the run loop lets queued main-thread work put the message on screen before it is
    // looked for.
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(tabs->selectedIndex(), before);
    // The text says "not supported yet". It is searched for in the whole window, so the check does
    // not depend on which view carries it.
    EXPECT_TRUE(findLabel(window, "暂不支持"));
}

// The screens the router opens --------------------------------------------------------------------------------------

namespace {

// Stands in for the keyboard screen. The router makes it by class name and talks to it through
// StockKeyboardScreen alone, so recording the setters is enough to see what the router asked for.
class FakeKeyboard : public Screen, public StockKeyboardScreen {
    APP_OBJECT(FakeKeyboard, Screen, "NUV_KeyBoardViewController")
public:
    // -1 is a value no case expects, so a setter that was not called shows up as a mismatch.
    int64_t dataType = -1, type = -1;
    bool toWarnSetting = false;
    void setKeyBoardDataType(int64_t t) override { dataType = t; }
    void setKeyBoardType(int64_t t) override { type = t; }
    void setToWarnSetting(bool w) override { toWarnSetting = w; }
    // Empty until the screen leaves, which tells "left without animation" apart from "has not
    // left".
    std::optional<bool> leftAnimated;
    void viewWillDisappear(bool animated) override {
        leftAnimated = animated;
        Screen::viewWillDisappear(animated);
    }

protected:
    FakeKeyboard() = default;
};

// Records the two ways a chart is given its stock: a whole row through setReqStockData, or a code
// with its market through setCode.
class FakeChart : public Screen, public StockChartScreen {
    APP_OBJECT(FakeChart, Screen, "NUV_FSKLineVerViewController")
public:
    Value row;
    // A list rather than the last value, so that a chart reused for a second stock shows both
    // calls in order.
    std::vector<std::pair<std::string, int64_t>> codes;
    void setReqStockData(const Value& r) override { row = r; }
    void setCode(const std::string& code, int64_t marketId) override { codes.emplace_back(code, marketId); }
    std::optional<bool> cameAnimated;
    void viewWillAppear(bool animated) override {
        cameAnimated = animated;
        Screen::viewWillAppear(animated);
    }

protected:
    FakeChart() = default;
};

// The setters only store text; setSourceContent is the separate call that makes the screen show
// it, hence the shown flag.
class FakeMessage : public Screen, public PushMessageScreen {
    APP_OBJECT(FakeMessage, Screen, "UQ_MeMessageDetailViewController")
public:
    std::string titleText, contentText, timeText;
    bool shown = false;
    void setTitleText(const std::string& t) override { titleText = t; }
    void setContentText(const std::string& c) override { contentText = c; }
    void setTimeText(const std::string& t) override { timeText = t; }
    void setSourceContent() override { shown = true; }

protected:
    FakeMessage() = default;
};

class FakeTradeWeb : public Screen, public TradeWebScreen {
    APP_OBJECT(FakeTradeWeb, Screen, "NUV_SMTradeWebViewController")
public:
    std::string fileName;
    std::vector<std::string> commands;
    // Optional, so that "explicitly turned off" can be told from "left alone".
    std::optional<bool> refreshItem;
    // Held weakly, so the fake does not keep the main controller alive.
    std::weak_ptr<NUV_SMTradeWebViewControllerDelegate> webDelegate;
    void setFileName(const std::string& f) override { fileName = f; }
    void setJsCommands_onLoad(const std::vector<std::string>& c) override { commands = c; }
    void setBShowRefreshItem(bool show) override { refreshItem = show; }
    void setDelegate(const std::weak_ptr<NUV_SMTradeWebViewControllerDelegate>& d) override { webDelegate = d; }

protected:
    FakeTradeWeb() = default;
};

// Needs no recording of its own: the fields the router fills in, registerDelegate and bTradeInput,
// come with its bases.
class FakeRegister : public Screen, public RegisterScreenSetup {
    APP_OBJECT(FakeRegister, Screen, "NUV_RegisterViewController")

protected:
    FakeRegister() = default;
};

// The trade entry, with a trade account logged in or not.
class TradeLogin : public NUV_TradeEntrace {
    APP_OBJECT(TradeLogin, NUV_TradeEntrace)
public:
    bool loggedIn = false;
    // Asked anew for every message, so a test can flip loggedIn between cases without building
    // another controller.
    bool tradeLoginStatus() override { return loggedIn; }

protected:
    TradeLogin() = default;
};

// Registers a fake under every class name the router tests look up, and marks the new-feature
// alert as shown so that it does not cover the screens.
class MainViewControllerRouterTest : public MainViewControllerTest {
protected:
    void SetUp() override {
        MainViewControllerTest::SetUp();
        classes.add(UQ_MainReciveDataVC::kKeyBoardClass, [] { return FakeKeyboard::create(); });
        classes.add(UQ_MainReciveDataVC::kChartClass, [] { return FakeChart::create(); });
        classes.add(UQ_MainReciveDataVC::kMessageDetailClass, [] { return FakeMessage::create(); });
        classes.add(UQ_MainReciveDataVC::kTradeWebClass, [] { return FakeTradeWeb::create(); });
        classes.add(UQ_MainReciveDataVC::kRegisterClass, [] { return FakeRegister::create(); });
        platform::UserDefaults::standard().set(NUV_MainViewController::kUpgradeShownKey, Value(true));
    }
    // The top of the selected tab's stack, where the router pushes. It is looked up on every call,
    // because a message may also change the tab.
    std::shared_ptr<ui::ViewController> top() { return main->selectedNavigation()->topViewController(); }
    void send(const Value& data, int64_t id) { main->dispatchData(data, id, NUV_MainViewController::kFrameSelf); }
};

} // namespace

TEST_F(MainViewControllerRouterTest, KeyboardsStopTheRefreshAndAPickedCodeOpensItsChartWithoutAnimation) {
    show();
    struct Case {
        int64_t id;
        Value data;
        int64_t dataType, type;
        bool warn;
        Value dismiss; // "NO": a code was picked and its chart follows, so the keyboard goes without animation
        bool animated;
    };
    // Read a row as: id 3 without data asks for data type 1 and type 0 with no warning setup, and
    // a dismissal with "NO" goes without animation. Id 17 changes the type to 1, and id 19 the
    // data type to 0.
    const Case cases[] = {{3, Value(), 1, 0, false, Value("NO"), false},
                          {3, Value(UQ_MainReciveDataVC::kToWarnSetting), 1, 0, true, Value(), true},
                          {17, Value(), 1, 1, false, Value("YES"), true},
                          {19, Value(), 0, 1, false, Value("NO"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        send(c.data, c.id);
        auto keyboard = std::dynamic_pointer_cast<FakeKeyboard>(main->keyBoardVC);
        ASSERT_TRUE(keyboard);
        EXPECT_EQ(main->presentedViewController(), keyboard);
        EXPECT_EQ(std::tuple(keyboard->dataType, keyboard->type, keyboard->toWarnSetting),
                  std::tuple(c.dataType, c.type, c.warn));
        // The refresh stands still while a keyboard covers the tabs; the dismissal below has to
        // start it again, or the lists would stop updating.
        EXPECT_FALSE(main->autoRefreshHandle->autoRefreshTimer);
        send(c.dismiss, NUV_MainViewController::kMsgKeyBoardDismiss);
        // One second on the test clock runs out the dismissal's animation, and the run loop then
        // handles what it queued. Rows without animation take the same path.
        clock().advance(1);
        platform::RunLoop::main().runOnce();
        EXPECT_FALSE(main->presentedViewController());
        // A dismissal without data counts like "YES": the keyboard goes with animation.
        EXPECT_EQ(keyboard->leftAnimated, std::optional<bool>(c.animated));
        EXPECT_TRUE(main->autoRefreshHandle->autoRefreshTimer);
    }

    const Value row = Value::dictionary({{"stockCode", "600000"}, {"marketId", 1}});
    send(row, NUV_MainViewController::kMsgStockChart);
    auto chart = std::dynamic_pointer_cast<FakeChart>(top());
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->row, row);
    // The chart comes without animation as well, so picking a code swaps keyboard for chart in one
    // step.
    EXPECT_EQ(chart->cameAnimated, std::optional<bool>(false));
}

TEST_F(MainViewControllerRouterTest, IdsWithoutAnActionChangeNothingAndHigherFrameTypesActAsSeven) {
    show();
    std::vector<std::shared_ptr<Receiver>> receivers;
    for (size_t i = 0; i < tabs->viewControllers().size(); ++i) receivers.push_back(pushReceiver(i));
    const int64_t selected = tabs->selectedIndex();
    // The last part switches to the news tab, which would prove nothing if the test had started
    // there.
    ASSERT_NE(selected, tabs->newsIndex);
    for (int64_t id : {int64_t(NUV_MainViewController::kMsgStockPicked), int64_t(1), int64_t(99), int64_t(3004)}) {
        SCOPED_TRACE(id);
        send(Value("x"), id);
        EXPECT_EQ(tabs->selectedIndex(), selected);
        EXPECT_EQ(top(), receivers[size_t(selected)]);
        EXPECT_FALSE(main->presentedViewController());
    }
    for (const auto& receiver : receivers) EXPECT_TRUE(receiver->got.empty());

    // Frame 9 is above kFrameSelf and is treated the same: the id is acted on by the router
    // itself, so the tab changes and no receiver gets the message.
    main->dispatchData(Value(), NUV_MainViewController::kMsgNews, 9);
    EXPECT_EQ(tabs->selectedIndex(), tabs->newsIndex);
    for (const auto& receiver : receivers) EXPECT_TRUE(receiver->got.empty());
}

TEST_F(MainViewControllerRouterTest, AStockSwitchReusesTheChartOnTop) {
    show();
    const size_t before = main->selectedNavigation()->viewControllers().size();
    // The market arrives here as text and in the next message as a number; both have to reach the
    // chart as the same integer type.
    send(Value::dictionary({{"stockCode", "600000"}, {"marketId", "1"}}), NUV_MainViewController::kMsgStockSwitch);
    auto chart = std::dynamic_pointer_cast<FakeChart>(top());
    ASSERT_TRUE(chart);
    send(Value::dictionary({{"stockCode", "00700"}, {"marketId", 2}}), NUV_MainViewController::kMsgStockSwitch);
    EXPECT_EQ(top(), chart);
    // Two messages, one push: the second finds a chart on top and hands it the new code instead of
    // stacking another.
    EXPECT_EQ(main->selectedNavigation()->viewControllers().size(), before + 1);
    using Code = std::pair<std::string, int64_t>;
    // The code stays text all the way, which keeps the leading zeros of "00700".
    EXPECT_EQ(chart->codes, (std::vector<Code>{{"600000", 1}, {"00700", 2}}));
}

TEST_F(MainViewControllerRouterTest, PushPayloadsOpenTheirScreenByType) {
    show();
    // Builds a push as it arrives: the visible title and body under aps.alert, and what the router
    // needs under extras, where type picks the screen. The url matters only for type 8, so the
    // other types use the default.
    auto payload = [](const char* type, const char* url = "https://127.0.0.1/page.html") {
        return Value::dictionary(
            {{"aps",
              Value::dictionary({{"alert", Value::dictionary({{"title", "到价提醒"}, {"body", "浦发银行到价"}})}})},
             {"extras",
              Value::dictionary(
                  {{"type", type}, {"stockcode", "600000"}, {"marketid", "1"}, {"time", 1772416800}, {"url", url}})}});
    };
    send(payload("1"), NUV_MainViewController::kMsgPushMessage);
    auto chart = std::dynamic_pointer_cast<FakeChart>(top());
    ASSERT_TRUE(chart);
    EXPECT_TRUE(chart->hidesBottomBarWhenPushed());
    EXPECT_EQ(chart->codes, (std::vector<std::pair<std::string, int64_t>>{{"600000", 1}}));

    send(payload("2"), NUV_MainViewController::kMsgPushMessage);
    auto message = std::dynamic_pointer_cast<FakeMessage>(top());
    ASSERT_TRUE(message);
    EXPECT_EQ(std::tuple(message->titleText, message->contentText, message->shown),
              std::tuple("到价提醒", "浦发银行到价", true));
    // Uses the same formatting helper as the expected value, so the check does not depend on the
    // time zone of the machine.
    EXPECT_EQ(message->timeText, NUV_Manage::nuv_timeStempSwitchTime(1772416800));

    send(payload("8"), NUV_MainViewController::kMsgPushMessage);
    auto web = std::dynamic_pointer_cast<UQ_NetWebViewController>(top());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->urlPath, "https://127.0.0.1/page.html");

    // Any other type opens nothing, nor does a web page whose address is not one.
    const size_t depth = main->selectedNavigation()->viewControllers().size();
    send(payload("5"), NUV_MainViewController::kMsgPushMessage);
    // A script, a local file, a relative path and an empty string are all refused before a page is
    // made, so the depth of the stack does not change.
    for (const char* url : {"javascript:alert(1)", "file:///etc/hosts", "page.html", ""})
        send(payload("8", url), NUV_MainViewController::kMsgPushMessage);
    EXPECT_EQ(main->selectedNavigation()->viewControllers().size(), depth);
}

TEST_F(MainViewControllerRouterTest, APushedNewShareSubscriptionOpensItsTradePageOrRegistrationFirst) {
    auto trade = TradeLogin::create();
    // Put in place before show(), so that the controller finds this trade entry with its
    // adjustable login state.
    platform::LaunchScope::set<NUV_TradeEntrace>(trade);
    show();
    const Value subscription = Value::dictionary(
        {{"aps", Value::dictionary({{"alert", Value::dictionary({{"title", "新股申购"}, {"body", "今日可申购"}})}})},
         {"extras", Value::dictionary({{"type", "3"}})}});
    // The script handed to the login page to run on load. It names the new-share page as the place
    // to go, since the login page was opened in its stead.
    const std::string login = R"(jumpToView("NUV_SM_XGSG","");)";
    struct Case {
        const char* user;
        bool loggedIn;
        bool registers; // registration first, the trade page after it
        const char* page;
        std::vector<std::string> commands;
        bool delegate;
    };
    // Two independent questions: an empty user means registration comes first, and the trade login
    // decides the page. For an empty user without a login that gives registration, then login.html
    // with the jump command and main as delegate.
    const Case cases[] = {{"13800000000", false, false, "trade/views/ptjy/login/login.html", {login}, true},
                          {"13800000000", true, false, "trade/views/ptjy/xgsg/xgsg.html", {}, false},
                          {"", false, true, "trade/views/ptjy/login/login.html", {login}, true},
                          {"", true, true, "trade/views/ptjy/xgsg/xgsg.html", {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + (c.loggedIn ? " logged in" : ""));
        NUV_SettingManager::shareInstance()->setSIdentifierId(c.user);
        trade->loggedIn = c.loggedIn;
        // Back to the root, so a page left by the previous case cannot be mistaken for this one's.
        main->selectedNavigation()->popToRootViewControllerAnimated(false);
        send(subscription, NUV_MainViewController::kMsgPushMessage);
        if (c.registers) {
            auto registration = std::dynamic_pointer_cast<FakeRegister>(top());
            ASSERT_TRUE(registration);
            EXPECT_TRUE(registration->hidesBottomBarWhenPushed());
            EXPECT_FALSE(registration->bTradeInput);
            auto delegate = registration->registerDelegate.lock();
            ASSERT_EQ(delegate.get(), static_cast<NUV_RegisterViewControllerDelegate*>(main.get()));
            // Completion only schedules the trade page: registration is still on top right after
            // it, and the page appears once kLoginWebDelay has passed.
            delegate->registerViewControllerComplete();
            EXPECT_EQ(top(), registration);
            clock().advance(NUV_MainViewController::kLoginWebDelay);
        }
        auto web = std::dynamic_pointer_cast<FakeTradeWeb>(top());
        ASSERT_TRUE(web);
        EXPECT_EQ(web->fileName, c.page);
        EXPECT_EQ(web->commands, c.commands);
        EXPECT_EQ(web->refreshItem, std::optional<bool>(false));
        EXPECT_TRUE(web->hidesBottomBarWhenPushed());
        // main listens to the login page only; the page opened for an account already logged in
        // gets no delegate.
        EXPECT_EQ(web->webDelegate.lock().get(),
                  c.delegate ? static_cast<NUV_SMTradeWebViewControllerDelegate*>(main.get()) : nullptr);
    }

    // Without the trade pages' screen in the build, nothing opens.
    classes.add(UQ_MainReciveDataVC::kTradeWebClass, {});
    // A known user keeps the route clear of registration, whose screen would be pushed and change
    // the depth.
    NUV_SettingManager::shareInstance()->setSIdentifierId("13800000000");
    main->selectedNavigation()->popToRootViewControllerAnimated(false);
    const size_t depth = main->selectedNavigation()->viewControllers().size();
    send(subscription, NUV_MainViewController::kMsgPushMessage);
    EXPECT_EQ(main->selectedNavigation()->viewControllers().size(), depth);
}

TEST_F(MainViewControllerRouterTest, AWebActivityTargetPushesItsPageWithoutAnimation) {
    show();
    const size_t depth = main->selectedNavigation()->viewControllers().size();
    // Activity targets follow the same rule for addresses as pushed messages: one that is not a
    // web address opens nothing.
    for (const char* url : {"javascript:alert(1)", "file:///etc/hosts"})
        main->jumpToSubViewControllersWith(Value::dictionary({{"functionCode", "UQ_WebView"}, {"srcUrl", url}}));
    EXPECT_EQ(main->selectedNavigation()->viewControllers().size(), depth);

    main->jumpToSubViewControllersWith(
        Value::dictionary({{"functionCode", "UQ_WebView"}, {"srcUrl", "https://127.0.0.1/activity.html"}}));
    auto web = std::dynamic_pointer_cast<UQ_NetWebViewController>(top());
    ASSERT_TRUE(web);
    EXPECT_TRUE(web->hidesBottomBarWhenPushed());
    EXPECT_EQ(web->urlPath, "https://127.0.0.1/activity.html");
}

TEST_F(MainViewControllerRouterTest, TheRepoTargetPushesTheReverseRepoList) {
    show();
    const size_t depth = main->selectedNavigation()->viewControllers().size();
    main->jumpToSubViewControllersWith(Value::dictionary({{"functionCode", "UQ_HQ_GZNHG"}}));
    // Checked before looking at the top, so that a target which pushed nothing stops the test
    // here.
    ASSERT_EQ(main->selectedNavigation()->viewControllers().size(), depth + 1);
    auto list = std::dynamic_pointer_cast<UQ_MarketNationalDebtViewController>(top());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title().value_or(""), "国债逆回购");
    EXPECT_TRUE(list->hidesBottomBarWhenPushed());
    // Set up for Shenzhen, sort field 21; the list opens on Shanghai whatever it is given, and as 21 is none of its
    // columns' sorts, it asks in the server's order.
    EXPECT_EQ(list->nMarketId_, 2);
    EXPECT_EQ(list->nProType_, 530);
    EXPECT_EQ(list->nPXType_, 0);
    EXPECT_EQ(list->nPXDirect_, 0);
    EXPECT_EQ(list->nBeginNumber_, 0);
    EXPECT_FALSE(list->boardCode_);
}

TEST_F(MainViewControllerPopUpTest, APictureActivityShowsTheStationsPictureAndNoPictureEndsTheChain) {
    platform::UserDefaults::standard().set(NUV_MainViewController::kUpgradeShownKey, Value(true));
    settings->noticeDate = "20260302";
    auto picture = [&](const char* validTime, const char* imageUrl) {
        // Clears the other records first, which leaves the activity as the one pop-up that could
        // come.
        noPopUps();
        settings->actionDataDic = {{"type", Value("1")},
                                   {"validTime", Value(validTime)},
                                   {"imageUrl", Value(imageUrl)},
                                   {"functionCode", Value("UQ_ZiXun")}};
    };
    show([&] { picture("1772500000000", "/api/image/activity_480x960.png"); });
    // The alert waits for its picture, and that comes over HTTP in real time, so the run loop has
    // to turn until it is there.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return bool(activityIn(*main->view())); },
                                                   testsupport::kRealTimeWait));
    auto activity = activityIn(*main->view());
    EXPECT_EQ(main->alertView.lock(), activity);
    ASSERT_TRUE(activity->sourceDic);
    EXPECT_EQ((*activity->sourceDic)["functionCode"], Value("UQ_ZiXun"));
    EXPECT_EQ(at(0).capturedRequests("/api/image/activity_480x960.png").size(), 1u);
    activity->removeFromSuperview();

    // Another activity whose picture is not there: nothing shows.
    window->setHidden(true);
    // Needs a new validTime: with the old one the activity would count as already shown and the
    // missing picture would not be asked for.
    show([&] { picture("1772600000000", "/no/such/picture.png"); });
    std::string base = at(0).baseURL();
    // The base address ends in a slash and the path begins with one, so one of them goes, to match
    // the address the loader recorded.
    base.pop_back();
    // Waits for the load to have failed. Checking at once would pass merely because the answer had
    // not come yet.
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [&] { return platform::ImageLoader::shared().hasFailed(base + "/no/such/picture.png"); },
        testsupport::kRealTimeWait));
    EXPECT_FALSE(activityIn(*main->view()));
    // The time is stored although nothing was shown.
    EXPECT_EQ(settings->actionViewTimeStr, "1772600000000");
}

TEST_F(MainViewControllerTest, SnapshotOfTheMainScreenWithTheBarAtTheBottom) {
    // Real text measuring for the picture, set before show() so that the layout uses it too; the
    // old measurer returns at the end of the test.
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    show();
    main->setShowBadge();
    // Lets running animations and queued work finish, so the picture shows the settled state.
    clock().advance(1);
    platform::RunLoop::main().runOnce();
    auto shot = ui::snapshotImage(*window, 2);
    ASSERT_TRUE(shot);
    SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, "main"));
    // The tab bar fills the window's width at its bottom edge.
    const auto bar = tabs->tabBar();
    // The bar's bounds are in its own coordinates; converting them to the window makes the edges
    // comparable with the screen.
    const auto inWindow = bar->convertRectToView(bar->bounds(), window.get());
    const auto screen = window->bounds();
    EXPECT_EQ(inWindow.origin.x, 0);
    EXPECT_EQ(inWindow.size.width, screen.size.width);
    EXPECT_EQ(inWindow.origin.y + inWindow.size.height, screen.size.height);
    EXPECT_EQ(tabs->view()->frame(), main->view()->bounds());
}

// On a notch screen the navigation bar starts below the status bar's 44 points and the tab bar's items stay above the
// home indicator's 34, with the bar's background under them to the bottom edge.
TEST_F(MainViewControllerTest, SnapshotsKeepBarsInsideTheNotchScreensInsets) {
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    // top is the height of the status bar and bottom that of the home indicator, in points; 0
    // means the screen has no indicator.
    struct Case {
        platform::ScreenProfile profile;
        double top;
        double bottom;
    };
    const Case cases[] = {
        {ui::ScreenProfiles::iPhone8(), 20, 0},
        {ui::ScreenProfiles::iPhoneX(), 44, 34},
        {ui::ScreenProfiles::iPhoneXR(), 44, 34},
        {{414, 896, 3}, 44, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.profile.width)) + "x" + std::to_string(int(c.profile.height)));
        // Has to come before show(), as the window takes its size from the profile, and lasts to
        // the end of the loop's body.
        ui::ScopedScreenProfile screen(c.profile);
        // There is no window on the first pass; later the one from the previous profile is hidden
        // before a new one is made.
        if (window) window->setHidden(true);
        show();
        const double W = c.profile.width, H = c.profile.height;
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(
            testsupport::writeSnapshotPNG(*shot, "insets-" + std::to_string(int(W)) + "x" + std::to_string(int(H))));
        const auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(tabs->selectedViewController());
        ASSERT_TRUE(navigation);
        const auto navBar = navigation->navigationBar();
        EXPECT_EQ(navBar->convertRectToView(navBar->bounds(), window.get()), (platform::Rect{0, c.top, W, 44}));
        const auto tabBar = tabs->tabBar();
        // On an iPhone X, 375 by 812, the bar starts at 812 - 49 - 34 = 729 and is 83 high. On an
        // iPhone 8, 667 high, it starts at 618 and is 49 high.
        EXPECT_EQ(tabBar->convertRectToView(tabBar->bounds(), window.get()),
                  (platform::Rect{0, H - 49 - c.bottom, W, 49 + c.bottom}));

        // Nothing but the bar's background under the status bar; the title within the bar below it.
        const auto barColour = testsupport::at(*shot, 1, 1);
        // Compares with the colour near the top left corner, which is plain background; the
        // tolerance of 0.05 absorbs small rendering differences.
        const auto other = [&](const platform::Color& colour) { return !testsupport::near(colour, barColour, 0.05); };
        EXPECT_EQ(testsupport::count(*shot, {0, 0, W, c.top}, other), 0);
        // Looks at the middle half of the width, where the title sits, and asks for more than a
        // few stray pixels.
        EXPECT_GT(testsupport::count(*shot, {W / 4, c.top, W / 2, 44}, other), 20);
        // The tab bar's background fills the home indicator's area; its items sit above it.
        const auto tabColour = testsupport::at(*shot, 1, H - 1);
        // Sampled two points below the bar's upper edge: the same colour here and at the bottom of
        // the screen means one unbroken background.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 1, H - 49 - c.bottom + 2), tabColour, 0.05));
        const auto item = [&](const platform::Color& colour) { return !testsupport::near(colour, tabColour, 0.05); };
        // Without a home indicator the rectangle has no height, so the count is 0 on that screen
        // in any case.
        EXPECT_EQ(testsupport::count(*shot, {0, H - c.bottom, W, c.bottom}, item), 0);
        EXPECT_GT(testsupport::count(*shot, {0, H - 49 - c.bottom + 2, W, 45}, item), 200);
    }
}

namespace {

// The launch code's upgrade download, counted.
class UpgradingMain : public NUV_MainViewController {
    APP_OBJECT(UpgradingMain, NUV_MainViewController)
public:
    int upgrades = 0;
    // Counts and does not call the base, so the test opens no download.
    void jumpToUpgradeView() override { ++upgrades; }

protected:
    UpgradingMain() = default;
};

} // namespace

TEST_F(MainViewControllerTest, TheUpgradeAlertsButtonsOpenTheDownload) {
    // Never shown: the alert's callbacks are called directly, so neither a window nor tabs are
    // needed.
    auto upgrading = UpgradingMain::create();
    struct Case {
        int64_t tag;
        bool ok; // the right (OK) button, else cancel
        int upgrades;
    };
    // A forced upgrade opens the download even from the cancel button, an optional one only from
    // OK, and an alert with any other tag does nothing.
    const Case cases[] = {{NUV_MainViewController::kForcedUpgradeAlertTag, false, 1},
                          {NUV_MainViewController::kOptionalUpgradeAlertTag, true, 1},
                          {NUV_MainViewController::kOptionalUpgradeAlertTag, false, 0},
                          {12345, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The controller is shared by all cases, so the count starts again for each.
        upgrading->upgrades = 0;
        auto alert =
            HOLV_AlertView::createAlertViewWithTitle("", "", platform::TextAlignment::Center, "", "", c.tag, nullptr);
        alert->setTag(c.tag);
        if (c.ok)
            upgrading->alertViewOK({}, *alert);
        else
            upgrading->alertViewCancelWithAlertView(*alert);
        EXPECT_EQ(upgrading->upgrades, c.upgrades);
    }
}
