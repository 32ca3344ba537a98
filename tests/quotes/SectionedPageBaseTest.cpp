#include "GridTestPage.h"
#include "MarketTestPages.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "quotes/pages/NUV_HangQingCollectionViewHeader.h"
#include "shell/language/NUV_LanguageManager.h"
#include "stock_detail/NUV_FSKLineVerViewController.h"
#include "support/ScreenFixture.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ui = platform::ui;
using platform::IndexPath;
using platform::Rect;
using quotestest::GridTestPage;

namespace {

std::shared_ptr<protobuf::stock_details_data> quote(const std::string& code, int market = 2) {
    auto row = std::make_shared<protobuf::stock_details_data>();
    row->set_stock_code(code);
    row->set_stock_name("股" + code);
    row->set_marketid(market);
    return row;
}

class SectionedPageBase : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        quotestest::useAppResources();
        startStations({testsupport::serving({202}, "行情")});
    }
    std::shared_ptr<GridTestPage> showPage(bool withSections = true) {
        auto page = GridTestPage::create();
        page->withSections = withSections;
        page->setViewFrame(Rect{0, 0, 375, 603});
        show(page);
        settle();
        return page;
    }
    // Runs the queued reload and the layout and display pass after it.
    void settle() {
        platform::RunLoop::main().runOnce();
        platform::RunLoop::main().runOnce();
    }
    // Fills the sections with made-up rows: three tiles, six industries, ten stocks in each ranking.
    static void fill(GridTestPage& page) {
        auto& sections = page.sections();
        for (size_t s = 0; s < sections.size(); ++s) {
            auto& rows = page.descriptor(s)->receiverArray;
            rows.clear();
            const int count = s == 0 ? 3 : s == 1 ? 6 : 10;
            for (int i = 0; i < count; ++i) {
                if (s == 1) {
                    auto sector = std::make_shared<protobuf::blockRank_repeated>();
                    sector->set_scode("BK" + std::to_string(i));
                    sector->set_pszbkname("行业" + std::to_string(i));
                    rows.emplace_back(sector);
                } else {
                    rows.emplace_back(quote(std::to_string(600000 + 100 * s + i)));
                }
            }
        }
        page.reloadCollectionView();
    }
    static std::shared_ptr<NUV_HangQingCollectionViewHeader> headerOf(GridTestPage& page, int64_t section) {
        auto holder = page.hangQingCollectionView()->supplementaryViewForElementKind(
            ui::kCollectionElementKindSectionHeader, IndexPath::forItem(0, section));
        if (!holder) return nullptr;
        for (const auto& view : holder->subviews())
            if (auto header = std::dynamic_pointer_cast<NUV_HangQingCollectionViewHeader>(view)) return header;
        return nullptr;
    }
    // Scrolls the grid so that the section's header is on screen.
    void scrollToHeader(GridTestPage& page, int64_t section) {
        auto& grid = *page.hangQingCollectionView();
        auto attributes = grid.collectionViewLayout()->layoutAttributesForSupplementaryViewOfKind(
            ui::kCollectionElementKindSectionHeader, IndexPath::forItem(0, section));
        ASSERT_TRUE(attributes);
        const double bottom = std::max(0.0, grid.contentSize().height - grid.frame().size.height);
        grid.setContentOffset(platform::Point{0, std::min(attributes->frame().minY(), bottom)});
        settle();
    }
    static int64_t items(GridTestPage& page, int64_t section) {
        return page.collectionViewNumberOfItemsInSection(*page.hangQingCollectionView(), section);
    }
    static platform::EdgeInsets insets(GridTestPage& page, int64_t section) {
        auto& grid = *page.hangQingCollectionView();
        return *page.collectionViewLayoutInsetForSectionAtIndex(grid, *grid.collectionViewLayout(), section);
    }
};

} // namespace

