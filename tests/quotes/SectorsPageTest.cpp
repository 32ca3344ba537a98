/*
 * Checks the market page that shows three kinds of sector rankings, one section per kind, from its
 * requests and rows to its navigation, failures, screen sizes and a language switch. A refresh
 * sends three separate requests, and each reply finds its section by the kind it carries, so
 * arrival order does not matter. The page counts its open requests, and the tests expect that
 * count to be 0 once the replies have settled, whether they succeeded or not. Kinds run from 1 to
 * 3 and sections from 0 to 2, so kind k belongs to section k - 1.
 */
#include "MarketPageFixture.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "quotes/NUV_BKInformationViewController.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/pages/NUV_HangQingBanKuaiCollectionViewCell.h"
#include "quotes/pages/NUV_HangQingCollectionViewHeader.h"
#include "quotes/pages/NUV_MarketBKViewController.h"
#include "quotes/pages/NUV_MarketDPZSViewController.h"
#include "quotes/pages/NUV_MarketGGViewController.h"
#include "shell/language/NUV_LanguageManager.h"
#include "station/HttpMessage.h"

using namespace quotestest;
using platform::IndexPath;
namespace ui = platform::ui;

namespace {

class SectorsMarketPage : public MarketPageFixture {
protected:
    // Rows are variants, and those that hold no sector are skipped. The size of the result
    // therefore also tells whether a section's rows are of the sector type.
    static std::vector<std::string> sectorCodes(const NUV_BaseCollectionViewController& page, int64_t section) {
        std::vector<std::string> out;
        for (const auto& row : page.rowsOfSection(section))
            if (const auto* sector = std::get_if<std::shared_ptr<protobuf::blockRank_repeated>>(&row))
                out.push_back((*sector)->scode());
        return out;
    }
};

} // namespace

// One refresh asks a block ranking of five for each kind; each section shows its own kind's rows with the leading
// stock, as full-width rows.
TEST_F(SectorsMarketPage, ThreeBlockRanksFillTheirSections) {
    auto page = openPage<NUV_MarketBKViewController>();
    ASSERT_TRUE(page);
    auto asks = asked<protobuf::multi_blockRank_req>("/api/quote/pb_blockRank");
    ASSERT_EQ(asks.size(), 3u);
    // The three go out together, so the station may take them in any order: by kind.
    auto kindOf = [](const protobuf::multi_blockRank_req& ask) {
        // The first option value is the kind. A request without any ranking counts as kind 0,
        // sorts to the front and then fails the size check in the loop.
        return ask.reqs_size() > 0 ? optionOf(ask.reqs(0).options()).front() : 0;
    };
    std::sort(asks.begin(), asks.end(), [&](const auto& a, const auto& b) { return kindOf(a) < kindOf(b); });
    for (int kind = 1; kind <= 3; ++kind) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(asks[size_t(kind - 1)].reqs_size(), 1);
        const auto& o = asks[size_t(kind - 1)].reqs(0).options();
        // For kind 2 this is 2, 8, 1, 0, 5, 0: the kind, sort field 8, direction 1, first row 0,
        // five rows and an empty field bitmap.
        EXPECT_EQ(optionOf(o), (std::vector<int64_t>{kind, 8, 1, 0, 5, 0}));
        EXPECT_EQ(page->rowsOfSection(kind - 1).size(), 5u);
        EXPECT_EQ(items(*page, kind - 1), 5);
    }
    // Counts the requests on every quote path, so a refresh that also asked for something besides
    // the three rankings would fail.
    EXPECT_EQ(quotePathsAsked().size(), 3u);
    EXPECT_EQ(page->headerText(), (std::vector<std::string>{"行业板块", "概念板块", "地域板块"}));
    EXPECT_EQ(page->requestCount(), 0);

    auto cell = cellAt<NUV_HangQingBanKuaiCollectionViewCell>(*page, 1, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame().size, (platform::Size{375, 39}));
    // std::get throws if the row is not a sector. The cell is then compared with this record,
    // which ties what is drawn to the data of the same section and row.
    const auto first = std::get<std::shared_ptr<protobuf::blockRank_repeated>>(page->rowsOfSection(1)[0]);
    EXPECT_EQ(cell->name1, first->pszbkname());
    EXPECT_EQ(cell->name2, first->pszstockname());
    EXPECT_FALSE(cell->name2->empty()) << "sector rows carry their leading stock";
    EXPECT_EQ(cell->value1->back(), '%');
}

