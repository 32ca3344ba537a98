#pragma once

#include "platform/ui/CollectionViewDelegateFlowLayout.h"

namespace platform::ui {

// What a drag-to-reorder layout tells the collection view's delegate around a drag; every method is optional. The
// index path is the item's place when the callback runs (where it was lifted, or where it is dropped).
class ReorderableCollectionViewDelegateFlowLayout : public CollectionViewDelegateFlowLayout {
public:
    virtual void collectionViewLayoutWillBeginDraggingItemAtIndexPath(CollectionView& /*collectionView*/,
                                                                      CollectionViewLayout& /*layout*/,
                                                                      const IndexPath& /*indexPath*/) {}
    virtual void collectionViewLayoutDidBeginDraggingItemAtIndexPath(CollectionView& /*collectionView*/,
                                                                     CollectionViewLayout& /*layout*/,
                                                                     const IndexPath& /*indexPath*/) {}
    virtual void collectionViewLayoutWillEndDraggingItemAtIndexPath(CollectionView& /*collectionView*/,
                                                                    CollectionViewLayout& /*layout*/,
                                                                    const IndexPath& /*indexPath*/) {}
    virtual void collectionViewLayoutDidEndDraggingItemAtIndexPath(CollectionView& /*collectionView*/,
                                                                   CollectionViewLayout& /*layout*/,
                                                                   const IndexPath& /*indexPath*/) {}
};

} // namespace platform::ui
