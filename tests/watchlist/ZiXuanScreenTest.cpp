// The watch-list screen's quote calls and the rows its replies become, inside the quotes tab of the main controller.
#include "ZiXuanScreenFixture.h"

#include "foundation/NSString+NUV_FileHandle.h"
#include "me/settings/SettingsPreferences.h"
#include "net/ReceiverData.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Input.h"
#include "quote_protocol/NFloat.h"
#include "quotes/pages/NUV_ZhiShuHeadMenuView.h"
#include "quotes/table/NUV_listTableTitleView.h"
#include "quotes/table/NUV_sortBotton.h"
#include "skin/UQ_SkinCollector.h"
#include "stock_detail/NUV_FSKLineVerViewController.h"
#include "watchlist/UQ_ZiXuanEmptyView.h"

using namespace watchlisttest;
namespace ui = platform::ui;
using Screen = NUV_ZiXuanViewController;

namespace {

class ZiXuanScreenTest : public ZiXuanScreenFixture {
protected:
    // A list reply as the station answers a window from row `from`.
    std::shared_ptr<ReceiverData> listReply(const std::vector<std::shared_ptr<protobuf::stock_details_data>>& rows,
                                            int64_t from) {
        auto message = std::make_shared<protobuf::multi_selectedStocks_rep>();
        auto* page = message->add_reps()->mutable_rep();
        page->mutable_options()->set_wfrom(int32_t(from));
        for (const auto& row : rows) *page->add_dataarr() = *row;
        auto reply = ReceiverData::create();
        reply->mainFun = 1;
        reply->slaveFun = 22;
        reply->responseTag = Screen::kListRequestTag;
        reply->messageData = message;
        return reply;
    }
    static std::shared_ptr<protobuf::stock_details_data> row(const std::string& code, const std::string& name,
                                                             double change) {
        auto r = std::make_shared<protobuf::stock_details_data>();
        r->set_stock_code(code);
        r->set_stock_name(name);
        r->set_nzjcj(NFloat::dataWith(10 + change, 0, 2));
        r->set_nzd(NFloat::dataWith(change, 0, 2));
        r->set_nzdf(NFloat::dataWith(change * 10, 0, 2));
        r->set_nzrsp(NFloat::dataWith(10, 0, 2));
        return r;
    }
    std::shared_ptr<NUV_FSKLineVerViewController> topDetail() const {
        auto nav = screen->navigationController();
        return nav ? std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(nav->topViewController()) : nullptr;
    }
};

} // namespace

TEST_F(ZiXuanScreenTest, TheFirstPageAsksTheStoredStocksNewestFirstAndTheStripItsThreeIndices) {
    // Two Shanghai stocks and a Shenzhen one.
    const std::vector<std::pair<std::string, int64_t>> stocks{{"600000", 2}, {"000002", 1}, {"600011", 2}};
    openScreen(stocks);
    auto asked = selectedAsked();
    ASSERT_EQ(asked.size(), 2u);
    const auto& list = asked[0].reqs(0);
    EXPECT_EQ(optionOf(list.options()), (std::vector<int64_t>{3, 0, 1, 0, 3, 102654}));
    EXPECT_EQ(list.pszcodes(), "600011,000002,600000");
    EXPECT_EQ(list.marketlist(), "2,1,2");
    const auto& strip = asked[1].reqs(0);
    EXPECT_EQ(optionOf(strip.options()), (std::vector<int64_t>{33, 0, 1, 0, 3, 4096}));
    EXPECT_EQ(strip.pszcodes(), "999999,399001,399006");
    EXPECT_EQ(strip.marketlist(), "2,1,1");

    EXPECT_EQ(rowCodes(), (std::vector<std::string>{"600011", "000002", "600000", "ABC123"}));
    ASSERT_EQ(screen->ziXuanGuHeadMenuView()->dataSource().size(), 2u);
    EXPECT_EQ(screen->ziXuanGuHeadMenuView()->dataSource()[0]->stock_code(), "999999");
    EXPECT_EQ(screen->ziXuanGuHeadMenuView()->dataSource()[1]->stock_code(), "399001");
}

TEST_F(ZiXuanScreenTest, AnEmptyListStillAsksForNoRowsAndTheStrip) {
    openScreen({});
    auto asked = selectedAsked();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(optionOf(asked[0].reqs(0).options()), (std::vector<int64_t>{3, 0, 1, 0, 0, 102654}));
    EXPECT_EQ(asked[0].reqs(0).pszcodes(), "");
    EXPECT_FALSE(screen->emptyZiXuanView()->hidden());
    EXPECT_FALSE(screen->editButton());
}

