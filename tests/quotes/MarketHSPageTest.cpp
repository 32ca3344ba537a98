#include "HSPageFixture.h"

#include "foundation/NUV_LocalizedText.h"
#include "net/NUV_ConnectionManager.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "quote_protocol/NFloat.h"
#include "quotes/NUV_BKInformationViewController.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/pages/NUV_HangQingGGTCollectionViewCell.h"
#include "quotes/pages/NUV_HangQingHangYeCollectionViewCell.h"
#include "quotes/pages/NUV_HangQingZhiShuCollectionViewCell.h"
#include "shell/ShellNames.h"
#include "shell/language/NUV_LanguageManager.h"
#include "skin/UQ_SkinCollector.h"
#include "station/HttpMessage.h"
#include "stock_detail/NUV_FSKLineVerViewController.h"
#include "support/RealTimeWait.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace quotestest;
using platform::IndexPath;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

using Rows = std::vector<NUV_MarketViewObject::Row>;

class MarketHSPage : public HSPageFixture {
protected:
    std::shared_ptr<protobuf::stock_details_data> quoteAt(int64_t section, size_t item) {
        const auto rows = page->rowsOfSection(section);
        if (item >= rows.size()) return nullptr;
        return std::get<std::shared_ptr<protobuf::stock_details_data>>(rows[item]);
    }
    std::shared_ptr<protobuf::blockRank_repeated> sectorAt(int64_t section, size_t item) {
        const auto rows = page->rowsOfSection(section);
        if (item >= rows.size()) return nullptr;
        return std::get<std::shared_ptr<protobuf::blockRank_repeated>>(rows[item]);
    }
    std::vector<std::string> codes(int64_t section) {
        std::vector<std::string> out;
        for (const auto& row : page->rowsOfSection(section))
            if (auto* quote = std::get_if<std::shared_ptr<protobuf::stock_details_data>>(&row))
                out.push_back((*quote)->stock_code());
        return out;
    }
    std::shared_ptr<ui::CollectionViewCell> cellAt(int64_t section, int64_t item) {
        return page->cellForItemAtIndexPath(IndexPath::forItem(item, section), grid());
    }
    std::shared_ptr<ui::ViewController> top() const { return navigation->topViewController(); }
};

// A quote row with the figures a stock row shows.
std::shared_ptr<protobuf::stock_details_data> stock(const std::string& code, int32_t ratioHundredths = 100) {
    auto row = std::make_shared<protobuf::stock_details_data>();
    row->set_stock_code(code);
    row->set_stock_name("股" + code);
    row->set_marketid(2);
    row->set_nzjcj(NFloat::dataWith(12.34, 0, 2));
    row->set_nzdf(NFloat::dataWith(-1.5, 0, 2));
    row->set_nzf(NFloat::dataWith(3.2, 0, 2));
    row->set_nhsl(NFloat::dataWith(0.87, 0, 2));
    row->set_n5min(NFloat::dataWith(0.45, 0, 2));
    row->set_nlb(NFloat::dataWith(ratioHundredths / 100.0, 0, 2));
    return row;
}

protobuf::multiStocks_rep* addRanking(protobuf::multi_stockRank_rep& reply, int sort, bool descending,
                                      std::vector<std::string> rowCodes) {
    auto* rep = reply.add_reps()->mutable_rep();
    auto* o = rep->mutable_options();
    o->set_wtype(0);
    o->set_bsort(sort);
    o->set_bdirect(descending);
    o->set_wfrom(0);
    o->set_wcount(10);
    o->set_fields_bitmap(0);
    for (const auto& code : rowCodes) *rep->add_dataarr() = *stock(code);
    return rep;
}

station::HttpResponse encoded(const google::protobuf::MessageLite& reply) {
    return station::HttpResponse::bytes(reply.SerializePartialAsString(), "application/octet-stream");
}

} // namespace

