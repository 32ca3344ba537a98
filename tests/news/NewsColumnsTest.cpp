/*
 * Drives the news list screens against a local station and checks the rows they show, the requests
 * they send and the screens a tap opens. Most tests prepare the shared state first (watch list,
 * stored rows, network status, the isNewsSourceGet flag), then create a column, wait on the test's
 * clock for 20 rows and look at the table. That order matters, because a column acts on this state
 * as soon as it appears. A tapped article ends in a recording page registered in place of the
 * detail screen, so the tests read what the list handed over.
 */
#include "NewsColumnFixture.h"

#include "net/request_library/UQRequestManager.h"
#include "news/NewsDetailScreen.h"
#include "news/cells/NUV_NewsCellCommon.h"
#include "news/cells/NUV_NewsCellSelfChoice.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDataStore.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/lists/NUV_NewsListCommonViewController.h"
#include "news/lists/NUV_NewsListImportantViewController.h"
#include "news/lists/NUV_NewsListSelfChoiceViewController.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/core/Bundle.h"
#include "platform/core/Json.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/network/DeviceTrust.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "quote_protocol/binary/NUV_ZiXuanData.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "stock_detail/NUV_FSKLineVerViewController.h"
#include "support/Pixels.h"
#include "support/ScopedClasses.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;
using station::Fault;

namespace {

using ColumnRecordedDetail = testsupport::RecordedNewsPage;

class NewsColumnsTest : public testsupport::NewsColumnFixture {
protected:
    // The fixture starts with the status at 2, so a test calls this only to go offline (0) or to
    // come back.
    void online(bool reachable) { NUV_SupportFunManager::shareInstance()->netWorkstatus = reachable ? 2 : 0; }
    // The type is set before the screen is shown, since the first load already sends it and looks
    // up stored rows by it. With `turn` false the loop has not run yet on return, so a test sees
    // the column before any reply can arrive.
    template <class Screen>
    std::shared_ptr<Screen> column(const char* funType, bool turn = true) {
        auto screen = Screen::create();
        screen->reqFunType = funType;
        if (turn)
            show(screen);
        else
            showBeforeAnyTurn(screen);
        return screen;
    }
    // Saves a single item under the column's type, as an earlier visit would have left it. Only
    // the id differs between tests, and ids like "stored-s1" tell such a row from the station's.
    static std::shared_ptr<NUV_BaseNewsListModel> stored(const std::string& id, const std::string& funType) {
        auto item = NUV_BaseNewsListModel::create();
        item->newsId = id;
        item->title = "缓存的资讯";
        item->sTime = "2026-03-02 08:00";
        NUV_NewsListDataTool::saveData({item}, funType);
        return item;
    }
    // Hides the fixture's ids(), which takes a list of items; this one takes the screen. An item
    // without an id counts as an empty string, so the result has one entry per row.
    static std::vector<std::string> ids(const NUV_NewsListBaseViewController& screen) {
        std::vector<std::string> out;
        for (auto& item : screen.newsListModelArray) out.push_back(item->newsId.value_or(""));
        return out;
    }
    // The watch-list file holds 000001 of Shenzhen (market 1), then 600000 of Shanghai (market 2), the newest.
    static void writeWatchList() {
        NUV_ZiXuanDataStroe::addZiXuan("000001", 1);
        NUV_ZiXuanDataStroe::addZiXuan("600000", 2);
    }
};

TEST_F(NewsColumnsTest, ACommonColumnWaitsForTheHeadlinesThenShowsStoredRowsAndPages) {
    stored("stored-s1", "S1");
    // This flag holds the common columns back: while it is false they neither show stored rows nor
    // ask the station.
    NUV_SettingManager::shareInstance()->isNewsSourceGet = false;
    auto screen = column<NUV_NewsListCommonViewController>("S1");
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_TRUE(screen->newsListModelArray.empty()) << "shown before the headline column loaded: blank";
    EXPECT_TRUE(at(0).capturedRequests("/api/news20/list").empty());
    // The column counts as loading while it waits, although the check above shows that no request
    // went out.
    EXPECT_TRUE(screen->isLoading);

    NUV_SettingManager::shareInstance()->isNewsSourceGet = true;
    screen->isHideSource = true;
    // Appearing again is what gets the waiting column going once the flag is set; changing the
    // flag alone starts nothing here.
    screen->viewWillAppear(false);
    // Read before the loop turns again, so the station's answer cannot have replaced the stored
    // row yet.
    EXPECT_EQ(ids(*screen), std::vector<std::string>{"stored-s1"}) << "the stored rows before the station answers";
    ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 20; }));
    auto request = at(0).capturedRequests("/api/news20/list").back().queryItems();
    EXPECT_EQ(request["req_funType"], "S1");
    // Although a stored row is on screen, the request starts from "0" and not from that row's id.
    EXPECT_EQ(request["req_sinceId"], "0");
    auto& table = *screen->listTableView();
    // The table makes its cells during layout, so visibleCells() is asked only after this.
    table.layoutIfNeeded();
    EXPECT_EQ(table.separatorStyle(), TableViewCellSeparatorStyle::None);
    EXPECT_EQ(table.rectForRowAtIndexPath(IndexPath::forRow(3, 0)).size.height, 93);
    for (auto& cell : table.visibleCells()) {
        auto row = std::dynamic_pointer_cast<NUV_NewsCellCommon>(cell);
        ASSERT_TRUE(row) << "one row kind whatever the item's layout";
        EXPECT_TRUE(row->sourceLabel()->hidden());
    }

    // A tap opens the article in the news table and marks the item of the column read.
    auto item = screen->newsListModelArray[1];
    ASSERT_TRUE(drive::tapRow(table, IndexPath::forRow(1, 0)));
    RunLoop::main().runOnce();
    auto detail = std::dynamic_pointer_cast<ColumnRecordedDetail>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->param->newsID, item->newsId);
    EXPECT_EQ(detail->param->type, "S1");
    // The recording page starts with -1, so 0 here proves that the list set the value.
    EXPECT_EQ(detail->cellType, 0);
    EXPECT_TRUE(item->isReaded);
    // The read mark is kept twice: on the item in memory, and in the data store under the
    // article's id together with the column's type.
    EXPECT_TRUE(NUV_NewsDataStore::shardedDataStore()->getNewsItemReadStateWithNewsId(*item->newsId, "S1"));
    // Fetched again after the tap, to see that the row on screen has taken the read colour and not
    // just the item behind it.
    auto cell = std::dynamic_pointer_cast<NUV_NewsCellCommon>(table.cellForRowAtIndexPath(IndexPath::forRow(1, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel()->textColor(), UQ_SkinCollector::currentColor("News_Content_Text_Color_Read"));
}

TEST_F(NewsColumnsTest, TheResearchColumnShowsNoStoredRowsFirst) {
    // The stored row must exist for the empty check below to mean anything; the "S1" column shows
    // such a row at once.
    stored("stored-r0", "R0");
    NUV_SettingManager::shareInstance()->isNewsSourceGet = true;
    // Looked at before the loop turns, so a quick answer cannot have filled the column yet.
    auto screen = column<NUV_NewsListCommonViewController>("R0", false);
    EXPECT_TRUE(screen->newsListModelArray.empty());
    ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 20; }));
    EXPECT_NE(ids(*screen).front(), "stored-r0");
}

