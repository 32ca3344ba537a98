/*
 * Drives the live news list, the three-row live card and the hour header, the first two against a
 * local station, and checks requests, rows, heights and folds. Tests show a screen through
 * liveList or liveCard, wait until the item array or the footer shows that the load has ended,
 * then read cells and row rectangles. The fold state sits on the item objects, so it lasts as long
 * as the array keeps the same objects. A canned reply or fault must be set before the load it is
 * meant for.
 */
#include "NewsColumnFixture.h"
#include "net/request_library/UQRequestManager.h"

#include "news/cells/TavLiveNewsViewCell.h"
#include "news/data/NUV_NewsDataStore.h"
#include "news/lists/LiveNewsRows.h"
#include "news/lists/TavLiveNewsListViewController.h"
#include "news/lists/TavMarketLiveNewsListViewController.h"
#include "news/lists/UQ_NewsHourHeaderView.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;
using station::Fault;

namespace {

const std::string kShort = "券商板块午后拉升";

// Six sentences exceed foldThreshold, which the fold test asserts, so a row with this title gets a
// fold button while one with kShort does not.
std::string longTitle() {
    std::string text;
    for (int i = 0; i < 6; ++i) text += "沪深两市成交额较前一交易日明显放大，";
    return text;
}

class NewsLiveListsTest : public testsupport::NewsColumnFixture {
protected:
    // The type is set before show because loading the view already sends the first request.
    std::shared_ptr<TavLiveNewsListViewController> liveList() {
        auto screen = TavLiveNewsListViewController::create();
        screen->reqFunType = "N3";
        screen->setTitle("股市直播");
        show(screen);
        return screen;
    }
    std::shared_ptr<TavMarketLiveNewsListViewController> liveCard() {
        auto card = TavMarketLiveNewsListViewController::create();
        show(testsupport::CardHost::create(card));
        return card;
    }
    // Lays out first, so the cell matches the latest reload. Gives null if the table has no cell
    // for the row or the cell is of another class.
    static std::shared_ptr<TavLiveNewsViewCell> row(TableView& table, int64_t r) {
        table.layoutIfNeeded();
        return std::dynamic_pointer_cast<TavLiveNewsViewCell>(table.cellForRowAtIndexPath(IndexPath::forRow(r, 0)));
    }
    // Asks the table instead of a cell, so it tells the height the table has reserved, fold
    // included.
    static double height(TableView& table, int64_t r) {
        return table.rectForRowAtIndexPath(IndexPath::forRow(r, 0)).size.height;
    }
};

TEST_F(NewsLiveListsTest, TheLiveListLoadsItsFirstPageAsItsViewLoadsThenPages) {
    auto screen = liveList();
    ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 20; }));
    EXPECT_EQ(lastQuery()["req_funType"], "N3");
    EXPECT_EQ(lastQuery()["req_sinceId"], "0");
    EXPECT_EQ(screen->listTableView()->frame(), screen->view()->bounds()) << "edge to edge";
    EXPECT_EQ(screen->listTableView()->separatorStyle(), TableViewCellSeparatorStyle::None);
    // Appearing again asks nothing; load-more asks the next page.
    size_t before = asked();
    screen->viewWillAppear(false);
    // One turn of the loop gives a request queued by the appearance the chance to go out before
    // the count is compared.
    RunLoop::main().runOnce();
    EXPECT_EQ(asked(), before);
    screen->pullToLoadMore();
    ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 40; }));
    // req_sinceId is a page number here, not an item id: "0" brought items 1 to 20 and "1" brings
    // 21 to 40.
    EXPECT_EQ(lastQuery()["req_sinceId"], "1");
    // Rows by the reply's order: the station's live items grow older down the list.
    EXPECT_EQ(screen->newsListModelArray[0]->newsId, "900000000000");
}

