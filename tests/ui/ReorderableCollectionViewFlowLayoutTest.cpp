// The drag-to-reorder flow layout driven by a held finger on the test clock: what may be lifted, the steps an item
// moves while it is dragged (within a section and into another), the empty place under the picture, the drop, and
// a press that starts nothing.
#include "platform/ui/ReorderableCollectionViewFlowLayout.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/ReorderableCollectionViewDataSource.h"
#include "platform/ui/ReorderableCollectionViewDelegateFlowLayout.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/HoldingFinger.h"
#include "platform/ui/testing/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

using Log = std::vector<std::string>;

// Writes section and item, so item 3 of section 0 reads "0.3" in the log.
std::string str(const IndexPath& p) { return std::to_string(p.section) + "." + std::to_string(p.item()); }

// Two sections of named tiles; the first tile of each section stays put.
class Tiles : public ReorderableCollectionViewDataSource, public ReorderableCollectionViewDelegateFlowLayout {
public:
    std::vector<std::vector<std::string>> names{{"a", "b", "c", "d", "e", "f"}, {"x", "y"}};
    // When set, moves into section 1 are refused; moves within section 0 stay allowed.
    bool refuseSecondSection = false;
    Log log;

    int64_t numberOfSectionsInCollectionView(CollectionView&) override { return int64_t(names.size()); }
    int64_t collectionViewNumberOfItemsInSection(CollectionView&, int64_t s) override {
        // Counts come straight from the names, so the model has to be changed by the time the
        // collection view asks again after a move.
        return int64_t(names[size_t(s)].size());
    }
    std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(CollectionView& cv,
                                                                             const IndexPath& p) override {
        auto cell = cv.dequeueReusableCellWithReuseIdentifier("tile", p);
        // The tile's one-letter name, kept in its tag.
        cell->setTag(names[size_t(p.section)][size_t(p.item())][0]);
        return cell;
    }
    // Also decides what can be lifted: a press on item 0 starts no drag.
    bool collectionViewCanMoveItemAtIndexPath(CollectionView&, const IndexPath& p) override { return p.item() > 0; }
    bool collectionViewItemAtIndexPathCanMoveToIndexPath(CollectionView&, const IndexPath&,
                                                         const IndexPath& to) override {
        return !(refuseSecondSection && to.section == 1);
    }
    void collectionViewItemAtIndexPathWillMoveToIndexPath(CollectionView&, const IndexPath& from,
                                                          const IndexPath& to) override {
        // Logged before the names change, so the log shows that each step is announced first.
        log.push_back("will:" + str(from) + "->" + str(to));
    }
    void collectionViewItemAtIndexPathDidMoveToIndexPath(CollectionView&, const IndexPath& from,
                                                         const IndexPath& to) override {
        // Copied first, because erasing destroys the entry. The target index applies to the list
        // after the erase: moving 0.1 to 0.2 in a, b, c leaves a, c and then inserts b at 2,
        // giving a, c, b.
        auto moved = names[size_t(from.section)][size_t(from.item())];
        names[size_t(from.section)].erase(names[size_t(from.section)].begin() + from.item());
        names[size_t(to.section)].insert(names[size_t(to.section)].begin() + to.item(), moved);
        log.push_back("did:" + str(from) + "->" + str(to));
    }
    void collectionViewLayoutWillBeginDraggingItemAtIndexPath(CollectionView&, CollectionViewLayout&,
                                                              const IndexPath& p) override {
        log.push_back("willBegin:" + str(p));
    }
    void collectionViewLayoutDidBeginDraggingItemAtIndexPath(CollectionView&, CollectionViewLayout&,
                                                             const IndexPath& p) override {
        log.push_back("didBegin:" + str(p));
    }
    void collectionViewLayoutWillEndDraggingItemAtIndexPath(CollectionView&, CollectionViewLayout&,
                                                            const IndexPath& p) override {
        log.push_back("willEnd:" + str(p));
    }
    void collectionViewLayoutDidEndDraggingItemAtIndexPath(CollectionView&, CollectionViewLayout&,
                                                           const IndexPath& p) override {
        log.push_back("didEnd:" + str(p));
    }
    void collectionViewDidSelectItemAtIndexPath(CollectionView&, const IndexPath& p) override {
        // Kept in the same log as the drag, so a tap reported by mistake during a drag would show
        // up.
        log.push_back("select:" + str(p));
    }
};

