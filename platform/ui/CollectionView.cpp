/*
 * Shows the elements that a layout object places and a data source supplies, and recycles their
 * views through pools. Reloads and changes mostly mark work as due; the next layout pass prepares
 * the layout, hands back views that are no longer wanted, fetches new ones, places them and stacks
 * them. The map of shown elements, keyed by category, kind and index path, is what lookups,
 * selection and touches work on. Selection lives apart from the views, so an item keeps it while
 * off screen. Delegate and data source calls can re-enter this code, so state is usually settled
 * before they are made.
 */
#include "platform/ui/CollectionView.h"

#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace platform::ui {

namespace {
// The newline keeps the two parts apart. Cells pass an empty kind, so a cell pool "a" has the key
// "\na", while a supplementary kind "header" with the same identifier has "header\na".
std::string poolKey(const std::string& kind, const std::string& identifier) { return kind + "\n" + identifier; }
} // namespace

CollectionView::CollectionView() = default;
CollectionView::~CollectionView() = default;

void CollectionView::initWithFrameCollectionViewLayout(const Rect& frame,
                                                       const std::shared_ptr<CollectionViewLayout>& layout) {
    ScrollView::initWithFrame(frame);
    setCollectionViewLayout(layout);
}

// The old layout is detached before the new one is attached, so setting the same layout again
// leaves it attached. Views already shown stay until the next layout pass, which keeps those whose
// key the new layout also returns. The object must already be owned by a shared_ptr, because of
// shared_from_this.
void CollectionView::setCollectionViewLayout(const std::shared_ptr<CollectionViewLayout>& layout, bool) {
    if (layout_) layout_->setCollectionView({}, nullptr);
    layout_ = layout;
    if (layout_) {
        layout_->setCollectionView({}, std::static_pointer_cast<CollectionView>(shared_from_this()));
        layout_->invalidateLayout();
    }
    setNeedsLayout();
}

// The new source is not asked anything here: reloadData only marks the reload, and the next
// preparation carries it out.
void CollectionView::setDataSource(const std::weak_ptr<CollectionViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    reloadData();
}

// The same object serves both as collection delegate and, through the base class, as scroll view
// delegate. An expired pointer locks to null, which leaves the base class with an empty delegate.
void CollectionView::setDelegate(const std::weak_ptr<CollectionViewDelegate>& delegate) {
    collectionDelegate_ = delegate;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
    if (layout_) layout_->invalidateLayout();
}

// The view goes in at index 0, the slot layoutElements reserves for it when it counts where the
// elements start. Its frame is set there too.
void CollectionView::setBackgroundView(const std::shared_ptr<View>& view) {
    if (backgroundView_ == view) return;
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = view;
    if (view) insertSubview(view, 0);
    setNeedsLayout();
}

// ---- registration and reuse ----

void CollectionView::registerCellFactory(ViewFactory factory, const std::string& identifier) {
    cellFactories_[identifier] = std::move(factory);
}

void CollectionView::registerSupplementaryFactory(ViewFactory factory, const std::string& kind,
                                                  const std::string& identifier) {
    supplementaryFactories_[poolKey(kind, identifier)] = std::move(factory);
}

// Takes a pooled cell if there is one, else builds one from the registered factory. A pooled cell
// still has the geometry of its last use; layoutElements places it afterwards. Entries that are
// not cells are dropped from the pool on the way.
std::shared_ptr<CollectionViewCell>
CollectionView::dequeueReusableCellWithReuseIdentifier(const std::string& identifier, const IndexPath& indexPath) {
    auto& pool = pools_[poolKey("", identifier)];
    while (!pool.empty()) {
        auto view = pool.back();
        pool.pop_back();
        if (auto cell = std::dynamic_pointer_cast<CollectionViewCell>(view)) {
            cell->prepareForReuse();
            return cell;
        }
    }
    // The layout must be prepared before it can give a frame for the new cell. Within a layout
    // pass this has normally been done, and the call returns at once.
    prepareIfNeeded();
    Rect frame;
    if (layout_)
        if (auto a = layout_->layoutAttributesForItemAtIndexPath(indexPath)) frame = a->frame();
    std::shared_ptr<CollectionViewCell> cell;
    if (auto it = cellFactories_.find(identifier); it != cellFactories_.end())
        cell = std::dynamic_pointer_cast<CollectionViewCell>(it->second(frame));
    // An identifier nobody registered still gets a plain cell rather than nothing.
    if (!cell) cell = CollectionViewCell::create(frame);
    // enqueue finds the pool by this identifier, so without it the cell would not be pooled when
    // it leaves the screen.
    cell->setReuseIdentifier(identifier);
    return cell;
}