TEST_F(NewsColumnsTest, WatchListNewsAsksForTheWatchListsStocksAndOpensAStockFromARowsLeftPart) {
    writeWatchList();
    // The same starting point that keeps a common column blank. The watch-list column does not
    // wait for the headlines: it loads and sets the flag to true itself.
    NUV_SettingManager::shareInstance()->isNewsSourceGet = false;
    auto screen = column<NUV_NewsListSelfChoiceViewController>("S4");
    EXPECT_TRUE(NUV_SettingManager::shareInstance()->isNewsSourceGet);
    ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 20; }));
    auto asked = at(0).capturedRequests("/api/news20/select");
    // Exactly one request, so the first appearance does not load the page twice.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.back().method, "POST");
    auto body = json::parse(asked.back().body);
    ASSERT_TRUE(body.ok());
    // Each stock is written as code-market and joined by "_", the newest first: 600000 of market 2
    // was added after 000001 of market 1.
    EXPECT_EQ(body.value()["req_stockCode"].asString(), "600000-2_000001-1");
    EXPECT_EQ(body.value()["req_funType"].asString(), "S4");
    // The number of stocks the page was loaded for. Later appearances compare the watch list with
    // it to decide on a reload.
    EXPECT_EQ(screen->lastStockNum, 2);

    auto& table = *screen->listTableView();
    table.layoutIfNeeded();
    EXPECT_EQ(table.rectForRowAtIndexPath(IndexPath::forRow(2, 0)).size.height, 85);
    ASSERT_TRUE(
        std::dynamic_pointer_cast<NUV_NewsCellSelfChoice>(table.cellForRowAtIndexPath(IndexPath::forRow(0, 0))));

    // The row's left 100 points open the stock, "600000_1" and "6000001" alike; an empty code does nothing.
    struct Case {
        const char* code;
        bool opens;
    };
    // The first two texts both lead to code 600000 and market 1, with or without the underscore. A
    // single character, like an empty text, opens nothing.
    for (const Case& c : {Case{"600000_1", true}, Case{"6000001", true}, Case{"", false}, Case{"6", false}}) {
        SCOPED_TRACE(c.code);
        // Back to the list before each case, otherwise the stock page of the case before would
        // still be on top and a tap that opens nothing would look as if it had worked.
        navigation->popToRootViewControllerAnimated(false);
        // The item is changed in place, so the table has to be reloaded and laid out before the
        // tap meets the new code.
        screen->newsListModelArray[0]->code = c.code;
        table.reloadData();
        table.layoutIfNeeded();
        // Converting to no view gives window coordinates, which is what tapAt() works in together
        // with the window. The point 50 from the row's left edge lies inside the 100 that open the
        // stock.
        auto rowFrame = table.convertRectToView(table.rectForRowAtIndexPath(IndexPath::forRow(0, 0)), nullptr);
        drive::tapAt(window, {rowFrame.origin.x + 50, rowFrame.midY()});
        RunLoop::main().runOnce();
        auto detail = std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(navigation->topViewController());
        ASSERT_EQ(bool(detail), c.opens);
        if (!detail) continue;
        EXPECT_TRUE(detail->isFromNews);
        // std::get throws when the variant holds another kind of record, so this line also checks
        // that the stock page was given a watch-list record.
        auto record = std::get<std::shared_ptr<NUV_ZiXuanData>>(detail->reqStockRecord);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->sPszCode, "600000");
        EXPECT_EQ(record->nMarketID, 1);
    }

    // The rest of the row opens the article.
    navigation->popToRootViewControllerAnimated(false);
    // The second row is used because the loop above changed the code of the first. The point 250
    // from the left lies well outside the stock part.
    auto rowFrame = table.convertRectToView(table.rectForRowAtIndexPath(IndexPath::forRow(1, 0)), nullptr);
    drive::tapAt(window, {rowFrame.origin.x + 250, rowFrame.midY()});
    RunLoop::main().runOnce();
    auto detail = std::dynamic_pointer_cast<ColumnRecordedDetail>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->param->newsID, screen->newsListModelArray[1]->newsId);
    EXPECT_EQ(detail->cellType, 0);
    EXPECT_TRUE(screen->newsListModelArray[1]->isReaded);
}

