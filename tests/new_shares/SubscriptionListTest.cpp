// The calendar's subscription page: its two sections, their loads and pages, and the detail a row opens.
#include "NewShareFixture.h"

#include "net/NUV_ConnectionManager.h"
#include "new_shares/NUV_XGSXListData.h"
#include "new_shares/UQ_JRSGTableViewCell.h"
#include "new_shares/UQ_NewStockSGZNewsViewController.h"
#include "new_shares/UQ_SGDetailViewController.h"
#include "new_shares/UQ_SGZHeaderView.h"
#include "new_shares/UQ_SectionModel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "station/HttpMessage.h"
#include "web/NUV_SMTradeWebViewController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace newsharetest;
namespace drive = platform::ui::drive;
namespace ui = platform::ui;

namespace {

using Asked = std::vector<std::pair<std::string, int>>;

// Requests sent in one turn reach the station in either order.
Asked inAnyOrder(Asked asked) {
    std::sort(asked.begin(), asked.end());
    return asked;
}

class SubscriptionListTest : public NewShareFixture {
protected:
    std::shared_ptr<UQ_NewStockSGZNewsViewController> openList() {
        const auto size = ui::Screen::main().bounds().size;
        list = UQ_NewStockSGZNewsViewController::create(platform::Rect(0, 0, size.width, size.height - 64));
        open(list);
        return list;
    }
    const std::vector<std::shared_ptr<NUV_XGSXListData>>& section(size_t i) {
        return *list->allDataArray().at(i)->sourceArray;
    }
    std::vector<std::string> codes(size_t i) {
        std::vector<std::string> out;
        for (const auto& row : section(i)) out.push_back(row->gpdm.value_or(""));
        return out;
    }
    std::shared_ptr<UQ_NewStockSGZNewsViewController> list;
};

} // namespace

TEST_F(SubscriptionListTest, BothListsLoadTogetherAndTheUpcomingOneIsOrderedByDate) {
    std::vector<std::string> posted;
    auto token = platform::NotificationCenter::defaultCenter().addObserverForName(
        UQ_NewStockSGZNewsViewController::kCountNotification,
        [&](const platform::Notification& n) { posted.push_back(std::to_string(n.userInfo.size())); });
    openList();
    // Both lists are asked at once: the station may take either first.
    EXPECT_EQ(inAnyOrder(listsAsked()), inAnyOrder({{"X1", 0}, {"X4", 0}}));
    for (const auto& r : at(0).capturedRequests("/api/news20/list")) EXPECT_EQ(r.queryItems()["req_count"], "20");
    ASSERT_FALSE(section(0).empty());
    for (const auto& row : section(0)) EXPECT_EQ(row->xgzt, "1");
    ASSERT_GE(section(1).size(), 3u);
    // No date first, then by date; the two of one day in the order they came.
    EXPECT_EQ(section(1).front()->sgrq, "--");
    for (size_t i = 2; i < section(1).size(); ++i) EXPECT_LE(*section(1)[i - 1]->sgrq, *section(1)[i]->sgrq);
    EXPECT_EQ(posted, (std::vector<std::string>{std::to_string(section(0).size())}));

    // Headers carry the section titles; cards the rows.
    auto& table = *list->tableView;
    EXPECT_EQ(table.numberOfSections(), 2);
    auto header = std::dynamic_pointer_cast<UQ_SGZHeaderView>(table.headerViewForSection(1));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->nameLabel->text(), "即将申购");
    EXPECT_EQ(table.rectForRowAtIndexPath(platform::IndexPath::forRow(0, 0)).size.height, 115);
    EXPECT_EQ(table.rectForRowAtIndexPath(platform::IndexPath::forRow(1, 0)).size.height, 129);
}

TEST_F(SubscriptionListTest, AHeaderTapCollapsesItsSectionAndASecondTapBringsItBack) {
    openList();
    auto& table = *list->tableView;
    const auto rows = table.numberOfRowsInSection(0);
    ASSERT_GT(rows, 0);
    for (int64_t expected : {int64_t(0), rows}) {
        auto header = std::dynamic_pointer_cast<UQ_SGZHeaderView>(table.headerViewForSection(0));
        ASSERT_TRUE(header);
        header->tapHeaderView();
        platform::RunLoop::main().runOnce();
        EXPECT_EQ(table.numberOfRowsInSection(0), expected);
        EXPECT_EQ(table.numberOfRowsInSection(1), int64_t(section(1).size()));
    }
}