TEST_F(ZiXuanScreenTest, A150StockListShowsEveryRowAndAScrollStopAsksTheWindowAroundIt) {
    const auto stocks = shares(150);
    ASSERT_EQ(stocks.size(), 150u);
    openScreen(stocks);
    ASSERT_EQ(listAsked().size(), 1u);
    EXPECT_EQ(optionOf(listAsked()[0].options()), (std::vector<int64_t>{3, 0, 1, 0, 100, 102654}));
    auto codes = rowCodes();
    ASSERT_EQ(codes.size(), 151u);
    EXPECT_EQ(codes[0], stocks[149].first);
    EXPECT_EQ(codes[99], stocks[50].first);
    EXPECT_EQ(codes[100], ""); // not asked yet
    EXPECT_EQ(codes[150], "ABC123");

    at(0).clearCaptured();
    auto table = screen->hqListTableView();
    table->loadMorDataWithScrollEndPoint({0, 120 * table->fRowHeight});
    settle();
    ASSERT_EQ(listAsked().size(), 1u);
    EXPECT_EQ(optionOf(listAsked()[0].options()), (std::vector<int64_t>{3, 0, 1, 110, 40, 102654}));
    codes = rowCodes();
    ASSERT_EQ(codes.size(), 151u);
    EXPECT_EQ(codes[0], stocks[149].first); // rows outside the window keep what they had
    EXPECT_EQ(codes[110], stocks[39].first);
    EXPECT_EQ(codes[149], stocks[0].first);
}

TEST_F(ZiXuanScreenTest, ThreeTapsOnTheChangePercentTitleSortDownUpThenNotAtAllFromRowZero) {
    openScreen(shares(5));
    struct Step {
        int64_t sort;
        int64_t descending;
        int mark;
    };
    for (const Step& step : {Step{8, 1, 1}, Step{8, 0, 2}, Step{0, 0, 0}}) {
        SCOPED_TRACE(step.mark);
        at(0).clearCaptured();
        auto titles = screen->hqListTableView()->rightTableTitleView();
        ASSERT_TRUE(titles && titles->sortButton(2));
        ASSERT_TRUE(ui::drive::tap(*titles->sortButton(2)));
        settle();
        auto asked = listAsked();
        ASSERT_EQ(asked.size(), 1u);
        const auto& o = asked[0].options();
        EXPECT_EQ(o.bsort(), step.sort);
        if (step.sort != 0) {
            EXPECT_EQ(int64_t(o.bdirect()), step.descending);
        }
        EXPECT_EQ(o.wfrom(), 0);
        EXPECT_EQ(o.wcount(), 5);
        // The reply's reload keeps the title's mark.
        titles = screen->hqListTableView()->rightTableTitleView();
        EXPECT_EQ(titles->sortButton(2)->shortBottonType(), step.mark);
    }
}

TEST_F(ZiXuanScreenTest, TheTimerRefreshesInTradingMinutesOnlyAndThePullDownAlways) {
    openScreen(shares(3));
    struct Case {
        int day;
        int hour;
        int minute;
        bool refreshes;
    };
    // 2026-03-04 is a Wednesday, 2026-03-07 a Saturday.
    for (const Case& c : {Case{4, 9, 15, true}, Case{4, 15, 1, true}, Case{4, 11, 32, false}, Case{4, 12, 59, false},
                          Case{7, 10, 30, false}}) {
        SCOPED_TRACE(testing::Message() << c.day << " " << c.hour << ":" << c.minute);
        clock().setLocal(2026, 3, c.day, c.hour, c.minute, 0);
        at(0).clearCaptured();
        quotes->autoRefresh();
        settle();
        EXPECT_EQ(selectedAsked().size(), c.refreshes ? 2u : 0u);

        at(0).clearCaptured();
        screen->hqListTableView()->tableViewRefreshAction();
        settle();
        EXPECT_EQ(selectedAsked().size(), 2u);
    }
}

TEST_F(ZiXuanScreenTest, ARefreshCancelsBothPendingQuoteCallsBeforeAskingAgain) {
    openScreen(shares(3));
    at(0).setFault("/api/quote/pb_selected", station::Fault::stall());
    screen->handMovementRefresh();
    EXPECT_EQ(pendingSelected(), 2u);
    screen->handMovementRefresh();
    screen->handMovementRefresh();
    EXPECT_EQ(pendingSelected(), 2u);
    at(0).clearFaults();
    at(0).releaseStalls();
}

