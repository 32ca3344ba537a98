/*
 * Checks how a ranking list asks again and what it does with bad, empty or odd replies. A list is
 * configured, pushed and left to load; then the timer, a pull-down, the refresh item or a direct
 * call makes it ask once more. The tests read the requests the station captured and the list's two
 * row arrays, which must keep the same length. Captured requests pile up during a test, so counts
 * are compared with an earlier count.
 */
#include "RankingListFixture.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/NUV_createListViewController.h"
#include "shell/UQ_AutoRefreshHandle.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/Labels.h"

#include <gtest/gtest.h>

using namespace quotestest;
namespace drive = platform::ui::drive;
using station::Fault;

namespace {

class RankingListRefreshTest : public RankingListFixture {
protected:
    // The list is configured before it is opened, because opening pushes it and waits for the
    // request it makes on appearing.
    std::shared_ptr<NUV_HangQingStockListViewController> openShenzhen() {
        auto made = NUV_createListViewController::createHangQingStockListViewController();
        made->setStockListData(1, 0, 8, 1, 0, std::nullopt);
        open(made, "深市A股");
        return made;
    }
    std::shared_ptr<platform::ui::Button> refreshItem(NUV_HangQingStockListViewController& list) {
        return list.navRightItemRefreshButt;
    }
    size_t windowToasts(const std::string& text) const {
        return testsupport::countLabels(window, text, {testsupport::LabelsSeen::all, navigation->view().get()});
    }
};

} // namespace

TEST_F(RankingListRefreshTest, TheTimerReSendsTheWindowOnlyInTradingHours) {
    auto list = openShenzhen();
    // The rows on screen start at 120.
    list->loadMoreDataFromScrollPointRow(120, 10);
    settle();
    NUV_SettingManager::shareInstance()->nRefreshTimer = 5;
    NUV_SupportFunManager::shareInstance()->netWorkstatus = 2;
    auto handle = UQ_AutoRefreshHandle::create();
    handle->selectNav = navigation;
    struct Case {
        const char* when;
        int day, hour, minute;
        bool asks;
    } cases[] = {
        {"Wednesday 10:30", 4, 10, 30, true},
        {"Wednesday 12:00", 4, 12, 0, false},
        {"Saturday 10:30", 7, 10, 30, false},
    };
    for (const auto& c : cases) {
        clock().setLocal(2026, 3, c.day, c.hour, c.minute, 0);
        // Taken before the timer starts, and kept as the base for the pull-down and the refresh
        // item too, so the expected numbers below are running totals.
        const size_t before = stockRanksAsked().size();
        handle->uq_startRefresh();
        ASSERT_TRUE(advanceAndWaitForReplies(5));
        // Stopping here keeps later waits from adding a tick to the totals.
        handle->uq_stopRefresh();
        auto asked = stockRanksAsked();
        ASSERT_EQ(asked.size() - before, c.asks ? 1u : 0u) << c.when;
        // Row 120 was the first on screen, and the window starts at 110, ten rows above it. A
        // refresh that fell back to the first page would ask from 0.
        if (c.asks) {
            // The window last asked for, not the first page again.
            EXPECT_EQ(asked.back().options().wfrom(), 110) << c.when;
            EXPECT_EQ(asked.back().options().wcount(), 100) << c.when;
        }

        // A pull-down and the refresh item ask at any hour; the item also turns the automatic refresh off.
        // The table's pull-to-refresh header calls this (the table kit's own tests drive the gesture).
        list->hqListTableView()->tableViewRefreshAction();
        settle();
        EXPECT_EQ(stockRanksAsked().size() - before, c.asks ? 2u : 1u) << c.when;
        NUV_SettingManager::shareInstance()->isAutoRefresh = true;
        auto item = refreshItem(*list);
        ASSERT_TRUE(item);
        item->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
        settle();
        EXPECT_EQ(stockRanksAsked().size() - before, c.asks ? 3u : 2u) << c.when;
    }
}

