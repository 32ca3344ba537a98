#include "RankingListFixture.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "quotes/NUV_HangQingListManager.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/NUV_createListViewController.h"
#include "quotes/table/NUV_listTableTitleView.h"
#include "quotes/table/NUV_sortBotton.h"
#include "shell/language/NUV_LanguageManager.h"
#include "stock_detail/NUV_FSKLineVerViewController.h"
#include "support/Labels.h"

#include <gtest/gtest.h>

using namespace quotestest;
namespace drive = platform::ui::drive;
using platform::IndexPath;

namespace {

class StockRankingListTest : public RankingListFixture {
protected:
    std::shared_ptr<NUV_HangQingStockListViewController>
    openStocks(int64_t market, int64_t type, int64_t sort, int64_t direction, std::optional<std::string> board = {}) {
        auto made = NUV_createListViewController::createHangQingStockListViewController();
        made->setStockListData(market, type, sort, direction, 0, board);
        open(made, "沪深A股");
        return made;
    }
    static std::shared_ptr<NUV_sortBotton> header(const NUV_BaseListTableViewController& list, int64_t column) {
        return list.hqListTableView()->rightTableTitleView()->sortButton(column);
    }
    // The row the vertical rest shows first, as a person leaves it after dragging.
    static void restAtRow(const NUV_BaseListTableViewController& list, int64_t row) {
        auto& table = *list.hqListTableView()->leftTableView();
        const double y = double(row) * list.hqListTableView()->fRowHeight - table.contentOffset().y;
        ASSERT_TRUE(drive::dragScrollView(table, {0, y}, false));
    }
    bool windowShows(const std::string& text) const {
        return testsupport::findLabel(window, text, {testsupport::LabelsSeen::all, navigation->view().get()}) !=
               nullptr;
    }
};

} // namespace

TEST_F(StockRankingListTest, TheListTypePicksTheColumnsAndTheOpeningSortIsMarked) {
    struct Case {
        int64_t market, type, sort, direction;
        int32_t listType;
        std::vector<std::string> titles;
        int64_t markedColumn; // among the scrolling columns; -1: none
        int markedState;
    };
    const std::vector<std::string> full{"名称代码", "最新价", "涨跌", "涨幅", "昨收",   "总量",
                                        "金额",     "今开",   "最高", "最低", "市盈率", "换手率"};
    const std::vector<Case> cases{
        {3, 0, 8, 1, 101, full, 2, 1},
        {3, 0, 8, 0, 102, full, 2, 2},
        {3,
         0,
         10,
         1,
         103,
         {"名称代码", "最新价", "换手率", "涨幅", "涨跌", "昨收", "总量", "金额", "今开", "最高", "最低", "市盈率"},
         1,
         1},
        {3,
         0,
         14,
         1,
         104,
         {"名称代码", "最新价", "5分钟涨速", "涨幅", "涨跌", "昨收", "总量", "金额", "今开", "最高", "最低", "市盈率",
          "换手率"},
         1,
         1},
        {4, 512, 8, 1, 111, {"名称代码", "最新价", "涨跌", "涨幅"}, 2, 1},
        {4, 526, 8, 1, 0, full, 2, 1},
        {3, 259, 8, 1, 110, {"外汇市场", "最新价", "涨跌", "涨幅", "昨收", "最高", "最低"}, 2, 1},
        {5, 0, 6, 1, 109, {"名称代码", "最新价", "涨跌", "涨幅", "昨收", "总量", "金额", "今开", "最高", "最低"}, 4, 1},
        // A sort the columns do not have marks nothing.
        {3, 0, 12, 1, 0, full, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.market << "/" << c.type << "/" << c.sort << "/" << c.direction);
        at(0).clearCaptured();
        auto list = openStocks(c.market, c.type, c.sort, c.direction);
        EXPECT_EQ(list->hqStockListType_, c.listType);
        EXPECT_TRUE(list->hidesBottomBarWhenPushed());
        EXPECT_EQ(titles(*list), c.titles);
        EXPECT_EQ(list->pxTypeArray().size(), c.titles.size());
        for (int64_t col = 0; col + 1 < int64_t(c.titles.size()); ++col)
            EXPECT_EQ(header(*list, col)->shortBottonType(), col == c.markedColumn ? c.markedState : 0) << col;

        // The first request: the first page of the list type's sort, with the list's extra fields.
        auto requests = stockRanksAsked();
        ASSERT_EQ(requests.size(), 1u);
        const auto& option = requests[0].options();
        EXPECT_EQ(requests[0].wmarketid(), c.market);
        EXPECT_EQ(requests[0].sbkcode(), "");
        EXPECT_EQ(option.wtype(), c.type);
        EXPECT_EQ(option.bsort(), c.markedColumn < 0 ? 0 : c.sort);
        EXPECT_EQ(option.bdirect(), c.direction != 0);
        EXPECT_EQ(option.wfrom(), 0);
        EXPECT_EQ(option.wcount(), 100);
        EXPECT_EQ(option.fields_bitmap(), 102654);
        navigation->popToRootViewControllerAnimated(false);
        platform::RunLoop::main().runOnce();
    }
}