TEST_F(ZiXuanScreenTest, AStockTheServerDoesNotKnowLeavesTheTableButNotTheStore) {
    // The station answers a code it does not know (a delisted one) with a row named "unknow code".
    openScreen({{"600000", 2}, {"999990", 1}, {"000002", 1}});
    EXPECT_EQ(rowCodes(), (std::vector<std::string>{"000002", "600000", "ABC123"}));
    EXPECT_EQ(screen->currSourceDataArray_.size(), 3u);
    EXPECT_EQ(Store::getZiXuanCount(), 3);
    EXPECT_EQ(platform::UserDefaults::standard().integer(Screen::kDurtyNumKey), 1);
}

TEST_F(ZiXuanScreenTest, APlusGoesOnlyBeforeARiseAndASuspendedStockShowsItsState) {
    openScreen({{"600000", 2}, {"000002", 1}, {"600519", 2}, {"000001", 1}});
    screen->URLDataReceiverDidFinish(
        listReply({row("000001", "平安银行", 1), row("600519", "贵州茅台", 0), row("000002", "万科A", -0.5)}, 0));
    const auto& rows = screen->hqListTableView()->tableArray;
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][2]->listText, "+1.00");
    EXPECT_EQ(rows[0][3]->listText, "+10.00%");
    EXPECT_EQ(rows[0][3]->listBackColor->collectorKey(), "HangQing_Color_ZDZUp");
    EXPECT_EQ(rows[1][2]->listText, "0.00");
    EXPECT_EQ(rows[1][3]->listBackColor->collectorKey(), "HangQing_Color_ZDBackNormal");
    EXPECT_EQ(rows[2][2]->listText, "-0.50");
    EXPECT_EQ(rows[2][3]->listBackColor->collectorKey(), "HangQing_Color_ZDZDown");
    // The row not in the window stays a placeholder.
    EXPECT_EQ(rows[3][3]->listBackColor->collectorKey(), "HangQing_ZX_list_clearColor");

    // The station's sample market suspends 002001.
    store({{"002001", 1}});
    screen->handMovementRefresh();
    settle();
    ASSERT_EQ(screen->hqListTableView()->tableArray.size(), 2u);
    const auto& cells = screen->hqListTableView()->tableArray[0];
    EXPECT_EQ(cells[3]->listText, "停牌");
    EXPECT_EQ(cells[3]->listBackColor->collectorKey(), "HangQing_BackColor_Suspend");
    EXPECT_EQ(cells[3]->listColor->collectorKey(), "HangQing_FontColor_Suspend");
    auto record = std::dynamic_pointer_cast<protobuf::stock_details_data>(screen->currSourceDataArray_[0]);
    ASSERT_TRUE(record && record->bsuspended());
    EXPECT_EQ(cells[1]->listText, NFloat::initWithValue(record->nzjcj())->toString());
}

TEST_F(ZiXuanScreenTest, AWatchListOfTheThreeIndicesShowsInTheTable) {
    openScreen({{"999999", 2}, {"399001", 1}, {"399006", 1}});
    EXPECT_EQ(rowCodes(), (std::vector<std::string>{"399006", "399001", "999999", "ABC123"}));
    EXPECT_EQ(screen->ziXuanGuHeadMenuView()->dataSource().size(), 2u);
}

TEST_F(ZiXuanScreenTest, AfterAnAddTheNextReplyScrollsToTheTopOnce) {
    openScreen(shares(40));
    auto left = screen->hqListTableView()->leftTableView();
    left->setContentOffset({0, 300});
    Store::addZiXuan("600519", 2);
    screen->handMovementRefresh();
    settle();
    clock().advance(1);
    EXPECT_EQ(left->contentOffset().y, 0);
    EXPECT_FALSE(platform::UserDefaults::standard().boolean(Store::kAddedKey));

    left->setContentOffset({0, 300});
    screen->handMovementRefresh();
    settle();
    clock().advance(1);
    EXPECT_EQ(left->contentOffset().y, 300);
}

