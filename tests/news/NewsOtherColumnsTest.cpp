/*
 * Runs the sector list and the headline card as shown screens against the fixture's station, and
 * checks the placeholder view's text for its types. The screen tests wait with waitOnClock until
 * the rows, the footer or the spinner reach the expected state, then compare rows or read the last
 * captured query. The isNewsSourceGet flag sits in a shared manager and decides whether the sector
 * list asks at all, so it has to be set before the screen appears. Faults are likewise placed on
 * the station before the load that should meet them.
 */
#include "NewsColumnFixture.h"
#include "net/request_library/UQRequestManager.h"

#include "news/cells/NUV_BaseNewsListCell.h"
#include "news/cells/NUV_NewsCellCommon.h"
#include "news/data/NUV_NewsDataStore.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/lists/NUV_NewsTopicViewController.h"
#include "news/lists/NUV_SelfStockPlaceHolderView.h"
#include "news/lists/TavMajorNewsCardViewController.h"
#include "news/lists/UQ_NewsBKTTListViewController.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;
using station::Fault;
using testsupport::RecordedNewsPage;

namespace {

class NewsOtherColumnsTest : public testsupport::NewsColumnFixture {
protected:
    // Flag and type are set before show because the appearance can already send the first request,
    // which carries the type as req_funType.
    std::shared_ptr<UQ_NewsBKTTListViewController> sectors(bool sourceGot) {
        NUV_SettingManager::shareInstance()->isNewsSourceGet = sourceGot;
        auto screen = UQ_NewsBKTTListViewController::create();
        screen->reqFunType = "N5";
        show(screen);
        return screen;
    }
    // Shown before the loop turns: its stored rows are looked at before the station can answer.
    std::shared_ptr<TavMajorNewsCardViewController> headlineCard() {
        auto card = TavMajorNewsCardViewController::create();
        showBeforeAnyTurn(testsupport::CardHost::create(card));
        return card;
    }
    static std::shared_ptr<NUV_BaseNewsListModel> stored(const std::string& id) {
        auto item = NUV_BaseNewsListModel::create();
        item->newsId = id;
        item->title = "缓存" + id;
        item->sTime = "2026-03-02 08:00";
        return item;
    }
};

// With the flag off an appearance sends nothing; with it on, an empty list loads its first page,
// and a filled list stays as it is.
TEST_F(NewsOtherColumnsTest, TheSectorListWaitsForTheHeadlinesThenPagesUntilNoMoreData) {
    auto screen = sectors(false);
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(asked(), 0u) << "nothing before the headline column fetched its page";
    EXPECT_TRUE(screen->newsListModelArray.empty());

    NUV_SettingManager::shareInstance()->isNewsSourceGet = true;
    // Repeats the appearance by hand, since that is the moment at which the list goes by the flag.
    screen->viewWillAppear(false);
    ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 20; }));
    auto query = lastQuery();
    EXPECT_EQ(query["req_funType"], "N5");
    EXPECT_EQ(query["req_sinceId"], "0");
    EXPECT_EQ(query["req_count"], "20");
    EXPECT_EQ(screen->listTableView()->rectForRowAtIndexPath(IndexPath::forRow(4, 0)).size.height, 93);
    screen->viewWillAppear(false);
    // Gives a load started by the appearance one loop turn to show up in the count.
    RunLoop::main().runOnce();
    EXPECT_EQ(asked(), 1u) << "a list with rows does not load on appearance";

    auto footer = RefreshFooter::of(*screen->listTableView());
    // The first load brought 20 rows; the pulls then ask for pages 1, 2 and 3 and end at 40, 45
    // and 45. The last page adds nothing, so the row count is already right before the answer
    // comes, and the wait must also look for NoMoreData there.
    for (size_t rows : {40, 45, 45}) {
        // Read before the pull, which moves the page on. Despite its name, req_sinceId carries
        // this page number and not an item id.
        int page = int(screen->currentPageNumer) + 1;
        screen->pullToLoadMore();
        ASSERT_TRUE(waitOnClock([&] {
            return screen->newsListModelArray.size() == rows &&
                   (page < 3 || footer->state() == RefreshState::NoMoreData);
        }));
        EXPECT_EQ(lastQuery()["req_sinceId"], std::to_string(page));
    }
    EXPECT_EQ(footer->state(), RefreshState::NoMoreData);
}