TEST_F(NewsColumnsTest, WatchListNewsReloadsOnAppearanceOnlyWhenTheNumberOfStocksChanged) {
    for (int n = 0; n < 5; ++n) NUV_ZiXuanDataStroe::addZiXuan("60000" + std::to_string(n), 1);
    NUV_SettingManager::shareInstance()->isNewsSourceGet = true;
    auto screen = column<NUV_NewsListSelfChoiceViewController>("S4");
    // Waiting for the count and not for the rows, since the count is what the next appearance is
    // measured against.
    ASSERT_TRUE(waitOnClock([&] { return screen->lastStockNum == 5; }));
    const size_t asked = at(0).capturedRequests("/api/news20/select").size();
    screen->viewWillAppear(false);
    // Checking right after the appearance would prove little, as a request could still be on its
    // way. The counts are compared once nothing is left to run.
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(at(0).capturedRequests("/api/news20/select").size(), asked) << "five stocks as at the last page";

    NUV_ZiXuanDataStroe::addZiXuan("000001", 2);
    screen->viewWillAppear(false);
    // Five stocks at the last load and six now: exactly one more request, and the remembered count
    // moves along with it.
    ASSERT_TRUE(waitOnClock([&] { return screen->lastStockNum == 6; }));
    EXPECT_EQ(at(0).capturedRequests("/api/news20/select").size(), asked + 1);
}

TEST_F(NewsColumnsTest, WatchListNewsOfflineShowsItsStoredRowsAndAnEmptyWatchListShowsNone) {
    writeWatchList();
    stored("stored-s4", "S4");
    // Offline before the column is created, so its first load already finds no network and the
    // stored row is all it has.
    online(false);
    NUV_SettingManager::shareInstance()->isNewsSourceGet = true;
    auto offline = column<NUV_NewsListSelfChoiceViewController>("S4");
    EXPECT_EQ(ids(*offline), std::vector<std::string>{"stored-s4"});

    online(true);
    NUV_ZiXuanDataStroe::cleanZiXuan();
    auto empty = column<NUV_NewsListSelfChoiceViewController>("S4");
    // The station is asked even with no stocks. Both conditions are needed: the request must have
    // gone out and the load must be over, as an empty list alone would also be true before
    // anything happened.
    ASSERT_TRUE(
        waitOnClock([&] { return !at(0).capturedRequests("/api/news20/select").empty() && !empty->isLoading; }));
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_TRUE(empty->newsListModelArray.empty()) << "no stored rows and no reply's items without stocks";
}

