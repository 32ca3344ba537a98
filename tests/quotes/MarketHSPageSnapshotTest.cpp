#include "HSPageFixture.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"

#include <gtest/gtest.h>

using namespace quotestest;
using platform::Color;
using platform::IndexPath;
using platform::Rect;
namespace ui = platform::ui;

namespace {

class MarketHSPageSnapshot : public HSPageFixture {
protected:
    static Color skin(const char* key) { return *UQ_SkinCollector::currentColor(key); }
    Rect inWindow(const Rect& rect) const { return grid().convertRectToView(rect, window.get()); }
    Rect itemFrame(int64_t section, int64_t item) const {
        auto attributes = grid().layoutAttributesForItemAtIndexPath(IndexPath::forItem(item, section));
        return attributes ? inWindow(attributes->frame()) : Rect{};
    }

    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
};

} // namespace

// The page in the quotes tab, day and night, with the gainers closed and the speed ranking opened: the index tiles
// on their band, the industry tiles, the closed header, losers in the fall colour and risers in the rise colour.
TEST_F(MarketHSPageSnapshot, SomeSectionsOpenOneClosedDayAndNight) {
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        if (window) window->setHidden(true);
        showPage();
        tapHeader(2);
        tapHeader(5);
        ASSERT_TRUE(advanceAndWaitForReplies());
        ASSERT_EQ(page->rowsOfSection(5).size(), 10u);
        grid().setContentOffset(platform::Point{0, 0});
        settle();

        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style));

        // The middle index tile: the band above it, its card below.
        const Rect tile = itemFrame(0, 1);
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, tile.midX(), tile.minY() + 4),
                                      skin("HangQing_HS_TopView_backColor")));
        EXPECT_GT(testsupport::count(*shot, Rect{tile.minX() + 5, tile.minY() + 12, tile.size.width - 10, 10},
                                     skin("HangQing_HS_Cell_background_Color"), 0.02),
                  100);
        // The gainers' header strip, closed: its spacer band and its own background, no rows after it.
        auto gainers = grid().collectionViewLayout()->layoutAttributesForSupplementaryViewOfKind(
            ui::kCollectionElementKindSectionHeader, IndexPath::forItem(0, 2));
        ASSERT_TRUE(gainers);
        const Rect strip = inWindow(gainers->frame());
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, strip.minX() + 250, strip.minY() + 5),
                                      skin("HangQing_HS_TopView_backColor")));
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, strip.minX() + 250, strip.minY() + 25),
                                      skin("HangQing_HS_Cell_backgrounTop_Color")));
        EXPECT_EQ(grid().numberOfItemsInSection(2), 0);

        // The first loser falls.
        const Rect loser = itemFrame(3, 0);
        ASSERT_LT(loser.maxY(), window->frame().size.height);
        EXPECT_GT(testsupport::count(*shot, loser, skin("HangQing_Color_ZDZDown"), 0.1), 20);

        // The fastest riser, scrolled into view, rises.
        auto riser = grid().layoutAttributesForItemAtIndexPath(IndexPath::forItem(0, 5));
        ASSERT_TRUE(riser);
        grid().setContentOffset(platform::Point{0, riser->frame().minY() - 200});
        settle();
        auto scrolled = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(scrolled);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*scrolled, std::string(style) + "-speed"));
        EXPECT_GT(testsupport::count(*scrolled, inWindow(riser->frame()), skin("HangQing_Color_ZDZUp"), 0.1), 20);
    }
    UQ_SkinSupport::sharedSupport()->uq_setSkinStyle("DAY");
    NUV_Skin::setSkinType(0);
}

// Turned on its side the phone keeps its portrait scale: the tiles and rows keep their portrait heights, so the low
// screen shows as many rows as its height allows rather than a few grown ones.
TEST_F(MarketHSPageSnapshot, OnItsSideThePageKeepsThePortraitScale) {
    showPage();
    const double tileHeight = itemFrame(0, 1).size.height;
    const double rowHeight = itemFrame(3, 0).size.height;
    window->setHidden(true);

    ui::ScopedScreenProfile screen(ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()));
    showPage();
    EXPECT_EQ(itemFrame(0, 1).size.height, tileHeight);
    EXPECT_EQ(itemFrame(3, 0).size.height, rowHeight);
    EXPECT_EQ(itemFrame(3, 0).size.width, 667);

    // With the losers' header at the top, every row that fits below it in the page's height shows.
    auto losers = grid().collectionViewLayout()->layoutAttributesForSupplementaryViewOfKind(
        ui::kCollectionElementKindSectionHeader, IndexPath::forItem(0, 3));
    ASSERT_TRUE(losers);
    grid().setContentOffset(platform::Point{0, losers->frame().minY()});
    settle();
    const Rect visible = inWindow(grid().bounds());
    const int64_t fitting = int64_t((visible.maxY() - itemFrame(3, 0).minY()) / rowHeight);
    ASSERT_GE(grid().numberOfItemsInSection(3), fitting);
    EXPECT_GE(fitting, 4);
    auto shot = ui::snapshotImage(*window, 2);
    ASSERT_TRUE(shot);
    SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, "667x375"));
    for (int64_t item = 0; item < fitting; ++item) {
        SCOPED_TRACE(item);
        const Rect row = itemFrame(3, item);
        EXPECT_LE(row.maxY(), visible.maxY() + 0.5);
        EXPECT_GT(testsupport::count(*shot, row, skin("HangQing_Color_ZDZDown"), 0.1), 20);
    }
}