// One refresh asks three calls: the main indices, the hot industries and one stock ranking holding the gainers and
// the losers; the replies fill the tiles and rows.
TEST_F(MarketHSPage, OneRefreshSendsThreeCallsAndFillsTheOpenSections) {
    showPage();
    ASSERT_EQ(quoteCalls(), 3u);
    const auto selected = received<protobuf::multi_selectedStocks_req>("pb_selected");
    ASSERT_EQ(selected.size(), 1u);
    ASSERT_EQ(selected[0].reqs_size(), 1);
    EXPECT_EQ(selected[0].reqs(0).pszcodes(), "999999,399001,399006");
    EXPECT_EQ(selected[0].reqs(0).marketlist(), "2,1,1");
    EXPECT_EQ(optionOf(selected[0].reqs(0).options()), (Option{33, 0, true, 0, 3, 4096}));

    const auto blocks = received<protobuf::multi_blockRank_req>("pb_blockRank");
    ASSERT_EQ(blocks.size(), 1u);
    ASSERT_EQ(blocks[0].reqs_size(), 1);
    EXPECT_EQ(optionOf(blocks[0].reqs(0).options()), (Option{1, 8, true, 0, 6, 0}));

    const auto stocks = received<protobuf::multi_stockRank_req>("pb_stockRank");
    ASSERT_EQ(stocks.size(), 1u);
    ASSERT_EQ(stocks[0].reqs_size(), 2) << "sections 2 and 3 only";
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(stocks[0].reqs(i).wmarketid(), 3);
        EXPECT_EQ(stocks[0].reqs(i).sbkcode(), "");
    }
    EXPECT_EQ(optionOf(stocks[0].reqs(0).options()), (Option{0, 8, true, 0, 10, 0}));
    EXPECT_EQ(optionOf(stocks[0].reqs(1).options()), (Option{0, 8, false, 0, 10, 0}));

    // The replies are in: the tiles in the table's order, six industries, ten gainers and ten losers.
    EXPECT_EQ(codes(0), (std::vector<std::string>{"999999", "399001", "399006"}));
    EXPECT_EQ(page->rowsOfSection(1).size(), 6u);
    ASSERT_EQ(page->rowsOfSection(2).size(), 10u);
    ASSERT_EQ(page->rowsOfSection(3).size(), 10u);
    EXPECT_GE(quoteAt(2, 0)->nzdf(), 0) << "the gainers lead with a rise";
    EXPECT_GT(NFloat::initWithValue(quoteAt(2, 0)->nzdf())->fValue,
              NFloat::initWithValue(quoteAt(3, 0)->nzdf())->fValue);
    for (int64_t s = 4; s < 8; ++s) EXPECT_TRUE(page->rowsOfSection(s).empty()) << s;
    EXPECT_EQ(page->requestCount(), 0);
    EXPECT_FALSE(grid().hidden());
    EXPECT_EQ(grid().numberOfItemsInSection(2), 10);
    EXPECT_EQ(grid().numberOfItemsInSection(5), 0);
}

