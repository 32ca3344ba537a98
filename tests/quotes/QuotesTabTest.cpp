/*
 * Runs the quotes tab on a simulated phone screen against a local station and checks what is
 * shown, asked and logged. Tests that need market pages first register replacement classes, then
 * show the tab root and tap its second segment, or send a jump message, which loads the market
 * container and builds its pages. The container is read through the shared root, so root must be
 * set before any page is looked up. Pages count how often they are asked, cancelled and answered,
 * and the checks compare those counts before and after a step. Time moves when a test advances the
 * clock, so each wait follows the action it belongs to.
 */
#include "MarketTestPages.h"

#include "account/analytics/UQ_AppLaunchTool.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarAppearance.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "quotes/NUV_HangQingViewController.h"
#include "quotes/NUV_MarketViewController.h"
#include "shell/UQ_AutoRefreshHandle.h"
#include "skin/UINavigationBar+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "station/Station.h"
#include "support/RealTimeWait.h"
#include "support/ScreenFixture.h"
#include "watchlist/NUV_ZiXuanViewController.h"
#include "widgets/NUV_SegmentButton.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <gtest/gtest.h>

using namespace quotestest;
using platform::Analytics;
using platform::Rect;
namespace drive = platform::ui::drive;
namespace ui = platform::ui;

namespace {

// Holds the state the tests share: the scoped class registrations and the tab root last shown. The
// helpers below read both, so a test that skips showTabRoot has to assign root itself.
class QuotesTabTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        useAppResources();
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        startStations({testsupport::serving({202}, "行情")});
        clock().setLocal(2026, 3, 4, 10, 30, 0); // a Wednesday in the morning session
        // Works on the same registrations that the tests add to later, so it has to run before any
        // page class is added.
        withoutAppMarketPages(classes);
    }
    // The pages the tests register: Shanghai/Shenzhen and sectors, and a screen under the Hong Kong page's name
    // that is not a market page; the indices page's class does not exist.
    void registerPages() {
        classes.add("NUV_MarketHSViewController", [] { return HSPage::create(); });
        classes.add("NUV_MarketBKViewController", [] { return SectorsPage::create(); });
        // Three classes are registered but the container ends up with two pages, because this
        // screen is rejected. Page indices therefore count the pages actually made: 0 is
        // Shanghai/Shenzhen and 1 is sectors.
        classes.add("NUV_MarketGGViewController", [] { return NotAPage::create(); });
    }
    // Replaces root on each call. A test that shows the tab several times reads the newest
    // container through market() and page().
    std::shared_ptr<NUV_HangQingViewController> showTabRoot() {
        root = NUV_HangQingViewController::create();
        show(root);
        return root;
    }
    std::shared_ptr<NUV_MarketViewController> market() const { return root->marketViewController(); }
    // Looks the page up by its position among the pages made. A missing index throws from at(),
    // and a page that is not a TestPage comes back as null. The container must have built its
    // pages first.
    std::shared_ptr<TestPage> page(size_t i) const {
        return std::dynamic_pointer_cast<TestPage>(market()->allFunViewControllerArray().at(i));
    }
    // A failed ASSERT here leaves this helper but not the calling test. The run loop turns once
    // after the tap so that queued work is done before the caller checks anything.
    static void tapSegment(const NUV_SegmentedControlView& bar, size_t index) {
        ASSERT_LT(index, bar.buttons().size());
        ASSERT_TRUE(drive::tap(*bar.buttons()[index]));
        platform::RunLoop::main().runOnce();
    }
    // A segment without a name gives an empty string instead of being skipped, so positions in the
    // result match the segments.
    static std::vector<std::string> titles(const NUV_SegmentedControlView& bar) {
        std::vector<std::string> out;
        for (int64_t i = 0; i < bar.getSegmentControlButtonCount(); ++i)
            out.push_back(bar.getSegmentControlButtonNameWithIndex(i).value_or(""));
        return out;
    }
    // Joins service and id with a colon and keeps the label optional, so an event logged without a
    // label stays distinct from one with an empty label.
    static std::vector<std::pair<std::string, std::optional<std::string>>> events() {
        std::vector<std::pair<std::string, std::optional<std::string>>> out;
        for (const auto& e : Analytics::shared()->events()) out.emplace_back(e.service + ":" + e.id, e.label);
        return out;
    }

    // Declared before root, so it is destroyed after root has let go of its screen.
    testsupport::ScopedClasses classes;
    std::shared_ptr<NUV_HangQingViewController> root;
};

} // namespace