// The first four sections start open and the others closed; a closed section keeps its header but reports no
// cells and no insets; taps toggle, and the defaults apply once, so both kinds of change survive reloads.
TEST_F(SectionedPageBase, SectionsOpenAndCloseAndKeepTheirState) {
    auto page = showPage();
    fill(*page);
    settle();
    auto& grid = *page->hangQingCollectionView();
    EXPECT_FALSE(grid.hidden());
    EXPECT_EQ(grid.frame(), (Rect{0, 0, 375, 603}));
    for (int64_t s = 0; s < 8; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(items(*page, s), s < 4 ? (s == 0 ? 3 : s == 1 ? 6 : 10) : 0);
        EXPECT_EQ(page->isSectionClosed(s), s >= 4);
    }
    EXPECT_EQ(insets(*page, 2).bottom, 0.5) << "stock rankings stand their cells apart";
    scrollToHeader(*page, 5);
    auto closed = headerOf(*page, 5);
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->isExpanding());
    EXPECT_EQ(closed->tag(), 3892 + 5);
    EXPECT_EQ(closed->title, NUV_LocalizedText("HQ_HuShen_ListTitle_ZhangSuBang"));
    EXPECT_EQ(insets(*page, 5), platform::EdgeInsets{});

    // Open section 5 by a tap; the page hears it with YES.
    ASSERT_TRUE(ui::drive::tap(*closed->topView()));
    settle();
    EXPECT_EQ(items(*page, 5), 10);
    EXPECT_EQ(insets(*page, 5).bottom, 0.5);
    // Close section 2.
    scrollToHeader(*page, 2);
    auto open = headerOf(*page, 2);
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->isExpanding());
    ASSERT_TRUE(ui::drive::tap(*open->topView()));
    settle();
    EXPECT_EQ(page->headerClicks, (std::vector<std::pair<int64_t, bool>>{{5, true}, {2, false}}));
    EXPECT_EQ(items(*page, 2), 0);

    // Reloads (with headers built again) keep both changes.
    for (int64_t section : {5, 2}) {
        page->reloadCollectionView();
        settle();
        scrollToHeader(*page, section);
    }
    EXPECT_EQ(items(*page, 5), 10);
    EXPECT_EQ(items(*page, 2), 0);
    EXPECT_FALSE(page->isSectionClosed(5));

    // With expanding off a tap changes nothing and tells nothing; "more" still works.
    page->bCanExpanding = false;
    scrollToHeader(*page, 3);
    auto header = headerOf(*page, 3);
    ASSERT_TRUE(header);
    ASSERT_TRUE(ui::drive::tap(*header->topView()));
    settle();
    EXPECT_EQ(page->headerClicks.size(), 2u);
    EXPECT_FALSE(page->isSectionClosed(3));
    header = headerOf(*page, 3);
    ASSERT_TRUE(ui::drive::tap(*header->moreButton()));
    EXPECT_EQ(page->moreClicks, std::vector<int64_t>{3});
}

TEST_F(SectionedPageBase, WithoutASectionListThePageShowsPlaceholders) {
    auto page = showPage(false);
    EXPECT_EQ(page->numberOfItemsInSection(0), 3);
    EXPECT_EQ(page->numberOfItemsInSection(1), 8);
    EXPECT_EQ(page->numberOfItemsInSection(2), 8);
    EXPECT_TRUE(page->rowsOfSection(1).empty());
    EXPECT_EQ(page->statusBarTipsSuccessString(), NUV_LocalizedText("HQ_Message_RefreshSuccess"));
    EXPECT_EQ(page->statusBarTipsFailedString(), NUV_LocalizedText("HQ_Message_RefreshFail"));
}