// Each kind of failure must leave rows, messages and spinners as they were, so one bad refresh
// does not cost the user the list.
TEST_F(RankingListRefreshTest, AFailedRefreshKeepsTheRowsAndTheNextTickReplacesThem) {
    auto list = openShenzhen();
    const auto firstRows = list->hqListTableView()->tableArray;
    const auto firstRecord = list->currSourceDataArray_[0];
    // The arrays are as long as the market's total, not the 100 rows of one window.
    ASSERT_EQ(firstRows.size(), 259u);
    struct Case {
        const char* name;
        Fault fault;
        // A stalled call gets no answer, so the clock is moved on by 30 for it; the other faults
        // come back without that.
        double wait;
    } cases[] = {
        {"HTTP 500", Fault::statusCode(500), 0},
        {"dropped connection", Fault::dropConnection(), 0},
        {"unreadable body", Fault::malformedBody("not a ranking"), 0},
        {"stalled", Fault::stall(), 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        at(0).setFault("/api/quote/pb_stockRank", c.fault);
        // Counts everything in the window, so a message with any text would show up as one more
        // subview.
        const size_t toasts = window->subviews().size();
        list->handMovementRefresh();
        ASSERT_TRUE(advanceAndWaitForReplies(c.wait));
        // Faults off first, so that nothing arriving now stalls, then the stalled calls go.
        at(0).clearFaults();
        at(0).releaseStalls();
        EXPECT_EQ(list->hqListTableView()->tableArray, firstRows);
        EXPECT_EQ(list->currSourceDataArray_[0], firstRecord);
        EXPECT_EQ(window->subviews().size(), toasts) << "no message";
        auto spinner = refreshItem(*list)->viewWithTag(NUV_BaseViewController::kRefreshSpinnerTag);
        // A spinner that was removed and one that is merely hidden both count as stopped.
        EXPECT_TRUE(!spinner || spinner->hidden());
        EXPECT_FALSE(platform::ui::RefreshHeader::of(*list->hqListTableView()->rightTableView())->isRefreshing());
    }
    // The next tick asks again, and a good reply replaces the rows.
    list->autoRefresh();
    settle();
    // A different first record is the proof of replacement, since the row count is 259 before and
    // after.
    EXPECT_NE(list->currSourceDataArray_[0], firstRecord);
    EXPECT_EQ(list->hqListTableView()->tableArray.size(), 259u);
    EXPECT_EQ(windowToasts("暂无数据"), 0u);
}

// A good reply without rows is treated differently from a failed one: the notice appears, exactly
// once.
TEST_F(RankingListRefreshTest, AnEmptyReplyShowsTheNoDataNotice) {
    // A market the station has no securities of.
    auto list = NUV_createListViewController::createHangQingStockListViewController();
    list->setStockListData(9, 0, 8, 1, 0, std::nullopt);
    open(list, "三板");
    EXPECT_TRUE(list->hqListTableView()->tableArray.empty());
    EXPECT_TRUE(list->currSourceDataArray_.empty());
    EXPECT_EQ(windowToasts("暂无数据"), 1u);
}

TEST_F(RankingListRefreshTest, AServersTotalIsBoundedBeforeItMakesRows) {
    struct Case {
        // The total comes from the server and decides how many rows are made: 5000000 is cut to
        // 10000, -3 becomes 0, and 3 is kept.
        int32_t total;
        size_t rows;
    } cases[] = {{5000000, 10000}, {-3, 0}, {3, 3}};
    for (const auto& c : cases) {
        // The handler runs later, when the list asks, so it captures its own copy of the case.
        at(0).route("POST", "/api/quote/pb_stockRank", [c](const station::HttpRequest&) {
            protobuf::multi_stockRank_rep reply;
            auto* page = reply.add_reps()->mutable_rep();
            auto* option = page->mutable_options();
            option->set_wtype(0), option->set_bsort(8), option->set_bdirect(true), option->set_wfrom(0);
            option->set_wcount(100), option->set_fields_bitmap(0), option->set_wtotalcount(c.total);
            // Five records are sent whatever the total says. With a total of 3 two of them must
            // not become rows; with the capped 10000 the other 9995 rows have no record in this
            // reply.
            for (int i = 0; i < 5; ++i) {
                auto* record = page->add_dataarr();
                record->set_stock_code("00000" + std::to_string(i));
                record->set_stock_name("样本" + std::to_string(i));
            }
            return station::HttpResponse::bytes(reply.SerializeAsString(), "application/octet-stream");
        });
        auto list = NUV_createListViewController::createHangQingStockListViewController();
        list->setStockListData(1, 0, 8, 1, 0, std::nullopt);
        open(list, "深市A股");
        EXPECT_EQ(list->hqListTableView()->tableArray.size(), c.rows) << c.total;
        EXPECT_EQ(list->currSourceDataArray_.size(), c.rows) << c.total;
        // Leaves just the home screen, so the next case opens a new list that loads from the new
        // route.
        navigation->popToRootViewControllerAnimated(false);
        platform::RunLoop::main().runOnce();
    }
}