// Works as for cells, but with the kind in the pool key, so a header and a footer may share an
// identifier without sharing views.
std::shared_ptr<CollectionReusableView>
CollectionView::dequeueReusableSupplementaryViewOfKind(const std::string& kind, const std::string& identifier,
                                                       const IndexPath& indexPath) {
    auto& pool = pools_[poolKey(kind, identifier)];
    if (!pool.empty()) {
        auto view = pool.back();
        pool.pop_back();
        view->prepareForReuse();
        return view;
    }
    prepareIfNeeded();
    Rect frame;
    if (layout_)
        if (auto a = layout_->layoutAttributesForSupplementaryViewOfKind(kind, indexPath)) frame = a->frame();
    std::shared_ptr<CollectionReusableView> view;
    if (auto it = supplementaryFactories_.find(poolKey(kind, identifier)); it != supplementaryFactories_.end())
        view = it->second(frame);
    if (!view) view = CollectionReusableView::create(frame);
    view->setReuseIdentifier(identifier);
    return view;
}

// Counts by type over all pools, so pooled supplementary and decoration views are left out unless
// they are cells.
size_t CollectionView::reusableCellCount() const {
    size_t n = 0;
    for (auto& [key, pool] : pools_)
        for (auto& view : pool)
            if (std::dynamic_pointer_cast<CollectionViewCell>(view)) ++n;
    return n;
}

// Takes one element off the screen and puts its view in the pool it will be dequeued from. Callers
// remove the key from shown_ first, so a delegate that asks during the callback no longer finds
// the cell.
void CollectionView::enqueue(const Key& key, const Shown& shown) {
    auto view = shown.view;
    if (view->superview().get() == this) {
        // While layoutSubviews prepares, the view stays in the hierarchy and is only noted;
        // detachParked later removes it if nobody took it back.
        if (parking_)
            parked_.push_back(view);
        else
            view->removeFromSuperview();
    }
    auto cell = std::dynamic_pointer_cast<CollectionViewCell>(view);
    if (key.category == int(CollectionElementCategory::Cell) && cell) {
        if (cell->highlighted()) cell->setHighlighted(false);
        if (auto d = collectionDelegate()) d->collectionViewDidEndDisplayingCell(*this, *cell, key.indexPath);
    }
    // The prefix keeps a decoration kind apart from a supplementary kind of the same name.
    // Decoration views are pooled by kind alone; other views need a reuse identifier, and one
    // without it is simply let go.
    std::string kind = key.category == int(CollectionElementCategory::Cell) ? "" : key.kind;
    if (key.category == int(CollectionElementCategory::DecorationView))
        pools_[poolKey("decoration:" + kind, "")].push_back(view);
    else if (view->reuseIdentifier())
        pools_[poolKey(kind, *view->reuseIdentifier())].push_back(view);
}

void CollectionView::dropAllShown() {
    // Moved out, not copied: a delegate told of one finds nothing shown, as before.
    auto all = std::move(shown_);
    // A moved-from map is valid but its content is unspecified, so it is emptied explicitly.
    shown_.clear();
    for (auto& [key, s] : all) enqueue(key, s);
}

// ---- data ----

