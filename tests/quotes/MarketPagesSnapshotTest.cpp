/*
 * Draws the market pages in a test window, then checks colours at places taken from the grid's own
 * layout and that texts fit their labels. A test switches the skin or the screen profile, opens a
 * page through the fixture and calls shoot, which runs the main loop once, takes the picture and
 * stores it as a PNG. itemFrame and headerFrame turn layout frames into window coordinates for the
 * pixel checks. Skin and screen are set before the page opens, and expected colours come from the
 * skin in force at the check.
 */
#include "MarketPageFixture.h"

#include "foundation/NSString+NUV_Manage.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "quotes/pages/NUV_HangQingZhiShuCollectionViewCell.h"
#include "quotes/pages/NUV_MarketBKViewController.h"
#include "quotes/pages/NUV_MarketDPZSViewController.h"
#include "quotes/pages/NUV_MarketGGViewController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "widgets/NUV_SegmentButton.h"
#include "widgets/NUV_SegmentedControlView.h"

using namespace quotestest;
using platform::Color;
using platform::IndexPath;
using platform::Rect;
namespace ui = platform::ui;

namespace {

class MarketPagesSnapshot : public MarketPageFixture {
protected:
    // Both skin settings outlive the fixture, being reached through a shared object and a static
    // call, so they go back to the first row of kSkins before the next test.
    void TearDown() override {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle("DAY");
        NUV_Skin::setSkinType(0);
        MarketPageFixture::TearDown();
    }
    // The key must be one the collector knows, because the result is dereferenced at once. The
    // colour belongs to the current skin, so call this after the switch.
    static Color skin(const char* key) { return *UQ_SkinCollector::currentColor(key); }
    Rect itemFrame(NUV_BaseCollectionViewController& page, int64_t section, int64_t item) const {
        auto& grid = *page.hangQingCollectionView();
        auto attributes = grid.layoutAttributesForItemAtIndexPath(IndexPath::forItem(item, section));
        EXPECT_TRUE(attributes);
        // EXPECT_TRUE does not leave the function, so missing attributes give an empty rectangle
        // here instead of a null access, with the failure already recorded.
        return attributes ? grid.convertRectToView(attributes->frame(), window.get()) : Rect{};
    }
    Rect headerFrame(NUV_BaseCollectionViewController& page, int64_t section) const {
        auto& grid = *page.hangQingCollectionView();
        auto attributes = grid.collectionViewLayout()->layoutAttributesForSupplementaryViewOfKind(
            ui::kCollectionElementKindSectionHeader, IndexPath::forItem(0, section));
        EXPECT_TRUE(attributes);
        return attributes ? grid.convertRectToView(attributes->frame(), window.get()) : Rect{};
    }
    std::shared_ptr<platform::Image> shoot(const std::string& variant) {
        platform::RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        EXPECT_TRUE(shot);
        // A null picture is passed on as it is; the tests that read pixels assert on it first.
        if (shot) std::cout << testsupport::writeSnapshotPNG(*shot, variant) << "\n";
        return shot;
    }
    // Rise or fall figures, whichever way the sample market went.
    static int figures(const platform::Image& shot, const Rect& r) {
        // The sum cannot tell a rise from a fall. Where the direction matters, as in HongKongPage,
        // a single colour is counted instead.
        return testsupport::count(shot, r, skin("HangQing_Color_ZDZUp"), 0.1) +
               testsupport::count(shot, r, skin("HangQing_Color_ZDZDown"), 0.1);
    }

    // Being a member, the Pango measurer is in place before SetUp runs and stays until after
    // TearDown.
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
};

// A row pairs the style name for UQ_SkinSupport with the number for NUV_Skin. The two are switched
// together so that both settings describe the same skin.
const std::pair<const char*, int> kSkins[] = {{"DAY", 0}, {"NIGHT", 1}};

} // namespace

// The indices page: full tiles on the cell colour, with their figures, under the header's band.
TEST_F(MarketPagesSnapshot, IndicesPage) {
    for (const auto& [style, type] : kSkins) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        // Hides the window left by the round before, if there is one, so that two pages are not
        // showing at once.
        if (window) window->setHidden(true);
        auto page = openPage<NUV_MarketDPZSViewController>();
        ASSERT_TRUE(page);
        auto shot = shoot(std::string("indices-") + style);
        ASSERT_TRUE(shot);
        const Rect tile = itemFrame(*page, 0, 1);
        // Samples a band 8 high, 2 below the tile's top edge and 4 in from either side. A tile at
        // x 100 that is 120 wide is read from x 104 to 216.
        EXPECT_GT(testsupport::count(*shot, Rect{tile.minX() + 4, tile.minY() + 2, tile.size.width - 8, 8},
                                     skin("HangQing_HS_Cell_background_Color"), 0.02),
                  100);
        EXPECT_GT(figures(*shot, tile), 20);
        const Rect strip = headerFrame(*page, 1);
        // A single point is read, 250 in from the header's left edge and 5 down, so a title or
        // button reaching that spot would break the check.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, strip.minX() + 250, strip.minY() + 5),
                                      skin("HangQing_HS_TopView_backColor")));
    }
}

