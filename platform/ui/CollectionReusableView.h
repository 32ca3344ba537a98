#pragma once

#include "platform/ui/View.h"

#include <optional>
#include <string>

namespace platform::ui {

class CollectionViewLayoutAttributes;

// A view a collection view shows for an element (a supplementary view such as a section header, or a decoration
// view) and hands out again from its reuse pool. applyLayoutAttributes is called with the element's attributes
// after the view has been placed (subclasses read their own attribute fields there).
class CollectionReusableView : public View {
    APP_OBJECT(CollectionReusableView, View, "UICollectionReusableView")

public:
    const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(const std::optional<std::string>& identifier) { reuseIdentifier_ = identifier; }
    virtual void prepareForReuse() {}
    virtual void applyLayoutAttributes(const CollectionViewLayoutAttributes& /*attributes*/) {}

protected:
    CollectionReusableView() = default;

private:
    std::optional<std::string> reuseIdentifier_;
};

} // namespace platform::ui
