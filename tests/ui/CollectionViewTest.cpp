/*
 * Checks a collection view with a flow layout in a 375 by 667 area by exact numbers: item frames,
 * cell reuse, selection, pinned headers, custom layouts and moves. The fixture builds the layout
 * and the collection, but a Grid is connected to them only by attach, which also runs the first
 * layout, so a test changes counts, sizes or the layout itself before that call. Grid is data
 * source and flow delegate in one, answers from containers the test fills, and logs selection and
 * moves. A cell can write to the same log, which puts its calls and the delegate's in one order.
 */
#include "platform/ui/CollectionView.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

using Log = std::vector<std::string>;

// Writes a path as section, dot, item: item 4 of section 0 becomes "0.4", the form used in the
// expected logs.
std::string str(const IndexPath& p) { return std::to_string(p.section) + "." + std::to_string(p.item()); }

// Keeps the frame it was made with and, once a test gives it a log, notes touches and selection
// changes. The entry is written before the base class is called, so it stands ahead of whatever
// that call sets off.
class LoggingItemCell : public CollectionViewCell {
    APP_OBJECT(LoggingItemCell, CollectionViewCell)

public:
    // Null until a test sets it on one cell, so the other cells stay silent. The cell does not own
    // the vector, which has to live as long as the cell may write to it.
    Log* log = nullptr;
    // Set in initWithFrame alone, so later frame changes do not touch it and a test can tell a
    // cell made in its place from one moved there.
    Rect madeWith;
    void initWithFrame(const Rect& frame) override {
        CollectionViewCell::initWithFrame(frame);
        madeWith = frame;
    }
    void touchesBegan(const TouchSet& t, const Event* e) override {
        if (log) log->push_back("cell.touchesBegan");
        CollectionViewCell::touchesBegan(t, e);
    }
    void touchesEnded(const TouchSet& t, const Event* e) override {
        if (log) log->push_back("cell.touchesEnded");
        CollectionViewCell::touchesEnded(t, e);
    }
    void setSelected(bool selected) override {
        if (log) log->push_back(std::string("cell.setSelected:") + (selected ? "1" : "0"));
        CollectionViewCell::setSelected(selected);
    }

protected:
    LoggingItemCell() = default;
};

// The optional answers come from maps: a missing key gives nullopt, which leaves the value to the
// layout's own setting, so a test enters just the exceptions.
class Grid : public CollectionViewDataSource, public CollectionViewDelegateFlowLayout {
public:
    // One entry per section, holding its item count: {7} is one section of seven, {2, 3} is two
    // sections. After attach, a change needs reloadData.
    std::vector<int64_t> items{7};
    std::map<int64_t, EdgeInsets> insets;  // per section, where the delegate answers
    std::map<int64_t, double> lineSpacing; // per section
    std::map<IndexPath, Size> sizes;       // per item
    bool moves = false;
    int cellsAsked = 0;
    Log log;

    int64_t numberOfSectionsInCollectionView(CollectionView&) override { return static_cast<int64_t>(items.size()); }
    int64_t collectionViewNumberOfItemsInSection(CollectionView&, int64_t s) override {
        // The index is used as it comes, so s has to be below the section count returned above.
        return items[static_cast<size_t>(s)];
    }
    std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(CollectionView& cv,
                                                                             const IndexPath& p) override {
        // Counts requests, whether the cell is new or reused, so the difference of two readings
        // tells how many items were asked for in between.
        ++cellsAsked;
        auto cell = cv.dequeueReusableCellWithReuseIdentifier("item", p);
        // Written on every request, because a reused cell still carries the tag of its former
        // item.
        cell->setTag(p.item());
        return cell;
    }
    std::shared_ptr<CollectionReusableView>
    collectionViewViewForSupplementaryElementOfKind(CollectionView& cv, const std::string& kind,
                                                    const IndexPath& p) override {
        auto view = cv.dequeueReusableSupplementaryViewOfKind(kind, "CollectHeader", p);
        // Section 0 gets 3892 and section 1 gets 3893, so the tag tells which section a header was
        // set up for.
        view->setTag(3892 + p.section);
        return view;
    }
    std::optional<EdgeInsets> collectionViewLayoutInsetForSectionAtIndex(CollectionView&, CollectionViewLayout&,
                                                                         int64_t s) override {
        auto it = insets.find(s);
        return it == insets.end() ? std::nullopt : std::optional<EdgeInsets>(it->second);
    }
    std::optional<double> collectionViewLayoutMinimumLineSpacingForSectionAtIndex(CollectionView&,
                                                                                  CollectionViewLayout&,
                                                                                  int64_t s) override {
        auto it = lineSpacing.find(s);
        return it == lineSpacing.end() ? std::nullopt : std::optional<double>(it->second);
    }
    std::optional<Size> collectionViewLayoutSizeForItemAtIndexPath(CollectionView&, CollectionViewLayout&,
                                                                   const IndexPath& p) override {
        auto it = sizes.find(p);
        return it == sizes.end() ? std::nullopt : std::optional<Size>(it->second);
    }
    bool collectionViewShouldSelectItemAtIndexPath(CollectionView&, const IndexPath& p) override {
        log.push_back("shouldSelect:" + str(p));
        return true;
    }
    void collectionViewDidSelectItemAtIndexPath(CollectionView&, const IndexPath& p) override {
        log.push_back("didSelect:" + str(p));
    }
    bool respondsToMoveItem() const override { return moves; }
    void collectionViewMoveItemAtIndexPath(CollectionView&, const IndexPath& from, const IndexPath& to) override {
        // Only notes the move; items holds counts, and a move within one section leaves them as
        // they are.
        log.push_back("move:" + str(from) + "->" + str(to));
    }
};

class CollectionViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid = std::make_shared<Grid>();
        layout = CollectionViewFlowLayout::create();
        layout->setItemSize({100, 50});
        layout->setMinimumInteritemSpacing(10);
        layout->setMinimumLineSpacing(8);
        // Top, left, bottom, right: 15 at either side leaves 345 of the 375 points for a line.
        layout->setSectionInset({10, 15, 10, 15});
        collection = CollectionView::create(Rect(0, 0, 375, 667), layout);
        collection->registerClass<LoggingItemCell>("item");
    }

    // Runs the first layout pass, so whatever that pass must see has to be set before the call.
    void attach() {
        collection->setDataSource(grid);
        collection->setDelegate(grid);
        collection->layoutIfNeeded();
    }
    // Reads the layout's attributes, not a cell. The result is dereferenced at once, so the item
    // has to exist.
    Rect itemFrame(int64_t item, int64_t section = 0) {
        return collection->layoutAttributesForItemAtIndexPath(IndexPath::forItem(item, section))->frame();
    }

    std::shared_ptr<Grid> grid;
    std::shared_ptr<CollectionViewFlowLayout> layout;
    std::shared_ptr<CollectionView> collection;
};

} // namespace

TEST_F(CollectionViewTest, FlowLayoutSpreadsFullLinesWrapsAndCentresALoneItem) {
    layout->setHeaderReferenceSize({0, 40});
    attach();
    // 345 points between the insets take three 100-point items; a full line is spread to both insets.
    struct Case {
        int64_t item;
        Rect frame;
    };
    // Three items take 300 of the 345 points, and the 45 left make two gaps of 22.5: x is 15,
    // 137.5 and 260. The first line starts at 40 + 10 = 50 and each next one 50 + 8 lower, at 108
    // and 166. Item 6 is alone on its line and sits at (375 - 100) / 2 = 137.5.
    for (auto c :
         {Case{0, Rect(15, 50, 100, 50)}, Case{1, Rect(137.5, 50, 100, 50)}, Case{2, Rect(260, 50, 100, 50)},
          Case{3, Rect(15, 108, 100, 50)}, Case{5, Rect(260, 108, 100, 50)}, Case{6, Rect(137.5, 166, 100, 50)}}) {
        EXPECT_EQ(itemFrame(c.item), c.frame) << "item " << c.item;
    }
    // Header, top inset, three lines with two spacings between them and bottom inset make 226.
    EXPECT_EQ(collection->contentSize(), Size(375, 40 + 10 + 3 * 50 + 2 * 8 + 10));

    // A last line of two starts at the inset with the minimum spacing.
    grid->items = {8};
    collection->reloadData();
    collection->layoutIfNeeded();
    EXPECT_EQ(itemFrame(6), Rect(15, 166, 100, 50));
    // 15 + 100 + 10 = 125, with the minimum spacing and not the 22.5 of a full line.
    EXPECT_EQ(itemFrame(7), Rect(125, 166, 100, 50));
}