// The sectors page: rows on the page colour with both change figures coloured, under the header bands.
TEST_F(MarketPagesSnapshot, SectorsPage) {
    for (const auto& [style, type] : kSkins) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        if (window) window->setHidden(true);
        auto page = openPage<NUV_MarketBKViewController>();
        ASSERT_TRUE(page);
        auto shot = shoot(std::string("sectors-") + style);
        ASSERT_TRUE(shot);
        const Rect row = itemFrame(*page, 0, 0);
        EXPECT_TRUE(
            testsupport::near(testsupport::at(*shot, row.midX(), row.minY() + 2), skin("HangQing_Color_HSBackground")));
        // The halves are counted apart because a row carries two change figures. One strongly
        // coloured figure could pass a count over the whole row while the other had lost its
        // colour.
        EXPECT_GT(figures(*shot, Rect{row.minX(), row.minY(), row.size.width / 2, row.size.height}), 20);
        EXPECT_GT(figures(*shot, Rect{row.midX(), row.minY(), row.size.width / 2, row.size.height}), 20);
        const Rect strip = headerFrame(*page, 1);
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, strip.minX() + 250, strip.minY() + 5),
                                      skin("HangQing_HS_TopView_backColor")));
    }
}

// The Hong Kong page: index tiles on their band, a gainer in the rise colour and a loser in the fall colour.
TEST_F(MarketPagesSnapshot, HongKongPage) {
    for (const auto& [style, type] : kSkins) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        if (window) window->setHidden(true);
        auto page = openPage<NUV_MarketGGViewController>();
        ASSERT_TRUE(page);
        auto shot = shoot(std::string("hongkong-") + style);
        ASSERT_TRUE(shot);
        const Rect tile = itemFrame(*page, 0, 1);
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, tile.midX(), tile.minY() + 4),
                                      skin("HangQing_HS_TopView_backColor")));
        // Section 1 ranks the gainers and section 2 the losers, so each has one expected colour.
        const Rect gainer = itemFrame(*page, 1, 0);
        EXPECT_GT(testsupport::count(*shot, gainer, skin("HangQing_Color_ZDZUp"), 0.1), 20);

        auto& grid = *page->hangQingCollectionView();
        auto loser = grid.layoutAttributesForItemAtIndexPath(IndexPath::forItem(0, 2));
        ASSERT_TRUE(loser);
        // Puts the first loser 100 below the top of the grid's visible part: a row at 700 in the
        // content needs an offset of 600.
        grid.setContentOffset(platform::Point{0, loser->frame().minY() - 100});
        auto scrolled = shoot(std::string("hongkong-losers-") + style);
        ASSERT_TRUE(scrolled);
        // The frame is asked for again after scrolling, since its place in the window has moved
        // with the content.
        EXPECT_GT(testsupport::count(*scrolled, itemFrame(*page, 2, 0), skin("HangQing_Color_ZDZDown"), 0.1), 20);
    }
}

// The Hong Kong index tiles are flatter than the three lines of their 17-point texts: the change line still shows
// whole inside each tile on every screen width, its figures in the rise or fall colour.
TEST_F(MarketPagesSnapshot, HongKongIndexTilesShowTheirChangeLine) {
    const std::pair<const char*, ui::ScreenProfile> screens[] = {{"320", ui::ScreenProfiles::iPhone5()},
                                                                 {"375", ui::ScreenProfiles::iPhone8()},
                                                                 {"414", ui::ScreenProfiles::iPhonePlus()}};
    for (const auto& [name, profile] : screens) {
        SCOPED_TRACE(name);
        // The profile has to be in force before the page opens, as the tiles are laid out for that
        // width. It ends with the round.
        ui::ScopedScreenProfile scoped(profile);
        if (window) window->setHidden(true);
        auto page = openPage<NUV_MarketGGViewController>();
        ASSERT_TRUE(page);
        auto shot = shoot(std::string("hongkong-tiles-") + name);
        ASSERT_TRUE(shot);
        auto& grid = *page->hangQingCollectionView();
        for (int64_t item = 0; item < 3; ++item) {
            auto cell = std::dynamic_pointer_cast<NUV_HangQingZhiShuCollectionViewCell>(
                grid.cellForItemAtIndexPath(IndexPath::forItem(item, 0)));
            ASSERT_TRUE(cell);
            const Rect tile = cell->tileView()->convertRectToView(cell->tileView()->bounds(), window.get());
            for (const auto& label : {cell->changeLabel(), cell->percentLabel()}) {
                SCOPED_TRACE(label->text());
                const Rect line = label->convertRectToView(label->bounds(), window.get());
                // Both rectangles are in window coordinates, so their bottom edges can be compared
                // directly although label and tile are different views.
                EXPECT_LE(line.maxY(), tile.maxY());
                // A label may fit and still be covered or blank; counting its coloured pixels
                // shows that it was really drawn.
                EXPECT_GT(figures(*shot, line), 10);
            }
        }
    }
}

// The selected market's title is set larger than the others; on the narrow screens it still shows whole.
TEST_F(MarketPagesSnapshot, SelectedMarketTitlesShowWhole) {
    const std::pair<const char*, ui::ScreenProfile> screens[] = {{"320", ui::ScreenProfiles::iPhone5()},
                                                                 {"375", ui::ScreenProfiles::iPhone8()}};
    for (const auto& [name, profile] : screens) {
        SCOPED_TRACE(name);
        ui::ScopedScreenProfile scoped(profile);
        if (window) window->setHidden(true);
        ASSERT_TRUE(openPage<NUV_MarketGGViewController>());
        const auto& buttons = root->marketViewController()->segmentView()->buttons();
        for (const auto& button : buttons) {
            // Only the selected title has the larger font, so each button is tapped in turn and
            // the switch is allowed to settle before measuring.
            EXPECT_TRUE(platform::ui::drive::tap(*button));
            settle();
            const auto& title = button->titleLabel();
            SCOPED_TRACE(title->text());
            // Measures with the font the label draws with. A text 90 wide in a label 88 wide fails
            // here.
            EXPECT_LE(NUV_Manage::nuv_stringSize(title->text(), title->fontForDrawing()).width,
                      title->frame().size.width);
        }
        // Taken after the loop, so the picture shows the last market selected. It is only stored,
        // which is why the result is not used.
        shoot(std::string("market-titles-") + name);
    }
}
