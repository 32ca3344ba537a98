/*
 * Lets the user lift a collection view cell by a long press and drag it to a new place.
 * prepareLayout puts the recognizer on the view, and its states then run lift, follow and drop.
 * While selected_ is set, the real cell is hidden through its layout attributes and a snapshot in
 * currentView_ moves with the finger; selected_ follows the item from step to step. A lift needs a
 * data source of the reorderable type, while the delegate is optional.
 */
#include "platform/ui/ReorderableCollectionViewFlowLayout.h"

#include "platform/graphics/Image.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/ReorderableCollectionViewDataSource.h"
#include "platform/ui/ReorderableCollectionViewDelegateFlowLayout.h"
#include "platform/ui/Snapshot.h"

namespace platform::ui {

namespace {

std::shared_ptr<ReorderableCollectionViewDataSource> reorderSource(CollectionView& cv) {
    return std::dynamic_pointer_cast<ReorderableCollectionViewDataSource>(cv.dataSource());
}

std::shared_ptr<ReorderableCollectionViewDelegateFlowLayout> reorderDelegate(CollectionView& cv) {
    return std::dynamic_pointer_cast<ReorderableCollectionViewDelegateFlowLayout>(cv.collectionDelegate());
}

} // namespace

ReorderableCollectionViewFlowLayout::~ReorderableCollectionViewFlowLayout() {
    // The snapshot is a subview of the collection view, which would keep showing it after the
    // layout is gone.
    if (currentView_) currentView_->removeFromSuperview();
}

void ReorderableCollectionViewFlowLayout::prepareLayout() {
    CollectionViewFlowLayout::prepareLayout();
    auto cv = collectionView();
    // Layout is prepared again and again, but the recognizer moves only when the collection view
    // is a different one.
    if (!cv || installedOn_.lock() == cv) return;
    if (!longPress_) {
        longPress_ = LongPressGestureRecognizer::create();
        longPress_->addTarget(sharedAs<ReorderableCollectionViewFlowLayout>(),
                              &ReorderableCollectionViewFlowLayout::handleLongPress);
    }
    if (auto old = installedOn_.lock()) old->removeGestureRecognizer(longPress_.get());
    cv->addGestureRecognizer(longPress_);
    installedOn_ = cv;
}

std::vector<CollectionViewLayout::Attributes>
ReorderableCollectionViewFlowLayout::layoutAttributesForElementsInRect(const Rect& rect) {
    auto attributes = CollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
    // The category is checked as well as the path, since a header or footer can carry the same
    // index path as the lifted cell.
    if (selected_)
        for (auto& a : attributes)
            if (a && a->representedElementCategory() == CollectionElementCategory::Cell && a->indexPath() == *selected_)
                a->setHidden(true);
    return attributes;
}

void ReorderableCollectionViewFlowLayout::handleLongPress(GestureRecognizer& recognizer) {
    auto cv = collectionView();
    if (!cv) return;
    const Point location = recognizer.locationInView(cv.get());
    switch (recognizer.state()) {
    case GestureRecognizerState::Began: lift(location); break;
    case GestureRecognizerState::Changed: follow(location); break;
    case GestureRecognizerState::Ended:
    case GestureRecognizerState::Cancelled: drop(); break;
    default: break;
    }
}

void ReorderableCollectionViewFlowLayout::lift(Point location) {
    auto cv = collectionView();
    auto source = cv ? reorderSource(*cv) : nullptr;
    if (!source || selected_) return;
    auto indexPath = cv->indexPathForItemAtPoint(location);
    if (!indexPath || !source->collectionViewCanMoveItemAtIndexPath(*cv, *indexPath)) return;
    auto cell = cv->cellForItemAtIndexPath(*indexPath);
    if (!cell) return;
    // The delegate runs outside code that could release this layout, so it is held until the
    // method ends.
    auto keep = shared_from_this();
    auto delegate = reorderDelegate(*cv);
    if (delegate) delegate->collectionViewLayoutWillBeginDraggingItemAtIndexPath(*cv, *this, *indexPath);

    // A dropped picture still settling goes at once.
    removeCurrentView();
    auto picture = ImageView::create(Rect(Point(), cell->frame().size));
    // Taken before selected_ is set and the layout invalidated, because after that the cell is
    // hidden.
    picture->setImage(snapshotImage(*cell));
    currentView_ = View::create(cell->frame());
    currentView_->addSubview(picture);
    cv->addSubview(currentView_);
    // Keeps the picture from jumping to the finger: a cell centred at (100, 200) and touched at
    // (90, 180) gives (10, 20), so a finger at (150, 180) puts the centre at (160, 200).
    grabOffset_ = Point(currentView_->center().x - location.x, currentView_->center().y - location.y);

    selected_ = indexPath;
    invalidateLayout();
    if (delegate) delegate->collectionViewLayoutDidBeginDraggingItemAtIndexPath(*cv, *this, *indexPath);
}

void ReorderableCollectionViewFlowLayout::follow(Point location) {
    auto cv = collectionView();
    if (!cv || !selected_ || !currentView_) return;
    const Point center(location.x + grabOffset_.x, location.y + grabOffset_.y);
    currentView_->setCenter(center);
    // The picture's centre picks the place, not the finger, which may hold the cell near an edge.
    auto target = cv->indexPathForItemAtPoint(center);
    auto source = reorderSource(*cv);
    if (!target || *target == *selected_ || !source) return;
    const IndexPath from = *selected_;
    if (!source->collectionViewItemAtIndexPathCanMoveToIndexPath(*cv, from, *target)) return;
    auto keep = shared_from_this();
    source->collectionViewItemAtIndexPathWillMoveToIndexPath(*cv, from, *target);
    // Set before the move, so that a layout pass during it hides the item at its new path and not
    // the neighbour that takes the old one.
    selected_ = *target;
    cv->moveItemAtIndexPath(from, *target);
    source->collectionViewItemAtIndexPathDidMoveToIndexPath(*cv, from, *target);
}

void ReorderableCollectionViewFlowLayout::drop() {
    auto cv = collectionView();
    if (!cv || !selected_) return;
    const IndexPath indexPath = *selected_;
    auto keep = shared_from_this();
    auto delegate = reorderDelegate(*cv);
    if (delegate) delegate->collectionViewLayoutWillEndDraggingItemAtIndexPath(*cv, *this, indexPath);
    // Once this is cleared, the next layout pass shows the real cell again while the picture is
    // still settling.
    selected_.reset();
    invalidateLayout();
    auto place = layoutAttributesForItemAtIndexPath(indexPath);
    auto picture = currentView_;
    std::weak_ptr<ReorderableCollectionViewFlowLayout> weak = sharedAs<ReorderableCollectionViewFlowLayout>();
    std::weak_ptr<CollectionView> weakView = cv;
    // The layout and the view are captured weakly so that a settling drop does not keep them
    // alive; the picture is captured strongly so that it can be removed even when the layout is
    // gone.
    View::animateWithDuration(
        kDropDuration,
        [picture, place] {
            if (picture && place) picture->setFrame(place->frame());
        },
        [weak, weakView, picture, indexPath](bool) {
            if (picture) picture->removeFromSuperview();
            auto self = weak.lock();
            if (!self) return;
            // A new lift during the settling may have put its own picture here, and that one must
            // stay.
            if (self->currentView_ == picture) self->currentView_.reset();
            auto view = weakView.lock();
            if (!view) return;
            if (auto d = reorderDelegate(*view))
                d->collectionViewLayoutDidEndDraggingItemAtIndexPath(*view, *self, indexPath);
        });
}

void ReorderableCollectionViewFlowLayout::removeCurrentView() {
    if (currentView_) currentView_->removeFromSuperview();
    currentView_.reset();
}

} // namespace platform::ui