TEST_F(StockRankingListTest, BondsShowNoPriceEarningsAndForeignExchangeRowsOpenNothing) {
    auto bonds = openStocks(1, 32, 8, 1);
    EXPECT_TRUE(bonds->bIndexType_ZQ_);
    ASSERT_FALSE(bonds->hqListTableView()->tableArray.empty());
    EXPECT_EQ(cellText(*bonds, 0, 10), "--");
    EXPECT_NE(cellText(*bonds, 0, 1), "--");

    navigation->popToRootViewControllerAnimated(false);
    auto exchange = openStocks(3, 259, 8, 1);
    ASSERT_FALSE(exchange->hqListTableView()->tableArray.empty());
    // Rows without a code line.
    EXPECT_FALSE(exchange->hqListTableView()->tableArray[0][0]->detailText.has_value());
    exchange->hqListTableViewClick(IndexPath::forRow(0, 0));
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(navigation->topViewController(), exchange);
}

TEST_F(StockRankingListTest, RowsComeInWindowsAroundTheRowsOnScreen) {
    auto list = openStocks(1, 0, 8, 1);
    const auto& rows = list->hqListTableView()->tableArray;
    ASSERT_EQ(list->nCurrResTotalCount_, 259);
    ASSERT_EQ(rows.size(), 259u);
    ASSERT_EQ(list->currSourceDataArray_.size(), 259u);
    EXPECT_EQ(NUV_HangQingListManager::shareInstance()->getHangQingListResCountWithMarketId(1, 0), 259);
    for (size_t i : {0u, 99u}) EXPECT_TRUE(list->currSourceDataArray_[i]) << i;
    for (size_t i : {100u, 258u}) {
        EXPECT_FALSE(list->currSourceDataArray_[i]) << i;
        EXPECT_EQ(cellText(*list, i, 0), std::nullopt) << i;
    }
    // Ranked by change, largest first.
    auto change = [&](size_t i) {
        return std::dynamic_pointer_cast<protobuf::stock_details_data>(list->currSourceDataArray_[i])->nzdf();
    };
    EXPECT_GE(change(0), change(99));

    restAtRow(*list, 120);
    settle();
    auto requests = stockRanksAsked();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].options().wfrom(), 110);
    EXPECT_EQ(requests[1].options().wcount(), 100);
    EXPECT_EQ(requests[1].options().bsort(), 8);
    EXPECT_EQ(rows.size(), 259u);
    for (size_t i : {0u, 99u, 110u, 209u}) EXPECT_TRUE(list->currSourceDataArray_[i]) << i;
    for (size_t i : {100u, 109u, 210u}) EXPECT_FALSE(list->currSourceDataArray_[i]) << i;
    EXPECT_TRUE(cellText(*list, 150, 0).has_value());

    // At the end the window stops at the last row.
    restAtRow(*list, 248);
    settle();
    requests = stockRanksAsked();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].options().wfrom(), 238);
    EXPECT_EQ(requests[2].options().wcount(), 21);

    // A placeholder row opens nothing; a received row opens the detail screen with its record.
    list->hqListTableViewClick(IndexPath::forRow(105, 0));
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(navigation->topViewController(), list);
}