// Closed sections stay out of a refresh; with both rankings closed the stock ranking goes out empty; a section
// opened later is asked alone and a refresh does not renew it; the industries reopened ask six rows.
TEST_F(MarketHSPage, ClosedSectionsAreLeftOutAndOpenedOnesAreAskedAlone) {
    showPage();
    tapHeader(1);
    ASSERT_TRUE(page->isSectionClosed(1));
    at(0).clearCaptured();
    page->requestData();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(received<protobuf::multi_blockRank_req>("pb_blockRank").size(), 0u);
    EXPECT_EQ(received<protobuf::multi_selectedStocks_req>("pb_selected").size(), 1u);
    EXPECT_EQ(received<protobuf::multi_stockRank_req>("pb_stockRank").size(), 1u);
    EXPECT_EQ(page->rowsOfSection(1).size(), 6u) << "a closed section keeps its rows";

    tapHeader(2);
    tapHeader(3);
    at(0).clearCaptured();
    page->requestData();
    ASSERT_TRUE(advanceAndWaitForReplies());
    auto stocks = received<protobuf::multi_stockRank_req>("pb_stockRank");
    ASSERT_EQ(stocks.size(), 1u) << "sent even when empty";
    EXPECT_EQ(stocks[0].reqs_size(), 0);
    EXPECT_EQ(page->requestCount(), 0);

    // Opening the speed ranking asks it alone.
    at(0).clearCaptured();
    tapHeader(5);
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(quoteCalls(), 1u);
    stocks = received<protobuf::multi_stockRank_req>("pb_stockRank");
    ASSERT_EQ(stocks.size(), 1u);
    ASSERT_EQ(stocks[0].reqs_size(), 1);
    EXPECT_EQ(stocks[0].reqs(0).wmarketid(), 3);
    EXPECT_EQ(optionOf(stocks[0].reqs(0).options()), (Option{0, 14, true, 0, 10, 16384}));
    ASSERT_EQ(page->rowsOfSection(5).size(), 10u);
    EXPECT_EQ(page->requestCount(), 0);

    // A refresh leaves it out; closing it again asks nothing.
    at(0).clearCaptured();
    page->requestData();
    ASSERT_TRUE(advanceAndWaitForReplies());
    stocks = received<protobuf::multi_stockRank_req>("pb_stockRank");
    ASSERT_EQ(stocks.size(), 1u);
    EXPECT_EQ(stocks[0].reqs_size(), 0);
    at(0).clearCaptured();
    tapHeader(5);
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(quoteCalls(), 0u);

    // The industries reopened ask their block rank alone.
    tapHeader(1);
    ASSERT_TRUE(advanceAndWaitForReplies());
    const auto blocks = received<protobuf::multi_blockRank_req>("pb_blockRank");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(optionOf(blocks[0].reqs(0).options()), (Option{1, 8, true, 0, 6, 0}));
    EXPECT_EQ(quoteCalls(), 1u);
}

// Replies land in the section whose kind, sort and direction they echo, whatever their order; an unmatched result
// is dropped; a later result for the same section replaces an earlier one; rows are replaced whole. An empty
// selected-stocks reply empties the tiles, an empty block rank keeps the industries.
TEST_F(MarketHSPage, RepliesLandInTheSectionTheyEcho) {
    showPage();
    tapHeader(7); // the volume ratio, asked alone from now on
    ASSERT_TRUE(advanceAndWaitForReplies());
    ASSERT_EQ(page->rowsOfSection(7).size(), 10u);
    const auto industries = page->rowsOfSection(1);
    const auto volumeRatio = page->rowsOfSection(7);

    at(0).route("POST", "/api/quote/pb_stockRank", [](const station::HttpRequest&) {
        protobuf::multi_stockRank_rep reply;
        addRanking(reply, 8, false, {"L1", "L2"});      // losers first
        addRanking(reply, 99, true, {"X1"});            // no such section
        addRanking(reply, 8, true, {"G1"});             // gainers
        addRanking(reply, 8, true, {"G2", "G3", "G4"}); // again: the later one stays
        return encoded(reply);
    });
    at(0).route("POST", "/api/quote/pb_selected", [](const station::HttpRequest&) {
        protobuf::multi_selectedStocks_rep reply;
        reply.add_reps()->mutable_rep()->mutable_options()->set_wtype(33);
        return encoded(reply);
    });
    at(0).route("POST", "/api/quote/pb_blockRank", [](const station::HttpRequest&) {
        protobuf::multi_blockRank_rep reply;
        reply.add_reps()->mutable_options()->set_wtype(1);
        return encoded(reply);
    });
    page->requestData();
    ASSERT_TRUE(advanceAndWaitForReplies());
    settle();

    EXPECT_EQ(codes(2), (std::vector<std::string>{"G2", "G3", "G4"}));
    EXPECT_EQ(codes(3), (std::vector<std::string>{"L1", "L2"}));
    EXPECT_TRUE(page->rowsOfSection(0).empty()) << "no index rows: no tiles";
    EXPECT_EQ(page->rowsOfSection(1), industries) << "no industry rows: the previous ones stay";
    EXPECT_EQ(page->rowsOfSection(7), volumeRatio);
    EXPECT_EQ(page->requestCount(), 0);
    // The grid was reloaded with the new rows.
    EXPECT_EQ(grid().numberOfItemsInSection(2), 3);
    EXPECT_EQ(grid().numberOfItemsInSection(0), 0);
    // A stale item past the rows is an empty plain cell.
    for (int64_t section : {0, 1, 2}) {
        auto cell = cellAt(section, 8);
        ASSERT_TRUE(cell) << section;
        EXPECT_EQ(cell->className(), "UICollectionViewCell") << section;
    }
}

