#include "MarketPageFixture.h"

#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/pages/NUV_HangQingGGTCollectionViewCell.h"
#include "quotes/pages/NUV_HangQingZhiShuCollectionViewCell.h"
#include "quotes/pages/NUV_MarketGGViewController.h"
#include "station/HttpMessage.h"
#include "stock_detail/NUV_FSKLineVerViewController.h"

#include <algorithm>
#include <cmath>

using namespace quotestest;
using platform::IndexPath;
namespace ui = platform::ui;

namespace {

class HongKongMarketPage : public MarketPageFixture {
protected:
    static double percentOf(const NUV_BaseCollectionViewController& page, int64_t section, size_t row) {
        const auto quote = std::get<std::shared_ptr<protobuf::stock_details_data>>(page.rowsOfSection(section).at(row));
        const int32_t w = quote->nzdf();
        double v = double(w >> 4);
        for (int i = 0; i < ((w >> 2) & 3); ++i) v /= 10;
        return v;
    }
};

} // namespace

// One refresh: the three index tiles on market 5, and the gainers and losers asked on market 33 with the Hong Kong
// product type, each landing in the section whose direction its reply echoes.
TEST_F(HongKongMarketPage, IndexTilesGainersAndLosers) {
    auto page = openPage<NUV_MarketGGViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(quotePathsAsked(), (std::vector<std::string>{"pb_selected", "pb_stockRank", "pb_stockRank"}));
    const auto selected = asked<protobuf::multi_selectedStocks_req>("/api/quote/pb_selected");
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].reqs(0).pszcodes(), "HSI,HZ5014,HZ5015");
    EXPECT_EQ(selected[0].reqs(0).marketlist(), "5,5,5");
    const auto& io = selected[0].reqs(0).options();
    EXPECT_EQ(optionOf(io), (std::vector<int64_t>{5, 0, 1, 0, 3, 4096}));
    const auto ranks = asked<protobuf::multi_stockRank_req>("/api/quote/pb_stockRank");
    ASSERT_EQ(ranks.size(), 2u);
    // Both go out at once on their own connections, so the station may take them in either order.
    std::vector<std::vector<int64_t>> options;
    for (size_t i = 0; i < 2; ++i) {
        const auto& r = ranks[i].reqs(0);
        EXPECT_EQ(r.wmarketid(), 33);
        EXPECT_EQ(r.sbkcode(), "");
        options.push_back(optionOf(r.options()));
    }
    std::sort(options.begin(), options.end());
    EXPECT_EQ(options, (std::vector<std::vector<int64_t>>{{257, 8, 0, 0, 10, 0}, {257, 8, 1, 0, 10, 0}}));

    EXPECT_EQ(page->requestCount(), 0) << "every reply counted down, the index tiles' too";
    EXPECT_EQ(codes(*page, 0), (std::vector<std::string>{"HSI", "HZ5014", "HZ5015"}));
    ASSERT_EQ(page->rowsOfSection(1).size(), 10u);
    ASSERT_EQ(page->rowsOfSection(2).size(), 10u);
    for (int64_t s : {1, 2})
        for (const auto& row : page->rowsOfSection(s))
            EXPECT_EQ(std::get<std::shared_ptr<protobuf::stock_details_data>>(row)->marketid(), 33);
    EXPECT_GE(percentOf(*page, 1, 0), percentOf(*page, 1, 9)) << "gainers from the top";
    EXPECT_LE(percentOf(*page, 2, 0), percentOf(*page, 2, 9)) << "losers from the bottom";
    EXPECT_GT(percentOf(*page, 1, 0), percentOf(*page, 2, 0));

    // The index section has no header; the rankings have theirs with "more".
    EXPECT_FALSE(page->hasHeader(0));
    EXPECT_TRUE(page->hasHeader(1));
    EXPECT_EQ(page->headerText(), (std::vector<std::string>{"", "涨幅榜", "跌幅榜"}));
    auto tile = cellAt<NUV_HangQingZhiShuCollectionViewCell>(*page, 0, 1);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->name, std::optional<std::string>("国企指数"));
    EXPECT_NEAR(tile->frame().size.width, 124, 1e-9);
    EXPECT_NEAR(tile->frame().size.height, 124.0 * 162 / 248, 1e-9);
    auto row = cellAt<NUV_HangQingGGTCollectionViewCell>(*page, 1, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->frame().size, (platform::Size{375, 55}));
    EXPECT_EQ(row->zd->back(), '%');

    // A tile opens the stock detail; "more" the full ranking.
    ASSERT_TRUE(ui::drive::tap(*tile));
    platform::RunLoop::main().runOnce();
    auto detail = std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->indexPath(), IndexPath::forItem(1, 0));
    ASSERT_TRUE(detail->reqStockData());
    EXPECT_EQ(detail->reqStockData()->stock_code(), "HZ5014");
    navigation->popViewControllerAnimated(false);
    settle();
    page->moreButtonClick(2);
    platform::RunLoop::main().runOnce();
    auto list = std::dynamic_pointer_cast<NUV_HangQingStockListViewController>(navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "跌幅榜");
}