TEST_F(StockRankingListTest, AHeaderTapAsksFromTheFirstRowAgainAndRebuildsTheRows) {
    auto list = openStocks(1, 0, 8, 1);
    restAtRow(*list, 120);
    settle();
    ASSERT_TRUE(list->currSourceDataArray_[150]);
    ASSERT_GT(list->hqListTableView()->leftTableView()->contentOffset().y, 0);

    // The change column: descending first, then ascending.
    ASSERT_TRUE(drive::tap(*header(*list, 1)));
    settle();
    ASSERT_TRUE(drive::tap(*header(*list, 1)));
    settle();
    auto requests = stockRanksAsked();
    ASSERT_EQ(requests.size(), 4u);
    for (size_t i : {2u, 3u}) {
        EXPECT_EQ(requests[i].options().bsort(), 16);
        EXPECT_EQ(requests[i].options().wfrom(), 0);
        EXPECT_EQ(requests[i].options().wcount(), 100);
    }
    EXPECT_TRUE(requests[2].options().bdirect());
    EXPECT_FALSE(requests[3].options().bdirect());
    // Other columns lost their marks; every row past the first window is a placeholder again; back at the top.
    EXPECT_EQ(header(*list, 2)->shortBottonType(), 0);
    EXPECT_FALSE(list->currSourceDataArray_[150]);
    EXPECT_TRUE(list->currSourceDataArray_[0]);
    clock().advance(1);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(list->hqListTableView()->leftTableView()->contentOffset().y, 0);
    EXPECT_EQ(list->hqListTableView()->rightTableView()->contentOffset().y, 0);
}

TEST_F(StockRankingListTest, ARowTapOpensTheDetailScreenAndItsBackClosesTheWholeChain) {
    auto list = openStocks(3, 0, 8, 1);
    list->hqListTableViewClick(IndexPath::forRow(2, 0));
    platform::RunLoop::main().runOnce();
    auto detail = std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->reqStockData(), list->currSourceDataArray_[2]);
    EXPECT_EQ(detail->fsKLineVerDelegate(), list);
    EXPECT_EQ(detail->indexPath(), IndexPath::forRow(2, 0));

    // Swiping along the list replaces the detail screen; the back button returns to the list in one pop.
    list->translationWithCurrentStockData(detail->reqStockData(), false, detail->indexPath());
    platform::RunLoop::main().runOnce();
    auto next = std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(navigation->topViewController());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->reqStockData(), list->currSourceDataArray_[3]);
    navigation->pushViewController(NUV_FSKLineVerViewController::create(), false);
    platform::RunLoop::main().runOnce();
    ASSERT_EQ(navigation->viewControllers().size(), 4u);
    next->navItemClickBack(nullptr);
    clock().advance(1);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(navigation->topViewController(), list);
}

TEST_F(StockRankingListTest, BackFromADetailScreenAtTheRootPopsToTheRoot) {
    auto list = NUV_createListViewController::createHangQingStockListViewController();
    list->setStockListData(3, 0, 8, 1, 0, std::nullopt);
    auto detail = NUV_FSKLineVerViewController::create();
    navigation->setViewControllers({detail, list, NUV_FSKLineVerViewController::create()}, false);
    platform::RunLoop::main().runOnce();
    list->navItemClickBack();
    clock().advance(1);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(navigation->topViewController(), detail);
}

TEST_F(StockRankingListTest, ALanguageSwitchRedrawsTheSameRowsWithoutAsking) {
    auto list = openStocks(3, 0, 8, 1);
    const auto before = list->hqListTableView()->tableArray;
    ASSERT_FALSE(before.empty());
    NUV_LanguageManager::setUserlanguage("zh-Hant");
    platform::NotificationCenter::defaultCenter().post("Notification_SettingLanguage");
    settle();
    EXPECT_EQ(stockRanksAsked().size(), 1u);
    EXPECT_EQ(titles(*list).front(), "名稱代碼");
    const auto& after = list->hqListTableView()->tableArray;
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after[0][0], before[0][0]);
    EXPECT_EQ(after[0][0]->listText, before[0][0]->listText);
    EXPECT_EQ(after[0][3]->listText, before[0][3]->listText);
}

TEST_F(StockRankingListTest, AWindowOfNoRowsAsksForTheFirstPageInstead) {
    auto list = openStocks(1, 0, 8, 1);
    ASSERT_EQ(list->nCurrResTotalCount_, 259);
    // Past the end, as a shrunk list leaves it: never a request for no rows or fewer.
    list->loadMoreDataFromScrollPointRow(300, 10);
    settle();
    auto requests = stockRanksAsked();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].options().wfrom(), 0);
    EXPECT_EQ(requests[1].options().wcount(), 100);
    EXPECT_EQ(list->hqListTableView()->tableArray.size(), 259u);
}
