/*
 * Draws the Stock Connect page and the NEEQ page in both skins and checks the pictures by colour.
 * The fixture starts a station that answers the pages' requests and fixes the clock. A test then
 * sets the skin, creates and shows the page, waits for the replies and lets the run loop settle
 * before it takes the picture. The places to examine come from the live views' frames, converted
 * to window coordinates, so the checks follow the layout and need few fixed positions. The skin is
 * shared by the whole process, so it is set before a page is created and put back after the test.
 */
#include "MarketTestPages.h"

#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/Label.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "quotes/pages/NUV_GGTHeadView.h"
#include "quotes/pages/NUV_MarketGZViewController.h"
#include "quotes/pages/UQ_MarketGGTViewController.h"
#include "shell/NUV_BaseNavigationController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;
using platform::Color;
using platform::IndexPath;
using platform::Rect;

namespace {

class ConnectAndNEEQSnapshot : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        quotestest::useAppResources();
        startStations({testsupport::serving({202}, "行情")});
        clock().setLocal(2026, 3, 4, 10, 30, 0);
    }
    // Both skin settings outlive the fixture, so they go back to day here; otherwise a test that
    // ended its loop in night would hand that skin to the next one.
    void TearDown() override {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle("DAY");
        NUV_Skin::setSkinType(0);
        ScreenFixture::TearDown();
    }
    static Color skin(const char* key) { return *UQ_SkinCollector::currentColor(key); }
    Rect inWindow(const ui::View& view, const Rect& rect) const { return view.convertRectToView(rect, window.get()); }
    // The second turn runs work that the first one queued, so the picture is taken after both.
    void settle() {
        platform::RunLoop::main().runOnce();
        platform::RunLoop::main().runOnce();
    }
    // The skin is kept in two places, a style name and a number, and the two must change together.
    // The window of the previous pass is hidden as well; on the first pass there is none yet.
    void useSkin(const char* style, int type) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        if (window) window->setHidden(true);
    }
    // The rise and fall colours of a row's figures; a row shows one of them.
    int riseOrFallPixels(const platform::Image& shot, const Rect& row) {
        // The two counts are added because the test can't know whether a row rose or fell. The
        // tolerance of 0.1 also takes in pixels slightly off the pure colour, as at the edges of
        // glyphs.
        return testsupport::count(shot, row, skin("HangQing_Color_ZDZUp"), 0.1) +
               testsupport::count(shot, row, skin("HangQing_Color_ZDZDown"), 0.1);
    }

    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
};

} // namespace

