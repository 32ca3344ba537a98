#pragma once

#include "platform/graphics/Transform3D.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform::ui {

class Carousel;
class DisplayLink;
class PanGestureRecognizer;

class CarouselDataSource {
public:
    virtual ~CarouselDataSource() = default;
    virtual int64_t numberOfItemsInCarousel(Carousel& carousel) = 0;
    // The view for the item; `reusingView` is a view an earlier load gave back (fill it again), or null.
    virtual std::shared_ptr<View> viewForItemAtIndex(Carousel& carousel, int64_t index,
                                                     const std::shared_ptr<View>& reusingView) = 0;
};

class CarouselDelegate {
public:
    virtual ~CarouselDelegate() = default;
    // The transform of an item `offset` item widths from the centre (negative: to the left); nothing keeps the
    // carousel's own: the items side by side, one item width apart.
    virtual std::optional<Transform3D> carouselItemTransformForOffset(Carousel& /*carousel*/, double /*offset*/,
                                                                      const Transform3D& /*baseTransform*/) {
        return std::nullopt;
    }
    virtual void carouselDidScroll(Carousel& /*carousel*/) {}
    virtual void carouselCurrentItemIndexDidChange(Carousel& /*carousel*/) {}
    virtual void carouselDidEndScrollingAnimation(Carousel& /*carousel*/) {}
};

// A row of item views about the carousel's centre, moved by a horizontal drag. The scroll offset counts in items
// (2.5: halfway between items 2 and 3); the current item is the one nearest the centre. Items stand at the
// centre, each transformed by its offset, the nearest drawn on top. With paging a drag ends on an item.
class Carousel : public View {
    APP_OBJECT(Carousel, View)
public:
    static constexpr double kScrollDuration = 0.4;

    std::shared_ptr<CarouselDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::weak_ptr<CarouselDataSource>& dataSource);
    std::shared_ptr<CarouselDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<CarouselDelegate>& delegate) { delegate_ = delegate; }

    // Asks the data source again; the views of the last load go back for reuse.
    void reloadData();
    int64_t numberOfItems() const { return int64_t(items_.size()); }
    std::shared_ptr<View> itemViewAtIndex(int64_t index) const;
    // The width of the first item's view: the unit of the offsets.
    double itemWidth() const { return itemWidth_; }

    double scrollOffset() const { return scrollOffset_; }
    // Moves the items at once (no animation); an offset outside the items is kept inside unless the carousel bounces.
    void setScrollOffset(double offset);
    int64_t currentItemIndex() const;
    void setCurrentItemIndex(int64_t index);
    // Brings the item to the centre, over kScrollDuration on the clock when animated.
    void scrollToItemAtIndex(int64_t index, bool animated);
    bool isScrolling() const { return animation_ != nullptr; }

    bool pagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool paging) { pagingEnabled_ = paging; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool scrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);

    void layoutSubviews() override;
    void initWithFrame(const Rect& frame) override;
    // The carousel's drag begins only when the finger moves more across than up or down: an upright drag is left to
    // a scroll view around it.
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

protected:
    Carousel() = default;

private:
    struct Item {
        std::shared_ptr<View> container; // carries the transform, so the item view keeps its own
        std::shared_ptr<View> view;
    };
    double clamped(double offset) const;
    void moveTo(double offset);
    void layoutItems();
    void stopAnimation();
    void pan(PanGestureRecognizer& recognizer);

    std::weak_ptr<CarouselDataSource> dataSource_;
    std::weak_ptr<CarouselDelegate> delegate_;
    std::vector<Item> items_;
    std::vector<std::shared_ptr<View>> reusable_;
    std::shared_ptr<PanGestureRecognizer> pan_;
    std::shared_ptr<DisplayLink> animation_;
    double itemWidth_ = 0;
    double scrollOffset_ = 0;
    double panStart_ = 0;
    int64_t lastCurrent_ = -1;
    bool pagingEnabled_ = false, bounces_ = true, scrollEnabled_ = true;
};

} // namespace platform::ui
