/*
 * Exercises the behaviour shared by the news lists: paging, footer and header states, placeholder,
 * spinner, no-network bar, scroll hand-over, no-picture mode and skins. RecordingList loads
 * nothing itself; it notes each requested page, and the test then plays the loader by calling one
 * of the two end methods. Network status is a shared setting that online() flips, and a list reads
 * it both when it is set up and later, so the order of online(), list() and the end calls matters.
 * The last test draws the empty list and counts pixels.
 */
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NoPictureModeManager.h"
#include "news/lists/NUV_NewsListBaseViewController.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/core/Bundle.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/URLOpener.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/EmptyDataSetView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/testing/Input.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "widgets/NUV_NoNetToastView.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;

namespace {

// A list that records the pages it is asked for; the test ends each load as a loader would.
class RecordingList : public NUV_NewsListBaseViewController {
    APP_OBJECT(RecordingList, NUV_NewsListBaseViewController)

public:
    // Pages in the order asked, with -1 for a load from the store alone. headerRefreshing gets one
    // entry for each entry here.
    std::vector<int64_t> pages;
    // Whether the header was still refreshing when a load started.
    std::vector<bool> headerRefreshing;
    // Number of switches to no-picture mode, so a repeated or unwanted switch shows up as a wrong
    // count.
    int noPicture = 0;
    // The base runs first, so the header flag is taken after the base has done its part. A list
    // without a header is recorded as not refreshing.
    void loadNewsListDataWithPageNumber(int64_t page) override {
        NUV_NewsListBaseViewController::loadNewsListDataWithPageNumber(page);
        pages.push_back(page);
        auto header = RefreshHeader::of(*listTableView());
        headerRefreshing.push_back(header && header->isRefreshing());
    }
    int64_t tableViewNumberOfRowsInSection(TableView&, int64_t) override { return int64_t(newsListModelArray.size()); }
    // Relies on "row" being registered with the table, which list() does before the screen is
    // shown.
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& p) override {
        return table.dequeueReusableCellWithIdentifier("row", p);
    }
    std::optional<double> tableViewHeightForRowAtIndexPath(TableView&, const IndexPath&) override { return 60; }
    void switchToNoPictureMode() override { ++noPicture; }
    // The column's rows in the news store, when the test says so.
    std::optional<bool> cached;
    // Unset falls through to the base's own lookup, which is different from a set false.
    bool hasCacheData() override { return cached ? *cached : NUV_NewsListBaseViewController::hasCacheData(); }

protected:
    RecordingList() = default;
};

// Fills in id, title and time, with the id repeated in the title so that rows differ.
std::shared_ptr<NUV_BaseNewsListModel> item(const std::string& id) {
    auto model = NUV_BaseNewsListModel::create();
    model->newsId = id;
    model->title = "标题" + id;
    model->sTime = "2026-03-02 09:30";
    return model;
}

class NewsListBaseTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        // Network status is shared, so each test starts online whatever the one before it left
        // behind.
        online(true);
    }
    // Changes the status value alone. The tests look for its effect after the next load, end or
    // reload of a list.
    void online(bool reachable) { NUV_SupportFunManager::shareInstance()->netWorkstatus = reachable ? 2 : 0; }
    // Type and cell class are set before show(), because showing the screen sets the list up. No
    // page is recorded by that: the first entry in pages comes from the test's own pull.
    std::shared_ptr<RecordingList> list(const std::string& funType = "N1") {
        auto screen = RecordingList::create();
        screen->reqFunType = funType;
        screen->listTableView()->registerClass<TableViewCell>("row");
        show(screen);
        return screen;
    }
    // Reloads and lays out first, so the placeholder reflects the current rows and network.
    // "(none)" stands for two cases: no placeholder view, or one whose title is hidden.
    std::string placeholderTitle(RecordingList& screen) {
        screen.reloadTableView();
        screen.listTableView()->layoutIfNeeded();
        auto placeholder = screen.listTableView()->emptyDataSetView();
        if (!placeholder || placeholder->titleLabel()->hidden()) return "(none)";
        return placeholder->titleLabel()->text();
    }
};