// The Stock Connect page before a quota (the figure as "- -") and with it (figure and date line), day and night:
// the head band, the card, the shadow strip in day only, and the ranking's rows.
TEST_F(ConnectAndNEEQSnapshot, StockConnectPageWithAndWithoutAQuota) {
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        useSkin(style, type);
        auto page = UQ_MarketGGTViewController::create();
        page->setViewFrame(Rect{0, 0, 375, 603});
        show<NUV_BaseNavigationController>(page);
        // Only this path fails, so the quota stays unknown while the ranking still arrives with
        // its ten rows.
        at(0).setFault("/api/quote/trdses", station::Fault::statusCode(500));
        page->requestData();
        ASSERT_TRUE(advanceAndWaitForReplies());
        settle();
        ASSERT_EQ(page->rowsOfSection(2).size(), 10u);
        auto& head = *page->ggtHeadView;
        EXPECT_EQ(head.shadowView()->hidden(), type != 0);

        // The pass without a quota must come first: both passes use the same page, and once the
        // fault is cleared the quota stays on it.
        for (bool withQuota : {false, true}) {
            if (withQuota) {
                at(0).clearFaults();
                page->requestData();
                ASSERT_TRUE(advanceAndWaitForReplies());
                page->requestData();
                ASSERT_TRUE(advanceAndWaitForReplies());
                settle();
            }
            auto shot = ui::snapshotImage(*window, 2);
            ASSERT_TRUE(shot);
            // The trace holds what the writer returns, so a failed check below names its picture,
            // such as the one for "connect-noquota-DAY".
            SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string("connect-") +
                                                                  (withQuota ? "quota-" : "noquota-") + style));

            // The band over the card's top, the card itself, its texts.
            const Rect band = inWindow(head, head.topBackgroundView()->frame());
            EXPECT_TRUE(testsupport::near(testsupport::at(*shot, band.minX() + 10, band.minY() + 4),
                                          skin("HangQing_HS_TopView_backColor")));
            const Rect card = inWindow(head, head.contentView()->frame());
            EXPECT_TRUE(testsupport::near(testsupport::at(*shot, card.minX() + 10, card.minY() + 10),
                                          skin("HangQing_Color_CollectionBackground")));
            auto figure = std::dynamic_pointer_cast<ui::Label>(head.itemAt(0)->viewWithTag(NUV_GGTHeadView::kValueTag));
            EXPECT_EQ(figure->text() == "- -", !withQuota);
            const Rect figureRect = inWindow(*figure, figure->bounds());
            // The label's text alone would not prove that it was drawn; more than 20 pixels in the
            // title colour inside its bounds do.
            EXPECT_GT(testsupport::count(*shot, figureRect, skin("HangQing_GGT_Head_Title_color"), 0.1), 20);
            auto dateLine =
                std::dynamic_pointer_cast<ui::Label>(head.itemAt(0)->viewWithTag(NUV_GGTHeadView::kDateTag));
            EXPECT_EQ(dateLine->text().empty(), !withQuota);

            // Before the quota the ranking starts under the head view (its third row shows below it); from the
            // quota on, the quota row keeps the room and the first row shows below the card.
            auto& grid = *page->hangQingCollectionView();
            // Section 2 is the ranking. Without a quota, items 0 and 1 may lie behind the head
            // view, so item 2 is examined; with one, item 0 is.
            auto attributes = grid.layoutAttributesForItemAtIndexPath(IndexPath::forItem(withQuota ? 0 : 2, 2));
            ASSERT_TRUE(attributes);
            const Rect row = inWindow(grid, attributes->frame());
            // This must hold for the pixel count to mean anything, since a row behind the card
            // would not show its own colours.
            EXPECT_GE(row.minY(), card.maxY());
            EXPECT_GT(riseOrFallPixels(*shot, row), 20);
        }
    }
}

// The NEEQ page, day and night: the two open groups with their rows, the closed groups' headers below them.
TEST_F(ConnectAndNEEQSnapshot, NEEQPage) {
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        useSkin(style, type);
        auto page = NUV_MarketGZViewController::create();
        page->setViewFrame(Rect{0, 0, 375, 603});
        show<NUV_BaseNavigationController>(page);
        ASSERT_TRUE(advanceAndWaitForReplies());
        settle();
        ASSERT_EQ(page->rowsOfSection(1).size(), 5u);
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string("neeq-") + style));

        auto& grid = *page->hangQingCollectionView();
        // Items 0 and 4 are the two ends of a group of five rows, so a group cut short in the
        // picture fails on the second.
        for (int64_t item : {0, 4}) {
            auto attributes = grid.layoutAttributesForItemAtIndexPath(IndexPath::forItem(item, 0));
            ASSERT_TRUE(attributes);
            const Rect row = inWindow(grid, attributes->frame());
            EXPECT_GT(riseOrFallPixels(*shot, row), 20) << item;
            // The background is a flat fill, so it gets a narrower tolerance than the text, 0.02
            // against 0.1, and a far higher count.
            EXPECT_GT(testsupport::count(*shot, row, skin("HangQing_HS_Cell_background_Color"), 0.02), 500) << item;
        }
        // The header's place is asked of the layout, not of a header view. Sections 0 and 1 are
        // the open groups, so section 2 is the first closed one.
        auto header = grid.collectionViewLayout()->layoutAttributesForSupplementaryViewOfKind(
            ui::kCollectionElementKindSectionHeader, IndexPath::forItem(0, 2));
        ASSERT_TRUE(header);
        const Rect strip = inWindow(grid, header->frame());
        EXPECT_LT(strip.maxY(), 667) << "the first closed group's header shows";
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, strip.minX() + 250, strip.minY() + 25),
                                      skin("HangQing_HS_Cell_backgrounTop_Color")));
    }
}
