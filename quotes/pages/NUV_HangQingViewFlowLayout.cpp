/*
 * Adds a background strip behind the rows of a flow layout. prepareLayout sets the spacing and
 * registers the decoration class before the base class computes positions, and the strips are
 * later derived from the cell frames the base class returns.
 */
#include "quotes/pages/NUV_HangQingViewFlowLayout.h"

#include "quotes/pages/ECCollectionReusableView.h"
#include "quotes/pages/ECCollectionViewLayoutAttributes.h"

namespace ui = platform::ui;

ui::CollectionViewLayout::Attributes NUV_HangQingViewFlowLayout::makeLayoutAttributes() const {
    return ui::CollectionViewLayoutAttributes::forCellWithIndexPath<ECCollectionViewLayoutAttributes>({});
}

void NUV_HangQingViewFlowLayout::prepareLayout() {
    setMinimumLineSpacing(1.5);
    setMinimumInteritemSpacing(1.5);
    registerClassForDecorationViewOfKind<ECCollectionReusableView>(kSectionBackgroundKind);
    CollectionViewFlowLayout::prepareLayout();
}

std::vector<ui::CollectionViewLayout::Attributes>
NUV_HangQingViewFlowLayout::layoutAttributesForElementsInRect(const platform::Rect& rect) {
    auto elements = CollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
    const double width = collectionViewContentSize().width;
    const platform::EdgeInsets inset = sectionInset();
    std::vector<Attributes> strips;
    for (const auto& element : elements) {
        if (element->representedElementCategory() != ui::CollectionElementCategory::Cell) continue;
        const platform::Rect cell = element->frame();
        // Only a cell that starts exactly at the left inset begins a row, which gives one strip
        // per row rather than one per cell.
        if (cell.minX() != inset.left) continue;
        auto strip = ui::CollectionViewLayoutAttributes::forDecorationViewOfKind<ECCollectionViewLayoutAttributes>(
            kSectionBackgroundKind, element->indexPath());
        // A cell at y 100 and 40 high, with insets of 5 and spacing 1.5, gives a strip from 95
        // that is 51.5 high.
        strip->setFrame(
            {0, cell.minY() - inset.top, width, cell.size.height + minimumLineSpacing() + inset.top + inset.bottom});
        strip->setZIndex(element->zIndex() - 1);
        strip->color = sectionBackgroundColor_;
        strips.push_back(strip);
    }
    // Added after the loop, because inserting while iterating would invalidate the iterators.
    elements.insert(elements.end(), strips.begin(), strips.end());
    return elements;
}
