#include "platform/ui/Carousel.h"
#include "platform/core/Clock.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PagedCarousel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

// Items of 60 × 40, tagged with their index; items a step apart of 1.4 widths, the centred one half as large again.
struct Films : CarouselDataSource, CarouselDelegate {
    int64_t count = 4;
    int reused = 0, scrolls = 0, changes = 0, ends = 0;
    bool ownTransform = true;
    int64_t numberOfItemsInCarousel(Carousel&) override { return count; }
    std::shared_ptr<View> viewForItemAtIndex(Carousel&, int64_t index, const std::shared_ptr<View>& reusing) override {
        auto view = reusing ? reusing : View::create(Rect(0, 0, 60, 40));
        if (reusing) ++reused;
        view->setTag(index);
        return view;
    }
    std::optional<Transform3D> carouselItemTransformForOffset(Carousel& carousel, double offset,
                                                              const Transform3D& base) override {
        if (!ownTransform) return std::nullopt;
        const double s = std::abs(offset) <= 1 ? 1 + 0.5 * (1 - std::abs(offset)) : 1;
        return base.scaled(s, s, 1).translated(carousel.itemWidth() * offset * 1.4, 0, 0);
    }
    void carouselDidScroll(Carousel&) override { ++scrolls; }
    void carouselCurrentItemIndexDidChange(Carousel&) override { ++changes; }
    void carouselDidEndScrollingAnimation(Carousel&) override { ++ends; }
};

class CarouselTest : public testing::Test {
protected:
    void SetUp() override {
        window = Window::create(Rect(0, 0, 375, 667));
        window->makeKeyAndVisible();
        carousel = Carousel::create(Rect(0, 100, 375, 100));
        carousel->setDelegate(films);
        carousel->setDataSource(films);
        window->addSubview(carousel);
    }
    // The item on top of the others.
    int64_t topItem() const { return carousel->subviews().back()->subviews().front()->tag(); }
    Transform3D transformOf(int64_t index) const {
        return carousel->itemViewAtIndex(index)->superview()->layer()->transform();
    }

    TestClock clock;
    std::shared_ptr<Window> window;
    std::shared_ptr<Carousel> carousel;
    std::shared_ptr<Films> films = std::make_shared<Films>();
};

} // namespace