// The third row of the concept section opens that sector's stocks; "more" opens the sector list, titled with the
// header.
TEST_F(SectorsMarketPage, RowsAndMoreOpenTheirLists) {
    auto page = openPage<NUV_MarketBKViewController>();
    ASSERT_TRUE(page);
    // Item 2 is the third row. The record is taken before the tap, as the expected title and code
    // come from it.
    const auto third = std::get<std::shared_ptr<protobuf::blockRank_repeated>>(page->rowsOfSection(1).at(2));
    auto cell = cellAt<NUV_HangQingBanKuaiCollectionViewCell>(*page, 1, 2);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(ui::drive::tap(*cell));
    platform::RunLoop::main().runOnce();
    auto stocks = std::dynamic_pointer_cast<NUV_HangQingStockListViewController>(navigation->topViewController());
    ASSERT_TRUE(stocks);
    EXPECT_EQ(stocks->title(), third->pszbkname());
    settle();
    auto ranks = asked<protobuf::multi_stockRank_req>("/api/quote/pb_stockRank");
    ASSERT_FALSE(ranks.empty());
    // Takes the latest ranking request, the one sent by the screen just opened. From this page it
    // carries market id 3, while a row of the full sector list sends 0.
    const auto& r = ranks.back().reqs(0);
    EXPECT_EQ(r.wmarketid(), 3);
    EXPECT_EQ(r.sbkcode(), third->scode());
    EXPECT_EQ(r.options().bsort(), 8);
    EXPECT_TRUE(r.options().bdirect());
    // Goes back to the sectors page first, so the next screen is opened from there and not on top
    // of the stock list.
    navigation->popViewControllerAnimated(false);
    settle();

    // The argument is the section index: 2 stands for the third header, and the list it opens asks
    // for kind 3.
    page->moreButtonClick(2);
    platform::RunLoop::main().runOnce();
    auto sectors = std::dynamic_pointer_cast<NUV_BKInformationViewController>(navigation->topViewController());
    ASSERT_TRUE(sectors);
    EXPECT_EQ(sectors->title(), "地域板块");
    settle();
    auto blocks = asked<protobuf::multi_blockRank_req>("/api/quote/pb_blockRank");
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks.back().reqs(0).options().wtype(), 3);
}

// Two of three replies failing: the pull-to-refresh ends, every section keeps its rows, no message shows and the
// count comes back to 0. A reply of a kind no section has is dropped; one without rows changes nothing.
TEST_F(SectorsMarketPage, FailuresAndEmptyRepliesKeepTheRows) {
    auto page = openPage<NUV_MarketBKViewController>();
    ASSERT_TRUE(page);
    struct Case {
        const char* name;
        station::Fault first, second;
    } cases[] = {{"500 and drop", station::Fault::statusCode(500), station::Fault::dropConnection()},
                 {"malformed and drop", station::Fault::malformedBody(), station::Fault::dropConnection()}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<std::string>> before;
        for (int64_t s = 0; s < 3; ++s) before.push_back(sectorCodes(*page, s));
        // Drops faults left by the previous case, so each case starts with just its own two.
        at(0).clearFaults();
        // Each fault applies to one request. With three requests per refresh, two fail and one is
        // answered, and which kinds are hit depends on the order of arrival.
        at(0).setFault("/api/quote/pb_blockRank", c.first.only(1));
        at(0).setFault("/api/quote/pb_blockRank", c.second.only(1));
        // A message would appear as another subview of the window, so an unchanged number of
        // subviews means that none was shown.
        const size_t windowViews = window->subviews().size();
        auto refresh = ui::RefreshHeader::of(*page->hangQingCollectionView());
        ASSERT_TRUE(refresh);
        ASSERT_TRUE(ui::drive::pullToRefresh(*page->hangQingCollectionView()));
        ASSERT_TRUE(advanceAndWaitForReplies(1));
        settle();
        EXPECT_FALSE(refresh->isRefreshing());
        // Failed requests must lower the count just like answered ones; otherwise it would stay
        // above 0 after this refresh.
        EXPECT_EQ(page->requestCount(), 0);
        EXPECT_EQ(window->subviews().size(), windowViews) << "no message";
        for (int64_t s = 0; s < 3; ++s) EXPECT_EQ(sectorCodes(*page, s).size(), 5u) << s;
    }
    at(0).clearFaults();

    // Kind 9 matches no section; an empty first result changes nothing.
    const auto kept = sectorCodes(*page, 0);
    for (const int kind : {9, 1}) {
        // The route answers all three requests of a refresh with the same reply, whatever kind
        // they asked for. The page therefore has to go by the kind in the reply.
        at(0).route("POST", "/api/quote/pb_blockRank", [kind](const station::HttpRequest&) {
            protobuf::multi_blockRank_rep reply;
            auto* rep = reply.add_reps();
            auto* o = rep->mutable_options();
            o->set_wtype(kind);
            o->set_bsort(8);
            o->set_bdirect(true);
            o->set_wfrom(0);
            o->set_wcount(5);
            o->set_fields_bitmap(0);
            // The reply of kind 9 carries a row, so putting it into a wrong section would show as
            // BK9999. The reply of kind 1 has none, so applying it would empty section 0.
            if (kind == 9) rep->add_dataarr()->set_scode("BK9999");
            std::string body;
            reply.SerializeToString(&body);
            return station::HttpResponse::bytes(std::move(body), "application/octet-stream");
        });
        page->requestData();
        settle();
        EXPECT_EQ(sectorCodes(*page, 0), kept) << kind;
        EXPECT_EQ(page->requestCount(), 0);
    }
}

