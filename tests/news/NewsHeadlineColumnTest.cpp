/*
 * Drives the headlines list screen against a test station and checks its rows, its footer and the
 * article it opens. The fixture first readies the skin, the station, the network status and a
 * recording detail page, and headlines() then shows a screen for column N1. Replies arrive
 * asynchronously, so the tests wait on a condition before they compare rows. The first test pages
 * to the end, the second injects faults and empty replies, and the third taps a row and follows
 * its read state into the model, the store and the cell.
 */
#include "news/NewsDetailScreen.h"
#include "news/cells/NUV_BaseNewsListCell.h"
#include "news/cells/NUV_NewsCellLeftImage.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDataStore.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/lists/NUV_NewsListImportantViewController.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/core/Bundle.h"
#include "platform/graphics/Image.h"
#include "platform/network/DeviceTrust.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/RealTimeWait.h"
#include "support/ScopedClasses.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;
using station::Fault;

namespace {

// Stands in for the detail page: records what the list set.
class RecordedDetail : public ViewController, public NewsDetailScreen {
    APP_OBJECT(RecordedDetail, ViewController)

public:
    std::shared_ptr<NUV_NewsDetailRequestParam> param;
    // Starts at -1 because the tap test expects 0 here and in sourceList. A list that skipped
    // either setter would leave -1 and fail.
    int64_t cellType = -1;
    int64_t sourceList = -1;
    void setReqParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& p) override { param = p; }
    void setCellType(int64_t type) override { cellType = type; }
    void setSourceList(int64_t source) override { sourceList = source; }

protected:
    // Protected, so the fixture obtains the page through create().
    RecordedDetail() = default;
};

class NewsHeadlineColumnTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        clock();
        startStations({testsupport::serving({203})});
        DeviceTrust::installCertificates({identity().certificateDER});
        // 2 is the value the list tests use for a reachable network and 0 for none. A list set up
        // at 0 starts at page -1 and would not ask the station for page 0.
        NUV_SupportFunManager::shareInstance()->netWorkstatus = 2;
        // The factory is registered under the detail screen's class name, so the page opened by a
        // tap is a RecordedDetail that the test can cast to and read.
        classes.add(NewsDetailScreen::kClassName, [] { return RecordedDetail::create(); });
    }
    // The column type has to be set before show(), since showing the screen already brings in the
    // stored rows of that column and starts the first load.
    std::shared_ptr<NUV_NewsListImportantViewController> headlines() {
        auto screen = NUV_NewsListImportantViewController::create();
        screen->reqFunType = "N1";
        show(screen);
        return screen;
    }
    // An item without an id gives an empty string instead of being skipped, so the result keeps
    // the length and order of the rows.
    std::vector<std::string> ids(const NUV_NewsListImportantViewController& screen) {
        std::vector<std::string> out;
        for (auto& item : screen.newsListModelArray) out.push_back(item->newsId.value_or(""));
        return out;
    }

    // A member and not a local of SetUp, so it lives on through the test body, where the tap looks
    // the detail page up.
    testsupport::ScopedClasses classes;
};

TEST_F(NewsHeadlineColumnTest, StoredRowsFirstThenTheStationsPagesUntilNoMoreData) {
    auto stored = NUV_BaseNewsListModel::create();
    stored->newsId = "stored";
    stored->title = "缓存的要闻";
    stored->sTime = "2026-03-02 08:00";
    // Saved under N1, the same type headlines() requests, and before the screen exists, so that it
    // is there for the first display.
    NUV_NewsListDataTool::saveData({stored}, "N1");
    // Cleared first, so the true expected after the show has to come from the screen.
    NUV_SettingManager::shareInstance()->isNewsSourceGet = false;

    auto screen = headlines();
    EXPECT_EQ(ids(*screen), std::vector<std::string>{"stored"}) << "the stored rows before the station answers";
    EXPECT_TRUE(NUV_SettingManager::shareInstance()->isNewsSourceGet);
    // 20 and not 21: the station's first page takes the place of the stored row instead of being
    // added below it.
    ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 20; }));
    EXPECT_EQ(screen->listTableView()->rectForRowAtIndexPath(IndexPath::forRow(3, 0)).size.height, 93);
    EXPECT_EQ(at(0).capturedRequests("/api/news20/list").back().queryItems()["req_sinceId"], "0");

    auto footer = RefreshFooter::of(*screen->listTableView());
    // Row totals after pages 1, 2 and 3: 20 + 20 = 40, then 40 + 5 = 45, then 45 again because
    // page 3 adds nothing.
    for (size_t rows : {40, 45, 45}) {
        // Read before the pull, which moves the screen on to this page. The same number must come
        // back as req_sinceId.
        int page = int(screen->currentPageNumer) + 1;
        screen->pullToLoadMore();
        // Page 3 leaves the count at 45, which is already true before its reply. The footer state
        // is what shows that this load has ended.
        ASSERT_TRUE(waitOnClock([&] {
            return screen->newsListModelArray.size() == rows &&
                   (page < 3 || footer->state() == RefreshState::NoMoreData);
        }));
        EXPECT_EQ(at(0).capturedRequests("/api/news20/list").back().queryItems()["req_sinceId"], std::to_string(page));
    }
    EXPECT_EQ(screen->newsListModelArray.size(), 45u);
    EXPECT_EQ(footer->state(), RefreshState::NoMoreData) << "page 3 is empty";

    // Appearing again with rows asks nothing.
    size_t asked = at(0).capturedRequests("/api/news20/list").size();
    screen->viewWillAppear(false);
    EXPECT_EQ(at(0).capturedRequests("/api/news20/list").size(), asked);
}

