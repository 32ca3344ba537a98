#pragma once

#include "platform/ui/CollectionViewLayout.h"

namespace platform::ui {

enum class CollectionViewScrollDirection { Vertical = 0, Horizontal = 1 };

// The toolkit's flow layout: sections one after another, each with its header, its items in lines and its footer.
// Items fill a line from the section inset with at least the inter-item spacing and wrap when the next one does not
// fit; lines are the minimum line spacing apart. A full line is spread to both insets, the last line of a section
// starts at the left inset with the minimum spacing, and an item alone in its line is centred. Items in a line are
// centred across it. Sizes, insets and spacings come from the delegate per item or section where it answers, else
// from the layout's own values. Headers may stay pinned to the top while their section passes.
class CollectionViewFlowLayout : public CollectionViewLayout {
    APP_OBJECT(CollectionViewFlowLayout, CollectionViewLayout, "UICollectionViewFlowLayout")

public:
    Size itemSize() const { return itemSize_; }
    void setItemSize(Size size);
    double minimumLineSpacing() const { return minimumLineSpacing_; }
    void setMinimumLineSpacing(double spacing);
    double minimumInteritemSpacing() const { return minimumInteritemSpacing_; }
    void setMinimumInteritemSpacing(double spacing);
    const EdgeInsets& sectionInset() const { return sectionInset_; }
    void setSectionInset(const EdgeInsets& inset);
    Size headerReferenceSize() const { return headerReferenceSize_; }
    void setHeaderReferenceSize(Size size);
    Size footerReferenceSize() const { return footerReferenceSize_; }
    void setFooterReferenceSize(Size size);
    CollectionViewScrollDirection scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(CollectionViewScrollDirection direction);
    bool sectionHeadersPinToVisibleBounds() const { return pinHeaders_; }
    void setSectionHeadersPinToVisibleBounds(bool pin);

    void prepareLayout() override;
    Size collectionViewContentSize() const override { return contentSize_; }
    std::vector<Attributes> layoutAttributesForElementsInRect(const Rect& rect) override;
    Attributes layoutAttributesForItemAtIndexPath(const IndexPath& indexPath) override;
    Attributes layoutAttributesForSupplementaryViewOfKind(const std::string& kind, const IndexPath& indexPath) override;
    bool shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) override;

protected:
    CollectionViewFlowLayout() = default;

private:
    struct Section {
        Rect header;
        Rect footer;
        Rect extent;        // header, items and footer
        double bodyEnd = 0; // where the items and the insets end (along the scrolling axis)
        std::vector<Rect> items;
    };
    Attributes makeItem(const IndexPath& indexPath, const Rect& frame) const;
    Attributes makeSupplementary(const std::string& kind, const IndexPath& indexPath, const Rect& frame) const;
    Rect pinnedHeaderFrame(size_t section) const;

    Size itemSize_{50, 50};
    double minimumLineSpacing_ = 10;
    double minimumInteritemSpacing_ = 10;
    EdgeInsets sectionInset_;
    Size headerReferenceSize_;
    Size footerReferenceSize_;
    CollectionViewScrollDirection scrollDirection_ = CollectionViewScrollDirection::Vertical;
    bool pinHeaders_ = false;

    std::vector<Section> sections_;
    Size contentSize_;
    Size preparedSize_;
};

} // namespace platform::ui