TEST_F(CollectionViewTest, PerSectionAnswersOfTheDelegateWinAndItemsAreCentredInTheirLine) {
    grid->items = {2, 3};
    grid->insets[1] = {0, 0, 0, 0};
    grid->lineSpacing[1] = 1.5;
    grid->sizes[IndexPath::forItem(1, 0)] = {100, 80};
    grid->sizes[IndexPath::forItem(2, 1)] = {375, 20};
    attach();
    // The line is as high as its tallest item, 80, so the 50-point item moves down from y 10 by
    // (80 - 50) / 2 = 15.
    EXPECT_EQ(itemFrame(0, 0), Rect(15, 25, 100, 50)) << "centred on the 80-point line";
    EXPECT_EQ(itemFrame(1, 0), Rect(125, 10, 100, 80));
    // Top inset, the 80-point line and bottom inset end section 0 at 100. Section 1 has no insets,
    // so its first line starts right there.
    double section1 = 10 + 80 + 10;
    EXPECT_EQ(itemFrame(0, 1), Rect(0, section1, 100, 50));
    // Item 2 is 375 wide and has to wrap, which leaves two items on this line; the second ends at
    // the right edge, at x 375 - 100 = 275.
    EXPECT_EQ(itemFrame(1, 1), Rect(275, section1, 100, 50)) << "a line that is not the last is spread";
    EXPECT_EQ(itemFrame(2, 1), Rect(0, section1 + 50 + 1.5, 375, 20)) << "too wide to share: a line of its own";
}

// Lines become columns here. Two 300-point items and a spacing of 10 fit into the height of 667,
// and spreading them puts the second at 667 - 300 = 367. The line spacing now separates columns,
// so the second column starts at 100 + 8 = 108, and five items need three columns, 316 points in
// all.
TEST_F(CollectionViewTest, HorizontalFlowFillsColumns) {
    layout->setScrollDirection(CollectionViewScrollDirection::Horizontal);
    layout->setSectionInset({0, 0, 0, 0});
    layout->setItemSize({100, 300});
    grid->items = {5};
    attach();
    EXPECT_EQ(itemFrame(0), Rect(0, 0, 100, 300));
    EXPECT_EQ(itemFrame(1), Rect(0, 367, 100, 300));
    EXPECT_EQ(itemFrame(2), Rect(108, 0, 100, 300));
    EXPECT_EQ(collection->contentSize(), Size(100 * 3 + 8 * 2, 667));
}