TEST_F(NewsHeadlineColumnTest, FailuresAndEmptyFirstPagesKeepTheRows) {
    auto screen = headlines();
    ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 20; }));
    auto shown = ids(*screen);
    ASSERT_EQ(shown.size(), 20u);
    auto footer = RefreshFooter::of(*screen->listTableView());
    // The three faults are an error status, a dropped connection and a reply that is held back.
    // Each must end with the footer at NoMoreData and the rows as they were.
    for (auto fault : {Fault::statusCode(500), Fault::dropConnection(), Fault::stall()}) {
        SCOPED_TRACE(int(fault.kind));
        at(0).setFault("/api/news20/list", fault);
        // Takes the footer out of the NoMoreData left by the round before. Otherwise the wait
        // below would succeed at once, without the new load having ended.
        screen->endRefreshAnimation();
        screen->pullToRefresh();
        ASSERT_TRUE(waitOnClock([&] { return footer->state() == RefreshState::NoMoreData; }));
        EXPECT_EQ(ids(*screen), shown);
        EXPECT_EQ(footer->state(), RefreshState::NoMoreData);
        EXPECT_FALSE(screen->indicatorView()->isAnimating());
        // Both the fault and any held reply are let go here, so the next round meets just the
        // fault it sets itself.
        at(0).clearFaults();
        at(0).releaseStalls();
    }
    // A first page without items, or a reply that is not JSON at all, is an empty page: the rows stay.
    for (auto empty : {Fault::statusCode(200, "{\"news\": []}"), Fault::malformedBody("<html>")}) {
        at(0).setFault("/api/news20/list", empty);
        screen->pullToRefresh();
        // The footer enters each round at NoMoreData, from the fault loop or from the last line of
        // this one, so Idle proves that this load ended.
        ASSERT_TRUE(waitOnClock([&] { return footer->state() == RefreshState::Idle; }));
        EXPECT_EQ(ids(*screen), shown);
        screen->endRefreshAnimationWithNoMoreData();
    }
}

TEST_F(NewsHeadlineColumnTest, ATapOpensTheArticleAndMarksTheItemRead) {
    auto screen = headlines();
    ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 20; }));
    // Lays the table out so that row 0 has a cell to tap.
    screen->listTableView()->layoutIfNeeded();
    // A shared pointer to the list's own model, so the read flag set by the tap is visible through
    // it afterwards.
    auto item = screen->newsListModelArray[0];
    ASSERT_FALSE(item->isReaded);
    ASSERT_TRUE(drive::tapRow(*screen->listTableView(), IndexPath::forRow(0, 0)));
    RunLoop::main().runOnce();
    auto detail = std::dynamic_pointer_cast<RecordedDetail>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->param->newsID, item->newsId);
    EXPECT_EQ(detail->param->type, "N1");
    EXPECT_EQ(detail->cellType, 0);
    EXPECT_EQ(detail->sourceList, 0);
    EXPECT_TRUE(item->isReaded);
    EXPECT_TRUE(NUV_NewsDataStore::shardedDataStore()->getNewsItemReadStateWithNewsId(*item->newsId, "N1"));
    // The cell is fetched again after the tap, to see that the row on screen has taken the read
    // colour as well as the model and the store.
    auto cell = std::dynamic_pointer_cast<NUV_BaseNewsListCell>(
        screen->listTableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel()->textColor(), UQ_SkinCollector::currentColor("News_Content_Text_Color_Read"));

    // The stock items' rows ask for their pictures at the station's picture folder with the item's own name glued
    // on (an address that answers); those loads end before the test does.
    size_t pictured = 0;
    for (auto& visible : screen->listTableView()->visibleCells())
        if (std::dynamic_pointer_cast<NUV_NewsCellLeftImage>(visible)) ++pictured;
    // Counts the requests for plain item pictures. rfind at position 0 is a starts-with test, and
    // the search from position 1 skips the leading "/api/". So "/api/news20img/a.png" counts,
    // while "/api/news20img//api/a.png" or a name with a hyphen does not.
    auto asked = [&] {
        size_t n = 0;
        for (auto& request : at(0).capturedRequests())
            if (request.path.rfind("/api/news20img/", 0) == 0 && request.path.find('-') == std::string::npos &&
                request.path.find("/api/", 1) == std::string::npos)
                ++n;
        return n;
    };
    EXPECT_TRUE(waitOnClock([&] { return asked() >= pictured; }));
    EXPECT_TRUE(testsupport::waitUntilQuiet());
}

} // namespace