void CollectionView::reloadData() {
    // Several reloads before the next layout cost only one. prepareIfNeeded does the work: it
    // drops the shown views, clears the selection and prepares the layout again.
    needsReload_ = true;
    setNeedsLayout();
}

// Unlike reloadData this keeps the selection, so the insert, delete and move methods must shift
// the selected index paths before they call it.
void CollectionView::dataChanged() {
    // The cells on screen are asked for again on the next layout, against a new preparation of the layout.
    dropAllShown();
    if (layout_) layout_->invalidateLayout();
    setNeedsLayout();
}

// The sections are not looked at: every shown element is fetched again, as with reloaded items
// below.
void CollectionView::reloadSections(const std::set<int64_t>&) { dataChanged(); }

void CollectionView::reloadItemsAtIndexPaths(const std::vector<IndexPath>&) { dataChanged(); }

// Keeps the selection on the same items when rows are added or removed before them. With rows 1
// and 3 selected, fromItem 2 and delta 1 give rows 1 and 4. The set is rebuilt because its
// elements cannot be changed in place.
void CollectionView::shiftItems(int64_t section, int64_t fromItem, int64_t delta) {
    std::set<IndexPath> moved;
    for (auto p : selected_) {
        if (p.section == section && p.row >= fromItem) p.row += delta;
        moved.insert(p);
    }
    selected_ = std::move(moved);
}

// The paths are positions after the insertion, so they are applied in ascending order. With row 2
// selected, inserting rows 1 and 2 moves it to 3 and then to 4, its place behind both new items.
void CollectionView::insertItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
    auto sorted = indexPaths;
    std::sort(sorted.begin(), sorted.end());
    for (auto& p : sorted) shiftItems(p.section, p.row, 1);
    dataChanged();
}

// The paths are positions before the deletion, so the highest goes first and the lower ones stay
// valid. With row 5 selected, deleting rows 1 and 3 moves it to 4 and then to 3. In ascending
// order, deleting 1 would turn a selected row 4 into row 3, and the next step would deselect it.
void CollectionView::deleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
    auto sorted = indexPaths;
    std::sort(sorted.rbegin(), sorted.rend());
    for (auto& p : sorted) {
        selected_.erase(p);
        shiftItems(p.section, p.row + 1, -1);
    }
    dataChanged();
}

// `to` counts with the item already taken out. Moving row 1 to 3 turns selected rows 2 and 3 into
// 1 and 2, and leaves row 4 at 4. The item's own selection is lifted out first, or it could merge
// with a neighbour that shifts into its row.
void CollectionView::moveItemAtIndexPath(const IndexPath& from, const IndexPath& to) {
    bool wasSelected = selected_.erase(from) > 0;
    shiftItems(from.section, from.row + 1, -1);
    shiftItems(to.section, to.row, 1);
    if (wasSelected) selected_.insert(to);
    dataChanged();
}

// Runs everything before it returns: the updates, a full refresh, the layout and then the
// completion, which is given true. Each insert or delete inside `updates` shifts the selection at
// once, so its paths build on the calls before it.
void CollectionView::performBatchUpdates(const std::function<void()>& updates,
                                         const std::function<void(bool)>& completion) {
    // Holds the view alive in case a callback releases its last other owner.
    auto keep = shared_from_this();
    if (updates) updates();
    dataChanged();
    layoutIfNeeded();
    if (completion) completion(true);
}

int64_t CollectionView::numberOfSections() {
    auto ds = dataSource();
    return ds ? std::max<int64_t>(0, ds->numberOfSectionsInCollectionView(*this)) : 0;
}

// A section outside the range gives 0 without the data source being asked for its items. Negative
// counts also become 0.
int64_t CollectionView::numberOfItemsInSection(int64_t section) {
    auto ds = dataSource();
    if (!ds || section < 0 || section >= numberOfSections()) return 0;
    return std::max<int64_t>(0, ds->collectionViewNumberOfItemsInSection(*this, section));
}

// ---- layout ----

