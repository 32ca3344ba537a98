#include "MarketPageFixture.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/testing/Input.h"
#include "quotes/pages/NUV_HangQingCollectionViewHeader.h"
#include "quotes/pages/NUV_HangQingZhiShuCollectionViewCell.h"
#include "quotes/pages/NUV_MarketDPZSViewController.h"
#include "station/HttpMessage.h"
#include "support/RealTimeWait.h"

#include <condition_variable>
#include <mutex>

using namespace quotestest;
using platform::IndexPath;
namespace ui = platform::ui;

namespace {

const std::vector<std::string> kMain = {"999999", "399001", "399300", "000016", "399006", "399005"};
const std::vector<std::string> kOthers = {"000004", "000005", "399241", "000007", "000008", "000003"};

// A quote row as the station writes it: code, market, name and a latest price of 10.00.
void addRow(protobuf::multiStocks_rep& rep, const std::string& code, int market) {
    auto* row = rep.add_dataarr();
    row->set_stock_code(code);
    row->set_marketid(market);
    row->set_stock_name("指" + code);
    row->set_nzjcj((1000 << 4) | (2 << 2));
}

station::HttpResponse replyWith(const protobuf::multi_selectedStocks_rep& reply) {
    std::string body;
    reply.SerializeToString(&body);
    return station::HttpResponse::bytes(std::move(body), "application/octet-stream");
}

// Holds a station answer until the test lets it go (the station answers on its own thread).
class Gate {
public:
    void wait() {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(10), [&] { return open_; });
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

class IndicesMarketPage : public MarketPageFixture {};

} // namespace

// One refresh asks the twelve codes, main indices first, then the futures index; the tiles fill both sections in
// table order as full tiles of a third of the width; headers neither collapse nor carry "more".
TEST_F(IndicesMarketPage, OneRefreshFillsBothSectionsInTableOrder) {
    auto page = openPage<NUV_MarketDPZSViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(quotePathsAsked(), (std::vector<std::string>{"pb_selected", "pb_futures_index"}));
    const auto selected = asked<protobuf::multi_selectedStocks_req>("/api/quote/pb_selected");
    ASSERT_EQ(selected.size(), 1u);
    ASSERT_EQ(selected[0].reqs_size(), 1);
    const auto& request = selected[0].reqs(0);
    EXPECT_EQ(request.pszcodes(),
              "999999,399001,399300,000016,399006,399005,000004,000005,399241,000007,000008,000003");
    EXPECT_EQ(request.marketlist(), "2,1,1,2,1,1,2,2,1,2,2,2");
    const auto& option = request.options();
    EXPECT_EQ(optionOf(option), (std::vector<int64_t>{33, 0, 1, 0, 12, 4096}));
    const auto futures = asked<protobuf::multi_selectedStocks_req>("/api/quote/pb_futures_index");
    ASSERT_EQ(futures.size(), 1u);
    EXPECT_EQ(futures[0].reqs_size(), 0);
    EXPECT_EQ(page->requestCount(), 0);

    EXPECT_EQ(page->numberOfSections(), 2);
    EXPECT_EQ(codes(*page, 0), kMain);
    EXPECT_EQ(codes(*page, 1), kOthers);
    EXPECT_EQ(page->headerText(), (std::vector<std::string>{"主要指数", "其他指数"}));
    auto tile = cellAt<NUV_HangQingZhiShuCollectionViewCell>(*page, 1, 2);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->cellType, 3);
    EXPECT_EQ(tile->frame().size, (platform::Size{125, 90}));
    EXPECT_EQ(tile->name, std::optional<std::string>("深证工业"));
    EXPECT_EQ(tile->indexPath, IndexPath::forItem(2, 1));

    // A header tap changes nothing; there is no "more".
    EXPECT_FALSE(page->bCanExpanding);
    EXPECT_FALSE(page->hasMoreButton(0));
    auto holder = page->hangQingCollectionView()->supplementaryViewForElementKind(
        ui::kCollectionElementKindSectionHeader, IndexPath::forItem(0, 0));
    ASSERT_TRUE(holder);
    auto header = std::dynamic_pointer_cast<NUV_HangQingCollectionViewHeader>(holder->subviews().at(0));
    ASSERT_TRUE(header);
    page->NUV_HangQingCollectionViewHeaderDidTouch(*header);
    settle();
    EXPECT_FALSE(page->isSectionClosed(0));
    EXPECT_EQ(items(*page, 0), 6);
}

// Tiles keep table order whatever order the station uses; a missing code leaves no gap, and a row whose code
// matches but whose market differs is not taken.
TEST_F(IndicesMarketPage, TilesFollowTheTableNotTheReply) {
    at(0).route("POST", "/api/quote/pb_selected", [](const station::HttpRequest&) {
        protobuf::multi_selectedStocks_rep reply;
        auto& rep = *reply.add_reps()->mutable_rep();
        const std::vector<std::pair<std::string, int>> rows = {{"000003", 2}, {"399005", 1}, {"000016", 1},
                                                               {"999999", 2}, {"399001", 1}, {"399006", 1},
                                                               {"000004", 2}, {"000016", 2}, {"399241", 2}};
        for (const auto& [code, market] : rows) addRow(rep, code, market);
        return replyWith(reply);
    });
    auto page = openPage<NUV_MarketDPZSViewController>();
    ASSERT_TRUE(page);
    // 399300 is missing; "000016" first comes with Shenzhen's market and is passed over.
    EXPECT_EQ(codes(*page, 0), (std::vector<std::string>{"999999", "399001", "000016", "399006", "399005"}));
    EXPECT_EQ(page->rowsOfSection(0).size(), 5u);
    EXPECT_EQ(items(*page, 0), 5);
    // "399241" comes with Shanghai's market: not the Shenzhen index the table names.
    EXPECT_EQ(codes(*page, 1), (std::vector<std::string>{"000004", "000003"}));
}

