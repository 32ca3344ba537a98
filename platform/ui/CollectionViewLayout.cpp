/*
 * Supplies neutral defaults for a collection view layout (no elements, no attributes, no new
 * preparation on a bounds change) and keeps its invalidation flag and the table of decoration view
 * factories by kind.
 */
#include "platform/ui/CollectionViewLayout.h"

#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionView.h"

namespace platform::ui {

std::vector<CollectionViewLayout::Attributes> CollectionViewLayout::layoutAttributesForElementsInRect(const Rect&) {
    return {};
}

CollectionViewLayout::Attributes CollectionViewLayout::layoutAttributesForItemAtIndexPath(const IndexPath&) {
    return nullptr;
}

CollectionViewLayout::Attributes CollectionViewLayout::layoutAttributesForSupplementaryViewOfKind(const std::string&,
                                                                                                  const IndexPath&) {
    return nullptr;
}

CollectionViewLayout::Attributes CollectionViewLayout::layoutAttributesForDecorationViewOfKind(const std::string&,
                                                                                               const IndexPath&) {
    return nullptr;
}

bool CollectionViewLayout::shouldInvalidateLayoutForBoundsChange(const Rect&) { return false; }

IndexPath CollectionViewLayout::targetIndexPathForInteractivelyMovingItem(const IndexPath& previous, Point position) {
    auto cv = collectionView();
    if (!cv) return previous;
    // A point over no item gives an empty optional, so the moving item keeps its previous path.
    return cv->indexPathForItemAtPoint(position).value_or(previous);
}

void CollectionViewLayout::invalidateLayout() {
    // Raised even while no view is attached, so needsPreparation still reports the request later.
    invalid_ = true;
    if (auto cv = collectionView()) cv->setNeedsLayout();
}

void CollectionViewLayout::registerDecorationFactory(ViewFactory factory, const std::string& kind) {
    // Registering a kind again replaces its earlier factory.
    decorations_[kind] = std::move(factory);
}

CollectionViewLayout::ViewFactory CollectionViewLayout::decorationFactory(const std::string& kind) const {
    auto it = decorations_.find(kind);
    // An unknown kind gives an empty function; callers must test it, since calling one throws
    // std::bad_function_call.
    return it == decorations_.end() ? nullptr : it->second;
}

} // namespace platform::ui
