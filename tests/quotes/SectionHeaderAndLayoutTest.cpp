/*
 * Checks two building blocks of the market pages: the section header with its arrow, title and
 * more button, and the flow layout that puts a strip behind each row of cells. The header tests
 * build one through header(), then read frames or tap it and look at what the listener recorded.
 * The layout test feeds a collection view from Grid, which is data source and delegate in one, and
 * compares the strips with the cells they belong to. The strips' colour travels from the layout
 * through the attributes to the view, so the layout must be invalidated after a change.
 */
#include "quotes/pages/ECCollectionReusableView.h"
#include "quotes/pages/ECCollectionViewLayoutAttributes.h"
#include "quotes/pages/NUV_HangQingCollectionViewHeader.h"
#include "quotes/pages/NUV_HangQingViewFlowLayout.h"

#include "platform/core/RunLoop.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "skin/UQ_SkinCollector.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

namespace ui = platform::ui;
using platform::Rect;

namespace {

// Keeps the calls in the order they arrive, and with each touch the state the header had at that
// moment, which shows whether it flipped before or after the call.
class HeaderListener : public NUV_HangQingCollectionViewHeaderDelegate {
public:
    std::vector<std::string> heard;
    std::vector<bool> expandingWhenTouched;
    void NUV_HangQingCollectionViewHeaderDidTouch(NUV_HangQingCollectionViewHeader& header) override {
        heard.push_back("touch");
        expandingWhenTouched.push_back(header.isExpanding());
    }
    void NUV_HangQingCollectionViewHeaderButtonDidTouch(NUV_HangQingCollectionViewHeader&) override {
        heard.push_back("more");
    }
};

// Sections of items of given sizes, side by side, the rows 0.5 apart (as the market pages answer).
class Grid : public ui::CollectionViewDataSource, public ui::CollectionViewDelegateFlowLayout {
public:
    std::vector<std::vector<platform::Size>> sections;
    int64_t numberOfSectionsInCollectionView(ui::CollectionView&) override { return int64_t(sections.size()); }
    int64_t collectionViewNumberOfItemsInSection(ui::CollectionView&, int64_t section) override {
        return int64_t(sections[size_t(section)].size());
    }
    std::shared_ptr<ui::CollectionViewCell>
    collectionViewCellForItemAtIndexPath(ui::CollectionView& view, const platform::IndexPath& p) override {
        return view.dequeueReusableCellWithReuseIdentifier("cell", p);
    }
    std::optional<platform::Size> collectionViewLayoutSizeForItemAtIndexPath(ui::CollectionView&,
                                                                             ui::CollectionViewLayout&,
                                                                             const platform::IndexPath& p) override {
        // Sizes are taken straight from the table, so a test decides the rows by its widths: three
        // tiles of 125 fill a line of 375.
        return sections[size_t(p.section)][size_t(p.item())];
    }
    // The last section's items start 20 points in.
    std::optional<platform::EdgeInsets> collectionViewLayoutInsetForSectionAtIndex(ui::CollectionView&,
                                                                                   ui::CollectionViewLayout&,
                                                                                   int64_t section) override {
        // The last section is found by its position, so it is the one that does not start at x 0.
        if (section + 1 == int64_t(sections.size())) return platform::EdgeInsets{0, 20, 0, 0};
        return platform::EdgeInsets{};
    }
    std::optional<double> collectionViewLayoutMinimumLineSpacingForSectionAtIndex(ui::CollectionView&,
                                                                                  ui::CollectionViewLayout&,
                                                                                  int64_t) override {
        // This spacing differs on purpose from the layout's own 1.5, so the test can tell which of
        // the two a measure comes from.
        return 0.5;
    }
    std::optional<double> collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(ui::CollectionView&,
                                                                                       ui::CollectionViewLayout&,
                                                                                       int64_t) override {
        return 0;
    }
};

using SectionHeaderAndLayout = testsupport::WidgetFixture;

// Builds a header of 375 by 40. The images and the title are set before the layout pass, because
// the frames depend on which images are there.
std::shared_ptr<NUV_HangQingCollectionViewHeader> header(bool arrow, bool more) {
    auto view = NUV_HangQingCollectionViewHeader::create(Rect{0, 0, 375, 40});
    if (arrow) view->setImageExpanding(platform::Image::named("hangqing_market_hs_imageDown.png"));
    if (more)
        view->setMoreButtonImage(
            UQ_SkinCollector::skinCollectorWithCollectorKey("hangqing_market_hs_imageMore", UQ_SkinResolverTypeImage));
    view->title = "涨幅榜";
    view->layoutIfNeeded();
    return view;
}

} // namespace