// A stock row and an index tile push the detail screen with the row, the page as delegate and the index path; an
// industry tile goes to the page's industry hook; a row that is gone opens nothing.
TEST_F(SectionedPageBase, CellTapsOpenTheStockOrTheIndustry) {
    auto page = showPage();
    fill(*page);
    settle();
    auto& grid = *page->hangQingCollectionView();
    for (const IndexPath at : {IndexPath::forItem(1, 0), IndexPath::forItem(4, 2)}) {
        SCOPED_TRACE(at.section);
        auto cell = grid.cellForItemAtIndexPath(at);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(ui::drive::tap(*cell));
        auto detail = std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(navigation->topViewController());
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->reqStockData(),
                  std::get<std::shared_ptr<protobuf::stock_details_data>>(page->rowsOfSection(at.section)[at.item()]));
        EXPECT_EQ(detail->fsKLineVerDelegate(), std::dynamic_pointer_cast<NUV_FSKLineVerViewControllerDelegate>(page));
        EXPECT_EQ(detail->indexPath(), at);
        EXPECT_TRUE(navigation->lastTransitionAnimated());
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }

    auto industry = grid.cellForItemAtIndexPath(IndexPath::forItem(2, 1));
    ASSERT_TRUE(industry);
    ASSERT_TRUE(ui::drive::tap(*industry));
    ASSERT_EQ(page->industries.size(), 1u);
    EXPECT_EQ(page->industries[0]->scode(), "BK2");

    // Rows replaced by a shorter reply: a tap on a row that is gone does nothing.
    page->NUV_HangQingGGTCollectionViewCellDidClick(IndexPath::forItem(10, 2));
    page->NUV_HangQingZhiShuCollectionViewCellDidClick(IndexPath::forItem(0, 1));
    page->NUV_HangQingHangYeCollectionViewCellDidClick(IndexPath::forItem(6, 1));
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(page->industries.size(), 1u);
}

// The detail screen's back returns below the first detail screen; with that one at the root, to the root. Its
// swipe moves to the neighbouring stock of the same section.
TEST_F(SectionedPageBase, DetailBackAndSwipe) {
    auto page = showPage();
    fill(*page);
    settle();
    for (int i = 0; i < 3; ++i) page->NUV_HangQingGGTCollectionViewCellDidClick(IndexPath::forItem(i, 3));
    ASSERT_EQ(navigation->viewControllers().size(), 4u);
    auto top = std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(navigation->topViewController());
    ASSERT_TRUE(top);
    top->navItemClickBack(nullptr);
    EXPECT_EQ(navigation->topViewController(), page);

    page->NUV_HangQingGGTCollectionViewCellDidClick(IndexPath::forItem(4, 3));
    auto detail = std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(navigation->topViewController());
    page->translationWithCurrentStockData(detail->reqStockData(), false, detail->indexPath());
    auto next = std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(navigation->topViewController());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->indexPath(), IndexPath::forItem(5, 3));
    EXPECT_EQ(next->reqStockData(), std::get<std::shared_ptr<protobuf::stock_details_data>>(page->rowsOfSection(3)[5]));
    EXPECT_EQ(navigation->viewControllers().size(), 2u);

    // A detail screen at the root of its own stack.
    auto root = NUV_FSKLineVerViewController::create();
    root->setFsKLineVerDelegate(page);
    auto stack = ui::NavigationController::create(root);
    stack->pushViewController(NUV_FSKLineVerViewController::create(), false);
    window->setRootViewController(stack);
    platform::RunLoop::main().runOnce();
    auto other = GridTestPage::create();
    stack->pushViewController(other, false);
    other->navItemClickBack();
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_EQ(stack->topViewController(), root);
}

