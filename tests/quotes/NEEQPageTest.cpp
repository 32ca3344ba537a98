/*
 * Runs the NEEQ page against a local test station and checks what it asks for and what it then
 * shows. Tests act on the page by taps, pulls or direct calls, wait for the replies, and compare
 * the station's captured requests with the rows the page holds. Requests are told apart by count:
 * a test notes capturedCount before an action and passes it to askedTypes afterwards. Five groups
 * are listed, of which the first two start open, and much of the checking is about which groups
 * are asked and which rows survive.
 */
#include "MarketTestPages.h"

#include "net/ReceiverData.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/pages/NUV_HangQingCollectionViewHeader.h"
#include "quotes/pages/NUV_HangQingGGTCollectionViewCell.h"
#include "quotes/pages/NUV_MarketGZViewController.h"
#include "shell/language/NUV_LanguageManager.h"
#include "support/ScreenFixture.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;
using platform::IndexPath;
using platform::Rect;

namespace {

class NEEQPage : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        quotestest::useAppResources();
        // The only station started, so it is index 0 in the later calls to at.
        startStations({testsupport::serving({202}, "行情")});
        // A Wednesday morning within trading hours. The check that the timer asks nothing would
        // prove little at a time when the market is closed.
        clock().setLocal(2026, 3, 4, 10, 30, 0);
    }
    // The page asks its open sections as its view loads.
    std::shared_ptr<NUV_MarketGZViewController> showPage() {
        auto page = NUV_MarketGZViewController::create();
        // The size is given before the page is shown, so the view loads with it.
        page->setViewFrame(Rect{0, 0, 375, 519});
        show(page);
        EXPECT_TRUE(advanceAndWaitForReplies());
        settle();
        return page;
    }
    void settle() {
        // Two passes, because work queued during the first one runs only in the second.
        platform::RunLoop::main().runOnce();
        platform::RunLoop::main().runOnce();
    }
    // The product types asked since the given count of captured rankings.
    std::vector<int> askedTypes(size_t from = 0) {
        std::vector<int> out;
        // The station keeps its whole history, so the caller's count marks where the new requests
        // begin. With 2 captured before a tap and 3 after it, only index 2 is read.
        const auto captured = at(0).capturedRequests("/api/quote/pb_stockRank");
        for (size_t i = from; i < captured.size(); ++i) {
            protobuf::multi_stockRank_req m;
            EXPECT_TRUE(m.ParseFromString(captured[i].body));
            // Also checks the parts that all groups share: one ranking per message, market 4, sort
            // field 8 with the direction flag set, and five rows. Only the type differs between
            // groups.
            EXPECT_EQ(m.reqs_size(), 1);
            const auto& r = m.reqs(0);
            EXPECT_EQ(r.wmarketid(), 4);
            EXPECT_EQ(r.options().bsort(), 8);
            EXPECT_TRUE(r.options().bdirect());
            EXPECT_EQ(r.options().wcount(), 5);
            out.push_back(r.options().wtype());
        }
        return out;
    }
    size_t capturedCount() { return at(0).capturedRequests("/api/quote/pb_stockRank").size(); }
    static std::shared_ptr<NUV_HangQingCollectionViewHeader> headerOf(NUV_MarketGZViewController& page,
                                                                      int64_t section) {
        // The grid supplies a holder view, and the page's own header is one of its subviews. The
        // result is null when the section has no holder or the holder has no such header, so
        // callers assert before using it.
        auto holder = page.hangQingCollectionView()->supplementaryViewForElementKind(
            ui::kCollectionElementKindSectionHeader, IndexPath::forItem(0, section));
        if (!holder) return nullptr;
        for (const auto& view : holder->subviews())
            if (auto header = std::dynamic_pointer_cast<NUV_HangQingCollectionViewHeader>(view)) return header;
        return nullptr;
    }
    static int64_t items(NUV_MarketGZViewController& page, int64_t section) {
        // Asks the page's data source method directly, which gives its present answer without
        // waiting for the grid to reload.
        return page.collectionViewNumberOfItemsInSection(*page.hangQingCollectionView(), section);
    }
};

} // namespace