void CollectionView::prepareIfNeeded() {
    // Without a layout a pending reload stays pending, and is done once a layout is set.
    if (!layout_) return;
    if (needsReload_) {
        needsReload_ = false;
        dropAllShown();
        selected_.clear();
        layout_->setNeedsPreparation({}, true);
    }
    Rect b = bounds();
    // The bounds origin is the scroll offset, so scrolling alone changes the bounds. The layout
    // decides whether that needs a new preparation; while it says no, preparedBounds_ keeps the
    // bounds of the last one.
    if (!layout_->needsPreparation() && b != preparedBounds_ && layout_->shouldInvalidateLayoutForBoundsChange(b))
        layout_->setNeedsPreparation({}, true);
    if (!layout_->needsPreparation()) return;
    // Cleared before prepareLayout, so a call that comes back here from within it returns instead
    // of preparing again without end.
    layout_->setNeedsPreparation({}, false);
    preparedBounds_ = b;
    auto keep = shared_from_this();
    layout_->prepareLayout();
    setContentSize(layout_->collectionViewContentSize());
}

// The order matters: preparation may empty the screen into the pools, layoutElements takes views
// back out of them, and only then can detachParked tell which views are left over.
void CollectionView::layoutSubviews() {
    ScrollView::layoutSubviews();
    auto keep = shared_from_this();
    // A reload here parks what was shown: the cells the data source takes back from the pools stay where they are
    // instead of leaving the window and coming back (each way a walk over the cell's whole tree).
    parking_ = true;
    prepareIfNeeded();
    // Parking covers the preparation only. Cells that merely scroll out of view are handed back by
    // layoutElements and leave the hierarchy at once.
    parking_ = false;
    layoutElements();
    detachParked();
}

void CollectionView::detachParked() {
    if (parked_.empty()) return;
    auto parked = std::move(parked_);
    parked_.clear();
    std::set<const View*> shown;
    for (auto& [key, s] : shown_) shown.insert(s.view.get());
    // A parked view stays if it is shown again, and is left alone if it has since been given
    // another superview.
    for (auto& view : parked)
        if (view->superview().get() == this && !shown.count(view.get())) view->removeFromSuperview();
}

// Cells and supplementary views come from the data source, decoration views from their pool or the
// layout's factory. A cell is never null, since a plain one stands in; the other two may be, and
// the caller then skips the element.
std::shared_ptr<CollectionReusableView> CollectionView::makeElement(const CollectionViewLayoutAttributes& a) {
    auto ds = dataSource();
    switch (a.representedElementCategory()) {
    case CollectionElementCategory::Cell: {
        std::shared_ptr<CollectionViewCell> cell;
        if (ds) cell = ds->collectionViewCellForItemAtIndexPath(*this, a.indexPath());
        if (!cell) cell = CollectionViewCell::create(a.frame());
        return cell;
    }
    case CollectionElementCategory::SupplementaryView:
        if (!ds) return nullptr;
        return ds->collectionViewViewForSupplementaryElementOfKind(*this, a.representedElementKind().value_or(""),
                                                                   a.indexPath());
    case CollectionElementCategory::DecorationView: {
        std::string kind = a.representedElementKind().value_or("");
        auto& pool = pools_[poolKey("decoration:" + kind, "")];
        if (!pool.empty()) {
            auto view = pool.back();
            pool.pop_back();
            view->prepareForReuse();
            return view;
        }
        auto factory = layout_ ? layout_->decorationFactory(kind) : nullptr;
        return factory ? factory(a.frame()) : nullptr;
    }
    }
    return nullptr;
}