TEST_F(CarouselTest, ItemsStandAboutTheCentreByTheirTransformNearestOnTop) {
    ASSERT_EQ(carousel->numberOfItems(), 4);
    EXPECT_EQ(carousel->itemWidth(), 60);
    struct Case {
        double offset;
        int64_t current, top;
        double scale1, x1; // item 1's scale and where its centre goes
    };
    const Case cases[] = {
        {0, 0, 0, 1, 84},        // one item away: normal size, 1.4 widths right
        {0.5, 1, 1, 1.25, 52.5}, // halfway: 0.5 × 1.4 widths at 1.25 times
        {1, 1, 1, 1.5, 0},       // centred: half as large again
        {1.5, 2, 2, 1.25, -52.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        carousel->setScrollOffset(c.offset);
        EXPECT_EQ(carousel->currentItemIndex(), c.current);
        EXPECT_EQ(topItem(), c.top);
        const auto t = transformOf(1);
        EXPECT_NEAR(t.m11, c.scale1, 1e-9);
        EXPECT_NEAR(t.m41, c.x1, 1e-9);
        EXPECT_EQ(carousel->itemViewAtIndex(1)->superview()->center(), Point(187.5, 50));
    }
    // Without a transform of the delegate's the items stand side by side.
    films->ownTransform = false;
    carousel->setScrollOffset(0);
    EXPECT_EQ(transformOf(2), Transform3D::translation(120, 0, 0));
}

TEST_F(CarouselTest, OffsetsReportScrollsAndItemChangesAndStayInsideWithoutBouncing) {
    carousel->setScrollOffset(0.4);
    carousel->setScrollOffset(0.4);
    carousel->setScrollOffset(0.6);
    EXPECT_EQ(films->scrolls, 2);
    EXPECT_EQ(films->changes, 1);
    carousel->setBounces(false);
    carousel->setScrollOffset(7);
    EXPECT_EQ(carousel->scrollOffset(), 3);
    carousel->setScrollOffset(-1);
    EXPECT_EQ(carousel->scrollOffset(), 0);
    carousel->setCurrentItemIndex(9);
    EXPECT_EQ(carousel->currentItemIndex(), 3);

    // A reload with fewer items gives the views back for reuse and keeps the offset on the items.
    films->count = 2;
    carousel->reloadData();
    EXPECT_EQ(films->reused, 2);
    EXPECT_EQ(carousel->scrollOffset(), 1);
    films->count = 0;
    carousel->reloadData();
    EXPECT_EQ(carousel->currentItemIndex(), 0);
    EXPECT_EQ(carousel->itemViewAtIndex(0), nullptr);
}

TEST_F(CarouselTest, AnimatedScrollGoesOverTheClockAndEndsOnce) {
    carousel->scrollToItemAtIndex(2, true);
    EXPECT_TRUE(carousel->isScrolling());
    clock.advance(0.2);
    EXPECT_GT(carousel->scrollOffset(), 0);
    EXPECT_LT(carousel->scrollOffset(), 2);
    clock.advance(0.3);
    EXPECT_EQ(carousel->scrollOffset(), 2);
    EXPECT_FALSE(carousel->isScrolling());
    EXPECT_EQ(films->ends, 1);
    // Setting the offset stops an animation on its way.
    carousel->scrollToItemAtIndex(0, true);
    clock.advance(0.1);
    carousel->setScrollOffset(3);
    clock.advance(1);
    EXPECT_EQ(carousel->scrollOffset(), 3);
    EXPECT_EQ(films->ends, 1);
}

TEST_F(CarouselTest, ADragWithPagingEndsOnAnItem) {
    carousel->setPagingEnabled(true);
    carousel->setBounces(false);
    struct Case {
        double from, dx, rest;
        double ends;
    };
    const Case cases[] = {
        {0, -100, 0.2, 2}, // 100 points a slow drag: 1.67 widths, to the nearest item
        {2, -20, 0, 3},    // a short flick moves on by one
        {3, -20, 0.2, 3},  // a short slow drag falls back
        {3, -200, 0, 3},   // the last item is the end
        {3, 200, 0.2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        carousel->setScrollOffset(c.from);
        ASSERT_TRUE(drive::pan(*carousel, {187, 50}, {187 + c.dx, 50}, c.rest > 0 ? 0.1 : 0.02, 10, c.rest));
        clock.advance(1);
        EXPECT_EQ(carousel->scrollOffset(), c.ends);
    }
}

namespace {

// Four pages of 315 × 140, each reporting its taps.
struct Pages : PagedCarouselDataSource, PagedCarouselDelegate {
    std::vector<int64_t> selected;
    int64_t numberOfPagesInCarousel(PagedCarousel&) override { return 4; }
    std::shared_ptr<PagedCarouselCell> cellForPageAtIndex(PagedCarousel& carousel, int64_t) override {
        auto cell = carousel.dequeueReusableCell();
        return cell ? cell : PagedCarouselCell::create(Rect(0, 0, 315, 140));
    }
    Size sizeForPageInCarousel(PagedCarousel&) override { return {315, 140}; }
    void didSelectCell(PagedCarousel&, PagedCarouselCell&, int64_t index) override { selected.push_back(index); }
};

// A turning carousel on a page that scrolls up and down, as the home page's advert card.
class PagedCarouselOnAPageTest : public testing::Test {
protected:
    void SetUp() override {
        window = Window::create(Rect(0, 0, 375, 667));
        window->makeKeyAndVisible();
        page = ScrollView::create(Rect(0, 0, 375, 667));
        page->setContentSize({375, 2000});
        window->addSubview(page);
        carousel = PagedCarousel::create(Rect(0, 100, 375, 140));
        carousel->leftRightMargin = 30;
        carousel->minimumPageAlpha = 0.4;
        carousel->autoTime = 3;
        carousel->dataSource = pages;
        carousel->delegate = pages;
        page->addSubview(carousel);
        carousel->reloadData();
    }
    // The carousel's centre on the screen.
    Point centre() const { return carousel->convertPointToView({187.5, 70}, nullptr); }

    TestClock clock;
    std::shared_ptr<Window> window;
    std::shared_ptr<ScrollView> page;
    std::shared_ptr<PagedCarousel> carousel;
    std::shared_ptr<Pages> pages = std::make_shared<Pages>();
};

} // namespace

TEST_F(PagedCarouselOnAPageTest, VerticalDragsScrollThePageAndTheCarouselKeepsTurningAndTakingTaps) {
    // Drags up and down over the carousel, at rest and while it turns, each left to settle.
    const double starts[] = {0.5, 3.1, 3.2, 6.05, 6.3, 9.15};
    double at = 0;
    for (const double start : starts) {
        SCOPED_TRACE(start);
        clock.advance(start - at);
        at = start;
        const double before = page->contentOffset().y;
        drive::dragContentAt(window, centre(), {0, before > 0 ? -80.0 : 80.0}, false);
        EXPECT_NE(page->contentOffset().y, before) << "the page scrolls";
        clock.advance(0.5);
        at += 0.5;
        EXPECT_EQ(carousel->carousel()->scrollOffset(), std::round(carousel->carousel()->scrollOffset()))
            << "no page left halfway";
    }
    // A sideways drag still turns it by hand.
    const int64_t shown = carousel->currentPageIndex();
    drive::panAt(window, centre(), {centre().x - 200, centre().y}, 0.2, 10, 0.1);
    clock.advance(0.5);
    EXPECT_EQ(carousel->currentPageIndex(), (shown + 1) % 4);
    clock.advance(1);
    const int64_t page0 = carousel->currentPageIndex();
    clock.advance(3);
    EXPECT_TRUE(carousel->isTurning());
    EXPECT_EQ(carousel->currentPageIndex(), (page0 + 1) % 4) << "it still turns";
    const Point point = centre();
    drive::tapAt(window, point);
    ASSERT_EQ(pages->selected.size(), 1u) << "and takes taps";
    EXPECT_EQ(pages->selected[0], carousel->currentPageIndex());
}
