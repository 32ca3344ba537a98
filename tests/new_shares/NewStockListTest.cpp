// The calendar's two new-stock pages: the shares awaiting listing ("X3") and the listed ones ("X2").
#include "NewShareFixture.h"

#include "new_shares/NUV_XGSXListData.h"
#include "new_shares/UQ_NewStockDetailViewController.h"
#include "new_shares/UQ_NewStockNewsView.h"
#include "new_shares/UQ_SGDetailViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/ScreenInput.h"
#include "shell/StockChartScreen.h"
#include "station/HttpMessage.h"
#include "support/ScopedClasses.h"

#include <gtest/gtest.h>

using namespace newsharetest;
namespace drive = platform::ui::drive;
namespace ui = platform::ui;

namespace {

// The stock detail screen, recording the stock it is opened with.
class Chart : public NUV_BaseViewController, public StockChartScreen {
    APP_OBJECT(Chart, NUV_BaseViewController)
public:
    std::string code;
    int64_t marketId = -1;
    void setReqStockData(const platform::Value&) override {}
    void setCode(const std::string& c, int64_t m) override { code = c, marketId = m; }

protected:
    Chart() = default;
};

class NewStockListTest : public NewShareFixture {
protected:
    std::shared_ptr<UQ_NewStockDetailViewController> openPage(int64_t type) {
        const auto size = ui::Screen::main().bounds().size;
        page = UQ_NewStockDetailViewController::create(platform::Rect(0, 10, size.width, size.height - 200), type);
        open(page);
        return page;
    }
    const UQ_NewStockNewsView::Rows& rows() {
        return page->viewType == 0 ? page->listTableView->sshhDataArray() : page->listTableView->jjsgDataArray();
    }
    std::vector<std::string> headerTexts() {
        std::vector<std::string> out;
        for (const auto& label : page->listTableView->headerTitles) out.push_back(label->text());
        return out;
    }
    std::shared_ptr<UQ_NewStockDetailViewController> page;
};

} // namespace

TEST_F(NewStockListTest, TheListedPagePagesThroughItsListAndShowsWhenNothingMoreComes) {
    openPage(UQ_NewStockDetailViewController::kListed);
    EXPECT_EQ(headerTexts(), (std::vector<std::string>{"证券名称", "发行价/上市日", "首日涨幅"}));
    EXPECT_EQ(rows().size(), 20u);
    for (size_t expected : {40u, 45u, 45u}) {
        page->startPullUpRefreshAction(0);
        settle();
        EXPECT_EQ(rows().size(), expected);
    }
    auto footer = ui::RefreshFooter::of(*page->listTableView->tableView);
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->state(), ui::RefreshState::NoMoreData);
    page->startPullDownRefreshAction(0);
    settle();
    EXPECT_EQ(rows().size(), 20u);
    EXPECT_EQ(listsAsked(),
              (std::vector<std::pair<std::string, int>>{{"X2", 0}, {"X2", 1}, {"X2", 2}, {"X2", 3}, {"X2", 0}}));
}

TEST_F(NewStockListTest, AnEmptyFirstPageKeepsTheRowsAndAFailedPageIsAskedAgain) {
    openPage(UQ_NewStockDetailViewController::kAwaiting);
    EXPECT_EQ(headerTexts(), (std::vector<std::string>{"证券名称", "发行价格", "中签率", "上市日期"}));
    const auto held = rows();
    ASSERT_FALSE(held.empty());
    at(0).setFault("/api/news20/list", station::Fault::statusCode(200, R"({"time":"t","news":[]})"));
    page->startPullDownRefreshAction(1);
    settle();
    EXPECT_EQ(rows(), held);
    at(0).setFault("/api/news20/list", station::Fault::dropConnection());
    page->startPullUpRefreshAction(1);
    settle();
    at(0).clearFaults();
    page->startPullUpRefreshAction(1);
    settle();
    EXPECT_EQ(listsAsked().back(), (std::pair<std::string, int>{"X3", 1}));
    EXPECT_EQ(page->startIndex_x3, 1);
}

TEST_F(NewStockListTest, ASkinSwitchKeepsTheRows) {
    openPage(UQ_NewStockDetailViewController::kAwaiting);
    const auto held = rows().size();
    const auto view = page->listTableView;
    switchSkin("NIGHT");
    EXPECT_EQ(page->listTableView, view);
    EXPECT_EQ(rows().size(), held);
    EXPECT_EQ(page->listTableView->tableView->numberOfRowsInSection(0), int64_t(held));
    switchSkin("DAY");
}

TEST_F(NewStockListTest, ARowOpensTheSubscriptionDetailOrTheStockDetail) {
    testsupport::ScopedClasses classes;
    classes.add("NUV_FSKLineVerViewController", [] { return Chart::create(); });
    openPage(UQ_NewStockDetailViewController::kAwaiting);
    ASSERT_TRUE(drive::tapRow(*page->listTableView->tableView, platform::IndexPath::forRow(0, 0)));
    platform::RunLoop::main().runOnce();
    auto detail = std::dynamic_pointer_cast<UQ_SGDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->typeStr, "X3");
    EXPECT_FALSE(detail->isKSG);
    navigation->popViewControllerAnimated(false);
    settle();

    openPage(UQ_NewStockDetailViewController::kListed);
    const auto row = rows().front();
    ASSERT_TRUE(drive::tapRow(*page->listTableView->tableView, platform::IndexPath::forRow(0, 0)));
    platform::RunLoop::main().runOnce();
    auto chart = std::dynamic_pointer_cast<Chart>(navigation->topViewController());
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->code, row->gpdm.value_or(""));
    EXPECT_EQ(chart->marketId, row->jysdm == "1" ? 1 : 2);
}

TEST_F(NewStockListTest, APageOfAnotherTypeShowsAnEmptyTableAndSendsNothing) {
    openPage(2);
    EXPECT_TRUE(listsAsked().empty());
    EXPECT_TRUE(headerTexts().empty());
    EXPECT_EQ(page->listTableView->tableView->numberOfRowsInSection(0), 0);
    page->startPullUpRefreshAction(2);
    settle();
    EXPECT_TRUE(listsAsked().empty());
}