// Tiles and rows at 375 points, and the texts and colours of each ranking's figure.
TEST_F(MarketHSPage, TilesAndRowsTakeTheirSizesTextsAndColours) {
    showPage();
    struct SizeCase {
        int64_t section;
        platform::Size size;
    } sizes[] = {{0, {125, 90}}, {1, {125, 90}}, {2, {375, 43}}, {3, {375, 43}}};
    for (const auto& c : sizes) {
        auto attributes = grid().layoutAttributesForItemAtIndexPath(IndexPath::forItem(1, c.section));
        ASSERT_TRUE(attributes) << c.section;
        EXPECT_EQ(attributes->frame().size, c.size) << c.section;
    }
    EXPECT_FALSE(page->hasHeader(0));
    for (int64_t s = 1; s < 8; ++s) EXPECT_TRUE(page->hasHeader(s) && page->hasMoreButton(s)) << s;

    // The index tiles: first, middle and last of their row, in the tile's colours.
    for (int64_t item = 0; item < 3; ++item) {
        auto tile = std::dynamic_pointer_cast<NUV_HangQingZhiShuCollectionViewCell>(cellAt(0, item));
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->cellType, item);
        EXPECT_EQ(tile->name, quoteAt(0, size_t(item))->stock_name());
        EXPECT_EQ(tile->nameTextColor->collectorKey(), "HangQing_HS_FontColor_ZhiShu");
        EXPECT_EQ(tile->delegate.lock(), page);
    }
    auto industry = std::dynamic_pointer_cast<NUV_HangQingHangYeCollectionViewCell>(cellAt(1, 0));
    ASSERT_TRUE(industry);
    EXPECT_EQ(industry->hangYeName, sectorAt(1, 0)->pszbkname());
    EXPECT_EQ(industry->numberOneName, sectorAt(1, 0)->pszstockname());

    // Each ranking's figure by its sort field; the volume ratio coloured by the ratio less one.
    std::atomic<int32_t> ratio = 100;
    at(0).route("POST", "/api/quote/pb_stockRank", [&ratio](const station::HttpRequest& request) {
        protobuf::multi_stockRank_req asked;
        asked.ParseFromString(request.body);
        protobuf::multi_stockRank_rep reply;
        for (const auto& r : asked.reqs()) {
            auto* rep = reply.add_reps()->mutable_rep();
            *rep->mutable_options() = r.options();
            auto row = stock("600000", ratio.load());
            row->set_pszmark("HGT");
            *rep->add_dataarr() = *row;
        }
        return encoded(reply);
    });
    struct FigureCase {
        int64_t section, sort, direction, bitmap;
        int32_t ratio;
        const char* text;
        const char* colour;
    } figures[] = {
        {3, 8, 0, 0, 100, "-1.50%", "HangQing_Color_ZDZDown"},
        {4, 10, 1, 32768, 100, "0.87%", "HangQing_Color_ZDZNormal"},
        {5, 14, 1, 16384, 100, "0.45%", "HangQing_Color_ZDZUp"},
        {6, 9, 1, 64, 100, "3.20%", "HangQing_Color_ZDZNormal"},
        {7, 13, 1, 8192, 150, "1.50", "HangQing_Color_ZDZUp"},
        {7, 13, 1, 8192, 80, "0.80", "HangQing_Color_ZDZDown"},
        {7, 13, 1, 8192, 100, "1.00", "HangQing_Color_ZDZNormal"},
    };
    for (const auto& c : figures) {
        SCOPED_TRACE(testing::Message() << "section " << c.section << ", ratio " << c.ratio);
        ratio = c.ratio;
        page->requestData(3, 0, c.sort, c.direction, 10, c.bitmap);
        ASSERT_TRUE(advanceAndWaitForReplies());
        auto row = std::dynamic_pointer_cast<NUV_HangQingGGTCollectionViewCell>(cellAt(c.section, 0));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->zd, c.text);
        EXPECT_EQ(row->zdTextColor->collectorKey(), c.colour);
        EXPECT_EQ(row->name, "股600000");
        EXPECT_EQ(row->code, "600000");
        EXPECT_EQ(row->stockLXBS, "HGT");
        EXPECT_EQ(row->xianjia, "12.34");
        EXPECT_EQ(row->xianjiaTextColor->collectorKey(), "HangQing_Color_ZDZDown");
        EXPECT_EQ(row->nameTextColor->collectorKey(), "HangQing_HS_FontColor_RMHYName");
        EXPECT_EQ(row->codeTextColor->collectorKey(), "HangQing_FontColor_TableListCodeName");
        EXPECT_EQ(row->bottomLineColor()->collectorKey(), "HangQing_HS_Cell_Line_Color");
        EXPECT_FALSE(row->bZDFBackColor);
        EXPECT_EQ(row->delegate.lock(), page);
        EXPECT_EQ(row->indexPath, IndexPath::forItem(0, c.section));
    }
}

