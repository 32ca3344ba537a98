#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/IndexPath.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace platform::ui {

// Element kinds of a flow layout's section headers and footers (the toolkit's names).
inline constexpr const char* kCollectionElementKindSectionHeader = "UICollectionElementKindSectionHeader";
inline constexpr const char* kCollectionElementKindSectionFooter = "UICollectionElementKindSectionFooter";

enum class CollectionElementCategory { Cell = 0, SupplementaryView = 1, DecorationView = 2 };

// Where and how one element of a collection view shows: a cell, a supplementary view of a kind (headers and
// footers) or a decoration view of a kind, at an index path. Layouts may use a subclass with fields of their own
// (the layout's layoutAttributes factory makes it); copy() must then copy those fields too.
class CollectionViewLayoutAttributes : public Object {
    APP_OBJECT(CollectionViewLayoutAttributes, Object, "UICollectionViewLayoutAttributes")

public:
    template <class T = CollectionViewLayoutAttributes>
    static std::shared_ptr<T> forCellWithIndexPath(const IndexPath& indexPath);
    template <class T = CollectionViewLayoutAttributes>
    static std::shared_ptr<T> forSupplementaryViewOfKind(const std::string& kind, const IndexPath& indexPath);
    template <class T = CollectionViewLayoutAttributes>
    static std::shared_ptr<T> forDecorationViewOfKind(const std::string& kind, const IndexPath& indexPath);

    CollectionElementCategory representedElementCategory() const { return category_; }
    // Null for cells.
    const std::optional<std::string>& representedElementKind() const { return kind_; }
    const IndexPath& indexPath() const { return indexPath_; }
    void setIndexPath(const IndexPath& indexPath) { indexPath_ = indexPath; }
    // Makes these the attributes of a cell, supplementary or decoration view (what the factories do).
    void setElement(CollectionElementCategory category, const std::optional<std::string>& kind,
                    const IndexPath& indexPath);

    const Rect& frame() const { return frame_; }
    void setFrame(const Rect& frame) { frame_ = frame; }
    Point center() const { return frame_.center(); }
    void setCenter(Point center);
    Size size() const { return frame_.size; }
    void setSize(Size size);
    const AffineTransform& transform() const { return transform_; }
    void setTransform(const AffineTransform& transform) { transform_ = transform; }
    double alpha() const { return alpha_; }
    void setAlpha(double alpha) { alpha_ = alpha; }
    int64_t zIndex() const { return zIndex_; }
    void setZIndex(int64_t zIndex) { zIndex_ = zIndex; }
    bool hidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }

    // A copy of the same class (for attributes made by the factories above) with the base fields; subclasses
    // that have fields of their own override it to copy them too.
    virtual std::shared_ptr<CollectionViewLayoutAttributes> copy() const;

protected:
    CollectionViewLayoutAttributes() = default;

    // Copies this object's base fields into another (for subclasses' copies).
    void copyInto(CollectionViewLayoutAttributes& other) const;

private:
    template <class T>
    static std::shared_ptr<T> make() {
        static_assert(std::is_same_v<decltype(T::create()), std::shared_ptr<T>>,
                      "attributes classes declare APP_OBJECT, so that create() makes one of them");
        auto a = T::create();
        a->maker_ = [] { return std::static_pointer_cast<CollectionViewLayoutAttributes>(T::create()); };
        return a;
    }

    std::function<std::shared_ptr<CollectionViewLayoutAttributes>()> maker_;
    CollectionElementCategory category_ = CollectionElementCategory::Cell;
    std::optional<std::string> kind_;
    IndexPath indexPath_;
    Rect frame_;
    AffineTransform transform_;
    double alpha_ = 1;
    int64_t zIndex_ = 0;
    bool hidden_ = false;
};

template <class T>
std::shared_ptr<T> CollectionViewLayoutAttributes::forCellWithIndexPath(const IndexPath& indexPath) {
    auto a = make<T>();
    a->setElement(CollectionElementCategory::Cell, std::nullopt, indexPath);
    return a;
}

template <class T>
std::shared_ptr<T> CollectionViewLayoutAttributes::forSupplementaryViewOfKind(const std::string& kind,
                                                                              const IndexPath& indexPath) {
    auto a = make<T>();
    a->setElement(CollectionElementCategory::SupplementaryView, kind, indexPath);
    return a;
}

template <class T>
std::shared_ptr<T> CollectionViewLayoutAttributes::forDecorationViewOfKind(const std::string& kind,
                                                                           const IndexPath& indexPath) {
    auto a = make<T>();
    a->setElement(CollectionElementCategory::DecorationView, kind, indexPath);
    return a;
}

} // namespace platform::ui