TEST_F(SectionHeaderAndLayout, HeaderGeometryAt375Points) {
    auto full = header(true, true);
    EXPECT_EQ(full->topView()->frame(), (Rect{0, 0, 375, 10}));
    // Below the top strip of 10 points there are 30 left, and the arrow is centred in them: 10 +
    // (30 - 12) / 2 = 19. It ends at x 25, and the title follows 5 points later at 30.
    EXPECT_EQ(full->expandImageView()->frame(), (Rect{10, 19, 15, 12}));
    EXPECT_EQ(full->titleButton()->frame(), (Rect{30, 10, 200, 30}));
    // The button ends at 315 + 45 = 360, which leaves 15 points to the right edge.
    EXPECT_EQ(full->moreButton()->frame(), (Rect{315, 10, 45, 30}));
    EXPECT_EQ(full->upLineView()->frame(), (Rect{0, 10, 375, 0.5}));
    EXPECT_EQ(full->downLineView()->frame(), (Rect{0, 39.5, 375, 0.5}));
    EXPECT_TRUE(full->expandImageView()->superview());
    EXPECT_TRUE(full->moreButton()->superview());
    EXPECT_EQ(full->titleButton()->titleForState(ui::ControlStateNormal), "涨幅榜");
    EXPECT_FALSE(full->titleButton()->enabled());
    EXPECT_EQ(full->expandImageView()->contentMode(), ui::ContentMode::Center);

    // Without the images the arrow and the button leave, and the title starts at x 10.
    auto bare = header(false, false);
    EXPECT_FALSE(bare->expandImageView()->superview());
    EXPECT_FALSE(bare->moreButton()->superview());
    // Without the arrow the title also gets narrower, 100 points instead of 200.
    EXPECT_EQ(bare->titleButton()->frame(), (Rect{10, 10, 100, 30}));
}

TEST_F(SectionHeaderAndLayout, OpenStateTurnsTheArrowAndHidesTheButton) {
    auto view = header(true, true);
    view->setIsExpanding(false);
    // Closed is a quarter turn from the image as drawn; open is the image without any turn.
    EXPECT_EQ(view->expandImageView()->transform(), platform::AffineTransform::rotation(-std::numbers::pi / 2));
    // The button is faded out, not removed, so opening the section needs no more than setting its
    // alpha back to 1.
    EXPECT_EQ(view->moreButton()->alpha(), 0);
    EXPECT_TRUE(view->moreButton()->superview()) << "a closed section keeps its button in place";
    view->setIsExpanding(true);
    EXPECT_EQ(view->expandImageView()->transform(), platform::AffineTransform::identity());
    EXPECT_EQ(view->moreButton()->alpha(), 1);
}

TEST_F(SectionHeaderAndLayout, TapsFlipTheStateBeforeTheDelegateHears) {
    auto view = header(true, true);
    auto listener = std::make_shared<HeaderListener>();
    view->delegate = listener;
    view->setIsExpanding(true);
    window->addSubview(view);
    // The point lies right of the title, which ends at x 230, left of the more button, which
    // starts at 315, and below the top strip, so the tap lands on the header itself.
    ui::drive::tapAt(window, {280, 25});
    EXPECT_FALSE(view->isExpanding());
    // Only setIsExpanding turns the arrow; the page builds a fresh header on reload.
    EXPECT_EQ(view->expandImageView()->transform(), platform::AffineTransform::identity());
    // The header is closed by now, yet the button still takes a tap, as the touch changed the
    // state and not the look.
    EXPECT_TRUE(ui::drive::tap(*view->moreButton()));
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"touch", "more"}));
    // A single false: the header had already gone from open to closed when the listener was
    // called.
    EXPECT_EQ(listener->expandingWhenTouched, std::vector<bool>{false});
}