// Lays out three tiles to a row: 375 less the insets leaves 345, which holds three of 100 with
// gaps of 10 but not four. Section 0 thus has two rows and is 110 high, and the tiles of section 1
// run from y 120 to 160.
class ReorderableLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        tiles = std::make_shared<Tiles>();
        layout = ReorderableCollectionViewFlowLayout::create();
        layout->setItemSize({100, 40});
        layout->setMinimumInteritemSpacing(10);
        layout->setMinimumLineSpacing(10);
        layout->setSectionInset({10, 15, 10, 15});
        collection = CollectionView::create(Rect(0, 0, 375, 667), layout);
        collection->registerClass<CollectionViewCell>("tile");
        collection->setDataSource(tiles);
        collection->setDelegate(tiles);
        window = Window::create();
        window->addSubview(collection);
        window->makeKeyAndVisible();
        // Lays out at once, so that places and cells exist before the first press.
        collection->layoutIfNeeded();
    }
    // Takes the window off the screen so that it cannot receive the touches meant for the next
    // one.
    void TearDown() override { window->setHidden(true); }

    // Asks the layout at the time of the call, so the answer holds for the arrangement of that
    // moment.
    Point centerOf(int64_t item, int64_t section = 0) {
        return collection->layoutAttributesForItemAtIndexPath(IndexPath::forItem(item, section))->center();
    }
    // The names of the cells shown, in the order of their places.
    std::vector<std::string> shown(int64_t section) {
        collection->layoutIfNeeded();
        std::vector<std::string> out;
        for (int64_t i = 0; i < collection->numberOfItemsInSection(section); ++i) {
            auto cell = collection->cellForItemAtIndexPath(IndexPath::forItem(i, section));
            // A place without a cell reads "-", which is how the gap under a lifted item shows.
            out.push_back(cell ? std::string(1, char(cell->tag())) : "-");
        }
        return out;
    }

    // Declared first and so destroyed last, after the views that run on its time.
    TestClock clock;
    std::shared_ptr<Tiles> tiles;
    std::shared_ptr<ReorderableCollectionViewFlowLayout> layout;
    std::shared_ptr<CollectionView> collection;
    std::shared_ptr<Window> window;
};

} // namespace

