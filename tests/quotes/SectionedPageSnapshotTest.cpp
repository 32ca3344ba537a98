/*
 * Draws a filled quotes grid page in a window twice, once in the day skin and once in the night
 * skin, and compares pixels of the image with the colours of the skin in force. Each pass sets the
 * skin, builds and shows a new page, waits for the station's replies and takes a snapshot, then
 * scrolls to the losers and back to the top for two more. The skin is process-wide state, so
 * colours must be looked up after the switch. Layout frames become window coordinates before
 * pixels are read, and that conversion depends on the current scroll offset.
 */
#include "GridTestPage.h"
#include "MarketTestPages.h"

#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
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
using quotestest::GridTestPage;

namespace {

class SectionedPageSnapshot : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        quotestest::useAppResources();
        startStations({testsupport::serving({202}, "行情")});
    }
    // The colour is resolved on each call, so the same key gives a different value in the day and
    // the night pass. The result is dereferenced at once, so the key must exist in the skin.
    static Color skin(const char* key) { return *UQ_SkinCollector::currentColor(key); }
    Rect inWindow(const ui::View& view, const Rect& rect) const { return view.convertRectToView(rect, window.get()); }

    // Real text measuring stays in force for as long as the fixture lives, because the tests look
    // at drawn glyph pixels.
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
};

} // namespace

// The page filled from the station, sections 0-3 open and the others closed: the tiles on their band, the industry
// tiles, gainers in the rise colour and losers in the fall colour, and the headers' spacer bands.
TEST_F(SectionedPageSnapshot, FilledPageDayAndNight) {
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        // Both skin settings change together and before the page is created, so the page is built
        // in the skin it is compared with.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        // The second pass still has the first pass's window; it is hidden before another page is
        // shown.
        if (window) window->setHidden(true);
        auto page = GridTestPage::create();
        page->setViewFrame(Rect{0, 0, 375, 603});
        show<NUV_BaseNavigationController>(page);
        page->requestData();
        ASSERT_TRUE(advanceAndWaitForReplies());
        platform::RunLoop::main().runOnce();
        auto& grid = *page->hangQingCollectionView();
        ASSERT_EQ(page->rowsOfSection(2).size(), 10u);

        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style));

        // The index tiles stand on a band of the top colour, the card below it.
        const Rect tile = inWindow(grid, grid.layoutAttributesForItemAtIndexPath(IndexPath::forItem(1, 0))->frame());
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, tile.midX(), tile.minY() + 4),
                                      skin("HangQing_HS_TopView_backColor")));
        // Sampling starts 5 points in from the sides and 12 below the top, so it misses the band
        // checked above at 4 points.
        EXPECT_GT(testsupport::count(*shot, Rect{tile.minX() + 5, tile.minY() + 12, tile.size.width - 10, 10},
                                     skin("HangQing_HS_Cell_background_Color"), 0.02),
                  100);

        // Gainers rise, losers fall.
        const Rect gainer = inWindow(grid, grid.layoutAttributesForItemAtIndexPath(IndexPath::forItem(0, 2))->frame());
        EXPECT_GT(testsupport::count(*shot, gainer, skin("HangQing_Color_ZDZUp"), 0.1), 20);
        // The rise colour must be present and the fall colour absent, so a row drawn in both
        // colours fails too.
        EXPECT_EQ(testsupport::count(*shot, gainer, skin("HangQing_Color_ZDZDown"), 0.05), 0);
        auto loserAttributes = grid.layoutAttributesForItemAtIndexPath(IndexPath::forItem(0, 3));
        ASSERT_TRUE(loserAttributes);
        // The frame is in content coordinates: a row at 900 gives an offset of 800 and lands 100
        // points below the grid's top edge.
        grid.setContentOffset(platform::Point{0, loserAttributes->frame().minY() - 100});
        platform::RunLoop::main().runOnce();
        auto scrolled = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(scrolled);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*scrolled, std::string(style) + "-losers"));
        // Converted after the scroll, since the same frame maps to another place in the window
        // once the offset changes.
        const Rect loser = inWindow(grid, loserAttributes->frame());
        EXPECT_GT(testsupport::count(*scrolled, loser, skin("HangQing_Color_ZDZDown"), 0.1), 20);

        // A header: the spacer band on top of the header's own background.
        grid.setContentOffset(platform::Point{0, 0});
        platform::RunLoop::main().runOnce();
        auto header = grid.collectionViewLayout()->layoutAttributesForSupplementaryViewOfKind(
            ui::kCollectionElementKindSectionHeader, IndexPath::forItem(0, 1));
        shot = ui::snapshotImage(*window, 2);
        const Rect strip = inWindow(grid, header->frame());
        // Both samples share one x, so they differ in height alone: 5 points down is in the
        // spacer, 25 points down is below it.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, strip.minX() + 250, strip.minY() + 5),
                                      skin("HangQing_HS_TopView_backColor")));
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, strip.minX() + 250, strip.minY() + 25),
                                      skin("HangQing_HS_Cell_backgrounTop_Color")));
    }
    // Puts the shared skin back to day for tests that run later in the same process.
    UQ_SkinSupport::sharedSupport()->uq_setSkinStyle("DAY");
    NUV_Skin::setSkinType(0);
}