TEST_F(SectionHeaderAndLayout, EveryRowHasItsStripBehindIt) {
    auto grid = std::make_shared<Grid>();
    // Two rows of three tiles, then three full-width rows, then a row that its section sets 20 points in: it does
    // not begin at the layout's own inset and gets no strip.
    grid->sections = {
        std::vector<platform::Size>(6, {125, 90}), std::vector<platform::Size>(3, {375, 43}), {{100, 43}}};
    auto layout = NUV_HangQingViewFlowLayout::create();
    auto view = ui::CollectionView::create(Rect{0, 0, 375, 667}, layout);
    // The name must match the one Grid dequeues, and it has to be known before the first layout
    // pass asks for cells.
    view->registerClass<ui::CollectionViewCell>("cell");
    view->setDataSource(grid);
    view->setDelegate(grid);
    window->addSubview(view);
    view->layoutIfNeeded();

    // These are the layout's own values. Grid's answers of 0.5 and 0 place the cells, while the
    // extra height of the strips below follows the 1.5.
    EXPECT_EQ(layout->minimumLineSpacing(), 1.5);
    EXPECT_EQ(layout->minimumInteritemSpacing(), 1.5);
    auto strips = view->visibleDecorationViews();
    // Two rows of tiles and three full-width rows make five; the row that is set in adds none.
    ASSERT_EQ(strips.size(), 5u);
    std::vector<double> tops;
    for (const auto& strip : strips) {
        EXPECT_TRUE(std::dynamic_pointer_cast<ECCollectionReusableView>(strip));
        EXPECT_EQ(strip->frame().minX(), 0);
        EXPECT_EQ(strip->frame().size.width, 375);
        // Nothing sets the strips' colour, so they stay clear.
        EXPECT_FALSE(strip->backgroundColor().has_value() && strip->backgroundColor()->alpha > 0);
        tops.push_back(strip->frame().minY());
    }
    // The binary search below needs the tops in ascending order, and the views come in no promised
    // order.
    std::sort(tops.begin(), tops.end());
    for (const auto& cell : view->visibleCells()) {
        const Rect frame = cell->frame();
        // Leaves one cell for each row that has a strip: tiles at x 125 and 250 share a row with
        // the one at 0, and the last section's cell starts at 20.
        if (frame.minX() != 0) continue;
        SCOPED_TRACE(frame.minY());
        EXPECT_TRUE(std::binary_search(tops.begin(), tops.end(), frame.minY()));
    }
    auto attributes = layout->layoutAttributesForElementsInRect(Rect{0, 0, 375, 667});
    for (const auto& a : attributes) {
        if (a->representedElementCategory() != ui::CollectionElementCategory::DecorationView) continue;
        EXPECT_EQ(a->representedElementKind(), std::optional<std::string>("section_background"));
        // A strip carries the index path of a cell in its row, so the two can be compared
        // directly.
        auto cellAttributes = view->layoutAttributesForItemAtIndexPath(a->indexPath());
        ASSERT_TRUE(cellAttributes);
        // A tile of 90 gets a strip of 91.5 and a row of 43 one of 44.5. With rows 0.5 apart the
        // strip reaches 1 point under the next row, and the lower z index keeps it behind its
        // cell.
        EXPECT_EQ(a->frame().size.height, cellAttributes->frame().size.height + 1.5);
        EXPECT_EQ(a->zIndex(), cellAttributes->zIndex() - 1);
    }

    // A colour given to the layout reaches the strips through their attributes, copies included.
    layout->setSectionBackgroundColor(platform::Color::redColor());
    // The attributes made earlier hold no colour, so they have to be worked out again before the
    // strips can show it.
    layout->invalidateLayout();
    view->setNeedsLayout();
    view->layoutIfNeeded();
    for (const auto& strip : view->visibleDecorationViews())
        EXPECT_EQ(strip->backgroundColor(), platform::Color::redColor());
    auto colored = ui::CollectionViewLayoutAttributes::forDecorationViewOfKind<ECCollectionViewLayoutAttributes>(
        "section_background", {});
    colored->color = platform::Color::redColor();
    // The colour is a field of the subclass, so a copy made by the base alone would lose it; the
    // cast also checks that the copy keeps its type.
    auto copy = std::dynamic_pointer_cast<ECCollectionViewLayoutAttributes>(colored->copy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->color, platform::Color::redColor());
}