// The timer refreshes only in Shanghai and Shenzhen trading hours, cancelling what the page still waits for; the
// pull-down and the refresh item at any hour.
TEST_F(MarketHSPage, TheTimerRefreshesInTradingHoursAndThePullDownAlways) {
    showPage();
    struct Case {
        const char* when;
        int day, hour, minute;
        bool refreshes;
    } cases[] = {
        {"Wednesday 09:14", 4, 9, 14, false},  {"Wednesday 09:15", 4, 9, 15, true},
        {"Wednesday 11:31", 4, 11, 31, true},  {"Wednesday 12:00", 4, 12, 0, false},
        {"Wednesday 13:00", 4, 13, 0, true},   {"Wednesday 15:01", 4, 15, 1, true},
        {"Wednesday 15:30", 4, 15, 30, false}, {"Saturday 10:30", 7, 10, 30, false},
        {"Sunday 14:00", 8, 14, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        clock().setLocal(2026, 3, c.day, c.hour, c.minute, 0);
        at(0).clearCaptured();
        root->autoRefresh();
        ASSERT_TRUE(advanceAndWaitForReplies());
        EXPECT_EQ(quoteCalls(), c.refreshes ? 3u : 0u);

        at(0).clearCaptured();
        ASSERT_TRUE(drive::pullToRefresh(grid()));
        ASSERT_TRUE(advanceAndWaitForReplies(1));
        settle();
        EXPECT_EQ(quoteCalls(), 3u);
        EXPECT_FALSE(ui::RefreshHeader::of(grid())->isRefreshing());
        EXPECT_EQ(page->requestCount(), 0);
    }

    // A tick while the indices still wait: their call is cancelled and asked again, and the count ends at 0.
    clock().setLocal(2026, 3, 4, 10, 30, 0);
    at(0).setFault("/api/quote/pb_selected", station::Fault::stall().only(1));
    page->requestData();
    ASSERT_TRUE(
        platform::RunLoop::main().runUntil([&] { return page->requestCount() == 1; }, testsupport::kRealTimeWait));
    at(0).clearCaptured();
    root->autoRefresh();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(quoteCalls(), 3u);
    EXPECT_EQ(page->requestCount(), 0) << "the cancelled call no longer counts";
    EXPECT_EQ(page->rowsOfSection(0).size(), 3u);
    at(0).releaseStalls();

    // The refresh item too cancels before asking again.
    at(0).setFault("/api/quote/pb_blockRank", station::Fault::stall().only(1));
    page->requestData();
    ASSERT_TRUE(
        platform::RunLoop::main().runUntil([&] { return page->requestCount() == 1; }, testsupport::kRealTimeWait));
    root->handMovementRefresh();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(page->requestCount(), 0);
    at(0).releaseStalls();
}

// Two of the three calls failing (a server error, a dropped connection, a body that does not parse): the
// pull-down ends, every section keeps its rows, no message shows and the count comes back to 0.
TEST_F(MarketHSPage, FailuresEndThePullDownAndKeepTheRows) {
    struct Case {
        const char* name;
        const char* first;
        station::Fault firstFault;
        const char* second;
        station::Fault secondFault;
    } cases[] = {
        {"500 and drop", "/api/quote/pb_blockRank", station::Fault::statusCode(500), "/api/quote/pb_stockRank",
         station::Fault::dropConnection()},
        {"malformed and 500", "/api/quote/pb_selected", station::Fault::malformedBody(), "/api/quote/pb_stockRank",
         station::Fault::statusCode(500)},
        {"drop and malformed", "/api/quote/pb_selected", station::Fault::dropConnection(), "/api/quote/pb_blockRank",
         station::Fault::malformedBody()},
    };
    showPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Rows> kept;
        for (int64_t s = 0; s < 4; ++s) kept.push_back(page->rowsOfSection(s));
        at(0).clearFaults();
        at(0).setFault(c.first, c.firstFault);
        at(0).setFault(c.second, c.secondFault);
        const size_t windowViews = window->subviews().size();

        ASSERT_TRUE(drive::pullToRefresh(grid()));
        ASSERT_TRUE(advanceAndWaitForReplies(1));
        settle();
        EXPECT_FALSE(ui::RefreshHeader::of(grid())->isRefreshing());
        EXPECT_EQ(page->requestCount(), 0);
        EXPECT_EQ(window->subviews().size(), windowViews) << "no message";
        for (int64_t s = 0; s < 4; ++s) {
            // The good reply renews its rows from the same market: the same length either way.
            EXPECT_EQ(page->rowsOfSection(s).size(), kept[size_t(s)].size()) << s;
        }
        at(0).clearFaults();
    }
}

