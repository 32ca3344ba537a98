/*
 * Paints a row strip from its layout attributes. Attributes of another class clear the background,
 * so a reused strip keeps no earlier colour.
 */
#include "quotes/pages/ECCollectionReusableView.h"

#include "quotes/pages/ECCollectionViewLayoutAttributes.h"

void ECCollectionReusableView::applyLayoutAttributes(const platform::ui::CollectionViewLayoutAttributes& attributes) {
    CollectionReusableView::applyLayoutAttributes(attributes);
    const auto* colored = dynamic_cast<const ECCollectionViewLayoutAttributes*>(&attributes);
    setBackgroundColor(colored ? colored->color : std::nullopt);
}