TEST_F(QuotesTabTest, TheQuotesTabShowsTheTabRootWithTheWatchListFirst) {
    // Made by name through the registry, so the test also proves that the name is registered. An
    // unknown name or another type gives null, and the ASSERT ends the test before root is used.
    auto made = std::dynamic_pointer_cast<NUV_HangQingViewController>(
        platform::ClassRegistry::create("NUV_HangQingViewController"));
    ASSERT_TRUE(made);
    root = made;
    show(root);
    auto bar = root->segmentBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(root->navigationItem()->titleView(), bar);
    EXPECT_EQ(titles(*bar), (std::vector<std::string>{"自选", "行情"}));
    EXPECT_EQ(bar->frame().size, (platform::Size{123, 27}));
    EXPECT_EQ(root->currentSegmentIndex, 0);
    // The watch-list's view is shown; the container is a child screen whose view is not loaded yet.
    EXPECT_EQ(root->ziXuanViewController()->view()->superview(), root->view());
    EXPECT_FALSE(root->marketViewController()->isViewLoaded());
    EXPECT_EQ(root->ziXuanViewController()->view()->frame(), (Rect{0, 0, 375, root->view()->frame().size.height}));
    // Opening the tab on the watch-list logs nothing; events come from switching.
    EXPECT_TRUE(Analytics::shared()->events().empty());
    // The band behind the status bar in the quotes colour.
    ASSERT_TRUE(root->statusView());
    EXPECT_EQ(root->statusView()->superview(), root->view());
    // The band starts 20 points above the view and is 20 high, so it ends exactly at the view's
    // top edge.
    EXPECT_EQ(root->statusView()->frame(), (Rect{0, -20, 375, 20}));
    // Compares the skin key instead of a colour, so the check does not depend on which colour the
    // current skin gives that key.
    EXPECT_EQ(UQ_Skin::uq_backgroundColorCollector(*root->statusView())->collectorKey(),
              "NavigationBar_Color_HQBackground");
}

// The idle timer follows the tab root's appearance: it is disabled when the root appears with the
// setting on, and enabled again when another screen covers it.
TEST_F(QuotesTabTest, TheScreenStaysLitOnTheQuotesTabOnlyWhenTheUserChoseIt) {
    EXPECT_FALSE(ui::Application::shared()->idleTimerDisabled());
    platform::UserDefaults::standard().set("HANGQINGISLIGHT", true);
    showTabRoot();
    EXPECT_TRUE(ui::Application::shared()->idleTimerDisabled());
    navigation->pushViewController(NUV_ZiXuanViewController::create(), false);
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(ui::Application::shared()->idleTimerDisabled());
    navigation->popViewControllerAnimated(false);
    platform::RunLoop::main().runOnce();
    EXPECT_TRUE(ui::Application::shared()->idleTimerDisabled());

    // Changed while the root is on screen, then checked after leaving and coming back. Had the
    // root kept the earlier value, the timer would be disabled again on return.
    platform::UserDefaults::standard().set("HANGQINGISLIGHT", false);
    navigation->pushViewController(NUV_ZiXuanViewController::create(), false);
    navigation->popViewControllerAnimated(false);
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(ui::Application::shared()->idleTimerDisabled());
}

TEST_F(QuotesTabTest, SegmentsSwitchOnceWithTheirAnalyticsAndTheSelectedOneDoesNothing) {
    registerPages();
    showTabRoot();
    auto bar = root->segmentBar();

    // Segment 0 is already selected, so the tap must neither log an event nor take the
    // watch-list's view away.
    tapSegment(*bar, 0);
    EXPECT_TRUE(Analytics::shared()->events().empty());
    EXPECT_TRUE(root->ziXuanViewController()->view()->superview());

    tapSegment(*bar, 1);
    EXPECT_EQ(root->currentSegmentIndex, 1);
    EXPECT_EQ(market()->view()->superview(), root->view());
    // The outgoing screen's view is removed from the root, not just hidden, so having a superview
    // tells which of the two is showing.
    EXPECT_FALSE(root->ziXuanViewController()->view()->superview());
    EXPECT_FALSE(root->statusView()->superview()) << "the band comes back at the next appearance";
    // A repeated tap on the selected segment. Its lack of effect is proved further down, where the
    // whole test has logged just three events.
    tapSegment(*bar, 1);

    // Message 9 from the router shows the watch-list.
    root->reciveData(platform::Value(), NUV_HangQingViewController::kMsgShowZiXuan);
    EXPECT_EQ(root->currentSegmentIndex, 0);
    EXPECT_EQ(root->ziXuanViewController()->view()->superview(), root->view());
    EXPECT_FALSE(market()->view()->superview());

    const auto seen = events();
    // The container's first build selects its first page before the tab's own event.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, "Umeng:mode_hangqing_NUV_HangQingHome_HS");
    EXPECT_EQ(seen[1], (std::pair<std::string, std::optional<std::string>>{
                           std::string(UQ_AppLaunchTool::kBaiduService) + ":market001", "顶部市场Tab点击量"}));
    EXPECT_EQ(seen[2],
              (std::pair<std::string, std::optional<std::string>>{"Umeng:mode_hangqing_NUV_ZiXuan", std::nullopt}));
}

