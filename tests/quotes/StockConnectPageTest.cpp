#include "MarketTestPages.h"

#include "net/ReceiverData.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "quote_protocol/NFloat.h"
#include "quote_protocol/binary/NUV_GGTTrdsesRes.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/pages/NUV_GGTHeadView.h"
#include "quotes/pages/NUV_HangQingCollectionViewHeader.h"
#include "quotes/pages/NUV_HangQingGGTCollectionViewCell.h"
#include "quotes/pages/UQ_HangQingGGTEDCollectionViewCell.h"
#include "quotes/pages/UQ_MarketGGTViewController.h"
#include "support/ScreenFixture.h"

#include "quote.pb.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace ui = platform::ui;
using platform::IndexPath;
using platform::Rect;

namespace {

using Row = NUV_MarketViewObject::Row;

class StockConnectPage : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        quotestest::useAppResources();
        startStations({testsupport::serving({202}, "行情")});
        clock().setLocal(2026, 3, 4, 10, 30, 0); // a Wednesday in the connect's morning
    }
    std::shared_ptr<UQ_MarketGGTViewController> showPage() {
        auto page = UQ_MarketGGTViewController::create();
        page->setViewFrame(Rect{0, 0, design_scale_width(), 519});
        show(page);
        settle();
        return page;
    }
    static double design_scale_width() { return ui::Screen::main().bounds().size.width; }
    void settle() {
        platform::RunLoop::main().runOnce();
        platform::RunLoop::main().runOnce();
    }
    std::vector<protobuf::multi_stockRank_req> rankings() {
        std::vector<protobuf::multi_stockRank_req> out;
        for (const auto& r : at(0).capturedRequests("/api/quote/pb_stockRank")) {
            protobuf::multi_stockRank_req m;
            EXPECT_TRUE(m.ParseFromString(r.body));
            out.push_back(m);
        }
        return out;
    }
    static std::shared_ptr<ui::Label> headLabel(UQ_MarketGGTViewController& page, int64_t tag) {
        return std::dynamic_pointer_cast<ui::Label>(page.ggtHeadView->itemAt(0)->viewWithTag(tag));
    }
    static std::vector<std::string> codes(const std::vector<Row>& rows) {
        std::vector<std::string> out;
        for (const auto& row : rows)
            if (const auto* q = std::get_if<std::shared_ptr<protobuf::stock_details_data>>(&row))
                out.push_back((*q)->stock_code());
        return out;
    }
    // A ranking reply as the connection manager hands it over: the codes on the market, echoing sort 8.
    static std::shared_ptr<ReceiverData> rankingReply(bool direction, std::vector<std::string> rowCodes,
                                                      int market = 33) {
        auto message = std::make_shared<protobuf::multi_stockRank_rep>();
        auto* rep = message->add_reps()->mutable_rep();
        rep->mutable_options()->set_bsort(8);
        rep->mutable_options()->set_bdirect(direction);
        for (const auto& code : rowCodes) {
            auto* row = rep->add_dataarr();
            row->set_stock_code(code);
            row->set_marketid(market);
        }
        auto reply = ReceiverData::create();
        reply->mainFun = 1;
        reply->slaveFun = 25;
        reply->messageData = message;
        return reply;
    }
    static std::shared_ptr<ReceiverData> quotaReply(const std::string& status, double amount) {
        auto quota = NUV_GGTTrdsesRes::create();
        quota->amountFlag = platform::Value("HGT");
        quota->mkStatus = platform::Value(status);
        quota->updateDate = platform::Value("2026-03-04");
        quota->updateTime = platform::Value("10:30:00");
        quota->lastAmount = NFloat::initWithValue(int32_t(amount * 100), 2, 2);
        auto reply = ReceiverData::create();
        reply->mainFun = 1;
        reply->slaveFun = 15;
        reply->data = quota;
        return reply;
    }
};

} // namespace