// Rankings are told apart only by the echoed sort and direction: one that matches no section is dropped and the
// page still reloads; a reply without entries only reloads; ideographic spaces leave the stock names.
TEST_F(HongKongMarketPage, RepliesLandByTheirEchoedDirection) {
    auto page = openPage<NUV_MarketGGViewController>();
    ASSERT_TRUE(page);
    const auto gainers = codes(*page, 1);
    const auto losers = codes(*page, 2);
    // Every ranking now answers as sort 8, descending, with names padded by ideographic spaces; then as sort 9
    // (no section); then with no entries.
    for (const int sort : {8, 9, -1}) {
        SCOPED_TRACE(sort);
        at(0).route("POST", "/api/quote/pb_stockRank", [sort](const station::HttpRequest&) {
            protobuf::multi_stockRank_rep reply;
            if (sort > 0) {
                auto* rep = reply.add_reps()->mutable_rep();
                auto* o = rep->mutable_options();
                o->set_wtype(257);
                o->set_bsort(sort);
                o->set_bdirect(true);
                o->set_wfrom(0);
                o->set_wcount(10);
                o->set_fields_bitmap(0);
                auto* row = rep->add_dataarr();
                row->set_stock_code("00005");
                row->set_marketid(5);
                row->set_stock_name("汇丰\u3000控股\u3000");
            }
            std::string body;
            reply.SerializeToString(&body);
            return station::HttpResponse::bytes(std::move(body), "application/octet-stream");
        });
        page->requestData();
        settle();
        EXPECT_EQ(codes(*page, 2), losers) << "no reply says ascending";
        if (sort == 8) {
            EXPECT_EQ(codes(*page, 1), (std::vector<std::string>{"00005"}));
            EXPECT_EQ(items(*page, 1), 1) << "reloaded";
            auto cell = cellAt<NUV_HangQingGGTCollectionViewCell>(*page, 1, 0);
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->name, std::optional<std::string>("汇丰控股"));
        } else {
            EXPECT_EQ(codes(*page, 1), (std::vector<std::string>{"00005"}));
        }
    }
    EXPECT_NE(gainers, codes(*page, 1));
}

// The timer asks again only in Hong Kong hours; the pull-down at any hour.
TEST_F(HongKongMarketPage, TheTimerAsksOnlyInHongKongHours) {
    auto page = openPage<NUV_MarketGGViewController>();
    ASSERT_TRUE(page);
    struct Case {
        int day, hour, minute;
        bool asks;
    } cases[] = {{4, 9, 29, false}, {4, 9, 30, true},  {4, 12, 31, true},  {4, 12, 32, false},
                 {4, 13, 0, true},  {4, 16, 31, true}, {4, 16, 32, false}, {8, 10, 30, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
        clock().setLocal(2026, 3, c.day, c.hour, c.minute, 0);
        at(0).clearCaptured();
        root->marketViewController()->autoRefresh();
        settle();
        EXPECT_EQ(quotePathsAsked().size(), c.asks ? 3u : 0u);
    }
    at(0).clearCaptured();
    ASSERT_TRUE(ui::drive::pullToRefresh(*page->hangQingCollectionView()));
    ASSERT_TRUE(advanceAndWaitForReplies(1));
    settle();
    EXPECT_EQ(quotePathsAsked().size(), 3u);
}

// Switching to another page cancels this one's requests: none of their replies reach it.
TEST_F(HongKongMarketPage, ASwitchedAwayPageReceivesNothing) {
    auto page = openPage<NUV_MarketGGViewController>();
    ASSERT_TRUE(page);
    const auto gainers = codes(*page, 1);
    ASSERT_EQ(gainers.size(), 10u);
    at(0).setFault("/api/quote/*", station::Fault::stall());
    page->requestData();
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(page->requestCount(), 3);
    auto market = root->marketViewController();
    ASSERT_TRUE(ui::drive::tap(*market->segmentView()->buttons().at(0)));
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(page->requestCount(), 0);
    // Faults off first, so that nothing arriving now stalls, then the stalled calls go.
    at(0).clearFaults();
    at(0).releaseStalls();
    settle();
    EXPECT_EQ(page->requestCount(), 0);
    EXPECT_EQ(codes(*page, 1), gainers);
}
