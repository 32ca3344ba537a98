/*
 * Drives two list screens, the sector list and the list of viewed stocks, against a test station,
 * and checks both the requests they send and the rows they show. A test opens a screen through a
 * helper, lets the replies settle, then reads the recorded requests and the table. Taps and direct
 * handler calls then lead to sorting, to a sector's stocks, to the detail screen or to clearing
 * the history. The viewed list takes its codes from the history store, so stocks must be added to
 * the store before that screen is opened.
 */
#include "RankingListFixture.h"

#include "foundation/NUV_PublicMethod.h"
#include "me/history/NUV_HistoryStockDataStroe.h"
#include "platform/core/PropertyList.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "quotes/NUV_BKInformationViewController.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/NUV_HistoryStockViewController.h"
#include "quotes/NUV_ZPDHeadView.h"
#include "quotes/NUV_createListViewController.h"
#include "quotes/table/NUV_listTableTitleView.h"
#include "quotes/table/NUV_sortBotton.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "stock_detail/NUV_FSKLineVerViewController.h"
#include "support/Labels.h"
#include "widgets/NUV_AlertView.h"

#include <gtest/gtest.h>

using namespace quotestest;
namespace drive = platform::ui::drive;
namespace ui = platform::ui;
using platform::IndexPath;

namespace {

class SectorAndViewedListsTest : public RankingListFixture {
protected:
    // The list settings go in before the screen opens, because opening it sends the first request
    // from them. With kind 1 that request carries wtype 1, bsort 8 and bdirect true.
    std::shared_ptr<NUV_BKInformationViewController> openSectors(int64_t kind) {
        auto made = NUV_createListViewController::createBKInformationViewController();
        made->setBKSecondListData(3, kind, 8, 1, 0, std::nullopt);
        open(made, "行业板块");
        return made;
    }
    std::shared_ptr<NUV_HistoryStockViewController> openViewed() {
        auto made = NUV_HistoryStockViewController::create();
        open(made, "我的足迹");
        return made;
    }
    size_t notices(const std::string& text) const {
        return testsupport::countLabels(window, text, {testsupport::LabelsSeen::all, navigation->view().get()});
    }
    // Looks at the window's direct subviews and returns the first alert among them, or null if
    // there is none. An alert left on the window would therefore hide a newer one behind it.
    std::shared_ptr<NUV_AlertView> alert() const {
        for (const auto& view : window->subviews())
            if (auto a = std::dynamic_pointer_cast<NUV_AlertView>(view)) return a;
        return nullptr;
    }
    // Builds the path from the store's own file name, so a test can read what is on disk without
    // going through the store's getters.
    static std::string historyFile() {
        return NUV_PublicMethod::getDocumentPathWithFileName(NUV_HistoryStockDataStroe::kFileName);
    }
};

} // namespace

