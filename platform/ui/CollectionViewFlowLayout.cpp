/*
 * Flow layout that breaks a section's items into lines and stacks the lines, headers and footers
 * along the scrolling axis. prepareLayout does the measuring, asking the data source for counts
 * and the delegate for sizes, and caches frames per section in sections_. The attribute queries
 * then answer from that cache, so they reflect the last prepareLayout and not later changes to the
 * settings or data. Pinned headers are the exception: their position is worked out at query time
 * from the current scroll offset, which lets scrolling go on without preparing again.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"

#include <algorithm>

namespace platform::ui {

namespace {
// The flow runs along x and lines stack along y for vertical scrolling; for horizontal scrolling the axes swap.
// These helpers read and build geometry in flow terms (main = along a line, cross = across lines).
struct Axes {
    bool vertical;
    double main(Size s) const { return vertical ? s.width : s.height; }
    double cross(Size s) const { return vertical ? s.height : s.width; }
    // For example, rect(10, 100, 90, 50) is x 10, y 100, 90 wide and 50 high when vertical, and x
    // 100, y 10, 50 wide and 90 high when horizontal.
    Rect rect(double mainPos, double crossPos, double mainLen, double crossLen) const {
        return vertical ? Rect(mainPos, crossPos, mainLen, crossLen) : Rect(crossPos, mainPos, crossLen, mainLen);
    }
    // Insets in flow terms: before/after along a line, before/after across lines.
    double lead(const EdgeInsets& e) const { return vertical ? e.left : e.top; }
    double trail(const EdgeInsets& e) const { return vertical ? e.right : e.bottom; }
    double top(const EdgeInsets& e) const { return vertical ? e.top : e.left; }
    double bottom(const EdgeInsets& e) const { return vertical ? e.bottom : e.right; }
};
} // namespace

// Like the other setters, this only stores the value and invalidates; frames already in sections_
// stay as they are until prepareLayout runs again.
void CollectionViewFlowLayout::setItemSize(Size size) {
    itemSize_ = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumLineSpacing(double spacing) {
    minimumLineSpacing_ = spacing;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(double spacing) {
    minimumInteritemSpacing_ = spacing;
    invalidateLayout();
}

void CollectionViewFlowLayout::setSectionInset(const EdgeInsets& inset) {
    sectionInset_ = inset;
    invalidateLayout();
}

void CollectionViewFlowLayout::setHeaderReferenceSize(Size size) {
    headerReferenceSize_ = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setFooterReferenceSize(Size size) {
    footerReferenceSize_ = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setScrollDirection(CollectionViewScrollDirection direction) {
    scrollDirection_ = direction;
    invalidateLayout();
}

void CollectionViewFlowLayout::setSectionHeadersPinToVisibleBounds(bool pin) {
    pinHeaders_ = pin;
    invalidateLayout();
}

// Rebuilds everything from scratch in one pass, with pos as the running edge along the scrolling
// axis. The old results are cleared first, so without a collection view the layout is left empty.
void CollectionViewFlowLayout::prepareLayout() {
    sections_.clear();
    contentSize_ = {};
    auto cv = collectionView();
    if (!cv) return;
    auto ds = cv->dataSource();
    // The cast gives null for a delegate that lacks the flow layout interface, and the layout's
    // own values then apply throughout.
    auto flow = std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(cv->collectionDelegate());
    Axes ax{scrollDirection_ == CollectionViewScrollDirection::Vertical};
    Rect b = cv->bounds();
    EdgeInsets ci = cv->contentInset();
    preparedSize_ = b.size;
    // The room across the collection view for lines (its width when scrolling vertically).
    double room = ax.vertical ? b.size.width - ci.left - ci.right : b.size.height - ci.top - ci.bottom;

    // No data source means zero sections, which is why the loop body can use ds without checking
    // it.
    int64_t sectionCount = ds ? std::max<int64_t>(0, ds->numberOfSectionsInCollectionView(*cv)) : 0;
    double pos = 0; // along the scrolling axis
    for (int64_t s = 0; s < sectionCount; ++s) {
        Section sec;
        EdgeInsets inset = sectionInset_;
        double lineSpacing = minimumLineSpacing_, itemSpacing = minimumInteritemSpacing_;
        Size headerSize = headerReferenceSize_, footerSize = footerReferenceSize_;
        if (flow) {
            inset = flow->collectionViewLayoutInsetForSectionAtIndex(*cv, *this, s).value_or(inset);
            lineSpacing =
                flow->collectionViewLayoutMinimumLineSpacingForSectionAtIndex(*cv, *this, s).value_or(lineSpacing);
            itemSpacing =
                flow->collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(*cv, *this, s).value_or(itemSpacing);
            headerSize = flow->collectionViewLayoutReferenceSizeForHeaderInSection(*cv, *this, s).value_or(headerSize);
            footerSize = flow->collectionViewLayoutReferenceSizeForFooterInSection(*cv, *this, s).value_or(footerSize);
        }
        double start = pos;
        double headerLen = ax.cross(headerSize);
        // Headers and footers span the whole room; the section inset moves only the items. With no
        // length the rect stays default, and the queries treat an empty rect as no header.
        if (headerLen > 0) sec.header = ax.rect(0, pos, room, headerLen);
        pos += headerLen;
        pos += ax.top(inset);

        int64_t count = std::max<int64_t>(0, ds->collectionViewNumberOfItemsInSection(*cv, s));
        std::vector<Size> sizes;
        sizes.reserve(static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i) {
            Size size = itemSize_;
            if (flow)
                size = flow->collectionViewLayoutSizeForItemAtIndexPath(*cv, *this, IndexPath::forItem(i, s))
                           .value_or(size);
            // Negative sizes become zero so that an item can't pull the line's running length
            // backwards.
            sizes.push_back({std::max(0.0, size.width), std::max(0.0, size.height)});
        }
        sec.items.assign(sizes.size(), Rect{});
        double available = room - ax.lead(inset) - ax.trail(inset);
        size_t first = 0;
        while (first < sizes.size()) {
            // Greedy: as many items as fit with the minimum spacing (always at least one).
            size_t last = first;
            double used = ax.main(sizes[first]);
            // The first item is taken without a test, so even one wider than the line gets placed
            // and the loop advances. With 300 available, items 90 wide and spacing 10, the used
            // length goes 90, 190, 290; a fourth would need 390, so the line holds three. The
            // small tolerance keeps rounding in fractional widths from pushing an exactly fitting
            // item to the next line.
            while (last + 1 < sizes.size() && used + itemSpacing + ax.main(sizes[last + 1]) <= available + 1e-9) {
                ++last;
                used += itemSpacing + ax.main(sizes[last]);
            }
            size_t n = last - first + 1;
            bool lastLine = last + 1 == sizes.size();
            double lineLen = 0, total = 0;
            for (size_t i = first; i <= last; ++i) {
                lineLen = std::max(lineLen, ax.cross(sizes[i]));
                total += ax.main(sizes[i]);
            }
            // A full line is justified: three 90 wide items in 300 get gaps of (300 - 270) / 2 =
            // 15, and with a lead inset of 10 they start at 10, 115 and 220. The last line keeps
            // the minimum spacing and stays at the leading edge. A line of one item is centred,
            // even when it is the last; an item wider than the line gets a negative shift and
            // overhangs equally on both sides.
            double gap = itemSpacing;
            double x = ax.lead(inset);
            if (n == 1)
                x += (available - total) / 2;
            else if (!lastLine)
                gap = (available - total) / static_cast<double>(n - 1);
            for (size_t i = first; i <= last; ++i) {
                double crossPos = pos + (lineLen - ax.cross(sizes[i])) / 2;
                sec.items[i] = ax.rect(x, crossPos, ax.main(sizes[i]), ax.cross(sizes[i]));
                x += ax.main(sizes[i]) + gap;
            }
            pos += lineLen;
            // Line spacing goes only between lines, so the bottom inset follows the last line
            // directly.
            if (!lastLine) pos += lineSpacing;
            first = last + 1;
        }
        pos += ax.bottom(inset);
        // Taken after the bottom inset and before the footer; this is the limit a pinned header
        // can be pushed to, so it doesn't slide over its footer.
        sec.bodyEnd = pos;
        double footerLen = ax.cross(footerSize);
        if (footerLen > 0) sec.footer = ax.rect(0, pos, room, footerLen);
        pos += footerLen;
        sec.extent = ax.rect(0, start, room, pos - start);
        sections_.push_back(std::move(sec));
    }
    // Across the lines the content is exactly the room, even if an oversized item overhangs it.
    contentSize_ = ax.vertical ? Size{room, pos} : Size{pos, room};
}

CollectionViewLayout::Attributes CollectionViewFlowLayout::makeItem(const IndexPath& indexPath,
                                                                    const Rect& frame) const {
    auto a = makeLayoutAttributes();
    a->setElement(CollectionElementCategory::Cell, std::nullopt, indexPath);
    a->setFrame(frame);
    return a;
}

CollectionViewLayout::Attributes CollectionViewFlowLayout::makeSupplementary(const std::string& kind,
                                                                             const IndexPath& indexPath,
                                                                             const Rect& frame) const {
    auto a = makeLayoutAttributes();
    a->setElement(CollectionElementCategory::SupplementaryView, kind, indexPath);
    a->setFrame(frame);
    // Elements stack by z-index, so with pinning on a header is raised to stay above the items
    // that scroll beneath it.
    if (pinHeaders_ && kind == kCollectionElementKindSectionHeader) a->setZIndex(10);
    return a;
}

Rect CollectionViewFlowLayout::pinnedHeaderFrame(size_t s) const {
    const Section& sec = sections_[s];
    Rect header = sec.header;
    auto cv = collectionView();
    if (!pinHeaders_ || !cv || header.isEmpty()) return header;
    if (scrollDirection_ == CollectionViewScrollDirection::Vertical) {
        // The header follows the visible top edge but stays between its own place and the end of
        // the section body. With the header at 0, 40 high, and the body ending at 500, a top of
        // 200 puts it at 200, while a top of 480 is held at 460. The inner max keeps the upper
        // bound from falling below the lower one, which std::clamp requires.
        double top = cv->contentOffset().y + cv->contentInset().top;
        double y = std::clamp(top, header.minY(), std::max(header.minY(), sec.bodyEnd - header.size.height));
        return Rect(header.origin.x, y, header.size.width, header.size.height);
    }
    double left = cv->contentOffset().x + cv->contentInset().left;
    double x = std::clamp(left, header.minX(), std::max(header.minX(), sec.bodyEnd - header.size.width));
    return Rect(x, header.origin.y, header.size.width, header.size.height);
}

std::vector<CollectionViewLayout::Attributes>
CollectionViewFlowLayout::layoutAttributesForElementsInRect(const Rect& rect) {
    std::vector<Attributes> out;
    for (size_t s = 0; s < sections_.size(); ++s) {
        const Section& sec = sections_[s];
        auto section = static_cast<int64_t>(s);
        // Skips a whole section at once. A pinned header isn't lost by this, since it moves only
        // within its section's extent. The header is tested below by its pinned frame, as its
        // original place may be far outside the rect.
        if (!sec.extent.intersects(rect)) continue;
        if (!sec.header.isEmpty()) {
            Rect frame = pinnedHeaderFrame(s);
            if (frame.intersects(rect))
                out.push_back(
                    makeSupplementary(kCollectionElementKindSectionHeader, IndexPath::forItem(0, section), frame));
        }
        for (size_t i = 0; i < sec.items.size(); ++i)
            if (sec.items[i].intersects(rect))
                out.push_back(makeItem(IndexPath::forItem(int64_t(i), section), sec.items[i]));
        if (!sec.footer.isEmpty() && sec.footer.intersects(rect))
            out.push_back(
                makeSupplementary(kCollectionElementKindSectionFooter, IndexPath::forItem(0, section), sec.footer));
    }
    return out;
}

CollectionViewLayout::Attributes CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(const IndexPath& p) {
    if (p.section < 0 || p.section >= static_cast<int64_t>(sections_.size())) return nullptr;
    auto& items = sections_[static_cast<size_t>(p.section)].items;
    if (p.item() < 0 || p.item() >= static_cast<int64_t>(items.size())) return nullptr;
    return makeItem(p, items[static_cast<size_t>(p.item())]);
}

CollectionViewLayout::Attributes
CollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind(const std::string& kind, const IndexPath& p) {
    // Only the section is checked; the item index in p is passed on as given, whereas the rect
    // query reports headers and footers at item 0.
    if (p.section < 0 || p.section >= static_cast<int64_t>(sections_.size())) return nullptr;
    const Section& sec = sections_[static_cast<size_t>(p.section)];
    if (kind == kCollectionElementKindSectionHeader && !sec.header.isEmpty())
        return makeSupplementary(kind, p, pinnedHeaderFrame(static_cast<size_t>(p.section)));
    if (kind == kCollectionElementKindSectionFooter && !sec.footer.isEmpty())
        return makeSupplementary(kind, p, sec.footer);
    return nullptr;
}

bool CollectionViewFlowLayout::shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) {
    // Only a change of size counts, since line breaking depends on it. Scrolling changes just the
    // origin, and pinned headers read the offset themselves when queried.
    return newBounds.size != preparedSize_;
}

} // namespace platform::ui