TEST_F(NewsListBaseTest, PullsAskForPageZeroThenTheNextPagesAndOfflineForTheStoreOnly) {
    auto screen = list();
    EXPECT_EQ(screen->currentPageNumer, 0);
    screen->pullToRefresh();
    for (int i = 0; i < 3; ++i) screen->pullToLoadMore();
    // The refresh gives 0 and the three further pulls 1, 2 and 3, although no load was ended in
    // between.
    EXPECT_EQ(screen->pages, (std::vector<int64_t>{0, 1, 2, 3}));
    online(false);
    // This goes through the header's animation, unlike pullToRefresh() above, so the clock has to
    // move before the load is recorded.
    screen->startPullToRefreshAnimation();
    clock().advance(1);
    EXPECT_EQ(screen->pages.back(), -1);
    EXPECT_FALSE(screen->headerRefreshing.back()) << "the header ends before the store is asked";

    EXPECT_EQ(NUV_NewsListBaseViewController::sinceIdForPage(0), "0");
    EXPECT_EQ(NUV_NewsListBaseViewController::sinceIdForPage(3), "3");
    // Page -1 has no since id at all, as opposed to "0", because it concerns the store and not the
    // station.
    EXPECT_EQ(NUV_NewsListBaseViewController::sinceIdForPage(-1), std::nullopt);

    // A new list is needed here: the starting page depends on the network at set-up, and the first
    // list was set up online.
    auto offline = list();
    EXPECT_EQ(offline->currentPageNumer, -1) << "set up without network";
}

TEST_F(NewsListBaseTest, ALoadEndsInNoMoreDataOrBackToIdle) {
    auto screen = list();
    screen->newsListModelArray = {item("1")};
    auto footer = RefreshFooter::of(*screen->listTableView());
    ASSERT_TRUE(footer);
    screen->pullToLoadMore();
    screen->endRefreshAnimationWithNoMoreData();
    EXPECT_EQ(footer->state(), RefreshState::NoMoreData);
    EXPECT_EQ(footer->title(RefreshState::NoMoreData), "已加载全部数据");
    EXPECT_EQ(footer->stateLabel()->text(), "已加载全部数据");
    // A refresh after the end of the data must open the footer again. Ending it the ordinary way
    // brings back Idle and its own text, and stops the header too.
    screen->pullToRefresh();
    screen->endRefreshAnimation();
    EXPECT_EQ(footer->state(), RefreshState::Idle);
    EXPECT_EQ(footer->stateLabel()->text(), "上拉加载更多内容");
    EXPECT_FALSE(RefreshHeader::of(*screen->listTableView())->isRefreshing());
}

TEST_F(NewsListBaseTest, ThePlaceholderSaysWhatTheNetworkAndTheRowsLeave) {
    // rowsOrCache means rows in the list when online and rows in the store when offline. The
    // titles depend on the type as well: 收藏 has its own text in both network states, and the two
    // differ in their last two characters.
    struct Case {
        bool reachable;
        bool rowsOrCache;
        std::string funType;
        std::string title;
    } cases[] = {
        {true, true, "N1", "(none)"},
        {true, false, "收藏", "您暂无收藏记录"},
        {true, false, "S4", "暂无资讯内容哦~"},
        {false, true, "N9", "(none)"},
        {false, false, "收藏", "您暂无收藏资讯"},
        {false, false, "N1", "网络不给力 \n 请重新设置网络"},
    };
    auto screen = list();
    screen->endRefreshAnimation(); // the first load is over
    for (auto& c : cases) {
        SCOPED_TRACE(c.funType + (c.reachable ? " online" : " offline"));
        online(c.reachable);
        screen->reqFunType = c.funType;
        screen->newsListModelArray.clear();
        if (c.reachable && c.rowsOrCache) screen->newsListModelArray = {item("1")};
        // The condition groups as (offline and rowsOrCache), then the choice. Only the N9 case
        // forces true; the other five leave the override unset, so the offline cases without rows
        // ask the base for its real answer.
        screen->cached = !c.reachable && c.rowsOrCache ? std::optional<bool>(true) : std::nullopt;
        EXPECT_EQ(placeholderTitle(*screen), c.title);
    }
    // Back to online and empty, since the last case in the table left the network off.
    online(true);
    screen->newsListModelArray.clear();
    screen->reloadTableView();
    auto placeholder = screen->listTableView()->emptyDataSetView();
    ASSERT_TRUE(placeholder);
    EXPECT_TRUE(placeholder->imageView()->image()) << "the empty-content picture";
    EXPECT_TRUE(screen->listTableView()->scrollEnabled());

    // The same empty online list now counts as loading: the placeholder view is still there, but
    // with neither title nor picture.
    screen->isLoading = true;
    EXPECT_EQ(placeholderTitle(*screen), "(none)") << "blank during the first load";
    EXPECT_FALSE(screen->listTableView()->emptyDataSetView()->imageView()->image());
}

