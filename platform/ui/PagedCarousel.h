#pragma once

#include "platform/ui/Carousel.h"

#include <cstdint>
#include <map>
#include <memory>

namespace platform {
class Timer;
}

namespace platform::ui {

class ImageView;
class PageControl;
class PagedCarousel;
class TapGestureRecognizer;

// A page of a paged carousel: a main image view and a cover view over it, both filling the page.
class PagedCarouselCell : public View {
    APP_OBJECT(PagedCarouselCell, View)
public:
    void initWithFrame(const Rect& frame) override;
    void layoutSubviews() override;

    std::shared_ptr<ImageView> mainImageView;
    std::shared_ptr<View> coverView;

protected:
    PagedCarouselCell() = default;
};

class PagedCarouselDataSource {
public:
    virtual ~PagedCarouselDataSource() = default;
    virtual int64_t numberOfPagesInCarousel(PagedCarousel& carousel) = 0;
    // The page's cell: a recycled one from dequeueReusableCell filled again, or a new one.
    virtual std::shared_ptr<PagedCarouselCell> cellForPageAtIndex(PagedCarousel& carousel, int64_t index) = 0;
};

class PagedCarouselDelegate {
public:
    virtual ~PagedCarouselDelegate() = default;
    virtual Size sizeForPageInCarousel(PagedCarousel& carousel) = 0;
    virtual void didSelectCell(PagedCarousel& /*carousel*/, PagedCarouselCell& /*cell*/, int64_t /*index*/) {}
    virtual void didScrollToPage(PagedCarousel& /*carousel*/, int64_t /*page*/) {}
};

// One centred page with its neighbours peeking in at both sides, dimmed down to a minimum alpha and narrowed by the
// side margin; optionally endless (the pages three times over, the middle copy shown) and turning by itself on a
// timer, with an optional page control it keeps on the current page. A tap on a page reports it. Built on the
// carousel: pages recycle when the carousel reloads.
class PagedCarousel : public View, public CarouselDataSource, public CarouselDelegate {
    APP_OBJECT(PagedCarousel, View)
public:
    ~PagedCarousel() override;
    void initWithFrame(const Rect& frame) override;

    std::weak_ptr<PagedCarouselDataSource> dataSource;
    std::weak_ptr<PagedCarouselDelegate> delegate;
    double minimumPageAlpha = 1;
    double leftRightMargin = 0;
    double topBottomMargin = 0;
    // Endless: after the last page comes the first again, both ways.
    bool isCarousel = true;
    bool isOpenAutoScroll = true;
    // Seconds between automatic turns.
    double autoTime = 5;
    int64_t orginPageCount = 0;
    std::shared_ptr<PageControl> pageControl;

    void reloadData();
    // Inside cellForPageAtIndex: a cell to fill again, or null.
    std::shared_ptr<PagedCarouselCell> dequeueReusableCell();
    int64_t currentPageIndex() const;
    void scrollToPage(int64_t page, bool animated);
    void stopTimer();
    bool isTurning() const;
    const std::shared_ptr<Carousel>& carousel() const { return carousel_; }

    int64_t numberOfItemsInCarousel(Carousel& carousel) override;
    std::shared_ptr<View> viewForItemAtIndex(Carousel& carousel, int64_t index,
                                             const std::shared_ptr<View>& reusingView) override;
    std::optional<Transform3D> carouselItemTransformForOffset(Carousel& carousel, double offset,
                                                              const Transform3D& baseTransform) override;
    void carouselDidScroll(Carousel& carousel) override;
    void carouselCurrentItemIndexDidChange(Carousel& carousel) override;
    void carouselDidEndScrollingAnimation(Carousel& carousel) override;

protected:
    PagedCarousel() = default;

private:
    int64_t copies() const;
    void startTimer();
    void tick();
    void wrap();
    void fade();
    void tapped(TapGestureRecognizer& recognizer);

    std::shared_ptr<Carousel> carousel_;
    std::shared_ptr<Timer> timer_;
    std::shared_ptr<PagedCarouselCell> reusing_;
    std::map<const View*, int64_t> pageOfCell_;
    int64_t pages_ = 0;
    int64_t lastPage_ = -1;
};

} // namespace platform::ui