// Follows one container from its build through a page switch to a repeated tap, checking titles,
// layout, requests and events on the way.
TEST_F(QuotesTabTest, PagesTitlesAndAnalyticsComeFromTheEntriesThatMadeAPage) {
    registerPages();
    showTabRoot();
    tapSegment(*root->segmentBar(), 1);

    ASSERT_EQ(market()->allFunViewControllerArray().size(), 2u);
    EXPECT_EQ(page(0)->className(), "NUV_MarketHSViewController");
    EXPECT_EQ(page(1)->className(), "NUV_MarketBKViewController");
    EXPECT_EQ(titles(*market()->segmentView()), (std::vector<std::string>{"沪深", "板块"}));

    // Geometry of a 375 x 667 screen: bar 36 high from -0.5, a 1-point line, pages 513 high side by side.
    EXPECT_EQ(market()->segmentView()->frame(), (Rect{0, -0.5, 375, 36}));
    // The bar starts at -0.5 and is 36 high, so it ends at 35.5. The line takes one more point,
    // which puts the scroll area at 36.5.
    EXPECT_EQ(market()->breakLineSegToScrView()->frame(), (Rect{0, 35.5, 375, 1}));
    auto scroll = market()->scrollView();
    // Of 667 points, 20, 44 and 49 are taken, leaving 554. The area loses another 36.5 and is
    // 517.5 high, while the pages lose 35 and are 519 high, 1.5 more than the area that shows
    // them.
    EXPECT_EQ(scroll->frame(), (Rect{0, 36.5, 375, 667 - 20 - 44 - 49 - 36.5}));
    EXPECT_EQ(scroll->contentSize().width, 750);
    for (size_t i = 0; i < 2; ++i) {
        // Both pages see x 0 while loading, the second one too. It stands at 375 only after the
        // container has placed it.
        EXPECT_EQ(page(i)->frameAtLoad, (Rect{0, 0, 375, 667 - 20 - 44 - 49 - 35.0})) << "set before the view";
        EXPECT_EQ(page(i)->view()->frame(), (Rect{375.0 * double(i), 0, 375, 519})) << i;
    }

    // The container asks its first page when first shown.
    EXPECT_EQ(page(0)->asked, 1);
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(page(0)->replies, 1);

    // The second title selects the second page: the first is cancelled, the second asked once.
    page(0)->requestData();
    // Counted after the extra request has been sent, so the difference contains only the cancel
    // caused by the switch. Without that request nothing would be in flight to cancel.
    const int cancelsBefore = page(0)->cancels;
    tapSegment(*market()->segmentView(), 1);
    EXPECT_EQ(market()->currentSegmentIndex, 1);
    EXPECT_EQ(scroll->contentOffset().x, 375);
    EXPECT_EQ(page(0)->cancels - cancelsBefore, 1);
    EXPECT_EQ(page(1)->asked, 1);
    ASSERT_TRUE(advanceAndWaitForReplies(1));
    EXPECT_EQ(page(0)->replies, 1) << "the left page's reply never arrives";
    EXPECT_EQ(page(1)->replies, 1);

    // The selected title again cancels and asks that page again.
    const int selectedCancels = page(1)->cancels;
    // Unlike the tab's own bar, this bar treats a tap on the selected title as a refresh. The page
    // is cancelled and asked again, and its event is logged a second time, which is why BK appears
    // twice below.
    tapSegment(*market()->segmentView(), 1);
    EXPECT_EQ(page(1)->cancels - selectedCancels, 1);
    EXPECT_EQ(page(1)->asked, 2);

    std::vector<std::string> pageEvents;
    for (const auto& [id, label] : events())
        if (id.find("mode_hangqing_NUV_HangQingHome") != std::string::npos) pageEvents.push_back(id);
    EXPECT_EQ(pageEvents, (std::vector<std::string>{"Umeng:mode_hangqing_NUV_HangQingHome_HS",
                                                    "Umeng:mode_hangqing_NUV_HangQingHome_BK",
                                                    "Umeng:mode_hangqing_NUV_HangQingHome_BK"}));
}