// Brings the screen in line with the layout: collects the wanted elements, hands back the rest,
// then creates or updates each wanted one and stacks them. Views that stay are placed again too,
// since their attributes may have changed.
void CollectionView::layoutElements() {
    if (!layout_) return;
    Rect visible = bounds();
    auto attributes = layout_->layoutAttributesForElementsInRect(visible);
    std::map<Key, std::shared_ptr<CollectionViewLayoutAttributes>> wanted;
    std::vector<Key> order;
    for (auto& a : attributes) {
        if (!a || a->hidden()) continue;
        Key key{int(a->representedElementCategory()), a->representedElementKind().value_or(""), a->indexPath()};
        // If the layout returns an element twice, the first attributes count. `order` keeps the
        // layout's sequence, which the sorted map loses and the stacking below needs.
        if (wanted.emplace(key, a).second) order.push_back(key);
    }
    // Out of the map first, then handed back: a delegate told of one may look at what is shown.
    std::vector<decltype(shown_)::node_type> gone;
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (wanted.count(it->first))
            ++it;
        else
            gone.push_back(shown_.extract(it++));
    }
    // Done before any view is made, so a cell that scrolls out at one edge can be dequeued for the
    // item that enters at the other in the same pass.
    for (auto& node : gone) enqueue(node.key(), node.mapped());
    auto d = collectionDelegate();
    for (auto& key : order) {
        auto& a = wanted[key];
        auto it = shown_.find(key);
        bool fresh = it == shown_.end();
        if (fresh) {
            auto view = makeElement(*a);
            // Nothing is recorded for the element, so the data source or factory is asked again on
            // the next pass.
            if (!view) continue;
            // Laid out again as one that enters, also when it was parked in place.
            view->setNeedsLayout();
            it = shown_.emplace(key, Shown{view, a}).first;
        }
        it->second.attributes = a;
        auto& view = it->second.view;
        view->setTransform(a->transform());
        view->setCenter(a->center());
        // Only the size comes from the layout. The origin is kept, because a view may have
        // scrolled or shifted its own content with it.
        view->setBounds(Rect(view->bounds().origin, a->size()));
        view->setAlpha(a->alpha());
        view->applyLayoutAttributes(*a);
        auto cell = std::dynamic_pointer_cast<CollectionViewCell>(view);
        if (key.category == int(CollectionElementCategory::Cell) && cell) {
            // selected_ decides, not the cell: a recycled cell may still carry the state of the
            // item it showed before.
            bool isSelected = selected_.count(key.indexPath) > 0;
            if (cell->selected() != isSelected) cell->setSelected(isSelected);
        }
        // The delegate hears of an element once, as it enters, when its geometry and selection are
        // already set. Decoration views are not reported.
        if (fresh && d) {
            if (key.category == int(CollectionElementCategory::Cell) && cell)
                d->collectionViewWillDisplayCell(*this, *cell, key.indexPath);
            else if (key.category == int(CollectionElementCategory::SupplementaryView))
                d->collectionViewWillDisplaySupplementaryView(*this, *view, key.kind, key.indexPath);
        }
    }
    // Elements stack by z-index (the layout's order within one z-index), above the background view and below
    // whatever else the app put into the collection view.
    std::vector<std::pair<Key, int64_t>> stack;
    for (auto& key : order)
        if (shown_.count(key)) stack.emplace_back(key, wanted[key]->zIndex());
    // The sort is stable, so elements A, B and C with z-indexes 0, 1 and 0 are stacked A, C, B.
    std::stable_sort(stack.begin(), stack.end(), [](auto& a, auto& b) { return a.second < b.second; });
    int64_t index = backgroundView_ && backgroundView_->superview().get() == this ? 1 : 0;
    for (auto& [key, z] : stack) {
        auto& view = shown_[key].view;
        auto& subs = subviews();
        // A view already in its slot is not inserted again, so a pass that changes nothing leaves
        // the hierarchy untouched.
        if (static_cast<size_t>(index) >= subs.size() || subs[static_cast<size_t>(index)] != view)
            insertSubview(view, index);
        ++index;
    }
    // The frame follows the visible rectangle, so the background stands still while the content
    // scrolls.
    if (backgroundView_) backgroundView_->setFrame(visible);
    // Comes last because the loop above has just put the cell at its layout position.
    // movingTarget_ is set whenever movingFrom_ is, so it needs no check of its own.
    if (movingFrom_ && movingPosition_)
        if (auto cell = shownCell(*movingTarget_)) cell->setCenter(*movingPosition_);
}