TEST_F(ReorderableLayoutTest, ALiftedItemFollowsTheFingerStepByStepAndDropsIntoItsNewPlace) {
    auto finger = drive::HoldingFinger::press(*collection, centerOf(1));
    ASSERT_TRUE(finger);
    // Holding for 0.6 seconds without moving is enough to lift the item.
    finger->hold(clock, 0.6);
    EXPECT_EQ(tiles->log, (Log{"willBegin:0.1", "didBegin:0.1"}));
    ASSERT_TRUE(layout->currentView());
    // The picture starts exactly over the place it was taken from.
    EXPECT_EQ(layout->currentView()->frame(),
              collection->layoutAttributesForItemAtIndexPath(IndexPath::forItem(1, 0))->frame());
    // The lifted item's place is empty under its picture.
    EXPECT_EQ(shown(0), (std::vector<std::string>{"a", "-", "c", "d", "e", "f"}));

    // Over the third place, then the fourth: two steps, each told before and after.
    finger->moveTo(centerOf(2), 3);
    finger->moveTo(centerOf(3));
    // The names change during the drag, not at the drop: b passes c, then d, giving a, c, d, b.
    EXPECT_EQ(tiles->names[0], (std::vector<std::string>{"a", "c", "d", "b", "e", "f"}));
    EXPECT_EQ(shown(0), (std::vector<std::string>{"a", "c", "d", "-", "e", "f"}));
    // The path follows the item at each step; it is not the place where the drag began.
    EXPECT_EQ(layout->selectedItemIndexPath(), IndexPath::forItem(3, 0));
    EXPECT_EQ(layout->currentView()->center(), centerOf(3));

    finger->lift();
    EXPECT_EQ(shown(0), (std::vector<std::string>{"a", "c", "d", "b", "e", "f"}));
    // The item's path is cleared by the lift itself, while the picture may stay until the drop
    // animation ends, so the clock has to move before the picture is checked.
    EXPECT_FALSE(layout->selectedItemIndexPath());
    clock.advance(ReorderableCollectionViewFlowLayout::kDropDuration);
    EXPECT_FALSE(layout->currentView());
    EXPECT_EQ(tiles->log, (Log{"willBegin:0.1", "didBegin:0.1", "will:0.1->0.2", "did:0.1->0.2", "will:0.2->0.3",
                               "did:0.2->0.3", "willEnd:0.3", "didEnd:0.3"}));
    // A held finger that lifts is no tap.
    EXPECT_TRUE(collection->indexPathsForSelectedItems().empty());
}

// Runs the same drag twice, once allowed and once refused, and compares both the model and the
// cells shown with the expected names.
TEST_F(ReorderableLayoutTest, AnItemGoesIntoAnotherSectionOnlyWhereTheDataSourceLetsIt) {
    struct Case {
        bool refuse;
        std::vector<std::vector<std::string>> names;
    };
    for (const Case& c : {Case{false, {{"a", "b", "c", "d", "f"}, {"e", "x", "y"}}},
                          Case{true, {{"a", "b", "c", "d", "e", "f"}, {"x", "y"}}}}) {
        SCOPED_TRACE(c.refuse);
        // The framework has already called SetUp once; each case starts again with fresh tiles and
        // a fresh window so that the first drag leaves nothing for the second.
        TearDown();
        SetUp();
        tiles->refuseSecondSection = c.refuse;
        auto finger = drive::HoldingFinger::press(*collection, centerOf(4));
        finger->hold(clock, 0.6);
        // The target is the place of x. When allowed, e goes in before it and x and y move along
        // by one; the fixed first place stops x from being lifted, not from being pushed on.
        finger->moveTo(centerOf(0, 1), 4);
        finger->lift();
        // Longer than the drop needs, so the checks see the settled state.
        clock.advance(1);
        EXPECT_EQ(tiles->names, c.names);
        EXPECT_EQ(shown(0), c.names[0]);
        // Also compares the visible cells, since the model could be right while the collection
        // view still shows the old order.
        EXPECT_EQ(shown(1), c.names[1]);
    }
}

TEST_F(ReorderableLayoutTest, APressOnAFixedItemOrBesideTheItemsStartsNothingAndATapStillSelects) {
    // One point on the fixed first tile and one in the empty area far below the last row, which
    // ends at y 160.
    for (Point at : {centerOf(0), Point(360, 600)}) {
        auto finger = drive::HoldingFinger::press(*collection, at);
        // The same hold that lifts a movable tile in the first test, so time is not the reason
        // that nothing starts here.
        finger->hold(clock, 0.6);
        finger->moveTo(centerOf(3), 4);
        finger->lift();
    }
    // An empty log also rules out a selection: neither hold counted as a tap.
    EXPECT_TRUE(tiles->log.empty());
    EXPECT_FALSE(layout->currentView());
    EXPECT_EQ(tiles->names[0], (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));

    drive::tapAt(window, centerOf(2));
    // The tap is the only entry, so a short touch on a movable tile selects it without starting a
    // drag.
    EXPECT_EQ(tiles->log, (Log{"select:0.2"}));
}