TEST_F(QuotesTabTest, ASwipeSelectsTheNearestPageAndSwitchesOnce) {
    registerPages();
    classes.add("NUV_MarketOtherViewController", [] { return OtherPage::create(); });
    showTabRoot();
    // The station holds the first page's two requests (the one it sends on appearing and the one below), so both
    // are still in flight when the swipe cancels them, however quickly the station would answer; the second page's
    // request is answered as usual.
    at(0).setFault("/api/quote/pb_stockRank", station::Fault::stall().only(2));
    at(0).clearCaptured();
    tapSegment(*root->segmentBar(), 1);
    ASSERT_EQ(market()->allFunViewControllerArray().size(), 3u);
    auto scroll = market()->scrollView();

    // A finger flicks the pages left: the area comes to rest on the second page, which the bar follows.
    page(0)->requestData();
    ASSERT_EQ(page(0)->asked, 2);
    // Waits until both requests have reached the station. Otherwise the second page's request
    // could use up one of the two stalls and never be answered.
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [&] { return at(0).capturedRequests("/api/quote/pb_stockRank").size() == 2; }, testsupport::kRealTimeWait));
    const int cancelsBefore = page(0)->cancels;
    ASSERT_TRUE(drive::dragScrollView(*scroll, {250, 0}, true));
    // The drag alone covers 250 of the 375 points; moving the clock on lets the scroll area come
    // to rest on the page edge before the offset is read.
    clock().advance(2);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(scroll->contentOffset().x, 375);
    EXPECT_EQ(market()->currentSegmentIndex, 1);
    EXPECT_EQ(market()->segmentView()->nCurrSelectIndex, 1);
    // One cancel covers both outstanding requests, so the count rises by one although two replies
    // are dropped.
    EXPECT_EQ(page(0)->cancels - cancelsBefore, 1);
    EXPECT_EQ(page(1)->asked, 1);
    ASSERT_TRUE(advanceAndWaitForReplies(1));
    EXPECT_EQ(page(0)->replies, 0) << "both of the left page's requests were cancelled";
    EXPECT_EQ(page(1)->replies, 1);
    at(0).releaseStalls();

    // Offsets a hair either side of a page edge belong to the nearest page.
    struct Case {
        // Rounding is needed, not truncation: 750 - 1e-6 is just under two pages and must give 2.
        // Likewise 375 * 1.4 is 525 and gives 1, while 375 * 1.6 is 600 and gives 2.
        double x;
        int64_t index;
    } cases[] = {{375 + 1e-6, 1}, {750 - 1e-6, 2}, {375 * 1.4, 1}, {375 * 1.6, 2}, {1e-6, 0}};
    for (const auto& c : cases) {
        // The cases build on each other, starting from page 1. The first stays there and must ask
        // nothing; the next four each land on a different page and ask it once.
        const int64_t before = market()->currentSegmentIndex;
        const int asked = page(size_t(c.index))->asked;
        scroll->setContentOffset({c.x, 0});
        // Setting the offset does not by itself end a scroll here, so the test makes the delegate
        // call that selects the page.
        market()->scrollViewDidEndDecelerating(*scroll);
        EXPECT_EQ(market()->currentSegmentIndex, c.index) << c.x;
        EXPECT_EQ(page(size_t(c.index))->asked - asked, before == c.index ? 0 : 1) << c.x;
    }
}