// ---- what is shown ----

std::shared_ptr<CollectionViewCell> CollectionView::shownCell(const IndexPath& indexPath) const {
    auto it = shown_.find(Key{int(CollectionElementCategory::Cell), "", indexPath});
    return it == shown_.end() ? nullptr : std::dynamic_pointer_cast<CollectionViewCell>(it->second.view);
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& indexPath) {
    // Pending work is laid out first, so a caller who asks right after reloadData gets a cell of
    // the new data.
    if (needsReload_ || !layout_ || layout_->needsPreparation()) layoutIfNeeded();
    return shownCell(indexPath);
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() {
    std::vector<std::shared_ptr<CollectionViewCell>> cells;
    for (auto& p : indexPathsForVisibleItems()) cells.push_back(shownCell(p));
    return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() {
    if (needsReload_ || !layout_ || layout_->needsPreparation()) layoutIfNeeded();
    std::vector<IndexPath> result;
    for (auto& [key, s] : shown_)
        if (key.category == int(CollectionElementCategory::Cell)) result.push_back(key.indexPath);
    return result;
}

// Compares by identity and starts no layout; a cell waiting in a pool has no index path.
std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
    for (auto& [key, s] : shown_)
        if (s.view.get() == &cell && key.category == int(CollectionElementCategory::Cell)) return key.indexPath;
    return std::nullopt;
}

// Asks the layout rather than the shown views. The layout takes a rectangle, so a 1 by 1 square
// about the point fetches candidates, and the exact frame test follows. On equal z-index the later
// element wins, as it is the one stacked on top.
std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) {
    if (!layout_) return std::nullopt;
    prepareIfNeeded();
    std::optional<IndexPath> found;
    int64_t topZ = 0;
    for (auto& a : layout_->layoutAttributesForElementsInRect(Rect(point.x - 0.5, point.y - 0.5, 1, 1))) {
        if (!a || a->hidden() || a->representedElementCategory() != CollectionElementCategory::Cell) continue;
        if (!a->frame().contains(point)) continue;
        if (!found || a->zIndex() >= topZ) {
            found = a->indexPath();
            topZ = a->zIndex();
        }
    }
    return found;
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryViewForElementKind(const std::string& kind,
                                                                                        const IndexPath& indexPath) {
    if (needsReload_ || !layout_ || layout_->needsPreparation()) layoutIfNeeded();
    auto it = shown_.find(Key{int(CollectionElementCategory::SupplementaryView), kind, indexPath});
    return it == shown_.end() ? nullptr : it->second.view;
}

std::vector<std::shared_ptr<CollectionReusableView>> CollectionView::visibleDecorationViews() {
    if (needsReload_ || !layout_ || layout_->needsPreparation()) layoutIfNeeded();
    std::vector<std::shared_ptr<CollectionReusableView>> views;
    for (auto& [key, s] : shown_)
        if (key.category == int(CollectionElementCategory::DecorationView)) views.push_back(s.view);
    return views;
}

// Also answers for items off screen, since it needs only a prepared layout and no view.
std::shared_ptr<CollectionViewLayoutAttributes>
CollectionView::layoutAttributesForItemAtIndexPath(const IndexPath& indexPath) {
    if (!layout_) return nullptr;
    prepareIfNeeded();
    return layout_->layoutAttributesForItemAtIndexPath(indexPath);
}

// ---- selection ----

void CollectionView::applySelection(const IndexPath& indexPath, bool select) {
    if (select)
        selected_.insert(indexPath);
    else
        selected_.erase(indexPath);
    if (auto cell = shownCell(indexPath); cell && cell->selected() != select) cell->setSelected(select);
}

// Selection by the program: the delegate is neither asked nor told. A null path clears the
// selection, in either mode.
void CollectionView::selectItemAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated,
                                           unsigned scrollPosition) {
    if (!indexPath || !allowsMultipleSelection_) {
        // A copy, because applySelection erases from selected_ during the loop.
        auto previous = selected_;
        for (auto& p : previous)
            if (!indexPath || p != *indexPath) applySelection(p, false);
    }
    if (!indexPath) return;
    applySelection(*indexPath, true);
    if (scrollPosition != CollectionViewScrollPositionNone)
        scrollToItemAtIndexPath(*indexPath, scrollPosition, animated);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& indexPath, bool) { applySelection(indexPath, false); }

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
    return std::vector<IndexPath>(selected_.begin(), selected_.end());
}