// Three requests counted down: failures (a server error, a dropped connection, a body that does not parse) end the
// pull-to-refresh, show nothing, keep the rows, and the indicator stops when the count reaches 0.
TEST_F(SectionedPageBase, RepliesCountDownAndFailuresKeepTheRows) {
    struct Case {
        const char* name;
        const char* first;
        station::Fault firstFault;
        const char* second;
        station::Fault secondFault;
        int goodSection; // the section the one good reply fills
    };
    const Case cases[] = {
        {"500 and drop", "/api/quote/pb_blockRank", station::Fault::statusCode(500), "/api/quote/pb_stockRank",
         station::Fault::dropConnection(), 0},
        {"malformed and 500", "/api/quote/pb_selected", station::Fault::malformedBody(), "/api/quote/pb_blockRank",
         station::Fault::statusCode(500), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = showPage();
        fill(*page);
        settle();
        const auto before = page->sections().size();
        auto keptTiles = page->rowsOfSection(0);
        auto keptIndustries = page->rowsOfSection(1);
        auto keptStocks = page->rowsOfSection(2);
        at(0).clearFaults();
        at(0).setFault(c.first, c.firstFault);
        at(0).setFault(c.second, c.secondFault);
        const size_t windowViews = window->subviews().size();

        auto refresh = ui::RefreshHeader::of(*page->hangQingCollectionView());
        ASSERT_TRUE(refresh);
        ASSERT_TRUE(ui::drive::pullToRefresh(*page->hangQingCollectionView()));
        ASSERT_TRUE(advanceAndWaitForReplies(1));
        EXPECT_EQ(page->refreshes, 1);
        settle();

        EXPECT_EQ(page->replies, 1);
        EXPECT_LE(page->requestCount(), 0);
        EXPECT_FALSE(refresh->isRefreshing());
        ASSERT_FALSE(page->stops.empty());
        for (int64_t count : page->stops) EXPECT_LE(count, 0) << "the indicator stops only at the end";
        EXPECT_EQ(window->subviews().size(), windowViews) << "no message";
        EXPECT_EQ(page->sections().size(), before);
        // The one good reply replaced its section's rows; the failed ones left theirs.
        EXPECT_EQ(page->rowsOfSection(0) == keptTiles, c.goodSection != 0);
        EXPECT_EQ(page->rowsOfSection(0).size(), 3u);
        EXPECT_EQ(page->rowsOfSection(1), keptIndustries);
        EXPECT_EQ(page->rowsOfSection(2) == keptStocks, c.goodSection != 2);
        window->setHidden(true);
        window = nullptr;
    }
}

// A page that is switched away (cancelRequest) forgets its count and receives none of its replies.
TEST_F(SectionedPageBase, ACancelledPageReceivesNothing) {
    auto page = showPage();
    page->requestData();
    EXPECT_EQ(page->requestCount(), 3);
    page->cancelRequest();
    EXPECT_EQ(page->requestCount(), 0);
    EXPECT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(page->replies, 0);
    EXPECT_EQ(page->requestCount(), 0);

    // The next refresh fills the sections from the station.
    page->requestData();
    ASSERT_TRUE(advanceAndWaitForReplies());
    settle();
    EXPECT_EQ(page->replies, 3);
    EXPECT_EQ(page->requestCount(), 0);
    EXPECT_EQ(page->rowsOfSection(0).size(), 3u);
    EXPECT_EQ(page->rowsOfSection(1).size(), 6u);
    EXPECT_EQ(page->rowsOfSection(2).size(), 10u);
    EXPECT_EQ(page->rowsOfSection(3).size(), 10u);
    EXPECT_TRUE(page->rowsOfSection(4).empty());
}

// A skin or language switch builds the page again: new descriptors with titles in the language of the moment,
// and the grid reloads with the sections the user closed or opened as they were.
TEST_F(SectionedPageBase, ARebuildTakesNewSectionsAndKeepsTheOpenState) {
    auto page = showPage();
    fill(*page);
    settle();
    const auto before = page->descriptor(2);
    page->closed() = {2};
    NUV_LanguageManager::setUserlanguage("zh-Hant");
    page->createViewAction();
    settle();
    EXPECT_NE(page->descriptor(2), before);
    EXPECT_TRUE(page->rowsOfSection(2).empty());
    EXPECT_EQ(page->headerText()[2], "漲幅榜");
    EXPECT_TRUE(page->isSectionClosed(2));
    EXPECT_FALSE(page->isSectionClosed(3));
    EXPECT_EQ(page->hangQingCollectionView()->numberOfItemsInSection(2), 0);
}
