#pragma once

#include "platform/graphics/IndexPath.h"
#include "platform/ui/ScrollView.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace platform::ui {

class CollectionReusableView;
class CollectionViewCell;
class CollectionViewDataSource;
class CollectionViewDelegate;
class CollectionViewLayout;
class CollectionViewLayoutAttributes;

enum CollectionViewScrollPosition : unsigned {
    CollectionViewScrollPositionNone = 0,
    CollectionViewScrollPositionTop = 1 << 0,
    CollectionViewScrollPositionCenteredVertically = 1 << 1,
    CollectionViewScrollPositionBottom = 1 << 2,
    CollectionViewScrollPositionLeft = 1 << 3,
    CollectionViewScrollPositionCenteredHorizontally = 1 << 4,
    CollectionViewScrollPositionRight = 1 << 5,
};

// A scrolling set of items in sections placed by a layout. On each layout the collection view asks its layout for
// the elements in its bounds and shows them: cells from the data source, supplementary views (section headers and
// footers) from the data source, decoration views the layout registered; elements scrolled out go to the reuse
// pools. Registered classes make views at the element's laid-out frame. Elements stack by their z-index. A tap on
// an item runs the cell's touches, then shouldSelect, the selection and didSelect; selection in code tells the
// delegate nothing. reloadData takes effect on the next layout.
class CollectionView : public ScrollView {
    APP_OBJECT(CollectionView, ScrollView, "UICollectionView")

public:
    using ViewFactory = std::function<std::shared_ptr<CollectionReusableView>(const Rect& frame)>;

    ~CollectionView() override;
    void initWithFrameCollectionViewLayout(const Rect& frame, const std::shared_ptr<CollectionViewLayout>& layout);

    const std::shared_ptr<CollectionViewLayout>& collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(const std::shared_ptr<CollectionViewLayout>& layout, bool animated = false);
    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::weak_ptr<CollectionViewDataSource>& dataSource);
    std::shared_ptr<CollectionViewDelegate> collectionDelegate() const { return collectionDelegate_.lock(); }
    // The delegate is the scroll view's delegate too (and the flow layout's when it answers that interface).
    void setDelegate(const std::weak_ptr<CollectionViewDelegate>& delegate);
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(const std::shared_ptr<View>& view);

    // Registration and reuse.
    void registerCellFactory(ViewFactory factory, const std::string& identifier);
    template <class T>
    void registerClass(const std::string& identifier);
    void registerSupplementaryFactory(ViewFactory factory, const std::string& kind, const std::string& identifier);
    template <class T>
    void registerClassForSupplementaryViewOfKind(const std::string& kind, const std::string& identifier);
    // Always a cell: from the pool, of the registered class (made at the item's frame), or a plain cell.
    std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier(const std::string& identifier,
                                                                               const IndexPath& indexPath);
    std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryViewOfKind(const std::string& kind,
                                                                                   const std::string& identifier,
                                                                                   const IndexPath& indexPath);
    size_t reusableCellCount() const;

    // Data.
    void reloadData();
    void reloadSections(const std::set<int64_t>& sections);
    void reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void insertItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void deleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void moveItemAtIndexPath(const IndexPath& from, const IndexPath& to);
    // Runs the updates and then lays the items out again; the completion gets true.
    void performBatchUpdates(const std::function<void()>& updates,
                             const std::function<void(bool)>& completion = nullptr);
    int64_t numberOfSections();
    int64_t numberOfItemsInSection(int64_t section);

    // What is shown (after the pending layout).
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& indexPath);
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleItems();
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
    std::optional<IndexPath> indexPathForItemAtPoint(Point point);
    std::shared_ptr<CollectionReusableView> supplementaryViewForElementKind(const std::string& kind,
                                                                            const IndexPath& indexPath);
    // Decoration views shown now (tests read them).
    std::vector<std::shared_ptr<CollectionReusableView>> visibleDecorationViews();
    std::shared_ptr<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const IndexPath& indexPath);

    // Selection.
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
    void selectItemAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated, unsigned scrollPosition);
    void deselectItemAtIndexPath(const IndexPath& indexPath, bool animated);
    std::vector<IndexPath> indexPathsForSelectedItems() const;
    void scrollToItemAtIndexPath(const IndexPath& indexPath, unsigned scrollPosition, bool animated);

    // Interactive movement of an item, for a data source that moves items: the item follows the target position;
    // ending it moves the item in the data source.
    bool beginInteractiveMovementForItemAtIndexPath(const IndexPath& indexPath);
    void updateInteractiveMovementTargetPosition(Point position);
    void endInteractiveMovement();
    void cancelInteractiveMovement();

    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;

protected:
    CollectionView();
    // create(frame, layout).
    void init(const Rect& frame, const std::shared_ptr<CollectionViewLayout>& layout) {
        initWithFrameCollectionViewLayout(frame, layout);
    }

private:
    struct Key {
        int category = 0;
        std::string kind;
        IndexPath indexPath;
        auto operator<=>(const Key&) const = default;
    };
    struct Shown {
        std::shared_ptr<CollectionReusableView> view;
        std::shared_ptr<CollectionViewLayoutAttributes> attributes;
    };

    void prepareIfNeeded();
    void layoutElements();
    void enqueue(const Key& key, const Shown& shown);
    std::shared_ptr<CollectionReusableView> makeElement(const CollectionViewLayoutAttributes& attributes);
    void dropAllShown();
    void detachParked();
    void applySelection(const IndexPath& indexPath, bool selected);
    void userSelectItem(const IndexPath& indexPath);
    void shiftItems(int64_t section, int64_t fromItem, int64_t delta);
    std::shared_ptr<CollectionViewCell> shownCell(const IndexPath& indexPath) const;
    void dataChanged();

    std::shared_ptr<CollectionViewLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> collectionDelegate_;
    std::shared_ptr<View> backgroundView_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;

    bool needsReload_ = true;
    Rect preparedBounds_;
    std::map<Key, Shown> shown_;
    // A reload within a layout pass hands its shown views to the pools but leaves them in place until the pass ends.
    bool parking_ = false;
    std::vector<std::shared_ptr<CollectionReusableView>> parked_;
    std::map<std::string, std::vector<std::shared_ptr<CollectionReusableView>>> pools_;
    std::map<std::string, ViewFactory> cellFactories_;
    std::map<std::string, ViewFactory> supplementaryFactories_;
    std::set<IndexPath> selected_;
    std::optional<IndexPath> touchedItem_;
    std::optional<IndexPath> movingFrom_;
    std::optional<IndexPath> movingTarget_;
    std::optional<Point> movingPosition_;
};

template <class T>
void CollectionView::registerClass(const std::string& identifier) {
    static_assert(std::is_same_v<decltype(T::create(Rect())), std::shared_ptr<T>>,
                  "cell classes declare APP_OBJECT, so that create(frame) makes one of them");
    registerCellFactory([](const Rect& frame) { return T::create(frame); }, identifier);
}

template <class T>
void CollectionView::registerClassForSupplementaryViewOfKind(const std::string& kind, const std::string& identifier) {
    static_assert(std::is_same_v<decltype(T::create(Rect())), std::shared_ptr<T>>,
                  "view classes declare APP_OBJECT, so that create(frame) makes one of them");
    registerSupplementaryFactory([](const Rect& frame) { return T::create(frame); }, kind, identifier);
}

} // namespace platform::ui