TEST_F(NewsListBaseTest, TheSpinnerShowsOnlyInTheFirstLoadWithNetwork) {
    auto screen = list();
    // Called directly because showing the list does not ask for a page by itself.
    screen->loadNewsListDataWithPageNumber(0);
    EXPECT_TRUE(screen->indicatorView()->isAnimating());
    screen->endRefreshAnimation();
    EXPECT_FALSE(screen->indicatorView()->isAnimating());
    // This load comes after one that has ended, so it is no longer the first and must leave the
    // spinner still, even with network.
    screen->pullToRefresh();
    EXPECT_FALSE(screen->indicatorView()->isAnimating());

    online(false);
    // A second list is used so that this is again a first load, with the missing network as the
    // difference.
    auto offline = list();
    offline->loadNewsListDataWithPageNumber(-1);
    EXPECT_FALSE(offline->indicatorView()->isAnimating());
}

TEST_F(NewsListBaseTest, TheNoNetworkBarFollowsTheNetworkAtEveryEndAndOpensTheAppsSettings) {
    auto screen = list();
    // Finds the bar by its tag among the direct subviews. Both returns need the same type for the
    // lambda to compile, hence the empty shared_ptr instead of nullptr.
    auto bar = [&] {
        for (auto& view : screen->view()->subviews())
            if (view->tag() == NUV_NewsBaseViewController::kNoNetworkBarTag) return view;
        return std::shared_ptr<View>();
    };
    online(false);
    // The bar is brought up to date when a load ends, so each change of network here is followed
    // by an end call before the bar is looked for.
    screen->endRefreshAnimationWithNoMoreData();
    ASSERT_TRUE(bar());
    EXPECT_EQ(bar()->frame().size.height, NUV_NoNetToastView::kHeight);
    // Empties the record, so the two calls counted below come from the button.
    URLOpener::clearCalls();
    std::dynamic_pointer_cast<NUV_NoNetToastView>(bar())->onButtonClick();
    auto calls = URLOpener::calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], (URLOpener::Call{URLOpener::Call::Kind::Open, "app-settings:", true}));
    EXPECT_FALSE(URLOpener::openURL("app-settings:other")) << "the scheme opens the app's own page only";

    online(true);
    screen->endRefreshAnimation();
    EXPECT_FALSE(bar());

    online(false);
    // With this flag set, an end without network must not bring the bar back.
    screen->notShowNetworkSettingBar = true;
    screen->endRefreshAnimation();
    EXPECT_FALSE(bar());
}

TEST_F(NewsListBaseTest, ASecondListsSetUpBindsTheFirstListsColoursAgain) {
    auto first = list();
    // Red marks the table, so finding the skin's colour there afterwards proves that it was bound
    // again.
    first->listTableView()->setBackgroundColor(Color::redColor());
    int reloads = 0;
    // Added after the first list exists, so the one notification counted comes from the second
    // list's set-up.
    auto token = NotificationCenter::defaultCenter().addObserverForName("kNightModeStateSwitchNotification",
                                                                        [&](const Notification&) { ++reloads; });
    list("N3");
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(first->listTableView()->backgroundColor(), UQ_SkinCollector::currentColor("HangQing_background_color"));
}

TEST_F(NewsListBaseTest, PullingPastTheTopLetsTheTabScrollAndTheTabsMessagesSetCanScroll) {
    auto screen = list();
    // The observer writes an empty string when the post has no dictionary, no "canScroll" key or a
    // value that is not a string. A malformed post therefore still counts, but does not match "1".
    std::vector<std::string> leaves; // the "canScroll" of each post
    auto token = NotificationCenter::defaultCenter().addObserverForName("Home_Leave_Top", [&](const Notification& n) {
        auto* info = n.userInfo.dictionaryPtr();
        // Without a dictionary this is just a placeholder iterator; the check of info on the next
        // line keeps it from being used.
        auto it = info ? info->find("canScroll") : ValueDictionary::const_iterator();
        leaves.push_back(info && it != info->end() && it->second.stringPtr() ? *it->second.stringPtr() : "");
    });
    screen->newsListModelArray = {item("1"), item("2"), item("3")};
    screen->reloadTableView();
    screen->listTableView()->setContentOffset({0, 20});
    EXPECT_TRUE(leaves.empty()) << "scrolling within the list";
    // A negative offset means pulled past the top. The earlier offset of 20 posted nothing, so the
    // list must hold exactly one "1".
    screen->listTableView()->setContentOffset({0, -10});
    EXPECT_EQ(leaves, std::vector<std::string>{"1"});
    // Removed before the test posts Home_Leave_Top itself, so that post does not reach leaves.
    NotificationCenter::defaultCenter().removeObserver(token);

    EXPECT_FALSE(screen->canScroll);
    // The screen's flag goes up with a Home_Go_Top that carries "1" and down with a
    // Home_Leave_Top, even one without user info.
    NotificationCenter::defaultCenter().post("Home_Go_Top", nullptr, Value::dictionary({{"canScroll", "1"}}));
    EXPECT_TRUE(screen->canScroll);
    NotificationCenter::defaultCenter().post("Home_Leave_Top");
    EXPECT_FALSE(screen->canScroll);
}

