#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/graphics/IndexPath.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace platform::ui {

class CollectionReusableView;
class CollectionView;

// Where a collection view's elements go. The collection view asks prepareLayout once after every invalidation
// (reloads, size changes the layout asks for, invalidateLayout), then the content size and the attributes of the
// elements in the rectangle it shows. Subclasses override these; decoration views are registered here by kind.
class CollectionViewLayout : public Object {
    APP_OBJECT(CollectionViewLayout, Object, "UICollectionViewLayout")

public:
    using ViewFactory = std::function<std::shared_ptr<CollectionReusableView>(const Rect& frame)>;
    using Attributes = std::shared_ptr<CollectionViewLayoutAttributes>;

    std::shared_ptr<CollectionView> collectionView() const { return collectionView_.lock(); }

    virtual void prepareLayout() {}
    virtual Size collectionViewContentSize() const { return {}; }
    virtual std::vector<Attributes> layoutAttributesForElementsInRect(const Rect& rect);
    virtual Attributes layoutAttributesForItemAtIndexPath(const IndexPath& indexPath);
    virtual Attributes layoutAttributesForSupplementaryViewOfKind(const std::string& kind, const IndexPath& indexPath);
    virtual Attributes layoutAttributesForDecorationViewOfKind(const std::string& kind, const IndexPath& indexPath);
    // Whether a change of the collection view's bounds (scrolling or resizing) needs a new preparation.
    virtual bool shouldInvalidateLayoutForBoundsChange(const Rect& newBounds);
    // Where an item being moved interactively would go with the finger at the point: the item under it, or where
    // it is now.
    virtual IndexPath targetIndexPathForInteractivelyMovingItem(const IndexPath& previous, Point position);

    void invalidateLayout();
    bool needsPreparation() const { return invalid_; }

    // The attributes class of the layout (what it makes its attributes of), as a fresh object.
    virtual Attributes makeLayoutAttributes() const { return CollectionViewLayoutAttributes::forCellWithIndexPath({}); }

    // Decoration views by kind, made at the element's frame.
    void registerDecorationFactory(ViewFactory factory, const std::string& kind);
    template <class T>
    void registerClassForDecorationViewOfKind(const std::string& kind);
    ViewFactory decorationFactory(const std::string& kind) const;

    // Passkey (see Clock.h): the collection view that uses the layout attaches it and runs its preparation.
    class CollectionViewKey {
        friend class CollectionView;
        CollectionViewKey() = default;
    };
    void setCollectionView(CollectionViewKey, const std::shared_ptr<CollectionView>& view) { collectionView_ = view; }
    void setNeedsPreparation(CollectionViewKey, bool needs) { invalid_ = needs; }

protected:
    CollectionViewLayout() = default;

private:
    std::weak_ptr<CollectionView> collectionView_;
    bool invalid_ = true;
    std::map<std::string, ViewFactory> decorations_;
};

template <class T>
void CollectionViewLayout::registerClassForDecorationViewOfKind(const std::string& kind) {
    static_assert(std::is_same_v<decltype(T::create(Rect())), std::shared_ptr<T>>,
                  "view classes declare APP_OBJECT, so that create(frame) makes one of them");
    registerDecorationFactory([](const Rect& frame) { return T::create(frame); }, kind);
}

} // namespace platform::ui