TEST_F(NewsLiveListsTest, RowsTakeTheirLinesFromTheirPlaceAmongTheItemsHeld) {
    auto screen = liveList();
    ASSERT_TRUE(waitOnClock([&] { return !screen->newsListModelArray.empty(); }));
    struct Case {
        size_t items;
        std::vector<uint64_t> types;
    };
    // 0 is the first row, 1 a middle row, 2 the last. A lone item counts as first, so its upper
    // line is hidden and its lower line still shows.
    for (const auto& c : std::vector<Case>{{1, {0}}, {2, {0, 2}}, {5, {0, 1, 1, 1, 2}}}) {
        SCOPED_TRACE(c.items);
        // Changes the number of items held without a new reply; reloadTableView then makes the
        // rows follow.
        screen->newsListModelArray.resize(c.items);
        screen->reloadTableView();
        auto& table = *screen->listTableView();
        for (size_t r = 0; r < c.items; ++r) {
            auto cell = row(table, int64_t(r));
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->cellType(), c.types[r]);
            EXPECT_EQ(cell->upLineView->hidden(), c.types[r] == 0);
            EXPECT_EQ(cell->downLineView->hidden(), c.types[r] == 2);
            EXPECT_EQ(cell->indexPath, IndexPath::forRow(int64_t(r), 0));
        }
    }
}

TEST_F(NewsLiveListsTest, TheFoldButtonTogglesTheRowAndAnEmptyRefreshKeepsIt) {
    at(0).setFault("/api/news20/list", Fault::statusCode(200, reply({kShort, longTitle(), kShort})));
    auto screen = liveList();
    ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 3; }));
    auto& table = *screen->listTableView();
    const double T = TavLiveNewsViewCell::foldThreshold();
    ASSERT_GT(T, 0);
    auto shortRow = row(table, 0);
    ASSERT_TRUE(shortRow);
    EXPECT_TRUE(shortRow->foldButton()->hidden());
    // A row without a fold button is 48 plus its text; one with the button is 68 plus the text
    // shown. If the threshold were 60 and the text 100, the long row would be 128 folded and 168
    // unfolded.
    EXPECT_DOUBLE_EQ(height(table, 0), 48 + shortRow->getTextHeight().height);

    auto longRow = row(table, 1);
    ASSERT_TRUE(longRow);
    const double text = longRow->getTextHeight().height;
    ASSERT_GT(text, T);
    EXPECT_DOUBLE_EQ(height(table, 1), 68 + T);
    EXPECT_EQ(longRow->foldButton()->titleForState(ControlStateNormal), "查看全部");

    // A tap beside the button does not fold.
    ASSERT_TRUE(drive::tap(*longRow->timeLabel()));
    RunLoop::main().runOnce();
    EXPECT_FALSE(screen->newsListModelArray[1]->isUnfold);
    EXPECT_FALSE(screen->newsListModelArray[1]->isReaded) << "the live rows keep no read marks";

    ASSERT_TRUE(drive::tap(*longRow->foldButton()));
    RunLoop::main().runOnce();
    EXPECT_TRUE(screen->newsListModelArray[1]->isUnfold);
    EXPECT_DOUBLE_EQ(height(table, 1), 68 + text) << "the reloaded row is measured again";
    EXPECT_EQ(row(table, 1)->foldButton()->titleForState(ControlStateNormal), "收起内容");
    EXPECT_DOUBLE_EQ(row(table, 1)->titleLabel()->frame().size.height, text);

    // A refresh whose reply is empty keeps the item objects, and so the unfolded row.
    at(0).setFault("/api/news20/list", Fault::statusCode(200, "{\"news\": []}"));
    screen->pullToRefresh();
    auto footer = RefreshFooter::of(table);
    // The first load was request 1 and this refresh is request 2. The count alone could be reached
    // before the reply is handled, so the indicator must have stopped too.
    ASSERT_TRUE(waitOnClock([&] { return asked() == 2 && !screen->indicatorView()->isAnimating(); }));
    EXPECT_DOUBLE_EQ(height(table, 1), 68 + text);

    // Folding again; then a reply that replaces the items shows every row folded.
    ASSERT_TRUE(drive::tap(*row(table, 1)->foldButton()));
    RunLoop::main().runOnce();
    EXPECT_DOUBLE_EQ(height(table, 1), 68 + T);
    // Unfolded once more, so that the folded height after the next reply can come only from the
    // new items.
    ASSERT_TRUE(drive::tap(*row(table, 1)->foldButton()));
    RunLoop::main().runOnce();
    at(0).setFault("/api/news20/list", Fault::statusCode(200, reply({kShort, longTitle(), kShort})));
    // Holding the old item keeps its address in use, so a new item cannot compare equal to it.
    auto unfolded = screen->newsListModelArray[1];
    screen->pullToRefresh();
    ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray[1] != unfolded; }));
    EXPECT_DOUBLE_EQ(height(table, 1), 68 + T);
    EXPECT_EQ(footer->state(), RefreshState::Idle);
}