TEST_F(SubscriptionListTest, PullUpsAskTheNextPagesAndAPullDownStartsOver) {
    openList();
    const auto firstPage = codes(1);
    list->pullUpRefreshAction();
    settle();
    list->pullUpRefreshAction();
    settle();
    EXPECT_EQ(codes(1), firstPage); // the upcoming list has one page: later pages bring nothing
    list->pullDownRefreshAction();
    settle();
    list->pullUpRefreshAction();
    settle();
    const auto asked = listsAsked();
    ASSERT_EQ(asked.size(), 7u);
    // The pull-ups one after the other; the pull-down asks both lists at once, so the station may take either first.
    EXPECT_EQ(Asked(asked.begin() + 2, asked.begin() + 4), (Asked{{"X4", 1}, {"X4", 2}}));
    EXPECT_EQ(inAnyOrder(Asked(asked.begin() + 4, asked.begin() + 6)), inAnyOrder({{"X1", 0}, {"X4", 0}}));
    EXPECT_EQ(asked.back(), (std::pair<std::string, int>{"X4", 1}));
    EXPECT_EQ(codes(1), firstPage);
}

TEST_F(SubscriptionListTest, APullUpWhileThePullDownIsOnItsWayAddsNoDuplicates) {
    openList();
    const auto upcoming = codes(1);
    at(0).setFault("/api/news20/list", station::Fault::delay(0.5));
    list->pullDownRefreshAction();
    list->pullUpRefreshAction();
    settle();
    at(0).clearFaults();
    const auto shown = codes(1);
    EXPECT_EQ(shown, upcoming);
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size());
    list->pullUpRefreshAction();
    settle();
    EXPECT_EQ(listsAsked().back(), (std::pair<std::string, int>{"X4", 1}));
}

TEST_F(SubscriptionListTest, AFailedOrCancelledPullUpAsksTheSamePageNextTime) {
    openList();
    for (const auto& fault :
         {station::Fault::statusCode(500, "{}"), station::Fault::dropConnection(), station::Fault::malformedBody()}) {
        at(0).setFault("/api/news20/list", fault);
        list->pullUpRefreshAction();
        settle();
        at(0).clearFaults();
    }
    list->pullUpRefreshAction();
    list->cancelRequest();
    list->pullUpRefreshAction();
    settle();
    const auto asked = listsAsked();
    ASSERT_GE(asked.size(), 2u);
    for (size_t i = 2; i < asked.size(); ++i) EXPECT_EQ(asked[i], (std::pair<std::string, int>{"X4", 1})) << i;
    EXPECT_EQ(list->startIndex, 1);
}

TEST_F(SubscriptionListTest, ARowOpensItsDetailWithTheRowsIdNameAndType) {
    openList();
    ASSERT_FALSE(section(0).empty());
    const auto row = section(0).front();
    row->gpmc = "新 股 A";
    list->tableView->reloadData();
    platform::RunLoop::main().runOnce();
    ASSERT_TRUE(drive::tapRow(*list->tableView, platform::IndexPath::forRow(0, 0)));
    platform::RunLoop::main().runOnce();
    auto detail = std::dynamic_pointer_cast<UQ_SGDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->isKSG);
    EXPECT_EQ(detail->newsId, row->newsID.value_or(""));
    EXPECT_EQ(detail->titleName, "新股A");
    EXPECT_EQ(detail->typeStr, "X1");
    EXPECT_EQ(detail->xgsxlistData, row);
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
}

TEST_F(SubscriptionListTest, ItsOwnSubscriptionStepsLeadToTheTradePages) {
    openList();
    list->jumpToLoginWeb();
    platform::RunLoop::main().runOnce();
    auto page = std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->fileName, "trade/views/ptjy/login/login.html");
    EXPECT_EQ(page->delegate.lock().get(), static_cast<NUV_SMTradeWebViewControllerDelegate*>(list.get()));
    // The ticket leaves the stack to its first and its last screen a quarter of a second later.
    navigation->pushViewController(Home::create(), false);
    list->NUV_SMTradeWebViewControllerRXT("");
    clock().advance(0.25);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}