TEST_F(NewsListBaseTest, TheNoPictureAnswerIsStoredAndOnlyYesSwitches) {
    auto screen = list();
    // The alert has no delegate and is not shown; the test calls the screen's answer method
    // directly. Index 0 is the cancel button and index 1 the single other button, 开启.
    auto alert = AlertView::create(std::string("无图模式"), std::nullopt, std::weak_ptr<AlertViewDelegate>(),
                                   std::string("取消"), std::vector<std::string>{"开启"});
    screen->alertViewClickedButtonAtIndex(*alert, 1);
    EXPECT_TRUE(screen->isNoPictureMode);
    EXPECT_EQ(screen->noPicture, 1);
    EXPECT_TRUE(NUV_NoPictureModeManager::isNoPictureMode());
    // Cancelling turns the stored mode off again without calling switchToNoPictureMode(), so the
    // count stays at 1.
    screen->alertViewClickedButtonAtIndex(*alert, 0);
    EXPECT_FALSE(screen->isNoPictureMode);
    EXPECT_EQ(screen->noPicture, 1);
    EXPECT_FALSE(NUV_NoPictureModeManager::isNoPictureMode());
    EXPECT_FALSE(NUV_NoPictureModeManager::hasChoicedNoPictureMode());
}

TEST_F(NewsListBaseTest, TheEmptyListWithAndWithoutNetworkInBothSkins) {
    // Stays in place until the test ends, so both networks and both skins are drawn with the same
    // text measurer.
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    for (bool reachable : {true, false}) {
        online(reachable);
        // One list serves both skins in turn, so the NIGHT pass also checks that a list already on
        // screen changes its colours.
        auto screen = list();
        screen->endRefreshAnimationWithNoMoreData();
        for (const char* style : {"DAY", "NIGHT"}) {
            SCOPED_TRACE(std::string(style) + (reachable ? " online" : " offline"));
            UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(std::string(style));
            // The placeholder's texts take the skin's colours when it is worked out again.
            screen->reloadTableView();
            // Lets timed changes and queued work finish before the picture is taken.
            clock().advance(1);
            RunLoop::main().runOnce();
            auto shot = snapshotImage(*window, 2);
            ASSERT_TRUE(shot);
            // The picture is written on every pass, and what the writer returns goes into the
            // trace, so a failed check below carries it in its message.
            SCOPED_TRACE(
                testsupport::writeSnapshotPNG(*shot, std::string(style) + (reachable ? "-online" : "-offline")));
            auto placeholder = screen->listTableView()->emptyDataSetView();
            ASSERT_TRUE(placeholder);
            // Converted to window coordinates because the snapshot is of the whole window.
            Rect title =
                placeholder->titleLabel()->convertRectToView(placeholder->titleLabel()->bounds(), window.get());
            auto colour = *UQ_SkinCollector::currentColor("News_empty_content_color");
            // More than 20 pixels within 0.05 of the skin's text colour are enough to show that
            // the title was drawn in that colour.
            EXPECT_GT(testsupport::count(*shot, title, colour, 0.05), 20);
            Rect bar(0, 64 + 5, 375, 30);
            // At scale 2 each point is 2 × 2 = 4 pixels, so the strip holds 375 × 30 × 4 = 45000.
            // The bar counts as shown when fewer than half of them, 22500, have the list's
            // background colour.
            bool barShown = testsupport::count(*shot, bar, *UQ_SkinCollector::currentColor("HangQing_background_color"),
                                               0.03) < 375 * 30 * 4 / 2;
            EXPECT_EQ(barShown, !reachable) << "the no-network bar over the top of the list";
        }
    }
}

} // namespace
