#pragma once

#include "platform/graphics/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <string>

namespace platform::ui {

class CollectionReusableView;
class CollectionView;
class CollectionViewCell;

// What a collection view tells its delegate beside the scroll view's callbacks; every method is optional.
// Selection in code tells nothing; a tap asks shouldHighlight and shouldSelect and tells didSelect after the cell
// is selected.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual bool collectionViewShouldHighlightItemAtIndexPath(CollectionView& /*collectionView*/,
                                                              const IndexPath& /*indexPath*/) {
        return true;
    }
    virtual void collectionViewDidHighlightItemAtIndexPath(CollectionView& /*collectionView*/,
                                                           const IndexPath& /*indexPath*/) {}
    virtual void collectionViewDidUnhighlightItemAtIndexPath(CollectionView& /*collectionView*/,
                                                             const IndexPath& /*indexPath*/) {}
    virtual bool collectionViewShouldSelectItemAtIndexPath(CollectionView& /*collectionView*/,
                                                           const IndexPath& /*indexPath*/) {
        return true;
    }
    virtual void collectionViewDidSelectItemAtIndexPath(CollectionView& /*collectionView*/,
                                                        const IndexPath& /*indexPath*/) {}
    virtual bool collectionViewShouldDeselectItemAtIndexPath(CollectionView& /*collectionView*/,
                                                             const IndexPath& /*indexPath*/) {
        return true;
    }
    virtual void collectionViewDidDeselectItemAtIndexPath(CollectionView& /*collectionView*/,
                                                          const IndexPath& /*indexPath*/) {}
    virtual void collectionViewWillDisplayCell(CollectionView& /*collectionView*/, CollectionViewCell& /*cell*/,
                                               const IndexPath& /*indexPath*/) {}
    virtual void collectionViewDidEndDisplayingCell(CollectionView& /*collectionView*/, CollectionViewCell& /*cell*/,
                                                    const IndexPath& /*indexPath*/) {}
    virtual void collectionViewWillDisplaySupplementaryView(CollectionView& /*collectionView*/,
                                                            CollectionReusableView& /*view*/,
                                                            const std::string& /*kind*/,
                                                            const IndexPath& /*indexPath*/) {}
};

} // namespace platform::ui