// Switching to another page cancels this one: none of its replies arrive.
TEST_F(MarketHSPage, ACancelledPageReceivesNoneOfItsReplies) {
    testsupport::ScopedClasses classes;
    classes.add("NUV_MarketBKViewController", [] { return SectorsPage::create(); });
    root = NUV_HangQingViewController::create();
    show(root);
    at(0).setFault("/api/quote/*", station::Fault::delay(0.2));
    ASSERT_TRUE(drive::tap(*root->segmentBar()->buttons().at(1)));
    platform::RunLoop::main().runOnce();
    auto market = root->marketViewController();
    page = std::dynamic_pointer_cast<NUV_MarketHSViewController>(market->allFunViewControllerArray().at(0));
    ASSERT_TRUE(page);
    ASSERT_GE(market->allFunViewControllerArray().size(), 2u);
    ASSERT_TRUE(at(0).waitForCaptured(3));
    EXPECT_EQ(page->requestCount(), 3);

    size_t other = 0;
    for (size_t i = 0; i < market->allFunViewControllerArray().size(); ++i)
        if (market->allFunViewControllerArray()[i]->className() == "NUV_MarketBKViewController") other = i;
    ASSERT_TRUE(drive::tap(*market->segmentView()->buttons().at(other)));
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(page->requestCount(), 0);
    ASSERT_TRUE(advanceAndWaitForReplies(1));
    settle();
    for (int64_t s = 0; s < 8; ++s) EXPECT_TRUE(page->rowsOfSection(s).empty()) << s;
}

