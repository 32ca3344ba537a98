#include "f10/F10Fixture.h"

#include "f10/NUV_FSListRequest.h"
#include "f10/NUV_FSNewsCommonViewController.h"
#include "f10/NUV_FSNewsMoreListViewController.h"
#include "news/NUV_FMDBDataBase.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDataStore.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"

#include <gtest/gtest.h>

namespace f10test {
namespace {

using namespace platform;
using namespace platform::ui;
using station::Fault;
using List = NUV_FSNewsCommonViewController;

class FSNewsListsTest : public F10Fixture {
protected:
    // A list tab shown at the root of the navigation, recording every height it reports.
    std::shared_ptr<List> tab(const std::string& funType, const std::shared_ptr<NUV_FSNewsStockInfo>& info) {
        auto list = List::create(funType, info);
        list->setHeightBlock([this](double h) { heights.push_back(h); });
        show(list);
        return list;
    }
    std::vector<double> heights;
};

std::shared_ptr<NUV_BaseNewsListModel> storedItem(const std::string& id, const std::string& code) {
    auto item = NUV_BaseNewsListModel::create();
    item->newsId = id;
    item->title = "缓存的个股资讯" + id;
    item->sTime = "2026-03-02 08:00";
    item->code = code;
    return item;
}

TEST_F(FSNewsListsTest, AsksForTheStocksColumnWithOrWithoutTheMarket) {
    struct Case {
        const char* type;
        const char* stockKey;
    } const cases[] = {{"1", "6000002"}, {"32", "600000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        at(0).clearCaptured();
        heights.clear();
        auto list = tab("S2", stockInfo("600000", "2", c.type));
        ASSERT_TRUE(waitOnClock([&] { return !heights.empty(); }));
        auto requests = at(0).capturedRequests("/api/news20/list");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "GET");
        auto query = requests[0].queryItems();
        EXPECT_EQ(query["req_funType"], "S2");
        EXPECT_EQ(query["req_count"], "10");
        EXPECT_EQ(query["req_sinceId"], "0");
        EXPECT_EQ(query["req_stockCode"], c.stockKey);
    }
}

TEST_F(FSNewsListsTest, AtMostFiveRowsTheFooterByCountAndAlways400) {
    struct Case {
        int items;
        int64_t rows;
        bool more;
        double footer;
    } const cases[] = {{7, 5, true, 43}, {3, 3, false, 43}, {0, 0, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        heights.clear();
        auto info = stockWithItems(c.items);
        ASSERT_TRUE(info);
        auto list = tab("S1", info);
        ASSERT_TRUE(waitOnClock([&] { return !heights.empty(); }));
        auto& table = *list->listTableView();
        table.layoutIfNeeded();
        EXPECT_EQ(table.numberOfRowsInSection(0), c.rows);
        EXPECT_EQ(list->newsListModelArray.size(), size_t(c.items));
        EXPECT_EQ(heights, std::vector<double>{400});
        // The tab's own view is the navigation's to size here; the table is the tab's.
        EXPECT_EQ(table.frame().size.height, 400);
        EXPECT_DOUBLE_EQ(list->contentHeight(), double(c.rows) * 60 + c.footer);
        EXPECT_EQ(list->tableViewHeightForFooterInSection(table, 0), c.footer);
        auto footer = list->tableViewViewForFooterInSection(table, 0);
        if (c.items == 0) {
            EXPECT_FALSE(footer);
        } else {
            ASSERT_TRUE(footer);
            EXPECT_EQ(footer == list->footView(), c.more);
            if (c.more) {
                EXPECT_EQ(list->moreBtn()->titleForState(ControlStateNormal), "点击显示更多");
            }
        }
        if (c.items > 0) {
            // Every row names the stock.
            EXPECT_NE(list->newsListModelArray[0]->title.value_or("").find(info->stockName), std::string::npos);
        }
    }
}

TEST_F(FSNewsListsTest, StoredRowsShowBeforeTheStationAnswers) {
    auto info = stockWithItems(7);
    const std::string key = info->stockCode + info->marketCode;
    NUV_NewsListDataTool::saveData({storedItem("100000000002", key), storedItem("100000000001", key)}, "S1");
    // Another stock's row in the same column stays out.
    NUV_NewsListDataTool::saveData({storedItem("100000000003", "0000011")}, "S1");
    at(0).setFault("/api/news20/list", Fault::delay(1));
    auto list = tab("S1", info);
    ASSERT_EQ(list->newsListModelArray.size(), 2u);
    EXPECT_EQ(list->newsListModelArray[0]->newsId, "100000000002");
    EXPECT_TRUE(heights.empty()) << "the height comes with the station's answer";
    ASSERT_TRUE(waitOnClock([&] { return !heights.empty(); }));
    EXPECT_EQ(list->newsListModelArray.size(), 7u);
}

TEST_F(FSNewsListsTest, AFailedLoadKeepsTheStoredRowsAndStillReportsTheHeight) {
    auto info = stockWithItems(7);
    const std::string key = info->stockCode + info->marketCode;
    NUV_NewsListDataTool::saveData({storedItem("100000000002", key)}, "S1");
    for (auto fault : {Fault::statusCode(500), Fault::dropConnection(), Fault::malformedBody("<html>")}) {
        SCOPED_TRACE(int(fault.kind));
        heights.clear();
        at(0).setFault("/api/news20/list", fault);
        auto list = tab("S1", info);
        ASSERT_TRUE(waitOnClock([&] { return !heights.empty(); }));
        ASSERT_EQ(list->newsListModelArray.size(), 1u);
        EXPECT_EQ(list->newsListModelArray[0]->newsId, "100000000002");
        EXPECT_EQ(heights, std::vector<double>{400});
        at(0).clearFaults();
    }
}

TEST_F(FSNewsListsTest, ANewsStoreThatIsNoDatabaseLeavesTheStationsRows) {
    ASSERT_TRUE(files::writeAtomically(AppHome::documents() + NUV_FMDBDataBase::kFileName, "no database").ok());
    auto list = tab("S1", stockWithItems(7));
    ASSERT_TRUE(waitOnClock([&] { return !heights.empty(); }));
    EXPECT_EQ(list->newsListModelArray.size(), 7u);
    EXPECT_EQ(list->listTableView()->numberOfRowsInSection(0), 5);
}

TEST_F(FSNewsListsTest, ARowOpensTheArticleAndIsMarkedReadAtOnce) {
    auto list = tab("S2", stockWithItems(7));
    ASSERT_TRUE(waitOnClock([&] { return !heights.empty(); }));
    auto& table = *list->listTableView();
    table.layoutIfNeeded();
    auto item = list->newsListModelArray[1];
    ASSERT_FALSE(item->isReaded);
    ASSERT_TRUE(drive::tapRow(table, IndexPath::forRow(1, 0)));
    RunLoop::main().runOnce();
    auto detail = std::dynamic_pointer_cast<RecordedDetail>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->param->newsID, item->newsId);
    EXPECT_EQ(detail->param->type, "S2");
    EXPECT_EQ(detail->sourceList, 1);
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
    EXPECT_TRUE(item->isReaded);
    EXPECT_TRUE(NUV_NewsDataStore::shardedDataStore()->getNewsItemReadStateWithNewsId(*item->newsId,
                                                                                      item->funType.value_or("")));
}

TEST_F(FSNewsListsTest, TheMoreFooterOpensTheFullListOfTheColumn) {
    auto info = stockWithItems(7);
    auto list = tab("S3", info);
    ASSERT_TRUE(waitOnClock([&] { return !heights.empty(); }));
    list->listTableView()->layoutIfNeeded();
    ASSERT_TRUE(list->moreBtn());
    ASSERT_TRUE(drive::tap(*list->moreBtn()));
    RunLoop::main().runOnce();
    auto more = std::dynamic_pointer_cast<NUV_FSNewsMoreListViewController>(navigation->topViewController());
    ASSERT_TRUE(more);
    EXPECT_EQ(more->reqFunType, "S3");
    EXPECT_EQ(more->stockInfo, info);
    EXPECT_EQ(more->title(), "研报");
    ASSERT_TRUE(waitOnClock([&] { return more->newsListModelArray.size() == 7; }));
}

TEST_F(FSNewsListsTest, TheFullListsTitleByColumn) {
    struct Case {
        const char* funType;
        std::optional<std::string> title;
    } const cases[] = {{"S1", "新闻"},       {"H1", "新闻"},      {"J1", "新闻"}, {"B1", "新闻"},
                       {"S2", "公告"},       {"B2", "公告"},      {"S3", "研报"}, {"J2", std::nullopt},
                       {"D1", std::nullopt}, {"D2", std::nullopt}};
    for (const auto& c : cases) {
        auto more = NUV_FSNewsMoreListViewController::create();
        more->setUpFSListDifferectUIWithFunctionType(c.funType, stockWithItems(7));
        EXPECT_EQ(more->title(), c.title) << c.funType;
    }
}

TEST_F(FSNewsListsTest, TheFullListPagesTheStocksColumnAndReadsTheStoreOffline) {
    auto info = stockWithItems(7);
    auto more = NUV_FSNewsMoreListViewController::create();
    more->setUpFSListDifferectUIWithFunctionType("S1", info);
    show(more);
    auto footer = RefreshFooter::of(*more->listTableView());
    ASSERT_TRUE(footer);
    ASSERT_TRUE(waitOnClock([&] { return more->newsListModelArray.size() == 7; }));
    auto query = at(0).capturedRequests("/api/news20/list").back().queryItems();
    EXPECT_EQ(query["req_stockCode"], info->stockCode + info->marketCode);
    EXPECT_EQ(query["req_count"], "20");
    EXPECT_EQ(query["req_sinceId"], "0");
    more->listTableView()->layoutIfNeeded();
    EXPECT_EQ(more->listTableView()->rectForRowAtIndexPath(IndexPath::forRow(2, 0)).size.height, 93);

    // Page 1 of a seven-item column is empty: the list ends.
    more->pullToLoadMore();
    ASSERT_TRUE(waitOnClock([&] { return footer->state() == RefreshState::NoMoreData; }));
    EXPECT_EQ(at(0).capturedRequests("/api/news20/list").back().queryItems()["req_sinceId"], "1");
    EXPECT_EQ(more->newsListModelArray.size(), 7u);

    // Offline, pulling down reads the stock's stored page.
    NUV_SupportFunManager::shareInstance()->netWorkstatus = 0;
    const size_t asked = at(0).capturedRequests("/api/news20/list").size();
    more->newsListModelArray.clear();
    more->pullToRefresh();
    ASSERT_TRUE(waitOnClock([&] { return more->newsListModelArray.size() == 7; }));
    EXPECT_EQ(at(0).capturedRequests("/api/news20/list").size(), asked);
}

TEST_F(FSNewsListsTest, TheFullListAppendsTheNextPage) {
    // A column without a stock key pages the whole column: 45 items in pages of 20.
    auto more = NUV_FSNewsMoreListViewController::create();
    more->setUpFSListDifferectUIWithFunctionType("S1", nullptr);
    show(more);
    ASSERT_TRUE(waitOnClock([&] { return more->newsListModelArray.size() == 20; }));
    more->pullToLoadMore();
    ASSERT_TRUE(waitOnClock([&] { return more->newsListModelArray.size() == 40; }));
}

TEST_F(FSNewsListsTest, TheCachedRequestAsksTheNewsStationForTheColumn) {
    auto request = NUV_FSListRequest::create();
    request->param = List::requestParam("S1", stockWithItems(3).get());
    EXPECT_EQ(request->mainFun(), 6);
    EXPECT_EQ(request->cacheTimeInSeconds(), 60);
    EXPECT_EQ(request->requestURL(), "/api/news20/list");
    const auto parameters = request->requestParameters();
    EXPECT_EQ(parameters["req_funType"].asString(), "S1");
    EXPECT_EQ(parameters["req_count"].asString(), "10");
    EXPECT_EQ(parameters["req_sinceId"].asString(), "0");
    bool done = false;
    Value reply;
    request->startRequestSuccessCallback(
        [&](const UQBaseRequest::Self&, const Value& object) {
            reply = object;
            done = true;
        },
        [&](const UQBaseRequest::Self&, const Error&) { done = true; });
    ASSERT_TRUE(waitOnClock([&] { return done; }));
    EXPECT_EQ(reply["news"].size(), 3u);
}

} // namespace
} // namespace f10test