// Tiles and rows by screen: the indices page's tiles a third of the page wide and 75 high below 375 points, else
// scaled from 90; sector rows 39 high below 667 points, else scaled from 39 without rounding; Hong Kong rows 55,
// scaled from 375 points on.
TEST_F(SectorsMarketPage, SizesFollowTheScreen) {
    struct Case {
        const char* name;
        platform::ScreenProfile profile;
        platform::Size indexTile, sectorRow, hongKongRow;
    } cases[] = {
        {"320 x 568", ui::ScreenProfiles::iPhone5(), {320.0 / 3, 75}, {320, 39}, {320, 55}},
        {"375 x 667", ui::ScreenProfiles::iPhone8(), {125, 90}, {375, 39}, {375, 55}},
        {"414 x 736", ui::ScreenProfiles::iPhonePlus(), {138, 99}, {414, 39.0 * 736 / 667}, {414, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile must be in place before the page is opened, and it lasts until the end of
        // this pass.
        ui::ScopedScreenProfile screen(c.profile);
        if (window) window->setHidden(true);
        auto sectors = openPage<NUV_MarketBKViewController>();
        ASSERT_TRUE(sectors);
        EXPECT_EQ(sectors->sizeForItemAtIndexPath(IndexPath::forItem(0, 0)), c.sectorRow);
        const auto& pages = root->marketViewController()->allFunViewControllerArray();
        for (const auto& page : pages) {
            if (auto indices = std::dynamic_pointer_cast<NUV_MarketDPZSViewController>(page)) {
                EXPECT_EQ(indices->sizeForItemAtIndexPath(IndexPath::forItem(0, 0)), c.indexTile);
            }
            if (auto hongKong = std::dynamic_pointer_cast<NUV_MarketGGViewController>(page)) {
                // This page has not been opened here, so its view is loaded before its layout is
                // asked for a size.
                hongKong->loadViewIfNeeded();
                EXPECT_EQ(hongKong->sizeForItemAtIndexPath(IndexPath::forItem(0, 1)), c.hongKongRow);
            }
        }
    }
}

// A language switch keeps the sections, their rows and the titles they were built with.
TEST_F(SectorsMarketPage, ALanguageSwitchKeepsRowsAndTitles) {
    auto page = openPage<NUV_MarketBKViewController>();
    ASSERT_TRUE(page);
    const auto rows = sectorCodes(*page, 1);
    ASSERT_EQ(rows.size(), 5u);
    NUV_LanguageManager::setUserlanguage("zh-Hant");
    // Setting the language is followed by the notification that tells open screens about it. The
    // two turns of the run loop also let work run that was queued during the first.
    platform::NotificationCenter::defaultCenter().post("Notification_SettingLanguage");
    platform::RunLoop::main().runOnce();
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(sectorCodes(*page, 1), rows);
    // The expected titles are still the simplified ones although the language is now zh-Hant: the
    // headers keep the text they were built with.
    EXPECT_EQ(page->headerText(), (std::vector<std::string>{"行业板块", "概念板块", "地域板块"}));
}
