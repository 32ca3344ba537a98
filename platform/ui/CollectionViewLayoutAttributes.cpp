/*
 * Changes and copies the attributes of one element; the frame is the only stored geometry, so
 * setting the center or size rewrites it.
 */
#include "platform/ui/CollectionViewLayoutAttributes.h"

namespace platform::ui {

void CollectionViewLayoutAttributes::setElement(CollectionElementCategory category,
                                                const std::optional<std::string>& kind, const IndexPath& indexPath) {
    category_ = category;
    // A cell drops any kind passed in.
    kind_ = category == CollectionElementCategory::Cell ? std::nullopt : kind;
    indexPath_ = indexPath;
}

void CollectionViewLayoutAttributes::setCenter(Point center) {
    frame_.origin = {center.x - frame_.size.width / 2, center.y - frame_.size.height / 2};
}

void CollectionViewLayoutAttributes::setSize(Size size) {
    // Read before the size changes, because it is derived from the frame: 10 by 10 at (0, 0)
    // resized to 20 by 20 moves to (-5, -5).
    Point c = center();
    frame_.size = size;
    setCenter(c);
}

void CollectionViewLayoutAttributes::copyInto(CollectionViewLayoutAttributes& other) const {
    other.category_ = category_;
    other.kind_ = kind_;
    other.indexPath_ = indexPath_;
    other.frame_ = frame_;
    other.transform_ = transform_;
    other.alpha_ = alpha_;
    other.zIndex_ = zIndex_;
    other.hidden_ = hidden_;
    // Passing the maker on lets a copy of a copy keep the class too.
    other.maker_ = maker_;
}

std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewLayoutAttributes::copy() const {
    auto other = maker_ ? maker_() : CollectionViewLayoutAttributes::create();
    copyInto(*other);
    return other;
}

} // namespace platform::ui
