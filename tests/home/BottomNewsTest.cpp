// The framework home page's bottom news block and the hot-focus column behind its header, against the station: the
// stored rows first, then the network's; when an appearance loads again; what a row and the header open.
#include "news/NewsColumnFixture.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "home/NUV_HomeBottomNewsViewController.h"
#include "home/NUV_HomeHotFocusViewController.h"
#include "net/request_library/UQRequestManager.h"
#include "news/cells/NUV_NewsCellCommon.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/NUV_NewsListRequestParam.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "station/HttpMessage.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;
using station::Fault;
using station::HttpRequest;
using station::HttpResponse;
using testsupport::RecordedNewsPage;

namespace {

class BottomNewsTest : public testsupport::NewsColumnFixture {
protected:
    std::shared_ptr<NUV_HomeBottomNewsViewController> block() {
        auto screen = NUV_HomeBottomNewsViewController::create();
        show(screen);
        return screen;
    }
    static std::shared_ptr<NUV_BaseNewsListModel> stored(const std::string& id) {
        auto item = NUV_BaseNewsListModel::create();
        item->newsId = id;
        item->title = "缓存" + id;
        item->sTime = "2026-03-02 08:00";
        return item;
    }
    // Waits until every list request sent so far is answered.
    bool answered(size_t requests) {
        return waitOnClock(
            [&] { return asked() >= requests && UQRequestManager::sharedManager()->runningRequestCount() == 0; });
    }
};

TEST_F(BottomNewsTest, StoredRowsShowFirstThenTheNetworksFiveInAFixedHeight) {
    NUV_NewsListDataTool::saveData({stored("100000000002"), stored("100000000001")}, "N1");
    // Looked at before the loop turns, so a quick answer cannot have replaced the stored rows yet.
    auto screen = NUV_HomeBottomNewsViewController::create();
    showBeforeAnyTurn(screen);
    EXPECT_EQ(ids(screen->dataArray), (std::vector<std::string>{"100000000002", "100000000001"}));
    EXPECT_DOUBLE_EQ(screen->contentHeight(), 469);
    ASSERT_TRUE(waitOnClock([&] { return screen->dataArray.size() == 5; }));
    auto query = lastQuery();
    EXPECT_EQ(query["req_funType"], "N1");
    EXPECT_EQ(query["req_count"], "5");
    EXPECT_EQ(query["req_sinceId"], "0");

    auto& table = *screen->newsListTabelView();
    EXPECT_FALSE(table.scrollEnabled());
    ASSERT_TRUE(table.tableHeaderView());
    EXPECT_DOUBLE_EQ(table.tableHeaderView()->frame().size.height, 44);
    // A row read before is shown unread all the same, in the block's own title colour.
    screen->dataArray[1]->isReaded = true;
    table.reloadData();
    table.layoutIfNeeded();
    EXPECT_DOUBLE_EQ(table.contentSize().height, 469);
    EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath(IndexPath::forRow(1, 0)).size.height, 85);
    auto cell = std::dynamic_pointer_cast<NUV_NewsCellCommon>(table.cellForRowAtIndexPath(IndexPath::forRow(1, 0)));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(screen->dataArray[1]->isReaded);
    EXPECT_EQ(cell->titleLabel()->textColor(), NUV_HexToUIColor::nuv_colorWithHexString("333333"));
    EXPECT_EQ(cell->titleLabel()->text(), screen->dataArray[1]->title);
}

TEST_F(BottomNewsTest, AnAppearanceLoadsAgainAfterTwoMinutesOrWhileTheBlockIsEmpty) {
    // Without rows, every appearance loads, however recent the last load.
    at(0).setFault("/api/news20/list", Fault::statusCode(500));
    // The set-up loads, and so does the first appearance, the list being still empty.
    auto screen = block();
    ASSERT_TRUE(answered(2));
    ASSERT_TRUE(screen->dataArray.empty());
    for (size_t more = 1; more <= 2; ++more) {
        screen->viewDidAppear(false);
        ASSERT_TRUE(answered(2 + more));
    }
    EXPECT_TRUE(screen->dataArray.empty());

    // With rows: not a minute after the last load, but two minutes after.
    at(0).clearFaults();
    screen->refreshData();
    ASSERT_TRUE(waitOnClock([&] { return screen->dataArray.size() == 5; }));
    ASSERT_TRUE(answered(5));
    clock().advance(60);
    screen->viewDidAppear(false);
    RunLoop::main().runOnce();
    EXPECT_EQ(asked(), 5u) << "a minute after a load with rows";
    clock().advance(60);
    screen->viewDidAppear(false);
    ASSERT_TRUE(answered(6)) << "two minutes after";
}