TEST_F(NewsOtherColumnsTest, RowsArePlainWhateverTheItemsLayout) {
    auto screen = sectors(true);
    ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 20; }));
    auto& table = *screen->listTableView();
    // Visible cells exist after layout, so it is forced before they are walked.
    table.layoutIfNeeded();
    for (auto& cell : table.visibleCells()) {
        auto path = table.indexPathForCell(*cell);
        ASSERT_TRUE(path);
        auto& item = screen->newsListModelArray[size_t(path->row)];
        SCOPED_TRACE(item->newsId.value_or(""));
        EXPECT_EQ(item->layout, "0");
        // The choice between the two cell types follows the item's name: with a name the row gets
        // the left-image cell, without one the common cell.
        EXPECT_EQ(cell->reuseIdentifier(), item->name ? kNewsCellTypeLeftImage : kNewsCellTypeCommon);
    }
}

TEST_F(NewsOtherColumnsTest, ATapOpensTheTopicOrTheArticleAndMarksTheItemRead) {
    auto screen = sectors(true);
    ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 20; }));
    // A topic opens the topic screen; any other type, a missing one too, the article.
    for (const std::optional<std::string>& newsType :
         {std::optional<std::string>("2"), std::optional<std::string>("0"), std::optional<std::string>()}) {
        const bool topic = newsType == "2";
        SCOPED_TRACE(newsType.value_or("none"));
        // Returns to the list from the page that the previous round pushed; in the first round the
        // list is already on top.
        navigation->popToViewController(screen.get(), false);
        RunLoop::main().runOnce();
        auto item = screen->newsListModelArray[0];
        // The rounds reuse one item, and the previous tap marked it read. Without the reset the
        // isReaded check below would hold before the tap.
        item->isReaded = false;
        item->newsType = newsType;
        // Set for all three types, so the article rounds also show that the topic is left out of
        // their parameter.
        item->topic = "T9";
        screen->listTableView()->layoutIfNeeded();
        ASSERT_TRUE(drive::tapRow(*screen->listTableView(), IndexPath::forRow(0, 0)));
        RunLoop::main().runOnce();
        auto top = navigation->topViewController();
        ASSERT_TRUE(top);
        EXPECT_TRUE(top->hidesBottomBarWhenPushed());
        std::shared_ptr<NUV_NewsDetailRequestParam> param;
        if (topic) {
            auto opened = std::dynamic_pointer_cast<NUV_NewsTopicViewController>(top);
            ASSERT_TRUE(opened);
            EXPECT_EQ(opened->cellType, 0);
            param = opened->topicDetailParam;
        } else {
            auto opened = std::dynamic_pointer_cast<RecordedNewsPage>(top);
            ASSERT_TRUE(opened);
            EXPECT_EQ(opened->cellType, 0);
            EXPECT_EQ(opened->sourceList, 0);
            param = opened->param;
        }
        ASSERT_TRUE(param);
        EXPECT_EQ(param->newsID, item->newsId);
        EXPECT_EQ(param->type, "N5");
        EXPECT_EQ(param->topic, topic ? std::optional<std::string>("T9") : std::nullopt);
        EXPECT_TRUE(item->isReaded);
        // The read mark lives in two places: on the item in memory, and in the data store under
        // the news id together with the column type.
        EXPECT_TRUE(NUV_NewsDataStore::shardedDataStore()->getNewsItemReadStateWithNewsId(*item->newsId, "N5"));
        // The cell is fetched after the tap, so its title colour shows whether the row itself took
        // on the read look.
        auto cell = std::dynamic_pointer_cast<NUV_BaseNewsListCell>(
            screen->listTableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->titleLabel()->textColor(), UQ_SkinCollector::currentColor("News_Content_Text_Color_Read"));
    }
}