// Selection by touch, where the delegate may refuse and is told of each change. With multiple
// selection a tap on a selected item deselects it; with single selection it is reported as
// selected again.
void CollectionView::userSelectItem(const IndexPath& indexPath) {
    if (!allowsSelection_) return;
    auto keep = shared_from_this();
    auto d = collectionDelegate();
    if (allowsMultipleSelection_ && selected_.count(indexPath)) {
        if (d && !d->collectionViewShouldDeselectItemAtIndexPath(*this, indexPath)) return;
        applySelection(indexPath, false);
        if (d) d->collectionViewDidDeselectItemAtIndexPath(*this, indexPath);
        return;
    }
    // Asked before anything is deselected, so a refused tap leaves the old selection as it was.
    if (d && !d->collectionViewShouldSelectItemAtIndexPath(*this, indexPath)) return;
    if (!allowsMultipleSelection_) {
        auto previous = selected_;
        for (auto& p : previous) {
            if (p == indexPath) continue;
            applySelection(p, false);
            if (d) d->collectionViewDidDeselectItemAtIndexPath(*this, p);
        }
    }
    applySelection(indexPath, true);
    if (d) d->collectionViewDidSelectItemAtIndexPath(*this, indexPath);
}

void CollectionView::scrollToItemAtIndexPath(const IndexPath& indexPath, unsigned position, bool animated) {
    auto a = layoutAttributesForItemAtIndexPath(indexPath);
    if (!a) return;
    Rect item = a->frame();
    Rect b = bounds();
    EdgeInsets inset = contentInset();
    Point offset = b.origin;
    // Where several flags for one axis are set, the last one tested wins. For an item from 500 to
    // 560 in a view 400 high without insets, top gives 500, centred 330 and bottom 160.
    if (position & CollectionViewScrollPositionTop) offset.y = item.minY() - inset.top;
    if (position & CollectionViewScrollPositionCenteredVertically) offset.y = item.midY() - b.size.height / 2;
    if (position & CollectionViewScrollPositionBottom) offset.y = item.maxY() - b.size.height + inset.bottom;
    if (position & CollectionViewScrollPositionLeft) offset.x = item.minX() - inset.left;
    if (position & CollectionViewScrollPositionCenteredHorizontally) offset.x = item.midX() - b.size.width / 2;
    if (position & CollectionViewScrollPositionRight) offset.x = item.maxX() - b.size.width + inset.right;
    // Without a position it scrolls vertically by the least that brings the item into view. With
    // 100 to 500 visible, an item from 480 to 540 gives offset 140, and one already inside leaves
    // it unchanged.
    if (position == CollectionViewScrollPositionNone) {
        if (item.minY() < b.minY() + inset.top)
            offset.y = item.minY() - inset.top;
        else if (item.maxY() > b.maxY() - inset.bottom)
            offset.y = item.maxY() - b.size.height + inset.bottom;
    }
    Size content = contentSize();
    // The inner max keeps the upper limit from falling below the lower, which std::clamp requires.
    // Content 300 wide in a view 400 wide, without insets, gives limits 0 and 0 rather than 0 and
    // -100.
    offset.x = std::clamp(offset.x, -inset.left, std::max(-inset.left, content.width + inset.right - b.size.width));
    offset.y = std::clamp(offset.y, -inset.top, std::max(-inset.top, content.height + inset.bottom - b.size.height));
    setContentOffset(offset, animated);
}

// ---- interactive movement ----