// One refresh asks the quota and the connect's ranking twice (the lowest and the highest), five rows each; the
// section shows the highest five, highest first, then the lowest five, lowest first, and the quota row keeps the
// room under the head view.
TEST_F(StockConnectPage, ARefreshAsksTheQuotaAndBothHalvesOfTheRanking) {
    auto page = showPage();
    page->requestData();
    EXPECT_EQ(page->requestCount(), 2) << "the quota does not count";
    ASSERT_TRUE(advanceAndWaitForReplies());
    settle();

    const auto quota = at(0).capturedRequests("/api/quote/trdses");
    ASSERT_EQ(quota.size(), 1u);
    auto asked = rankings();
    ASSERT_EQ(asked.size(), 2u);
    // The two halves travel on their own connections, so the station may take them in either order.
    std::sort(asked.begin(), asked.end(), [](const auto& a, const auto& b) {
        return a.reqs_size() && b.reqs_size() && !a.reqs(0).options().bdirect() && b.reqs(0).options().bdirect();
    });
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(asked[i].reqs_size(), 1);
        const auto& r = asked[i].reqs(0);
        EXPECT_EQ(r.wmarketid(), 33);
        EXPECT_EQ(r.sbkcode(), "");
        EXPECT_EQ(r.options().wtype(), 0);
        EXPECT_EQ(r.options().bsort(), 8);
        EXPECT_EQ(r.options().bdirect(), i == 1);
        EXPECT_EQ(r.options().wfrom(), 0);
        EXPECT_EQ(r.options().wcount(), 5);
        EXPECT_EQ(r.options().fields_bitmap(), 0u);
    }

    EXPECT_TRUE(page->rowsOfSection(0).empty()) << "the index section is asked for nothing";
    ASSERT_EQ(page->rowsOfSection(1).size(), 1u);
    ASSERT_TRUE(page->HGTTrdData);
    const auto rows = page->rowsOfSection(2);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(codes(rows), [&] {
        auto both = codes(page->hgtDownData);
        const auto lowest = codes(page->hgtUpData);
        both.insert(both.end(), lowest.begin(), lowest.end());
        return both;
    }());
    const auto percent = [&](size_t i) {
        return NFloat::nfloatToFloat(
            NFloat::initWithValue(std::get<std::shared_ptr<protobuf::stock_details_data>>(rows[i])->nzdf()));
    };
    // Each half keeps the server's ranking: the gainers descend, the losers start at the lowest change and rise.
    for (size_t i = 1; i < 5; ++i) EXPECT_GE(percent(i - 1), percent(i)) << "row " << i;
    for (size_t i = 6; i < rows.size(); ++i) EXPECT_LE(percent(i - 1), percent(i)) << "row " << i;
    EXPECT_LT(percent(5), 0.0) << "the lowest change opens the lower half";

    // The grid: no header over the quota row, a header with "more" over the ranking, cells of each kind.
    auto& grid = *page->hangQingCollectionView();
    EXPECT_FALSE(page->hasHeader(0));
    EXPECT_FALSE(page->hasHeader(1));
    EXPECT_TRUE(page->hasHeader(2));
    EXPECT_TRUE(std::dynamic_pointer_cast<UQ_HangQingGGTEDCollectionViewCell>(
        grid.cellForItemAtIndexPath(IndexPath::forItem(0, 1))));
    auto first = std::dynamic_pointer_cast<NUV_HangQingGGTCollectionViewCell>(
        grid.cellForItemAtIndexPath(IndexPath::forItem(0, 2)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->code, codes(rows)[0]);
    EXPECT_EQ(first->stockLXBS, "HGT");
}

// The halves merge highest first whatever order they arrive in, each kept in the order the server ranks it (the
// lowest half lowest first); one half alone shows alone; a ranking of another market changes nothing.
TEST_F(StockConnectPage, TheHalvesMergeHighestFirstInEitherOrder) {
    // The lowest half arrives lowest first: L1 is the lowest change.
    const std::vector<std::string> high{"H1", "H2", "H3", "H4", "H5"}, low{"L1", "L2", "L3", "L4", "L5"};
    const std::vector<std::string> both{"H1", "H2", "H3", "H4", "H5", "L1", "L2", "L3", "L4", "L5"};
    for (bool highFirst : {true, false}) {
        SCOPED_TRACE(highFirst ? "highest first" : "lowest first");
        auto page = showPage();
        page->URLDataReceiverDidFinish(rankingReply(highFirst, highFirst ? high : low));
        EXPECT_EQ(codes(page->rowsOfSection(2)), highFirst ? high : low);
        page->URLDataReceiverDidFinish(rankingReply(!highFirst, highFirst ? low : high));
        EXPECT_EQ(codes(page->rowsOfSection(2)), both);

        page->URLDataReceiverDidFinish(rankingReply(true, {"00001", "00002"}, 5));
        page->URLDataReceiverDidFinish(rankingReply(true, {}));
        EXPECT_EQ(codes(page->rowsOfSection(2)), both);
        window->setHidden(true);
    }
}