TEST_F(SectorAndViewedListsTest, TheSectorListAsksForAllItsSectorsFromTheFirstRow) {
    auto list = openSectors(1);
    EXPECT_TRUE(list->hidesBottomBarWhenPushed());
    EXPECT_EQ(titles(*list), (std::vector<std::string>{"板块名称", "涨幅", "领涨股", "涨幅"}));
    // The leading stock's column cannot be sorted; its title and the one before it are aligned by that.
    EXPECT_EQ(list->hqListTableView()->noClickIndexArr, (std::vector<int64_t>{1, 1}));
    std::vector<platform::TextAlignment> alignments;
    for (const auto& t : list->hqListTableView()->titleArray) alignments.push_back(t->listTextAlignment);
    EXPECT_EQ(alignments,
              (std::vector<platform::TextAlignment>{platform::TextAlignment::Left, platform::TextAlignment::Right,
                                                    platform::TextAlignment::Center, platform::TextAlignment::Center}));
    EXPECT_EQ(list->hqListTableView()->style, 1);
    const int64_t total = list->nCurrResTotalCount_;
    // The total must be positive and equal the number of rows: the list already holds every sector
    // after its first reply, with no further pages to fetch.
    ASSERT_GT(total, 0);
    ASSERT_EQ(int64_t(list->hqListTableView()->tableArray.size()), total);

    auto asked = blockRanksAsked();
    // The count of recorded requests is part of the check: opening the screen must ask once, not
    // once per column or per appearance.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].options().wtype(), 1);
    EXPECT_EQ(asked[0].options().bsort(), 8);
    EXPECT_TRUE(asked[0].options().bdirect());
    EXPECT_EQ(asked[0].options().wfrom(), 0);
    EXPECT_EQ(asked[0].options().wcount(), 100);
    EXPECT_EQ(asked[0].options().fields_bitmap(), 0);

    // Tapping the leading stock's title does nothing; its change sorts by field 20.
    auto titlesRow = list->hqListTableView()->rightTableTitleView();
    // Sort buttons are numbered without the name column: 0 is the sector's change, 1 the leading
    // stock, 2 that stock's change. The unchanged request count below is what proves that this tap
    // did nothing.
    drive::tap(*titlesRow->sortButton(1));
    settle();
    EXPECT_EQ(blockRanksAsked().size(), 1u);
    ASSERT_TRUE(drive::tap(*titlesRow->sortButton(2)));
    settle();
    asked = blockRanksAsked();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].options().bsort(), 20);
    EXPECT_EQ(asked[1].options().wfrom(), 0);

    // After a scroll it still asks for every sector from row 0, and keeps its total.
    list->loadMoreDataFromScrollPointRow(total - 1, 10);
    settle();
    asked = blockRanksAsked();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].options().wfrom(), 0);
    // The count never drops below 100 but grows with the total: 86 sectors would ask for 100 rows,
    // 130 would ask for 130. Starting from row 0, the reply can then replace the whole table.
    EXPECT_EQ(asked[2].options().wcount(), std::max<int64_t>(100, total));
    EXPECT_EQ(list->nCurrResTotalCount_, total);
    EXPECT_EQ(int64_t(list->hqListTableView()->tableArray.size()), total);
}

TEST_F(SectorAndViewedListsTest, ASectorRowOpensItsStocksUnderTheUpFlatAndDownCounts) {
    auto sectors = openSectors(1);
    // Keeps the record behind row 0, so the title and code of the next screen can be compared with
    // the row that was chosen.
    auto sector = std::dynamic_pointer_cast<protobuf::blockRank_repeated>(sectors->currSourceDataArray_.at(0));
    ASSERT_TRUE(sector);
    // Calls the row handler directly. One turn of the run loop then completes the push, and the
    // title is checked before settle() because it comes from the chosen row and not from the
    // reply.
    sectors->hqListTableViewClick(IndexPath::forRow(0, 0));
    platform::RunLoop::main().runOnce();
    auto stocks = std::dynamic_pointer_cast<NUV_HangQingStockListViewController>(navigation->topViewController());
    ASSERT_TRUE(stocks);
    EXPECT_EQ(stocks->title(), sector->pszbkname());
    EXPECT_TRUE(stocks->hidesBottomBarWhenPushed());
    settle();

    auto asked = stockRanksAsked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].wmarketid(), 0);
    // The sector's scode travels as sbkcode, which limits the ranking to that sector's stocks; the
    // market id stays 0 on this route.
    EXPECT_EQ(asked[0].sbkcode(), sector->scode());
    EXPECT_EQ(asked[0].options().wtype(), 0);
    EXPECT_EQ(asked[0].options().bsort(), 8);
    EXPECT_TRUE(asked[0].options().bdirect());
    EXPECT_EQ(stocks->hqStockListType_, 108);

    auto head = stocks->zdpView();
    ASSERT_TRUE(head);
    EXPECT_FALSE(head->hidden());
    EXPECT_EQ(head->frame(), (platform::Rect{0, 0, 375, 90}));
    // The 90 points given to the head view are taken from the table: it starts 90 lower and is 90
    // shorter than the screen's view, so its last rows stay reachable.
    EXPECT_EQ(stocks->hqListTableView()->frame().origin.y, 90);
    EXPECT_EQ(stocks->hqListTableView()->frame().size.height, stocks->view()->frame().size.height - 90);
    const auto& counts = head->rightViewTextArray();
    ASSERT_EQ(counts.size(), 3u);
    int64_t members = 0;
    // The counts are kept as text, so each must parse as a number. A stock is counted once as up,
    // flat or down: 12, 3 and 5 would have to match a total of 20.
    for (const auto& c : counts) members += std::stoll(c);
    EXPECT_EQ(members, stocks->nCurrResTotalCount_);
    // Colours, captions and counts share one order, up, flat, down, and index i picks the matching
    // entry from each.
    const char* colours[] = {"HangQing_Color_ZDZUp", "HangQing_Color_ZDZNormal", "HangQing_Color_ZDZDown"};
    const char* captions[] = {"上涨", "平盘", "下跌"};
    for (int64_t i = 0; i < 3; ++i) {
        auto cell = head->rightCell(i);
        ASSERT_TRUE(cell);
        // The labels are found by tag inside the cell. A missing tag or a view of another class
        // gives null, which the assertion below catches before the labels are used.
        auto value = std::dynamic_pointer_cast<ui::Label>(cell->viewWithTag(NUV_ZPDHeadView::kValueLabelTag));
        auto caption = std::dynamic_pointer_cast<ui::Label>(cell->viewWithTag(NUV_ZPDHeadView::kCaptionLabelTag));
        ASSERT_TRUE(value && caption);
        EXPECT_EQ(value->text(), counts[size_t(i)]);
        EXPECT_EQ(UQ_Skin::uq_textColorCollector(*value)->collectorKey(), colours[i]);
        EXPECT_EQ(caption->text(), captions[i]);
    }
    EXPECT_FALSE(head->leftLabel()->text().empty());

    // A list without a sector keeps its head view hidden and its table where it was.
    navigation->popToRootViewControllerAnimated(false);
    auto plain = NUV_createListViewController::createHangQingStockListViewController();
    plain->setStockListData(3, 0, 8, 1, 0, std::nullopt);
    open(plain, "沪深A股");
    // The head view exists here too, so its hidden flag is what tells the two layouts apart. The
    // table starts right under the top view instead of at 90.
    EXPECT_TRUE(plain->zdpView()->hidden());
    EXPECT_EQ(plain->hqListTableView()->frame().origin.y, plain->topView()->frame().size.height);
}