// Loading and every refresh ask the two open groups; each fills with five rows of its own group.
TEST_F(NEEQPage, ARefreshAsksTheTwoOpenGroupsOnly) {
    auto page = showPage();
    EXPECT_EQ(askedTypes(), (std::vector<int>{512, 513}));
    ASSERT_EQ(page->numberOfSections(), 5);
    for (int64_t s = 0; s < 5; ++s) EXPECT_TRUE(page->hasHeader(s));
    EXPECT_EQ(items(*page, 0), 5);
    EXPECT_EQ(items(*page, 1), 5);
    for (int64_t s = 2; s < 5; ++s) EXPECT_EQ(items(*page, s), 0) << "starts closed";
    for (const auto& row : page->rowsOfSection(1)) {
        // Rows are variants; std::get throws if a row holds something other than a stock record,
        // which fails the test too.
        const auto& quote = *std::get<std::shared_ptr<protobuf::stock_details_data>>(row);
        EXPECT_EQ(quote.marketid(), 4);
        EXPECT_EQ(quote.gz_types().lwts_type(), 513) << quote.stock_code();
    }
    auto cell = std::dynamic_pointer_cast<NUV_HangQingGGTCollectionViewCell>(
        page->hangQingCollectionView()->cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
    ASSERT_TRUE(cell);
    // Ties the visible cell to the data: the first cell must show the code of the first row held
    // for that section.
    EXPECT_EQ(cell->code,
              std::get<std::shared_ptr<protobuf::stock_details_data>>(page->rowsOfSection(0)[0])->stock_code());

    // Opening a closed group asks it alone; closing asks nothing; a refresh asks the first two again, not it.
    auto header = headerOf(*page, 3);
    ASSERT_TRUE(header);
    // Noted just before the tap, so that the two requests from loading are left out of the
    // comparison.
    size_t before = capturedCount();
    ASSERT_TRUE(ui::drive::tap(*header->topView()));
    ASSERT_TRUE(advanceAndWaitForReplies());
    settle();
    EXPECT_EQ(askedTypes(before), (std::vector<int>{515}));
    EXPECT_EQ(items(*page, 3), 5);
    before = capturedCount();
    // The header is looked up afresh, since opening the group may have replaced the view found
    // earlier.
    ASSERT_TRUE(ui::drive::tap(*headerOf(*page, 3)->topView()));
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_TRUE(askedTypes(before).empty());
    EXPECT_EQ(items(*page, 3), 0);

    before = capturedCount();
    ASSERT_TRUE(ui::drive::pullToRefresh(*page->hangQingCollectionView()));
    ASSERT_TRUE(advanceAndWaitForReplies(1));
    // Group 3 is closed again by now, so the pull finds just the first two groups open.
    EXPECT_EQ(askedTypes(before), (std::vector<int>{512, 513}));

    // The app timer never asks, even in trading hours.
    before = capturedCount();
    // Called directly in place of the app timer; time is then moved on so that a late request
    // would be caught as well.
    page->autoRefresh();
    ASSERT_TRUE(advanceAndWaitForReplies(5));
    EXPECT_EQ(capturedCount(), before);
}

// A reply without rows keeps the group's rows; failures keep every row and end the pull-to-refresh silently.
TEST_F(NEEQPage, EmptyRepliesAndFailuresKeepTheRows) {
    auto page = showPage();
    // A copy of the list, not of the records. The later comparison is by pointer, so it also fails
    // if the rows are replaced by equal ones.
    const auto kept = page->rowsOfSection(0);
    ASSERT_EQ(kept.size(), 5u);
    auto message = std::make_shared<protobuf::multi_stockRank_rep>();
    // Type 512 names the first group, and no rows are added. The reply is handed straight to the
    // page, without a request to the station.
    message->add_reps()->mutable_rep()->mutable_options()->set_wtype(512);
    auto empty = ReceiverData::create();
    empty->slaveFun = 25;
    empty->messageData = message;
    page->URLDataReceiverDidFinish(empty);
    EXPECT_EQ(page->rowsOfSection(0), kept);

    const auto keptSecond = page->rowsOfSection(1);
    for (const auto& fault :
         {station::Fault::statusCode(500), station::Fault::dropConnection(), station::Fault::malformedBody()}) {
        at(0).setFault("/api/quote/pb_stockRank", fault);
        // A message shown over the page would add a view to the window, so an unchanged count
        // stands for a silent failure.
        const size_t windowViews = window->subviews().size();
        auto refresh = ui::RefreshHeader::of(*page->hangQingCollectionView());
        // Fetched before the pull, so the same header can be asked afterwards whether it has
        // stopped.
        ASSERT_TRUE(refresh);
        ASSERT_TRUE(ui::drive::pullToRefresh(*page->hangQingCollectionView()));
        ASSERT_TRUE(advanceAndWaitForReplies(1));
        settle();
        EXPECT_FALSE(refresh->isRefreshing());
        // No request may still be counted as running once the failure has been handled.
        EXPECT_LE(page->requestCount(), 0);
        EXPECT_EQ(window->subviews().size(), windowViews);
        EXPECT_EQ(page->rowsOfSection(0), kept);
        EXPECT_EQ(page->rowsOfSection(1), keptSecond);
        // Ends this fault before the next round sets its own, and leaves none behind after the
        // last.
        at(0).clearFaults();
    }
}

// "More" opens the group's full ranking on the NEEQ market, titled like the group; rows grow with the screen.
TEST_F(NEEQPage, MoreOpensTheGroupsRankingAndRowsFollowTheScreen) {
    auto page = showPage();
    auto header = headerOf(*page, 1);
    ASSERT_TRUE(header);
    // Taken before the tap, as the list may send its request as soon as it opens.
    const size_t before = capturedCount();
    ASSERT_TRUE(ui::drive::tap(*header->moreButton()));
    settle();
    auto list = std::dynamic_pointer_cast<NUV_HangQingStockListViewController>(navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "两网及退市");
    ASSERT_TRUE(advanceAndWaitForReplies(1));
    const auto captured = at(0).capturedRequests("/api/quote/pb_stockRank");
    // Makes sure that a request followed the tap; otherwise the last one captured would be left
    // over from loading the page.
    ASSERT_GT(captured.size(), before);
    protobuf::multi_stockRank_req m;
    ASSERT_TRUE(m.ParseFromString(captured.back().body));
    EXPECT_EQ(m.reqs(0).wmarketid(), 4);
    EXPECT_EQ(m.reqs(0).options().wtype(), 513);

    // Rows span the full screen width, while the height has just two values: 40 on the two
    // narrower screens and 44 on the widest.
    struct Case {
        ui::ScreenProfile profile;
        double height;
    } cases[] = {{ui::ScreenProfiles::iPhone5(), 40},
                 {ui::ScreenProfiles::iPhone8(), 40},
                 {ui::ScreenProfiles::iPhonePlus(), 44}};
    for (const auto& c : cases) {
        ui::ScopedScreenProfile profile(c.profile);
        // The page is not rebuilt between profiles, so the size has to be worked out from the
        // current screen at each call. On the widest screen that gives its full width by 44.
        EXPECT_EQ(page->sizeForItemAtIndexPath(IndexPath::forItem(0, 0)), (platform::Size{c.profile.width, c.height}));
    }
}

// A skin or language switch builds the page again but keeps its groups: their rows, their titles as first built,
// and which of them are open.
TEST_F(NEEQPage, ARebuildKeepsTheGroupsTheirRowsAndTitles) {
    auto page = showPage();
    const auto rows = page->rowsOfSection(0);
    const auto first = page->sectionAt(0);
    // Changed after the page was built, so a title looked up again would come out in traditional
    // characters.
    NUV_LanguageManager::setUserlanguage("zh-Hant");
    // Called directly to rebuild the view, as a switch of skin or language would.
    page->createViewAction();
    settle();
    EXPECT_EQ(page->sectionAt(0), first);
    EXPECT_EQ(page->rowsOfSection(0), rows);
    // Still the simplified title, which shows that the section table was kept and not built anew.
    EXPECT_EQ(page->headerText()[1], "两网及退市");
    // Group 0 is open and group 2 closed, as before; a lost state would change one of these
    // counts.
    EXPECT_EQ(items(*page, 0), 5);
    EXPECT_EQ(items(*page, 2), 0);
    // The language is set through a static call and would carry over into later tests. The checks
    // above are EXPECTs, so a failed one still reaches this line.
    NUV_LanguageManager::setUserlanguage("zh-Hans");
}