// The futures-index reply shares the indices' message and sub-function but never blanks the tiles: landing after
// theirs (held at the station until the indices have answered) or before them (handed over first); it still counts
// down and reloads.
TEST_F(IndicesMarketPage, TheFuturesReplyNeverBlanksTheTiles) {
    auto gate = std::make_shared<Gate>();
    at(0).route("POST", "/api/quote/pb_futures_index", [gate](const station::HttpRequest&) {
        gate->wait();
        protobuf::multi_selectedStocks_rep reply;
        addRow(*reply.add_reps()->mutable_rep(), "IFL0", 21);
        return replyWith(reply);
    });
    auto page = NUV_MarketDPZSViewController::create();
    page->setViewFrame(platform::Rect{0, 0, 375, 519});
    show(page); // loading asks at once
    auto manager = NUV_ConnectionManager::connection();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return manager->connectionArray().size() == 1; },
                                                   testsupport::kRealTimeWait));
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(page->requestCount(), 1);
    EXPECT_EQ(codes(*page, 0), kMain);
    gate->open();
    ASSERT_TRUE(advanceAndWaitForReplies());
    platform::RunLoop::main().runOnce();
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(page->requestCount(), 0);
    EXPECT_EQ(codes(*page, 0), kMain);
    EXPECT_EQ(codes(*page, 1), kOthers);
    EXPECT_EQ(items(*page, 0), 6);

    // A new page whose futures reply comes first: the sections appear, empty; the indices then fill them.
    auto fresh = NUV_MarketDPZSViewController::create();
    fresh->setViewFrame(platform::Rect{0, 0, 375, 519});
    fresh->loadViewIfNeeded();
    EXPECT_TRUE(advanceAndWaitForReplies());
    const auto deliver = [&](const char* url, std::vector<std::pair<std::string, int>> rows) {
        auto reply = ReceiverData::create();
        reply->mainFun = 1;
        reply->slaveFun = 22;
        reply->url = url;
        auto message = std::make_shared<protobuf::multi_selectedStocks_rep>();
        auto& rep = *message->add_reps()->mutable_rep();
        for (const auto& [code, market] : rows) addRow(rep, code, market);
        reply->messageData = message;
        fresh->URLDataReceiverDidFinish(reply);
    };
    const int64_t before = fresh->requestCount();
    deliver("quote/pb_futures_index", {{"IFL0", 21}});
    EXPECT_EQ(fresh->requestCount(), before - 1);
    EXPECT_EQ(fresh->numberOfSections(), 2);
    EXPECT_EQ(codes(*fresh, 0).size(), 6u) << "the rows of the load's own refresh stay";
    deliver("quote/pb_selected", {{"399001", 1}, {"999999", 2}});
    EXPECT_EQ(codes(*fresh, 0), (std::vector<std::string>{"999999", "399001"}));
    deliver("quote/pb_futures_index", {{"IFL0", 21}});
    EXPECT_EQ(codes(*fresh, 0), (std::vector<std::string>{"999999", "399001"}));
}

// The timer asks again only in Shanghai and Shenzhen hours, dropping what is still pending; the pull-down asks at
// any hour.
TEST_F(IndicesMarketPage, TheTimerAsksOnlyInTradingHours) {
    auto page = openPage<NUV_MarketDPZSViewController>();
    ASSERT_TRUE(page);
    struct Case {
        int day, hour, minute;
        bool asks;
    } cases[] = {{4, 9, 14, false}, {4, 9, 15, true}, {4, 11, 31, true}, {4, 11, 32, false}, {4, 12, 59, false},
                 {4, 13, 0, true},  {4, 15, 1, true}, {4, 15, 2, false}, {7, 10, 30, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
        clock().setLocal(2026, 3, c.day, c.hour, c.minute, 0);
        at(0).clearCaptured();
        root->marketViewController()->autoRefresh();
        settle();
        EXPECT_EQ(quotePathsAsked().size(), c.asks ? 2u : 0u);
        EXPECT_EQ(page->requestCount(), 0);
    }
    at(0).clearCaptured();
    ASSERT_TRUE(ui::drive::pullToRefresh(*page->hangQingCollectionView()));
    ASSERT_TRUE(advanceAndWaitForReplies(1));
    settle();
    EXPECT_EQ(quotePathsAsked(), (std::vector<std::string>{"pb_selected", "pb_futures_index"}));
}

// A skin switch rebuilds the titles and reloads; the tiles stay.
TEST_F(IndicesMarketPage, ASkinSwitchKeepsTheTiles) {
    auto page = openPage<NUV_MarketDPZSViewController>();
    ASSERT_TRUE(page);
    platform::NotificationCenter::defaultCenter().post("Notification_SettingSkin");
    platform::RunLoop::main().runOnce();
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(codes(*page, 0), kMain);
    EXPECT_EQ(codes(*page, 1), kOthers);
    EXPECT_EQ(items(*page, 1), 6);
    EXPECT_EQ(page->headerText(), (std::vector<std::string>{"主要指数", "其他指数"}));
}