TEST_F(SectorAndViewedListsTest, TheViewedListAsksForTheStoredStocksNewestFirst) {
    // Stored in the order 600000, 000001, 300001 with markets 2, 1, 1. Newest first turns that
    // round, so the request starts with 300001 and its market list reads 1,1,2.
    NUV_HistoryStockDataStroe::addHistoryStock(std::string("600000"), 2, std::string("浦发银行"), 1);
    NUV_HistoryStockDataStroe::addHistoryStock(std::string("000001"), 1, std::string("平安银行"), 1);
    NUV_HistoryStockDataStroe::addHistoryStock(std::string("300001"), 1, std::string("创业样本"), 1);
    auto list = openViewed();
    auto asked = selectedAsked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].pszcodes(), NUV_HistoryStockDataStroe::getHistoryStockCodeString());
    EXPECT_EQ(asked[0].pszcodes().substr(0, 6), "300001");
    // Codes and markets are parallel lists: the market at a position belongs to the code at the
    // same position, so both must be reversed together.
    EXPECT_EQ(asked[0].marketlist(), "1,1,2");
    const auto& option = asked[0].options();
    EXPECT_EQ(option.wtype(), 3);
    EXPECT_EQ(option.bsort(), 0);
    EXPECT_TRUE(option.bdirect());
    EXPECT_EQ(option.wfrom(), 0);
    // The row count equals the number of stored stocks, so one request covers the whole list.
    EXPECT_EQ(option.wcount(), 3);
    EXPECT_EQ(option.fields_bitmap(), 2305059434751);
    // No column is marked; rows follow the reply.
    for (int64_t col = 0; col < 11; ++col)
        EXPECT_EQ(list->hqListTableView()->rightTableTitleView()->sortButton(col)->shortBottonType(), 0);
    // Twelve titles are the eleven sortable columns checked above plus the fixed first column.
    EXPECT_EQ(titles(*list).size(), 12u);
    ASSERT_EQ(list->currSourceDataArray_.size(), 3u);
    auto first = std::dynamic_pointer_cast<protobuf::stock_details_data>(list->currSourceDataArray_[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->stock_code(), "300001");
    EXPECT_EQ(list->hqListTableView()->tableArray[0][0]->detailText, "300001");

    // Scrolling asks nothing; a row opens the detail screen.
    list->loadMoreDataFromScrollPointRow(2, 10);
    settle();
    // The same call makes the sector list ask again. Here the first request already covered all
    // three stored stocks, so the count stays at 1.
    EXPECT_EQ(selectedAsked().size(), 1u);
    list->hqListTableViewClick(IndexPath::forRow(1, 0));
    platform::RunLoop::main().runOnce();
    EXPECT_TRUE(std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(navigation->topViewController()));
}