TEST_F(CollectionViewTest, OnlyVisibleItemsGetCellsMadeAtTheirFrameAndScrolledOutOnesAreReused) {
    grid->items = {300};
    attach();
    auto visible = collection->indexPathsForVisibleItems();
    // 667 points show lines 0 to 11 (58 points a line from y 10): 36 items.
    EXPECT_EQ(visible.size(), 36u);
    auto cell =
        std::dynamic_pointer_cast<LoggingItemCell>(collection->cellForItemAtIndexPath(IndexPath::forItem(4, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->madeWith, Rect(137.5, 68, 100, 50));
    EXPECT_EQ(cell->frame(), cell->madeWith);

    int asked = grid->cellsAsked;
    collection->setContentOffset({0, 58 * 10});
    collection->layoutIfNeeded();
    EXPECT_EQ(grid->cellsAsked, asked + 30);
    EXPECT_EQ(collection->reusableCellCount(), 0u) << "the 30 cells of the lines scrolled out were taken again";
    EXPECT_FALSE(collection->cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
    EXPECT_EQ(collection->cellForItemAtIndexPath(IndexPath::forItem(40, 0))->tag(), 40);
}

TEST_F(CollectionViewTest, ATapRunsTheCellsTouchesThenShouldSelectSelectAndDidSelect) {
    attach();
    auto window = Window::create();
    window->addSubview(collection);
    window->makeKeyAndVisible();
    auto cell =
        std::dynamic_pointer_cast<LoggingItemCell>(collection->cellForItemAtIndexPath(IndexPath::forItem(4, 0)));
    // Connected after the first layout, so nothing from the making of the cell is logged and the
    // list starts with the touch.
    cell->log = &grid->log;
    ASSERT_TRUE(drive::tap(*cell));
    // Selection waits for the touch to end; the delegate is asked before the cell changes and told
    // after it.
    EXPECT_EQ(grid->log, (Log{"cell.touchesBegan", "cell.touchesEnded", "shouldSelect:0.4", "cell.setSelected:1",
                              "didSelect:0.4"}));

    grid->log.clear();
    collection->selectItemAtIndexPath(IndexPath::forItem(5, 0), false, CollectionViewScrollPositionNone);
    // The single entry is item 4's cell losing its selection to item 5. The cell of item 5 has no
    // log, so its own change leaves no trace here.
    EXPECT_EQ(grid->log, (Log{"cell.setSelected:0"})) << "selection in code tells the delegate nothing";
    EXPECT_EQ(collection->indexPathsForSelectedItems(), (std::vector<IndexPath>{IndexPath::forItem(5, 0)}));

    // An item off screen is scrolled into view before the tap.
    grid->items = {90};
    collection->reloadData();
    // Cleared after the reload, and just the last entry is compared below, since the cell with the
    // log may add entries of its own when it is used again.
    grid->log.clear();
    ASSERT_TRUE(drive::tapItem(*collection, IndexPath::forItem(80, 0)));
    EXPECT_EQ(grid->log.back(), "didSelect:0.80");
    // Ninety items end at index 89, so there is nothing to tap at 90.
    EXPECT_FALSE(drive::tapItem(*collection, IndexPath::forItem(90, 0)));
}

TEST_F(CollectionViewTest, PinnedHeadersFollowTheTopUntilTheirSectionEnds) {
    grid->items = {30, 30};
    layout->setHeaderReferenceSize({0, 40});
    layout->setSectionHeadersPinToVisibleBounds(true);
    // The name is the one Grid dequeues headers with, and the call comes before attach because the
    // first layout already asks for them.
    collection->registerClassForSupplementaryViewOfKind<CollectionReusableView>(kCollectionElementKindSectionHeader,
                                                                                "CollectHeader");
    attach();
    auto header =
        collection->supplementaryViewForElementKind(kCollectionElementKindSectionHeader, IndexPath::forItem(0, 0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->tag(), 3892);
    // The reference width of 0 does not count in a vertical layout: the header spans all 375
    // points and takes just its height from the setting.
    EXPECT_EQ(header->frame(), Rect(0, 0, 375, 40));
    collection->setContentOffset({0, 200});
    collection->layoutIfNeeded();
    // The view fetched before the scroll is looked at again, so the header has to be moved, not
    // replaced by another.
    EXPECT_EQ(header->frame().origin.y, 200);
    // Header 40, inset 10, ten lines of 50 with nine spacings of 8, inset 10: 632.
    double sectionEnd = 40 + 10 + 10 * 50 + 9 * 8 + 10;
    // Just 20 points of section 0 are left in view, less than the header's 40, so the section's
    // end pushes the header up to y 592, 20 above the visible top at 612.
    collection->setContentOffset({0, sectionEnd - 20});
    collection->layoutIfNeeded();
    EXPECT_EQ(header->frame().maxY(), sectionEnd);
    // The second section's header starts at 632 and is in view by now; the last subview is drawn
    // on top.
    EXPECT_EQ(collection->subviews().back(), collection->supplementaryViewForElementKind(
                                                 kCollectionElementKindSectionHeader, IndexPath::forItem(0, 1)))
        << "headers stack above the cells";
}

namespace {
// A layout of the app's kind: its own attributes class with a colour, and a strip behind every row of cells.
class ColouredAttributes : public CollectionViewLayoutAttributes {
    APP_OBJECT(ColouredAttributes, CollectionViewLayoutAttributes)

public:
    Color color = Color::clearColor();
    // The base class knows nothing of the colour, so it is carried over by hand. The static cast
    // relies on the base copy making an object of this same class.
    std::shared_ptr<CollectionViewLayoutAttributes> copy() const override {
        auto other = std::static_pointer_cast<ColouredAttributes>(CollectionViewLayoutAttributes::copy());
        other->color = color;
        return other;
    }

protected:
    ColouredAttributes() = default;
};

class StripView : public CollectionReusableView {
    APP_OBJECT(StripView, CollectionReusableView)

public:
    void applyLayoutAttributes(const CollectionViewLayoutAttributes& a) override {
        CollectionReusableView::applyLayoutAttributes(a);
        // Attributes arrive as the base type; any without a colour leave the background as it was.
        if (auto coloured = dynamic_cast<const ColouredAttributes*>(&a)) setBackgroundColor(coloured->color);
    }

protected:
    StripView() = default;
};

// Adds a red strip to the flow layout's result for each line whose first item sits at the left
// inset. The strips are worked out anew for each rectangle asked for and are not stored.
class RowStripLayout : public CollectionViewFlowLayout {
    APP_OBJECT(RowStripLayout, CollectionViewFlowLayout)

public:
    int prepared = 0;
    // Gives the items ColouredAttributes as well, so that a colour can be set on theirs too.
    Attributes makeLayoutAttributes() const override {
        return CollectionViewLayoutAttributes::forCellWithIndexPath<ColouredAttributes>({});
    }
    void prepareLayout() override {
        CollectionViewFlowLayout::prepareLayout();
        ++prepared;
        // The kind has to be the same as the one given to the strips below.
        registerClassForDecorationViewOfKind<StripView>("section_background");
    }
    std::vector<Attributes> layoutAttributesForElementsInRect(const Rect& rect) override {
        auto all = CollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
        auto cv = collectionView();
        std::vector<Attributes> strips;
        for (auto& a : all) {
            // Headers have an element kind and are passed over, as are items further along a line
            // and a lone centred one. Comparing doubles exactly works because a line's first item
            // is placed at the inset value itself.
            if (a->representedElementKind() || a->frame().origin.x != sectionInset().left) continue;
            auto strip = CollectionViewLayoutAttributes::forDecorationViewOfKind<ColouredAttributes>(
                "section_background", a->indexPath());
            // Starts one top inset above the items and adds the line spacing and both insets to
            // their height: a line at y 68 gets a strip from 58 that is 50 + 8 + 20 = 78 high.
            // Neighbouring strips overlap, as lines are 58 apart.
            strip->setFrame(
                Rect(0, a->frame().minY() - sectionInset().top, cv->contentSize().width,
                     a->frame().size.height + minimumLineSpacing() + sectionInset().top + sectionInset().bottom));
            // One below the cells of its line, which puts the strip behind them.
            strip->setZIndex(a->zIndex() - 1);
            strip->color = Color::redColor();
            // Collected apart, because growing the vector inside the loop over it could invalidate
            // the iteration.
            strips.push_back(strip);
        }
        all.insert(all.end(), strips.begin(), strips.end());
        return all;
    }

protected:
    RowStripLayout() = default;
};
} // namespace

TEST_F(CollectionViewTest, CustomLayoutsAddDecorationViewsWithTheirOwnAttributes) {
    auto strips = RowStripLayout::create();
    strips->setItemSize({100, 50});
    strips->setMinimumInteritemSpacing(10);
    strips->setMinimumLineSpacing(8);
    strips->setSectionInset({10, 15, 10, 15});
    // Replaced before attach, so the first layout pass is already run by this layout and prepares
    // it once.
    collection->setCollectionViewLayout(strips);
    attach();
    EXPECT_EQ(strips->prepared, 1);
    auto decorations = collection->visibleDecorationViews();
    ASSERT_EQ(decorations.size(), 2u) << "rows 1 and 2 start at the inset; the lone centred item of row 3 does not";
    EXPECT_EQ(decorations[0]->backgroundColor(), Color::redColor());
    EXPECT_EQ(decorations[0]->frame(), Rect(0, 0, 375, 50 + 8 + 20));
    EXPECT_EQ(decorations[0]->className(), "StripView");
    // Strips lie behind the cells.
    auto& subs = collection->subviews();
    // The index among the subviews; a lower one is drawn earlier and so lies further back.
    auto position = [&](const std::shared_ptr<View>& v) {
        return std::find(subs.begin(), subs.end(), v) - subs.begin();
    };
    EXPECT_LT(position(decorations[0]), position(collection->cellForItemAtIndexPath(IndexPath::forItem(0, 0))));

    auto attributes = collection->layoutAttributesForItemAtIndexPath(IndexPath::forItem(0, 0));
    ASSERT_TRUE(std::dynamic_pointer_cast<ColouredAttributes>(attributes));
    // Blue differs from the clear default, so the copy can have it only if copy carries it over.
    std::static_pointer_cast<ColouredAttributes>(attributes)->color = Color::blueColor();
    auto copy = std::dynamic_pointer_cast<ColouredAttributes>(attributes->copy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->color, Color::blueColor());
    EXPECT_EQ(copy->frame(), attributes->frame());
}

TEST_F(CollectionViewTest, ReloadTakesEffectOnTheNextLayoutAndMovesReachTheDataSource) {
    attach();
    grid->items = {2};
    collection->reloadData();
    // No layoutIfNeeded comes before these questions: both answers already have to follow the new
    // count of 2, not the 7 of the first pass.
    EXPECT_EQ(collection->numberOfItemsInSection(0), 2);
    EXPECT_EQ(collection->indexPathsForVisibleItems().size(), 2u);

    // Refused as long as the data source says it does not move items.
    EXPECT_FALSE(collection->beginInteractiveMovementForItemAtIndexPath(IndexPath::forItem(0, 0)));
    grid->moves = true;
    ASSERT_TRUE(collection->beginInteractiveMovementForItemAtIndexPath(IndexPath::forItem(0, 0)));
    // The target is the centre of item 1. Only the end of the movement reaches the data source, as
    // a single move from 0.0 to 0.1.
    collection->updateInteractiveMovementTargetPosition(itemFrame(1).center());
    collection->endInteractiveMovement();
    EXPECT_EQ(grid->log, (Log{"move:0.0->0.1"}));
}