TEST_F(BottomNewsTest, AnAnswerWithoutRowsOrAFailureKeepsTheRowsShown) {
    NUV_NewsListDataTool::saveData({stored("100000000002"), stored("100000000001")}, "N1");
    at(0).route("GET", "/api/news20/list", [](const HttpRequest&) { return HttpResponse::jsonText(R"({"news":[]})"); });
    auto screen = block();
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(ids(screen->dataArray), (std::vector<std::string>{"100000000002", "100000000001"}));
    size_t sent = asked();
    for (auto fault : {Fault::statusCode(500), Fault::dropConnection(), Fault::malformedBody("<html>")}) {
        SCOPED_TRACE(int(fault.kind));
        at(0).setFault("/api/news20/list", fault);
        // The network's answer alone, over rows that differ from the stored ones.
        screen->dataArray = {stored("1")};
        screen->getDataFromeNetWork([] {
            auto param = NUV_NewsListRequestParam::create();
            param->req_funType = "N1";
            param->req_count = "5";
            param->req_sinceId = "0";
            return param;
        }());
        ASSERT_TRUE(answered(++sent));
        EXPECT_EQ(ids(screen->dataArray), (std::vector<std::string>{"1"}));
        at(0).clearFaults();
    }
}

TEST_F(BottomNewsTest, ARowOpensItsArticleAndTheHeaderTheWholeColumn) {
    auto screen = block();
    ASSERT_TRUE(waitOnClock([&] { return screen->dataArray.size() == 5; }));
    auto& table = *screen->newsListTabelView();
    table.layoutIfNeeded();
    ASSERT_TRUE(drive::tapRow(table, IndexPath::forRow(2, 0)));
    RunLoop::main().runOnce();
    auto article = std::dynamic_pointer_cast<RecordedNewsPage>(navigation->topViewController());
    ASSERT_TRUE(article);
    EXPECT_TRUE(article->hidesBottomBarWhenPushed());
    EXPECT_EQ(article->cellType, 0);
    ASSERT_TRUE(article->param);
    EXPECT_EQ(article->param->newsID, screen->dataArray[2]->newsId);
    EXPECT_EQ(article->param->type, "N1");
    EXPECT_EQ(article->param->funtionType, "N1");
    navigation->popToViewController(screen.get(), false);
    RunLoop::main().runOnce();

    // The header: the localised title, and a touch anywhere on it opens the column.
    auto header = std::dynamic_pointer_cast<Control>(table.tableHeaderView());
    ASSERT_TRUE(header);
    NUV_SettingManager::shareInstance()->isNewsSourceGet = false;
    const size_t before = asked();
    ASSERT_TRUE(drive::tap(*header));
    RunLoop::main().runOnce();
    auto column = std::dynamic_pointer_cast<NUV_HomeHotFocusViewController>(navigation->topViewController());
    ASSERT_TRUE(column);
    EXPECT_EQ(column->title(), "要闻");
    EXPECT_EQ(column->reqFunType, "N1");
    EXPECT_TRUE(column->isHideSource);
    EXPECT_TRUE(column->hidesBottomBarWhenPushed());
    // Opened before the news tab's headline column has loaded, it loads all the same.
    ASSERT_TRUE(answered(before + 1));
    EXPECT_EQ(lastQuery()["req_funType"], "N1");
    EXPECT_FALSE(column->newsListModelArray.empty());
}

TEST_F(BottomNewsTest, TheHotFocusColumnTakesItsRequestAndTitleFromTheFunctionType) {
    struct Case {
        const char* given;
        const char* asked;
        std::optional<std::string> title;
    };
    for (const auto& c : {Case{"R1", "R0", "实时热点"}, Case{"N1", "N1", "要闻"}, Case{"S1", "S1", std::nullopt}}) {
        SCOPED_TRACE(c.given);
        auto column = NUV_HomeHotFocusViewController::create();
        column->setUpHomeNewsDifferectUIWithFunctionType(c.given);
        EXPECT_EQ(column->reqFunType, c.asked);
        EXPECT_EQ(column->title(), c.title);
    }
    auto column = NUV_HomeHotFocusViewController::create();
    column->setUpHomeNewsDifferectUIWithFunctionType("R1");
    const double standard = NUV_NewsListCommonViewController::create()->listTableView()->frame().size.height;
    show(column);
    EXPECT_DOUBLE_EQ(column->listTableView()->frame().size.height, standard + 49);
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(lastQuery()["req_funType"], "R0");
    EXPECT_FALSE(column->newsListModelArray.empty());
}

} // namespace