// The delete action by itself just puts up an alert. The alert's two callbacks decide what
// follows: cancel leaves the store and the requests alone, OK empties the store and asks the
// station again.
TEST_F(SectorAndViewedListsTest, ClearingTheHistoryAsksFirstAndEmptiesTheFile) {
    NUV_HistoryStockDataStroe::addHistoryStock(std::string("600000"), 2, std::string("浦发银行"), 1);
    NUV_HistoryStockDataStroe::addHistoryStock(std::string("000001"), 1, std::string("平安银行"), 1);
    auto list = openViewed();
    ASSERT_EQ(list->hqListTableView()->tableArray.size(), 2u);

    // Cancelling changes nothing.
    list->handMovementDelete();
    auto asking = alert();
    ASSERT_TRUE(asking);
    // The tag identifies this alert as the one for clearing the history.
    EXPECT_EQ(asking->tag(), NUV_HistoryStockViewController::kCleanAlertTag);
    list->alertViewCancelWithAlertView(*asking);
    // Taken off by hand because the cancel callback is called directly here. Otherwise alert()
    // could return this old alert after the second delete.
    asking->removeFromSuperview();
    settle();
    EXPECT_EQ(NUV_HistoryStockDataStroe::getHistoryStockCount(), 2);
    EXPECT_EQ(selectedAsked().size(), 1u);

    list->handMovementDelete();
    asking = alert();
    ASSERT_TRUE(asking);
    list->alertViewOK({}, *asking);
    settle();
    // Clearing must leave a readable file with an empty array in it; a deleted file would fail
    // this check.
    auto stored = platform::plist::readFile(historyFile());
    ASSERT_TRUE(stored && stored->isArray());
    EXPECT_TRUE(stored->arrayPtr()->empty());
    auto asked = selectedAsked();
    ASSERT_EQ(asked.size(), 2u);
    // An empty store still sends a request, with empty code and market lists and a row count of 0.
    // That second reply is what leaves the table without rows.
    EXPECT_EQ(asked[1].pszcodes(), "");
    EXPECT_EQ(asked[1].marketlist(), "");
    EXPECT_EQ(asked[1].options().wcount(), 0);
    EXPECT_TRUE(list->hqListTableView()->tableArray.empty());
    EXPECT_EQ(notices("暂无数据"), 1u);
}

TEST_F(SectorAndViewedListsTest, TheViewedListLeavesWithAPushFromTheLeft) {
    auto list = openViewed();
    list->navItemClickBack(nullptr);
    // Read right after the back action, before the run loop turns. The cast gives null if nothing
    // is stored under the key or if it is another kind of animation.
    auto transition =
        std::dynamic_pointer_cast<ui::Transition>(navigation->view()->layer()->animationForKey("transition"));
    ASSERT_TRUE(transition);
    EXPECT_EQ(transition->type, "push");
    EXPECT_EQ(transition->subtype, "fromLeft");
    EXPECT_DOUBLE_EQ(transition->duration, 0.37);
    EXPECT_EQ(transition->timingFunction, ui::MediaTimingFunction::EaseInEaseOut);
    platform::RunLoop::main().runOnce();
    // The custom transition must not replace the navigation itself: after one turn of the run loop
    // the screen below is on top again.
    EXPECT_EQ(navigation->topViewController(), home);
}

TEST_F(SectorAndViewedListsTest, ASuspendedStockShowsTheSuspensionInItsOwnColours) {
    // The station's sample market suspends this stock.
    NUV_HistoryStockDataStroe::addHistoryStock(std::string("002001"), 1, std::nullopt, 1);
    auto list = openViewed();
    ASSERT_EQ(list->hqListTableView()->tableArray.size(), 1u);
    auto record = std::dynamic_pointer_cast<protobuf::stock_details_data>(list->currSourceDataArray_[0]);
    ASSERT_TRUE(record && record->bsuspended());
    // Row 0, column 2 of the table. The colours are compared by key and not by value, so the check
    // holds in any skin.
    const auto& box = list->hqListTableView()->tableArray[0][2];
    EXPECT_EQ(box->listText, "停牌");
    EXPECT_EQ(box->listColor->collectorKey(), "HangQing_FontColor_Suspend");
    EXPECT_EQ(box->listBackColor->collectorKey(), "HangQing_BackColor_Suspend");
}