// Before any quota the head view reads "- -"; the figure's unit is in the unit font; the date line shows from the
// layout after the quota reply on, telling trading days from others.
TEST_F(StockConnectPage, TheHeadViewShowsTheQuotaWithItsUnitAndTheDateLineOneReplyLater) {
    auto page = showPage();
    page->URLDataReceiverDidFinish(rankingReply(true, {"H1"}));
    EXPECT_EQ(headLabel(*page, NUV_GGTHeadView::kTitleTag)->text(), "港股通(沪)当日额度余额");
    EXPECT_EQ(headLabel(*page, NUV_GGTHeadView::kValueTag)->text(), "- -");
    EXPECT_EQ(headLabel(*page, NUV_GGTHeadView::kDateTag)->text(), "");

    page->URLDataReceiverDidFinish(quotaReply("0001", 420));
    auto figure = headLabel(*page, NUV_GGTHeadView::kValueTag);
    EXPECT_EQ(figure->text(), "420.00 亿");
    const auto attributed = figure->attributedText();
    const size_t last = platform::text::length(figure->text()) - 1;
    ASSERT_TRUE(attributed.attributesAt(last).font);
    ASSERT_TRUE(attributed.attributesAt(0).font);
    EXPECT_EQ(attributed.attributesAt(last).font->pointSize(), 12);
    EXPECT_EQ(attributed.attributesAt(0).font->pointSize(), 24);
    EXPECT_EQ(headLabel(*page, NUV_GGTHeadView::kDateTag)->text(), "") << "the date waits for the next layout";

    page->URLDataReceiverDidFinish(rankingReply(false, {"L1"}));
    EXPECT_EQ(headLabel(*page, NUV_GGTHeadView::kDateTag)->text(), "今日为交易日 更新于2026-03-04 10:30:00");
    page->URLDataReceiverDidFinish(quotaReply("0000", 400));
    page->URLDataReceiverDidFinish(rankingReply(false, {"L1"}));
    EXPECT_EQ(headLabel(*page, NUV_GGTHeadView::kDateTag)->text(), "今日为非交易日 更新于2026-03-04 10:30:00");
    EXPECT_EQ(headLabel(*page, NUV_GGTHeadView::kValueTag)->text(), "400.00 亿");

    // The station's own quota, through the real request.
    page->requestData();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_TRUE(platform::text::hasSuffix(headLabel(*page, NUV_GGTHeadView::kValueTag)->text(), " 亿"));
    EXPECT_EQ(headLabel(*page, NUV_GGTHeadView::kDateTag)->text().rfind("今日为交易日 更新于2026-03-04 10:30", 0), 0u);
}

// The timer refreshes only in the connect's hours on weekdays; the refresh item at any hour.
TEST_F(StockConnectPage, TheTimerRefreshesOnlyInTheConnectsHours) {
    auto page = showPage();
    struct Case {
        int day, hour, minute;
        bool asks;
    } cases[] = {
        {4, 8, 45, false}, {4, 8, 55, true}, {4, 12, 5, true},   {4, 12, 30, false},
        {4, 12, 55, true}, {4, 16, 5, true}, {4, 16, 20, false}, {7, 10, 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << " " << c.hour << ":" << c.minute);
        clock().setLocal(2026, 3, c.day, c.hour, c.minute, 0);
        const size_t before = rankings().size();
        page->autoRefresh();
        ASSERT_TRUE(advanceAndWaitForReplies());
        EXPECT_EQ(rankings().size() - before, c.asks ? 2u : 0u);
        EXPECT_LE(page->requestCount(), 0);

        page->handMovementRefresh();
        ASSERT_TRUE(advanceAndWaitForReplies());
        EXPECT_EQ(rankings().size() - before, c.asks ? 4u : 2u);
    }
}

// The head view and the ranking's "more" open the connect's full ranking, titled like the section.
TEST_F(StockConnectPage, TheHeadViewAndMoreOpenTheConnectsRanking) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "head view" : "more");
        auto page = showPage();
        page->requestData();
        ASSERT_TRUE(advanceAndWaitForReplies());
        settle();
        const size_t before = rankings().size();
        if (way == 0) {
            ASSERT_TRUE(ui::drive::tap(*page->ggtHeadView->itemAt(0)));
        } else {
            auto holder = page->hangQingCollectionView()->supplementaryViewForElementKind(
                ui::kCollectionElementKindSectionHeader, IndexPath::forItem(0, 2));
            ASSERT_TRUE(holder);
            std::shared_ptr<NUV_HangQingCollectionViewHeader> header;
            for (const auto& view : holder->subviews())
                if (auto h = std::dynamic_pointer_cast<NUV_HangQingCollectionViewHeader>(view)) header = h;
            ASSERT_TRUE(header);
            ASSERT_TRUE(ui::drive::tap(*header->moreButton()));
        }
        settle();
        auto list = std::dynamic_pointer_cast<NUV_HangQingStockListViewController>(navigation->topViewController());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->title(), "沪港通涨幅榜");
        ASSERT_TRUE(advanceAndWaitForReplies(1));
        const auto asked = rankings();
        ASSERT_GT(asked.size(), before);
        const auto& r = asked.back().reqs(0);
        EXPECT_EQ(r.wmarketid(), 33);
        EXPECT_EQ(r.options().wtype(), 0);
        EXPECT_EQ(r.options().bsort(), 8);
        EXPECT_TRUE(r.options().bdirect());
        window->setHidden(true);
    }
}

