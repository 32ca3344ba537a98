#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/CollectionViewDelegate.h"

#include <optional>

namespace platform::ui {

class CollectionViewLayout;

// What a flow layout asks the collection view's delegate per item and per section; an answer not given
// (std::nullopt) is the layout's own value.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
public:
    virtual std::optional<Size> collectionViewLayoutSizeForItemAtIndexPath(CollectionView& /*collectionView*/,
                                                                           CollectionViewLayout& /*layout*/,
                                                                           const IndexPath& /*indexPath*/) {
        return std::nullopt;
    }
    virtual std::optional<EdgeInsets> collectionViewLayoutInsetForSectionAtIndex(CollectionView& /*collectionView*/,
                                                                                 CollectionViewLayout& /*layout*/,
                                                                                 int64_t /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<double>
    collectionViewLayoutMinimumLineSpacingForSectionAtIndex(CollectionView& /*collectionView*/,
                                                            CollectionViewLayout& /*layout*/, int64_t /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<double> collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
        CollectionView& /*collectionView*/, CollectionViewLayout& /*layout*/, int64_t /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<Size> collectionViewLayoutReferenceSizeForHeaderInSection(CollectionView& /*collectionView*/,
                                                                                    CollectionViewLayout& /*layout*/,
                                                                                    int64_t /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<Size> collectionViewLayoutReferenceSizeForFooterInSection(CollectionView& /*collectionView*/,
                                                                                    CollectionViewLayout& /*layout*/,
                                                                                    int64_t /*section*/) {
        return std::nullopt;
    }
};

} // namespace platform::ui
