#pragma once

#include "platform/ui/CollectionViewDataSource.h"

namespace platform::ui {

// What a drag-to-reorder layout asks of the collection view's data source beside the items: whether an item may be
// lifted (collectionViewCanMoveItemAtIndexPath), whether it may go to a place, and the two sides of each step it
// moves while the finger drags it. The data source moves its own model in one of the two callbacks; the collection
// view shows the new order on its next layout.
class ReorderableCollectionViewDataSource : public CollectionViewDataSource {
public:
    virtual bool collectionViewItemAtIndexPathCanMoveToIndexPath(CollectionView& /*collectionView*/,
                                                                 const IndexPath& /*from*/, const IndexPath& /*to*/) {
        return true;
    }
    virtual void collectionViewItemAtIndexPathWillMoveToIndexPath(CollectionView& /*collectionView*/,
                                                                  const IndexPath& /*from*/, const IndexPath& /*to*/) {}
    virtual void collectionViewItemAtIndexPathDidMoveToIndexPath(CollectionView& /*collectionView*/,
                                                                 const IndexPath& /*from*/, const IndexPath& /*to*/) {}
};

} // namespace platform::ui