// Every failure ends the load in no more data, rows kept and no spinner; a reply that is not JSON keeps them too.
TEST_F(NewsColumnsTest, FailuresKeepTheRowsOfBothColumns) {
    writeWatchList();
    NUV_SettingManager::shareInstance()->isNewsSourceGet = true;
    struct Column {
        std::shared_ptr<NUV_NewsListBaseViewController> screen;
        const char* path;
    };
    // Both columns are created before the loop, and this array keeps the first one alive after the
    // second has taken its place on screen.
    const Column columns[] = {{column<NUV_NewsListCommonViewController>("S2"), "/api/news20/list"},
                              {column<NUV_NewsListSelfChoiceViewController>("S4"), "/api/news20/select"}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.path);
        auto& screen = *c.screen;
        ASSERT_TRUE(waitOnClock([&] { return screen.newsListModelArray.size() == 20; }));
        // The ids from the good load are the reference for every fault that follows, so a single
        // lost or reordered row fails the check.
        const auto shown = ids(screen);
        auto footer = RefreshFooter::of(*screen.listTableView());
        for (auto fault : {Fault::statusCode(500), Fault::dropConnection(), Fault::stall()}) {
            SCOPED_TRACE(int(fault.kind));
            at(0).setFault(c.path, fault);
            screen.endRefreshAnimation();
            screen.pullToRefresh();
            // A stalled request gets no answer until it is released further down, so that round
            // has to reach this state while the station is still silent.
            ASSERT_TRUE(waitOnClock([&] { return footer->state() == RefreshState::NoMoreData; }));
            EXPECT_EQ(ids(screen), shown);
            EXPECT_FALSE(screen.indicatorView()->isAnimating());
            at(0).clearFaults();
            // Lets go of the request held by the stall, so that it does not reach into the next
            // round or the malformed reply below.
            at(0).releaseStalls();
        }
        // A reply that is not JSON: the rows stay, whichever way the load ends.
        const size_t asked = at(0).capturedRequests(c.path).size();
        at(0).setFault(c.path, Fault::malformedBody("<html>"));
        screen.pullToRefresh();
        // The footer's state is left open for this reply, so the wait looks at the requests
        // instead. The larger count rules out passing before the pull was sent, and no running
        // request rules out passing before its reply was dealt with.
        ASSERT_TRUE(waitOnClock([&] {
            return at(0).capturedRequests(c.path).size() > asked &&
                   UQRequestManager::sharedManager()->runningRequestCount() == 0;
        }));
        EXPECT_EQ(ids(screen), shown);
        at(0).clearFaults();
    }
}

// The headline column and the watch-list news as a person sees them, a read row above unread ones.
TEST_F(NewsColumnsTest, TheHeadlineColumnAndWatchListNewsInBothSkins) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    writeWatchList();
    NUV_SettingManager::shareInstance()->isNewsSourceGet = true;
    for (const char* style : {"DAY", "NIGHT"}) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(std::string(style));
        // The news lists take their night mode from the settings' skin as they load.
        NUV_Skin::setSkinType(std::string(style) == "NIGHT" ? 1 : 0);
        // New columns for each style, created after the style was set, so no row built in the day
        // skin is carried over into the night pictures.
        const std::shared_ptr<NUV_NewsListBaseViewController> screens[] = {
            column<NUV_NewsListImportantViewController>("N1"), column<NUV_NewsListSelfChoiceViewController>("S4")};
        for (const auto& screen : screens) {
            const std::string name = std::string(screen->className()) + "-" + style;
            SCOPED_TRACE(name);
            // Shown again because creating the second column replaced the first on screen, and the
            // snapshot takes whatever the window holds.
            show(screen);
            ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 20 && !screen->isLoading; }));
            auto& table = *screen->listTableView();
            table.layoutIfNeeded();
            // Row 1 becomes read while row 2 stays unread, so both title colours can be checked in
            // one picture. Reloading that one row is enough to bring the new state to its cell.
            screen->newsListModelArray[1]->isReaded = true;
            table.reloadRowsAtIndexPaths({IndexPath::forRow(1, 0)}, TableViewRowAnimation::None);
            clock().advance(1);
            RunLoop::main().runOnce();
            auto shot = snapshotImage(*window, 2);
            ASSERT_TRUE(shot);
            SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, name));
            for (int row : {1, 2}) {
                auto cell = std::dynamic_pointer_cast<NUV_BaseNewsListCell>(
                    table.cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
                ASSERT_TRUE(cell);
                auto& title = *cell->titleLabel();
                // Looked up while the style of this round is set, so the same two names stand for
                // the day colours in one round and the night colours in the other.
                const auto colour = *UQ_SkinCollector::currentColor(row == 1 ? "News_Content_Text_Color_Read"
                                                                             : "News_Content_Text_Color_No_Read");
                // Counts the pixels near the expected colour inside the title's own rectangle.
                // More than 20 shows that text was really drawn in it, which the label's colour
                // property alone would not prove.
                EXPECT_GT(
                    testsupport::count(*shot, title.convertRectToView(title.bounds(), window.get()), colour, 0.05), 20)
                    << "row " << row;
            }
        }
    }
}

} // namespace
