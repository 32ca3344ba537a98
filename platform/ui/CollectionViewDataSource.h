#pragma once

#include "platform/graphics/IndexPath.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::ui {

class CollectionReusableView;
class CollectionView;
class CollectionViewCell;

// Where a collection view's items come from. The item count and the cell are required. Interactive movement moves
// items only for a data source that implements moving, which it says with respondsToMoveItem.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;

    virtual int64_t numberOfSectionsInCollectionView(CollectionView& /*collectionView*/) { return 1; }
    virtual int64_t collectionViewNumberOfItemsInSection(CollectionView& collectionView, int64_t section) = 0;
    // A cell for the item, dequeued from the collection view; null gets an empty cell.
    virtual std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(CollectionView& collectionView,
                                                                                     const IndexPath& indexPath) = 0;
    // A supplementary view (a section header or footer) of the kind; null shows nothing there.
    virtual std::shared_ptr<CollectionReusableView>
    collectionViewViewForSupplementaryElementOfKind(CollectionView& /*collectionView*/, const std::string& /*kind*/,
                                                    const IndexPath& /*indexPath*/) {
        return nullptr;
    }
    virtual bool collectionViewCanMoveItemAtIndexPath(CollectionView& /*collectionView*/,
                                                      const IndexPath& /*indexPath*/) {
        return true;
    }
    virtual bool respondsToMoveItem() const { return false; }
    virtual void collectionViewMoveItemAtIndexPath(CollectionView& /*collectionView*/, const IndexPath& /*from*/,
                                                   const IndexPath& /*to*/) {}
};

} // namespace platform::ui