// A stock row and an index tile open the stock detail screen; an industry tile opens the industry's stocks; "more"
// opens the full ranking or the sector list titled with the header.
TEST_F(MarketHSPage, TapsOpenTheDetailTheIndustryAndTheFullLists) {
    showPage();
    struct DetailCase {
        int64_t section, item;
    } details[] = {{0, 1}, {2, 1}};
    for (const auto& c : details) {
        SCOPED_TRACE(c.section);
        auto cell = grid().cellForItemAtIndexPath(IndexPath::forItem(c.item, c.section));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(drive::tap(*cell));
        platform::RunLoop::main().runOnce();
        auto detail = std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(top());
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->reqStockData(), quoteAt(c.section, size_t(c.item)));
        EXPECT_EQ(detail->fsKLineVerDelegate(), page);
        EXPECT_EQ(detail->indexPath(), IndexPath::forItem(c.item, c.section));
        navigation->popToRootViewControllerAnimated(false);
        platform::RunLoop::main().runOnce();
    }

    // The third industry: its members, by change % descending, titled with its name.
    const auto sector = sectorAt(1, 2);
    at(0).clearCaptured();
    auto tile = grid().cellForItemAtIndexPath(IndexPath::forItem(2, 1));
    ASSERT_TRUE(tile);
    ASSERT_TRUE(drive::tap(*tile));
    platform::RunLoop::main().runOnce();
    auto members = std::dynamic_pointer_cast<NUV_HangQingStockListViewController>(top());
    ASSERT_TRUE(members);
    EXPECT_EQ(members->title(), sector->pszbkname());
    EXPECT_EQ(members->boardCode_, sector->scode());
    ASSERT_TRUE(advanceAndWaitForReplies());
    auto asked = received<protobuf::multi_stockRank_req>("pb_stockRank");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().reqs(0).sbkcode(), sector->scode());
    EXPECT_EQ(asked.back().reqs(0).options().bsort(), 8);
    EXPECT_TRUE(asked.back().reqs(0).options().bdirect());
    navigation->popToRootViewControllerAnimated(false);
    platform::RunLoop::main().runOnce();

    // "More": the sector list for the industries, the full stock ranking for the others.
    struct MoreCase {
        int64_t section;
        const char* titleKey;
        bool sectors;
        int sort;
        bool descending;
    } mores[] = {
        {1, "HQ_HuShen_ListTitle_ReMenHangYe", true, 8, true},
        {3, "HQ_HuShen_ListTitle_DieFuBang", false, 8, false},
        {7, "HQ_HuShen_ListTitle_LiangBiBang", false, 13, true},
    };
    for (const auto& c : mores) {
        SCOPED_TRACE(c.titleKey);
        // A closed section hides its button. Opening it asks its rows: their reply reloads the grid and moves the
        // headers, so the button is looked for once it has come.
        if (page->isSectionClosed(c.section)) {
            tapHeader(c.section);
            ASSERT_TRUE(advanceAndWaitForReplies());
        }
        auto found = header(c.section);
        ASSERT_TRUE(found);
        ASSERT_TRUE(found->moreButton());
        at(0).clearCaptured();
        ASSERT_TRUE(drive::tap(*found->moreButton()));
        platform::RunLoop::main().runOnce();
        auto list = top();
        ASSERT_NE(list, root);
        EXPECT_EQ(list->title(), NUV_LocalizedText(c.titleKey));
        EXPECT_EQ(bool(std::dynamic_pointer_cast<NUV_BKInformationViewController>(list)), c.sectors);
        EXPECT_EQ(bool(std::dynamic_pointer_cast<NUV_HangQingStockListViewController>(list)), !c.sectors);
        ASSERT_TRUE(advanceAndWaitForReplies());
        if (c.sectors) {
            auto blocks = received<protobuf::multi_blockRank_req>("pb_blockRank");
            ASSERT_FALSE(blocks.empty());
            EXPECT_EQ(blocks.back().reqs(0).options().wtype(), 1);
            EXPECT_EQ(blocks.back().reqs(0).options().bsort(), 8);
        } else {
            auto stocks = received<protobuf::multi_stockRank_req>("pb_stockRank");
            ASSERT_FALSE(stocks.empty());
            EXPECT_EQ(stocks.back().reqs(0).wmarketid(), 3);
            EXPECT_EQ(stocks.back().reqs(0).sbkcode(), "");
            EXPECT_EQ(stocks.back().reqs(0).options().bsort(), c.sort);
            EXPECT_EQ(stocks.back().reqs(0).options().bdirect(), c.descending);
        }
        navigation->popToRootViewControllerAnimated(false);
        platform::RunLoop::main().runOnce();
    }
}

