/*
 * Duplicates the attributes: copyInto() runs first, then the colour is set separately.
 */
#include "quotes/pages/ECCollectionViewLayoutAttributes.h"

std::shared_ptr<platform::ui::CollectionViewLayoutAttributes> ECCollectionViewLayoutAttributes::copy() const {
    auto other = ECCollectionViewLayoutAttributes::create();
    copyInto(*other);
    other->color = color;
    return other;
}