bool CollectionView::beginInteractiveMovementForItemAtIndexPath(const IndexPath& indexPath) {
    auto ds = dataSource();
    if (movingFrom_ || !ds || !ds->respondsToMoveItem() || !ds->collectionViewCanMoveItemAtIndexPath(*this, indexPath))
        return false;
    if (!layoutAttributesForItemAtIndexPath(indexPath)) return false;
    movingFrom_ = indexPath;
    movingTarget_ = indexPath;
    return true;
}

// Each step starts from the last target and only records the new one; the data source hears of the
// move when it ends.
void CollectionView::updateInteractiveMovementTargetPosition(Point position) {
    if (!movingFrom_ || !layout_) return;
    movingPosition_ = position;
    movingTarget_ = layout_->targetIndexPathForInteractivelyMovingItem(*movingTarget_, position);
    setNeedsLayout();
}

void CollectionView::endInteractiveMovement() {
    if (!movingFrom_) return;
    auto from = *movingFrom_, to = *movingTarget_;
    // The move is closed before the data source is called, so code that runs from there finds no
    // movement in progress.
    movingFrom_.reset();
    movingTarget_.reset();
    movingPosition_.reset();
    auto keep = shared_from_this();
    if (from != to)
        if (auto ds = dataSource()) ds->collectionViewMoveItemAtIndexPath(*this, from, to);
    // Runs also when the item ends where it began: the selection comes out unchanged, and the
    // refresh returns the cell to its layout position.
    moveItemAtIndexPath(from, to);
}

// The data source has not been told of anything yet, so dropping the state and laying out again is
// enough to undo the move.
void CollectionView::cancelInteractiveMovement() {
    movingFrom_.reset();
    movingTarget_.reset();
    movingPosition_.reset();
    setNeedsLayout();
}

// ---- touches ----

void CollectionView::touchesBegan(const TouchSet& touches, const Event*) {
    touchedItem_.reset();
    if (touches.empty() || !allowsSelection_) return;
    auto p = indexPathForItemAtPoint(touches.front()->locationInView(this));
    if (!p) return;
    // Noted before the delegate is asked about highlighting, so an item that may not be
    // highlighted can still be selected when the touch ends.
    touchedItem_ = p;
    auto keep = shared_from_this();
    auto d = collectionDelegate();
    if (d && !d->collectionViewShouldHighlightItemAtIndexPath(*this, *p)) return;
    if (auto cell = shownCell(*p)) cell->setHighlighted(true);
    if (d) d->collectionViewDidHighlightItemAtIndexPath(*this, *p);
}

// Moving the finger leaves the highlight alone; the place where it lifts decides about the
// selection.
void CollectionView::touchesMoved(const TouchSet&, const Event*) {}

void CollectionView::touchesEnded(const TouchSet& touches, const Event*) {
    auto p = touchedItem_;
    touchedItem_.reset();
    if (!p || touches.empty()) return;
    auto keep = shared_from_this();
    // If the cell scrolled away meanwhile, enqueue has already cleared its highlight, and no
    // unhighlight is reported here.
    if (auto cell = shownCell(*p); cell && cell->highlighted()) {
        cell->setHighlighted(false);
        if (auto d = collectionDelegate()) d->collectionViewDidUnhighlightItemAtIndexPath(*this, *p);
    }
    // Selects only if the finger lifts over the item it went down on.
    if (indexPathForItemAtPoint(touches.front()->locationInView(this)) == p) userSelectItem(*p);
}

// Ends the highlight as touchesEnded does, but selects nothing.
void CollectionView::touchesCancelled(const TouchSet&, const Event*) {
    auto p = touchedItem_;
    touchedItem_.reset();
    if (!p) return;
    if (auto cell = shownCell(*p); cell && cell->highlighted()) {
        cell->setHighlighted(false);
        if (auto d = collectionDelegate()) d->collectionViewDidUnhighlightItemAtIndexPath(*this, *p);
    }
}

} // namespace platform::ui