// Sizes follow the screen: head view, quota row and ranking rows, and the ranking's type on a narrow screen.
TEST_F(StockConnectPage, SizesFollowTheScreenWidth) {
    struct Case {
        ui::ScreenProfile profile;
        double head, quota, row, nameFont, codeFont;
    } cases[] = {
        {ui::ScreenProfiles::iPhone5(), 120, 110, 55, 14, 10},
        {ui::ScreenProfiles::iPhonePlus(), 132, 121, 60, 18, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile.width);
        ui::ScopedScreenProfile profile(c.profile);
        auto page = showPage();
        page->requestData();
        ASSERT_TRUE(advanceAndWaitForReplies());
        settle();
        const double W = c.profile.width;
        EXPECT_EQ(page->ggtHeadView->frame(), (Rect{0, 0, W, c.head}));
        EXPECT_EQ(page->sizeForItemAtIndexPath(IndexPath::forItem(0, 1)), (platform::Size{W, c.quota}));
        EXPECT_EQ(page->sizeForItemAtIndexPath(IndexPath::forItem(0, 2)), (platform::Size{W, c.row}));
        auto cell = std::dynamic_pointer_cast<NUV_HangQingGGTCollectionViewCell>(
            page->hangQingCollectionView()->cellForItemAtIndexPath(IndexPath::forItem(0, 2)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->nameTextFont->pointSize(), c.nameFont);
        EXPECT_EQ(cell->xianjiaTextFont->pointSize(), c.nameFont);
        EXPECT_EQ(cell->zdTextFont->pointSize(), c.nameFont);
        EXPECT_EQ(cell->codeTextFont->pointSize(), c.codeFont);
        window->setHidden(true);
    }
}

// A failed reply of either kind keeps the rows and the head view, ends the pull-to-refresh and shows nothing.
TEST_F(StockConnectPage, FailuresKeepTheRowsAndTheHeadView) {
    struct Case {
        const char* name;
        station::Fault fault;
    } cases[] = {
        {"500", station::Fault::statusCode(500)},
        {"dropped", station::Fault::dropConnection()},
        {"malformed", station::Fault::malformedBody()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = showPage();
        page->requestData();
        ASSERT_TRUE(advanceAndWaitForReplies());
        settle();
        page->URLDataReceiverDidFinish(rankingReply(false, {"L1"}));
        const auto rows = page->rowsOfSection(2);
        const auto quota = page->HGTTrdData;
        const std::string figure = headLabel(*page, NUV_GGTHeadView::kValueTag)->text();
        const std::string dateLine = headLabel(*page, NUV_GGTHeadView::kDateTag)->text();
        ASSERT_FALSE(dateLine.empty());
        const size_t windowViews = window->subviews().size();

        at(0).setFault("/api/quote/trdses", c.fault);
        at(0).setFault("/api/quote/pb_stockRank", c.fault);
        clock().advance(60);
        auto refresh = ui::RefreshHeader::of(*page->hangQingCollectionView());
        ASSERT_TRUE(refresh);
        ASSERT_TRUE(ui::drive::pullToRefresh(*page->hangQingCollectionView()));
        ASSERT_TRUE(advanceAndWaitForReplies(1));
        settle();

        EXPECT_FALSE(refresh->isRefreshing());
        EXPECT_LE(page->requestCount(), 0);
        EXPECT_EQ(window->subviews().size(), windowViews) << "no message";
        EXPECT_EQ(page->rowsOfSection(2), rows);
        EXPECT_EQ(page->HGTTrdData, quota);
        EXPECT_EQ(headLabel(*page, NUV_GGTHeadView::kValueTag)->text(), figure);
        EXPECT_EQ(headLabel(*page, NUV_GGTHeadView::kDateTag)->text(), dateLine);
        at(0).clearFaults();
        window->setHidden(true);
    }
}