TEST_F(QuotesTabTest, AJumpBeforeTheTabWasShownOpensTheNamedPageOnceBothBarsExist) {
    registerPages();
    // Created without showTabRoot, because the message has to arrive while neither the root's view
    // nor the bars exist. The jump must be kept until they do.
    root = NUV_HangQingViewController::create();
    const auto entry = platform::Value::dictionary({{"functionCode", "NUV_HangQingHome_BK"}});
    root->reciveData(entry, NUV_HangQingViewController::kMsgOpenMarketPage);
    EXPECT_FALSE(root->isViewLoaded());

    show(root);
    EXPECT_EQ(root->currentSegmentIndex, 1);
    EXPECT_EQ(root->segmentBar()->nCurrSelectIndex, 1);
    EXPECT_EQ(market()->view()->superview(), root->view());
    EXPECT_EQ(market()->currentSegmentIndex, 1);
    EXPECT_EQ(page(1)->asked, 1);
    ASSERT_TRUE(advanceAndWaitForReplies(1));
    // The first page was asked once while the container was built, and the jump cancelled that
    // request. This is also why its count reaches 2, not 1, at the next jump.
    EXPECT_EQ(page(0)->replies, 0);
    EXPECT_EQ(page(1)->replies, 1);

    // Once shown, a jump selects at once; one naming no page asks the current page again; one that is not an
    // entry changes nothing.
    market()->reciveData(platform::Value::dictionary({{"functionCode", "NUV_HangQingHome_HS"}}), 5);
    EXPECT_EQ(market()->currentSegmentIndex, 0);
    EXPECT_EQ(page(0)->asked, 2);
    market()->reciveData(platform::Value::dictionary({{"functionCode", "NUV_HangQingHome_QQ"}}), 5);
    EXPECT_EQ(market()->currentSegmentIndex, 0);
    EXPECT_EQ(page(0)->asked, 3);
    // The text names a real page, but it is a plain string and not a dictionary with a
    // functionCode, so it is ignored without even a refresh.
    market()->reciveData(platform::Value("NUV_HangQingHome_BK"), 5);
    EXPECT_EQ(market()->currentSegmentIndex, 0);
    EXPECT_EQ(page(0)->asked, 3);
}

TEST_F(QuotesTabTest, AJumpToTheOtherMarketsPageHandsItTheEntryFirst) {
    classes.add("NUV_MarketHSViewController", [] { return HSPage::create(); });
    classes.add("NUV_MarketOtherViewController", [] { return OtherPage::create(); });
    showTabRoot();
    const auto entry = platform::Value::dictionary({{"functionCode", "NUV_HangQingHome_QT"}});
    // No segment was tapped before, so the jump itself has to switch the tab and load the
    // container.
    root->reciveData(entry, NUV_HangQingViewController::kMsgOpenMarketPage);
    EXPECT_EQ(market()->currentSegmentIndex, 1);
    EXPECT_EQ(page(1)->asked, 1);
    // Each pair holds the message number and the page's ask count on receipt. A count of 0 here,
    // against 1 now, proves the order.
    EXPECT_EQ(page(1)->received, (std::vector<std::pair<int64_t, int>>{{5, 0}})) << "handed the entry, then asked";
    EXPECT_TRUE(page(0)->received.empty());
}

TEST_F(QuotesTabTest, TheTimerReachesTheShownPageOnlyInTradingHoursAndTheRefreshItemAlways) {
    registerPages();
    showTabRoot();
    tapSegment(*root->segmentBar(), 1);
    ASSERT_TRUE(advanceAndWaitForReplies());
    // Interval, network state and navigation controller are all set before the handle starts, and
    // the 5 matches the advance made in each case.
    NUV_SettingManager::shareInstance()->nRefreshTimer = 5;
    NUV_SupportFunManager::shareInstance()->netWorkstatus = 2;
    auto handle = UQ_AutoRefreshHandle::create();
    handle->selectNav = navigation;

    struct Case {
        const char* when;
        int day, hour, minute;
        bool asks;
    } cases[] = {
        {"Wednesday 10:30", 4, 10, 30, true},
        {"Wednesday 12:00", 4, 12, 0, false},
        {"Saturday 10:30", 7, 10, 30, false},
    };
    for (const auto& c : cases) {
        clock().setLocal(2026, 3, c.day, c.hour, c.minute, 0);
        handle->uq_startRefresh();
        // Read after the start, so the difference shows what the five seconds brought and not what
        // starting might have sent.
        const int before = page(0)->asked;
        ASSERT_TRUE(advanceAndWaitForReplies(5));
        // Stopped before the manual refresh and before the next case moves the clock, so no
        // further tick can enter the counts.
        handle->uq_stopRefresh();
        EXPECT_EQ(page(0)->asked - before, c.asks ? 1 : 0) << c.when;
        EXPECT_EQ(page(1)->asked, 0) << c.when;

        // The manual refresh goes to the shown page whatever the hour.
        root->handMovementRefresh();
        // Still measured from the same starting count: one tick plus one manual refresh gives 2 in
        // trading hours, and the manual one alone gives 1 outside them.
        EXPECT_EQ(page(0)->asked - before, c.asks ? 2 : 1) << c.when;
        ASSERT_TRUE(advanceAndWaitForReplies());
    }
}