TEST_F(NewsLiveListsTest, EveryFailureEndsWithNoMoreDataAndKeepsTheRows) {
    auto screen = liveList();
    ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 20; }));
    auto shown = ids(screen->newsListModelArray);
    auto footer = RefreshFooter::of(*screen->listTableView());
    // The stalled request gets no answer until releaseStalls, which comes after the wait, so that
    // load has to end without a reply.
    for (auto fault : {Fault::statusCode(500), Fault::dropConnection(), Fault::stall()}) {
        SCOPED_TRACE(int(fault.kind));
        at(0).setFault("/api/news20/list", fault);
        screen->endRefreshAnimation();
        screen->pullToRefresh();
        ASSERT_TRUE(waitOnClock([&] { return footer->state() == RefreshState::NoMoreData; }));
        EXPECT_EQ(ids(screen->newsListModelArray), shown);
        EXPECT_FALSE(screen->indicatorView()->isAnimating());
        at(0).clearFaults();
        at(0).releaseStalls();
    }
    // A reply that is not JSON is an empty first page: the rows stay, and the load ends as any first page does.
    at(0).setFault("/api/news20/list", Fault::malformedBody("<html>"));
    screen->pullToRefresh();
    // The loop left the footer at NoMoreData, so this wait cannot pass on the old state.
    ASSERT_TRUE(waitOnClock([&] { return footer->state() == RefreshState::Idle; }));
    EXPECT_EQ(ids(screen->newsListModelArray), shown);
}

TEST_F(NewsLiveListsTest, HandleDataGroupsTheItemsByDayInOrder) {
    std::vector<std::shared_ptr<NUV_BaseNewsListModel>> items;
    for (const char* time : {"2018-05-03 09:30", "2018-05-03 08:10", "2018-05-02 17:00", "2018-05-03 07:00"}) {
        auto item = NUV_BaseNewsListModel::create();
        item->sTime = time;
        items.push_back(item);
    }
    auto groups = TavLiveNewsListViewController::handleData(items);
    ASSERT_TRUE(groups.arrayPtr());
    ASSERT_EQ(groups.arrayPtr()->size(), 2u);
    struct Expected {
        const char* day;
        std::vector<size_t> items;
    };
    // The day is the first ten characters of sTime, and groups stand in the order in which their
    // day first appears. Item 3 comes after an item of the other day, yet joins the first group
    // instead of opening a third.
    std::vector<Expected> expected = {{"2018-05-03", {0, 1, 3}}, {"2018-05-02", {2}}};
    for (size_t g = 0; g < expected.size(); ++g) {
        const auto& group = (*groups.arrayPtr())[g];
        EXPECT_EQ(group["time"].asString(), expected[g].day);
        const auto* list = group["list"].arrayPtr();
        ASSERT_TRUE(list);
        ASSERT_EQ(list->size(), expected[g].items.size());
        // Compares object identity: the groups hold the given items themselves.
        for (size_t i = 0; i < list->size(); ++i) EXPECT_EQ((*list)[i].object(), items[expected[g].items[i]]);
    }
}