TEST_F(ZiXuanScreenTest, ARowAndAnIndexTilePushTheDetailScreenPlaceholdersNothing) {
    const auto stocks = shares(120);
    openScreen(stocks);
    // A placeholder row (not asked yet) and the blank last row.
    for (int64_t at : {110, 120}) {
        screen->hqListTableViewClick(platform::IndexPath::forRow(at, 0));
        EXPECT_FALSE(topDetail());
    }
    screen->hqListTableViewClick(platform::IndexPath::forRow(1, 0));
    auto detail = topDetail();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->reqStockData()->stock_code(), stocks[118].first);
    EXPECT_EQ(detail->fsKLineVerDelegate().get(), static_cast<NUV_FSKLineVerViewControllerDelegate*>(screen.get()));
    screen->navigationController()->popViewControllerAnimated(false);
    settle();

    screen->NUV_ZhiShuHeadMenuViewDidSelected(1);
    detail = topDetail();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->reqStockData()->stock_code(), "399001");
    EXPECT_EQ(detail->fsKLineVerDelegate().get(), static_cast<NUV_FSKLineVerViewControllerDelegate*>(screen.get()));
    screen->navigationController()->popViewControllerAnimated(false);
    settle();
    screen->NUV_ZhiShuHeadMenuViewDidSelected(2);
    EXPECT_FALSE(topDetail());
}

TEST_F(ZiXuanScreenTest, StationFaultsKeepTheRowsAndTheStore) {
    const auto stocks = shares(4);
    openScreen(stocks);
    const auto before = rowCodes();
    const auto strip = screen->ziXuanGuHeadMenuView()->dataSource();
    // The app's timer stays out of the way of the clock moved on for the time-out.
    main->autoRefreshHandle->uq_stopRefresh();
    struct Case {
        const char* name;
        station::Fault fault;
        double timeOut;
    };
    for (const Case& c :
         {Case{"HTTP 500", station::Fault::statusCode(500), 0}, Case{"dropped", station::Fault::dropConnection(), 0},
          Case{"malformed", station::Fault::malformedBody(), 0}, Case{"time-out", station::Fault::stall(), 15.1}}) {
        SCOPED_TRACE(c.name);
        at(0).clearCaptured();
        at(0).setFault("/api/quote/pb_selected", c.fault);
        screen->handMovementRefresh();
        ASSERT_TRUE(at(0).waitForCaptured(2));
        if (c.timeOut > 0) clock().advance(c.timeOut);
        EXPECT_TRUE(advanceAndWaitForReplies());
        settle();
        at(0).clearFaults();
        at(0).releaseStalls();
        EXPECT_EQ(rowCodes(), before);
        EXPECT_EQ(screen->ziXuanGuHeadMenuView()->dataSource(), strip);
        EXPECT_EQ(Store::getZiXuanCount(), 4);
        EXPECT_EQ(pendingSelected(), 0u);
    }
}

TEST_F(ZiXuanScreenTest, AfterTheSettingsCleanedTheCacheTheScreenShowsTheEmptyStoreAndNoOldStockComesBack) {
    const auto stocks = shares(4);
    openScreen({stocks.begin(), stocks.begin() + 3});
    ASSERT_EQ(rowCodes().size(), 4u);
    // The user goes to the settings in another tab and cleans the cache there.
    tabs->setSelectedIndex(4);
    settle();
    SettingsPreferences prefs;
    prefs.getCanCleanCasheFileNameDic();
    ASSERT_TRUE(prefs.getCacheNumber().size());
    ASSERT_TRUE(prefs.canCleanCache());
    prefs.cleanCache(*tabs->selectedViewController());
    EXPECT_FALSE(platform::files::exists(NUV_FileHandle::nuv_getDocumentPathWithFileName(Store::kFileName)));

    at(0).clearCaptured();
    tabs->setSelectedIndex(1);
    settle();
    EXPECT_EQ(Store::getZiXuanCount(), 0);
    EXPECT_FALSE(screen->emptyZiXuanView()->hidden());
    EXPECT_FALSE(screen->editButton());
    auto lists = listAsked();
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ(lists.back().pszcodes(), "");

    // The next stock added is the whole list, on screen and on disk.
    Store::addZiXuan(stocks.back().first, stocks.back().second);
    tabs->setSelectedIndex(4);
    settle();
    tabs->setSelectedIndex(1);
    settle();
    EXPECT_TRUE(screen->emptyZiXuanView()->hidden());
    EXPECT_EQ(rowCodes(), (std::vector<std::string>{stocks.back().first, "ABC123"}));
}