TEST_F(NewsOtherColumnsTest, TheHeadlineCardAsksForThreeOnEveryAppearanceAndCannotPage) {
    // Stored items older than the station's.
    NUV_NewsListDataTool::saveData({stored("100000000002"), stored("100000000001")}, "N1");
    auto card = headlineCard();
    EXPECT_EQ(ids(card->newsListModelArray), (std::vector<std::string>{"100000000002", "100000000001"}))
        << "stored rows first";
    ASSERT_TRUE(waitOnClock([&] { return card->newsListModelArray.size() == 3; }));
    auto query = lastQuery();
    EXPECT_EQ(query["req_funType"], "N1");
    EXPECT_EQ(query["req_sinceId"], "0");
    EXPECT_EQ(query["req_count"], "3");
    auto& table = *card->listTableView();
    EXPECT_FALSE(RefreshHeader::of(table));
    EXPECT_FALSE(RefreshFooter::of(table));
    EXPECT_FALSE(table.alwaysBounceVertical());
    table.layoutIfNeeded();
    // Three rows of 93 points, the height checked on the sector list, make 279 and stay one point
    // under the card's height, so nothing needs scrolling.
    EXPECT_DOUBLE_EQ(table.contentSize().height, 279) << "three rows fill the 280-point card";

    // Every appearance shows the stored newest three again, then asks; a failure keeps them.
    auto shown = ids(card->newsListModelArray);
    at(0).setFault("/api/news20/list", Fault::statusCode(500));
    size_t before = asked();
    card->viewWillAppear(false);
    // Both conditions are needed: right after the appearance the spinner may not be turning yet,
    // so a stopped spinner counts only once a new request was seen.
    ASSERT_TRUE(waitOnClock([&] { return asked() > before && !card->indicatorView()->isAnimating(); }));
    // A request the station has counted may still be unanswered, so the rows are compared after
    // the client has none running.
    ASSERT_TRUE(waitOnClock([] { return UQRequestManager::sharedManager()->runningRequestCount() == 0; }));
    EXPECT_EQ(ids(card->newsListModelArray), shown);
}

TEST_F(NewsOtherColumnsTest, EveryFailureEndsWithNoMoreDataAndKeepsTheRows) {
    auto screen = sectors(true);
    ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 20; }));
    auto shown = ids(screen->newsListModelArray);
    auto footer = RefreshFooter::of(*screen->listTableView());
    // An error status, a dropped connection and an answer that does not come all lead to the same
    // end. In the stall round the answer is still held back during the wait, so the client has to
    // give up by itself.
    for (auto fault : {Fault::statusCode(500), Fault::dropConnection(), Fault::stall()}) {
        SCOPED_TRACE(int(fault.kind));
        at(0).setFault("/api/news20/list", fault);
        screen->endRefreshAnimation();
        screen->pullToRefresh();
        ASSERT_TRUE(waitOnClock([&] { return footer->state() == RefreshState::NoMoreData; }));
        EXPECT_EQ(ids(screen->newsListModelArray), shown);
        EXPECT_FALSE(screen->indicatorView()->isAnimating());
        at(0).clearFaults();
        // Lets go of the answer that the stall fault was holding, so it does not stay pending into
        // the next step.
        at(0).releaseStalls();
    }
    // An unreadable body is treated differently: the footer goes to Idle. The loop left it at
    // NoMoreData, so reaching Idle is a real change brought about by this pull.
    at(0).setFault("/api/news20/list", Fault::malformedBody("<html>"));
    screen->pullToRefresh();
    ASSERT_TRUE(waitOnClock([&] { return footer->state() == RefreshState::Idle; }));
    EXPECT_EQ(ids(screen->newsListModelArray), shown);
}

TEST_F(NewsOtherColumnsTest, ThePlaceholderViewsTextFollowsItsType) {
    struct Case {
        int64_t type;
        const char* text;
    };
    // Types 1 and 3 have a text of their own; 0, 2 and 4 share the general one.
    for (const auto& c : std::vector<Case>{{0, "暂无资讯内容哦~"},
                                           {1, "您暂无自选资讯"},
                                           {2, "暂无资讯内容哦~"},
                                           {3, "您暂无收藏记录"},
                                           {4, "暂无资讯内容哦~"}}) {
        SCOPED_TRACE(c.type);
        int reloads = 0;
        auto view = NUV_SelfStockPlaceHolderView::create(Rect(0, 0, 375, 600), c.type, [&reloads] { ++reloads; });
        EXPECT_EQ(view->textLabel()->text(), c.text);
        // The image is centred across the width: (375 - 100) / 2 = 137.5. It ends at y = 250,
        // above the label that starts at 300.
        EXPECT_EQ(view->emptyOverlayImageView->frame(), Rect(137.5, 150, 100, 100));
        EXPECT_EQ(view->textLabel()->frame(), Rect(0, 300, 375, 30));
        EXPECT_TRUE(view->emptyOverlayImageView->image());
        // Creating the view stores the block without calling it, so the counter must still be
        // zero.
        ASSERT_TRUE(view->reloadButtonClickBlock);
        EXPECT_EQ(reloads, 0);
    }
}

} // namespace