TEST_F(NewsLiveListsTest, TheCardShowsThreeOfTheItemsAndAsksOnEveryAppearance) {
    // Five items although the card asks for three, so that items held and rows shown differ.
    at(0).setFault("/api/news20/list", Fault::statusCode(200, reply({kShort, kShort, longTitle(), kShort, kShort})));
    auto card = liveCard();
    ASSERT_TRUE(card->tableview);
    EXPECT_EQ(card->view()->frame(), Rect(0, 64, 375, 280));
    ASSERT_TRUE(waitOnClock([&] { return card->newsListModelArray.size() == 5; }));
    auto query = lastQuery();
    EXPECT_EQ(query["req_funType"], "N3");
    EXPECT_EQ(query["req_sinceId"], "0");
    EXPECT_EQ(query["req_count"], "3");
    auto& table = *card->tableview;
    ASSERT_EQ(table.numberOfRowsInSection(0), 3);
    // The type is worked out from the five items held, not the three rows shown, so row 2 counts
    // as a middle row. With three held, at the end of the test, it is type 2.
    EXPECT_EQ(row(table, 2)->cellType(), 1u) << "the third item is not the last one held";

    // The card's height follows the table's content size, which follows its rows, a fold included.
    auto contentHeight = [&] {
        table.layoutIfNeeded();
        return table.contentSize().height;
    };
    double rows = height(table, 0) + height(table, 1) + height(table, 2);
    EXPECT_DOUBLE_EQ(contentHeight(), rows);
    ASSERT_TRUE(drive::tap(*row(table, 2)->foldButton()));
    RunLoop::main().runOnce();
    EXPECT_TRUE(card->newsListModelArray[2]->isUnfold);
    // rows was summed before the tap, so taking off rows 0 and 1, which do not change, leaves the
    // folded height of row 2.
    EXPECT_GT(height(table, 2), rows - height(table, 0) - height(table, 1));
    EXPECT_DOUBLE_EQ(contentHeight(), height(table, 0) + height(table, 1) + height(table, 2));

    // Every appearance asks again; a failure or an empty reply keeps the rows.
    auto shown = ids(card->newsListModelArray);
    for (auto fault : {Fault::statusCode(500), Fault::statusCode(200, "{\"news\": []}"), Fault::dropConnection()}) {
        SCOPED_TRACE(int(fault.kind));
        at(0).setFault("/api/news20/list", fault);
        size_t before = asked();
        card->viewWillAppear(false);
        ASSERT_TRUE(waitOnClock([&] { return asked() > before; }));
        // Two waits, since the count of running requests is also 0 before the appearance has sent
        // its own; the first wait rules that out.
        ASSERT_TRUE(waitOnClock([] { return UQRequestManager::sharedManager()->runningRequestCount() == 0; }));
        EXPECT_EQ(ids(card->newsListModelArray), shown);
        EXPECT_EQ(table.numberOfRowsInSection(0), 3);
    }
    at(0).clearFaults();
    card->viewWillAppear(false);
    ASSERT_TRUE(waitOnClock([&] { return card->newsListModelArray.size() == 3; })) << "the station's three newest";
    EXPECT_EQ(row(table, 2)->cellType(), 2u);
}

TEST_F(NewsLiveListsTest, TheHourHeaderShowsTitleAndSourceBetweenItsLines) {
    auto header = UQ_NewsHourHeaderView::create(Rect(0, 0, 375, 30));
    header->setTitle("09:00");
    header->setSource("证券时报");
    header->layoutIfNeeded();
    EXPECT_EQ(header->contentLabel()->text(), "09:00");
    EXPECT_EQ(header->sourceLabel()->text(), "来源: 证券时报");
    EXPECT_DOUBLE_EQ(header->contentLabel()->frame().minX(), 15);
    // The width of 375 less a margin of 15 is 360, and half the height of 30 is 15.
    EXPECT_DOUBLE_EQ(header->sourceLabel()->frame().maxX(), 360);
    EXPECT_DOUBLE_EQ(header->contentLabel()->frame().midY(), 15);
    EXPECT_EQ(header->toplineView()->frame(), Rect(0, 0, 375, 0.5));
    EXPECT_EQ(header->bottomlineView()->frame(), Rect(0, 29, 375, 0.5));
}

} // namespace