// A language switch builds the sections again: titles in the new language, no rows until the next refresh, the
// user's closed sections still closed. Leaving the tab while a pull-down runs ends it.
TEST_F(MarketHSPage, ALanguageSwitchRebuildsTheSectionsAndLeavingEndsThePullDown) {
    showPage();
    tapHeader(3);
    // Nothing answered while the switch settles: a reply landing then may fill rows again, which is no fault.
    ASSERT_TRUE(advanceAndWaitForReplies());
    at(0).setFault("/api/quote/*", station::Fault::stall());
    NUV_LanguageManager::setUserlanguage("zh-Hant");
    platform::NotificationCenter::defaultCenter().post(shell_names::kSettingLanguage);
    settle();
    EXPECT_EQ(page->headerText().at(2), "漲幅榜");
    for (int64_t s = 0; s < 8; ++s) EXPECT_TRUE(page->rowsOfSection(s).empty()) << s;
    EXPECT_TRUE(page->isSectionClosed(3));
    at(0).clearFaults();
    at(0).releaseStalls();
    page->requestData();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(page->rowsOfSection(2).size(), 10u);
    EXPECT_TRUE(page->rowsOfSection(3).empty());

    at(0).setFault("/api/quote/*", station::Fault::stall());
    grid().setContentOffset(platform::Point{0, 0});
    ASSERT_TRUE(drive::pullToRefresh(grid()));
    clock().advance(1);
    platform::RunLoop::main().runOnce();
    auto refresh = ui::RefreshHeader::of(grid());
    ASSERT_TRUE(refresh->isRefreshing());
    navigation->pushViewController(NUV_FSKLineVerViewController::create(), false);
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(refresh->isRefreshing());
    at(0).releaseStalls();
}

// On narrower and wider screens: three tiles a row, the index tiles 90 high below 375 points and scaled above, the
// industry tiles and the rows by the scaled size.
TEST_F(MarketHSPage, TileAndRowSizesFollowTheScreen) {
    struct Case {
        const char* name;
        ui::ScreenProfile profile;
        platform::Size index, industry, row;
    } cases[] = {
        {"320 x 568", ui::ScreenProfiles::iPhone5(), {320.0 / 3, 90}, {320.0 / 3, 90}, {320, 43}},
        {"414 x 736", ui::ScreenProfiles::iPhonePlus(), {138, 100}, {138, 99}, {414, 47}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ScopedScreenProfile screen(c.profile);
        if (window) window->setHidden(true);
        showPage();
        struct Item {
            int64_t section;
            platform::Size size;
        } items[] = {{0, c.index}, {1, c.industry}, {2, c.row}};
        for (const auto& item : items) {
            for (int64_t i = 0; i < 3; ++i) {
                auto attributes = grid().layoutAttributesForItemAtIndexPath(IndexPath::forItem(i, item.section));
                ASSERT_TRUE(attributes) << item.section;
                EXPECT_NEAR(attributes->frame().size.width, item.size.width, 1e-9) << item.section;
                EXPECT_EQ(attributes->frame().size.height, item.size.height) << item.section;
                if (item.section < 2) {
                    // Three tiles share a row.
                    EXPECT_NEAR(attributes->frame().minX(), double(i) * c.profile.width / 3, 1e-9) << item.section;
                }
            }
        }
    }
}
