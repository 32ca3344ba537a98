#include "platform/ui/PagedCarousel.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

void PagedCarouselCell::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    mainImageView = ImageView::create(bounds());
    mainImageView->setContentMode(ContentMode::ScaleToFill);
    addSubview(mainImageView);
    coverView = View::create(bounds());
    coverView->setBackgroundColor(Color::clearColor());
    addSubview(coverView);
}

void PagedCarouselCell::layoutSubviews() {
    View::layoutSubviews();
    if (mainImageView) mainImageView->setFrame(bounds());
    if (coverView) coverView->setFrame(bounds());
}

PagedCarousel::~PagedCarousel() {
    if (timer_) timer_->invalidate();
}

void PagedCarousel::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    carousel_ = Carousel::create(bounds());
    carousel_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    carousel_->setPagingEnabled(true);
    carousel_->setBounces(false);
    carousel_->setClipsToBounds(false);
    addSubview(carousel_);
}

int64_t PagedCarousel::copies() const { return isCarousel && pages_ > 1 ? 3 : 1; }

void PagedCarousel::reloadData() {
    stopTimer();
    auto source = dataSource.lock();
    pages_ = source ? std::max<int64_t>(0, source->numberOfPagesInCarousel(*this)) : 0;
    orginPageCount = pages_;
    pageOfCell_.clear();
    auto self = std::static_pointer_cast<PagedCarousel>(shared_from_this());
    carousel_->setDelegate(std::static_pointer_cast<CarouselDelegate>(self));
    carousel_->setDataSource(std::static_pointer_cast<CarouselDataSource>(self));
    // The middle copy's first page: there is room to move either way.
    carousel_->setCurrentItemIndex(copies() == 3 ? pages_ : 0);
    lastPage_ = -1;
    carouselCurrentItemIndexDidChange(*carousel_);
    fade();
    if (pageControl) pageControl->setNumberOfPages(pages_);
    startTimer();
}

std::shared_ptr<PagedCarouselCell> PagedCarousel::dequeueReusableCell() {
    auto cell = reusing_;
    reusing_.reset();
    return cell;
}

int64_t PagedCarousel::numberOfItemsInCarousel(Carousel&) { return pages_ * copies(); }

std::shared_ptr<View> PagedCarousel::viewForItemAtIndex(Carousel&, int64_t index,
                                                        const std::shared_ptr<View>& reusingView) {
    auto source = dataSource.lock();
    auto d = delegate.lock();
    if (!source || pages_ == 0) return View::create();
    const int64_t page = index % pages_;
    reusing_ = std::dynamic_pointer_cast<PagedCarouselCell>(reusingView);
    auto cell = source->cellForPageAtIndex(*this, page);
    reusing_.reset();
    if (!cell) return View::create();
    if (d) {
        const Size size = d->sizeForPageInCarousel(*this);
        cell->setFrame(Rect(0, 0, size.width, size.height));
    }
    bool hasTap = false;
    for (const auto& recognizer : cell->gestureRecognizers())
        if (std::dynamic_pointer_cast<TapGestureRecognizer>(recognizer)) hasTap = true;
    if (!hasTap) {
        auto tap = TapGestureRecognizer::create();
        tap->addTarget(std::static_pointer_cast<PagedCarousel>(shared_from_this()), &PagedCarousel::tapped);
        cell->addGestureRecognizer(tap);
    }
    pageOfCell_[cell.get()] = page;
    return cell;
}

std::optional<Transform3D> PagedCarousel::carouselItemTransformForOffset(Carousel& carousel, double offset,
                                                                         const Transform3D&) {
    const double width = carousel.itemWidth();
    // A page away from the centre narrows by the side margins and shortens by the top and bottom ones.
    const double t = std::min(1.0, std::abs(offset));
    const Size size = carousel.itemViewAtIndex(0) ? carousel.itemViewAtIndex(0)->frame().size : Size();
    const double sx = size.width > 0 ? (size.width - 2 * leftRightMargin * t) / size.width : 1;
    const double sy = size.height > 0 ? (size.height - 2 * topBottomMargin * t) / size.height : 1;
    // Side by side the narrowed neighbours would leave a margin's gap on each side of the centred page and stay
    // just off the carousel's edges: they close up to a third of it, so they peek in at both sides.
    const double step = std::max(0.0, width - leftRightMargin + leftRightMargin / 3);
    return Transform3D::scale(sx, sy, 1).concat(Transform3D::translation(offset * step, 0, 0));
}

void PagedCarousel::fade() {
    for (int64_t i = 0; i < carousel_->numberOfItems(); ++i) {
        auto view = carousel_->itemViewAtIndex(i);
        if (!view) continue;
        const double t = std::min(1.0, std::abs(double(i) - carousel_->scrollOffset()));
        view->setAlpha(1 - (1 - minimumPageAlpha) * t);
    }
}

void PagedCarousel::carouselDidScroll(Carousel&) { fade(); }

int64_t PagedCarousel::currentPageIndex() const { return pages_ == 0 ? 0 : carousel_->currentItemIndex() % pages_; }

void PagedCarousel::carouselCurrentItemIndexDidChange(Carousel&) {
    const int64_t page = currentPageIndex();
    if (page == lastPage_) return;
    lastPage_ = page;
    if (pageControl) pageControl->setCurrentPage(page);
    if (auto d = delegate.lock()) d->didScrollToPage(*this, page);
}

void PagedCarousel::carouselDidEndScrollingAnimation(Carousel&) { wrap(); }

// Off the middle copy, the same page of the middle copy takes its place at once.
void PagedCarousel::wrap() {
    if (copies() != 3) return;
    const int64_t current = carousel_->currentItemIndex();
    if (current < pages_)
        carousel_->setScrollOffset(carousel_->scrollOffset() + double(pages_));
    else if (current >= 2 * pages_)
        carousel_->setScrollOffset(carousel_->scrollOffset() - double(pages_));
}

void PagedCarousel::scrollToPage(int64_t page, bool animated) {
    if (pages_ == 0) return;
    const int64_t base = copies() == 3 ? pages_ : 0;
    carousel_->scrollToItemAtIndex(base + std::clamp<int64_t>(page, 0, pages_ - 1), animated);
}

void PagedCarousel::startTimer() {
    if (!isOpenAutoScroll || pages_ < 2 || autoTime <= 0) return;
    std::weak_ptr<PagedCarousel> weak = std::static_pointer_cast<PagedCarousel>(shared_from_this());
    timer_ = RunLoop::main().scheduleTimer(autoTime, true, [weak](Timer&) {
        if (auto self = weak.lock()) self->tick();
    });
}

void PagedCarousel::tick() {
    if (carousel_->isScrolling()) return;
    const int64_t next = carousel_->currentItemIndex() + 1;
    // Without the copies the last page goes back to the first.
    carousel_->scrollToItemAtIndex(next < carousel_->numberOfItems() ? next : 0, true);
}

void PagedCarousel::stopTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

bool PagedCarousel::isTurning() const { return timer_ && timer_->isValid(); }

void PagedCarousel::tapped(TapGestureRecognizer& recognizer) {
    auto cell = std::dynamic_pointer_cast<PagedCarouselCell>(recognizer.view());
    if (!cell) return;
    auto found = pageOfCell_.find(cell.get());
    if (found == pageOfCell_.end()) return;
    if (auto d = delegate.lock()) d->didSelectCell(*this, *cell, found->second);
}

} // namespace platform::ui