TEST_F(QuotesTabTest, TheContainersGeometryFollowsTheScreenTheStatusBarAndTheTabBar) {
    registerPages();
    struct Case {
        const char* name;
        platform::ScreenProfile profile;
        bool inCall;
        // The page height subtracts the bar height less 1, the area height the bar height plus
        // 0.5. For 414 x 736 that is 623 - 38 = 585 and 623 - 39.5 = 583.5.
        double barHeight, pageHeight, areaHeight;
    } cases[] = {
        // Page height: screen - top inset - 44 - tab bar - e; the area below the bar and its line.
        {"375 x 667", ui::ScreenProfiles::iPhone8(), false, 36, 667 - 20 - 44 - 49 - 35.0, 667 - 20 - 44 - 49 - 36.5},
        {"375 x 812", ui::ScreenProfiles::iPhoneX(), false, 36, 812 - 44 - 44 - 83 - 35.0, 812 - 44 - 44 - 83 - 36.5},
        {"in a call", ui::ScreenProfiles::iPhone8(), true, 36, 667 - 40 - 44 - 49 - 35.0, 667 - 40 - 44 - 49 - 36.5},
        {"320 x 568", ui::ScreenProfiles::iPhone5(), false, 36, 568 - 20 - 44 - 49 - 35.0, 568 - 20 - 44 - 49 - 36.5},
        {"414 x 736", ui::ScreenProfiles::iPhonePlus(), false, 39, 736 - 20 - 44 - 49 - 38.0,
         736 - 20 - 44 - 49 - 39.5},
        // On its side the phone keeps the portrait bar and leaves the rest of its height to the pages.
        {"667 x 375", ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()), false, 36,
         375 - 20 - 44 - 49 - 35.0, 375 - 20 - 44 - 49 - 36.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile and the in-call state must be in place before the root is shown, since the
        // layout is worked out from them. The profile ends with the pass.
        ui::ScopedScreenProfile screen(c.profile);
        ui::StatusBar::shared().setInCall(c.inCall);
        // Hides the window of the previous pass before a new root is shown; the check covers a
        // pass where there is none yet.
        if (window) window->setHidden(true);
        showTabRoot();
        tapSegment(*root->segmentBar(), 1);
        const double width = c.profile.width;
        EXPECT_EQ(market()->segmentView()->frame(), (Rect{0, -0.5, width, c.barHeight}));
        EXPECT_EQ(market()->scrollView()->frame(), (Rect{0, c.barHeight - 0.5 + 1, width, c.areaHeight}));
        EXPECT_EQ(page(1)->view()->frame(), (Rect{width, 0, width, c.pageHeight}));
        EXPECT_EQ(page(1)->frameAtLoad, (Rect{0, 0, width, c.pageHeight}));
        // The status bar object is shared and not covered by the scoped profile, so its state is
        // put back by hand.
        ui::StatusBar::shared().setInCall(false);
        ASSERT_TRUE(advanceAndWaitForReplies());
    }
}

TEST_F(QuotesTabTest, QuoteScreensAboveTheTabRootGetTheirOwnBackButtonAndTheQuotesBarColour) {
    showTabRoot();
    EXPECT_FALSE(root->navigationItem()->leftBarButtonItem()) << "a tab root has nothing to go back to";
    // The cast to the parent class is what the test relies on: a quote screen made by name must
    // derive from it to get the back button and bar colour.
    auto detail = std::dynamic_pointer_cast<NUV_HangQingParentViewController>(
        platform::ClassRegistry::create("NUV_FSKLineVerViewController"));
    ASSERT_TRUE(detail);
    navigation->pushViewController(detail, false);
    platform::RunLoop::main().runOnce();
    auto item = detail->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(item && item->customView());
    EXPECT_EQ(item->customView()->frame().size, (platform::Size{30, 30}));
    auto painted =
        UQ_Skin::uq_backgroundImageFromColorCollector(*navigation->navigationBar(), platform::ui::BarMetrics::Default);
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->collectorKey(), "NavigationBar_Color_HQBackground");
    // Tapping the custom button must really pop the screen, which the check on the top screen
    // confirms.
    ASSERT_TRUE(drive::tapBarButtonItem(*item));
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(navigation->topViewController(), root);
}
