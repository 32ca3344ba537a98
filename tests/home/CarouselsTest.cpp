// The advert and course carousels on the paged carousel: page sizes, the advert timer and loop, the course carousel
// that stays, the course rows and the taps.
#include "HomeViewsFixture.h"

#include "home/TavAdRollingView.h"
#include "home/TavCourseBannerRolView.h"
#include "home/TavCourseBannerView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/testing/Input.h"

#include <gtest/gtest.h>

using namespace hometest;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;
using platform::Rect;
using platform::Value;
using platform::ValueArray;

namespace {

// Numbers start at 1 while indices start at 0, so adverts(3)[1] carries the title "广告2" and the
// picture ad_home_2.
ValueArray adverts(int count) {
    ValueArray out;
    for (int i = 1; i <= count; ++i)
        out.push_back(Value::dictionary({{"title", "广告" + std::to_string(i)},
                                         {"imageUrl", "api/image/ad_home_" + std::to_string(i) + "_630x280.png"}}));
    return out;
}

// The pages share one picture and one course link, so tests tell them apart by title and by the
// courses in classList, which keep the order given.
Value coursePage(const std::string& title, std::initializer_list<const char*> courses) {
    ValueArray list;
    for (const char* c : courses) list.push_back(Value::dictionary({{"title", c}, {"srcUrl", "activity/kaihu.html"}}));
    return Value::dictionary({{"title", title}, {"imageUrl", "api/image/course_630x280.png"}, {"classList", list}});
}

// Records what both carousels report, so one object can be the delegate of either and a test can
// check that nothing was reported as well as what was.
class Reports : public TavAdRollingViewDelegate, public TavCourseBannerRolViewDelegate {
public:
    void tavAdRollingViewDidClickAtIndex(int64_t index, const Value& info) override {
        adverts.push_back({index, info});
    }
    void tavCourceBannerRolViewDidClickAtImage(int64_t index, const Value& info) override {
        pictures.push_back({index, info});
    }
    void tavCourseBannerRolViewDidClickAtIndex(int64_t row, const Value& course, const Value& page) override {
        rows.push_back({row, course, page});
    }
    std::vector<std::pair<int64_t, Value>> adverts, pictures;
    // Row within the page, the course on that row, then the whole page it belongs to.
    std::vector<std::tuple<int64_t, Value, Value>> rows;
};

class CarouselsTest : public HomeViewsFixture {
protected:
    // The frame, interval and delegate are set before the items, and one turn of the main loop
    // follows so that queued work is done before a test looks at the pages.
    std::shared_ptr<TavAdRollingView> advertCarousel(const ValueArray& items) {
        auto view = TavAdRollingView::create();
        view->setFrame(Rect(0, 89, 375, 315 * 0.444));
        view->timeInterval = 3.0;
        view->delegate = reports;
        host->view()->addSubview(view);
        view->setAdItemInfoArr(items);
        platform::RunLoop::main().runOnce();
        return view;
    }
    std::shared_ptr<TavCourseBannerRolView> courseCarousel(const ValueArray& items) {
        // The height is the picture's 315 * 0.444 = 139.86 plus 95 for the course rows, 234.86 in
        // all.
        auto view = TavCourseBannerRolView::create(Rect(0, 250, 375, 315 * 0.444 + 95));
        view->timeInterval = 1.0;
        view->delegate = reports;
        host->view()->addSubview(view);
        view->setItemInfoArr(items);
        platform::RunLoop::main().runOnce();
        return view;
    }
    // The page view the carousel shows for a page (the middle copy when it loops).
    static std::shared_ptr<ui::View> page(ui::PagedCarousel& carousel, int64_t index) {
        const int64_t n = carousel.orginPageCount;
        // More items than pages means the carousel loops over copies. With three pages, page 1 is
        // then item 3 + 1 = 4; without looping the base is 0 and page 1 is item 1.
        const int64_t base = carousel.carousel()->numberOfItems() > n ? n : 0;
        return carousel.carousel()->itemViewAtIndex(base + index);
    }
    std::shared_ptr<Reports> reports = std::make_shared<Reports>();
};

TEST_F(CarouselsTest, PagesAreSizedForTheScreenAndTheAdvertsTurnEveryThreeSecondsInALoop) {
    auto view = advertCarousel(adverts(3));
    auto carousel = view->pageFlowView;
    ASSERT_TRUE(carousel);
    const auto size = page(*carousel, 0)->frame().size;
    EXPECT_DOUBLE_EQ(size.width, 315);
    EXPECT_NEAR(size.height, 139.86, 1e-9);
    EXPECT_EQ(carousel->currentPageIndex(), 0);
    EXPECT_TRUE(carousel->isTurning());
    // From page 0 the four turns give 1, 2, back to 0, then 1, so the wrap and the turn after it
    // are both covered.
    for (int64_t expected : {1, 2, 0, 1}) {
        clock().advance(3);
        // The first advance reaches the timer's turn; this one lets the scroll finish before the
        // page index is read.
        clock().advance(ui::Carousel::kScrollDuration);
        EXPECT_EQ(carousel->currentPageIndex(), expected);
        EXPECT_EQ(carousel->pageControl->currentPage(), expected);
    }
    // The side pages are dimmed, the centred one is not.
    EXPECT_DOUBLE_EQ(page(*carousel, 1)->alpha(), 1);
    // The loop above ended on page 1, which leaves page 0 as its neighbour.
    EXPECT_DOUBLE_EQ(page(*carousel, 0)->alpha(), 0.4);

    // A tap on the centred page reports its index and item.
    ASSERT_TRUE(drive::tap(*page(*carousel, 1)));
    ASSERT_EQ(reports->adverts.size(), 1u);
    EXPECT_EQ(reports->adverts[0].first, 1);
    EXPECT_EQ(reports->adverts[0].second, adverts(3)[1]);

    // Going, the view stops the timer.
    view.reset();
    // The host's view still holds the carousel after the reset, as its last added subview, so it
    // must be removed too. The inner carousel is kept by its own pointer and can still be asked
    // about its timer.
    host->view()->subviews().back()->removeFromSuperview();
    EXPECT_FALSE(carousel->isTurning());
}

TEST_F(CarouselsTest, TheCourseCarouselStaysAndItsRowsShowAtMostThreeCourses) {
    // The first page has four courses, one more than a page has rows for.
    auto view = courseCarousel({coursePage("新手入门", {"如何开户", "看懂行情", "新股申购", "风险提示"}),
                                coursePage("进阶课程", {"十档行情"}), coursePage("高级课程", {"甲", "乙"})});
    auto carousel = view->pageFlowView;
    auto first = std::dynamic_pointer_cast<TavCourseBannerView>(page(*carousel, 0));
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(first->frame().size.width, 315);
    EXPECT_NEAR(first->frame().size.height, 234.86, 1e-9);
    EXPECT_EQ(first->courseLabels[0]->text(), "如何开户");
    EXPECT_EQ(first->courseLabels[2]->text(), "新股申购");
    EXPECT_FALSE(carousel->isTurning());
    // Ten times the one-second interval set by the helper: a running timer would have left page 0.
    clock().advance(10);
    EXPECT_EQ(carousel->currentPageIndex(), 0);

    // A page that showed three courses, given one: the other rows go blank and do nothing.
    first->setInfoDic(coursePage("进阶课程", {"十档行情"}));
    EXPECT_EQ(first->courseLabels[0]->text(), "十档行情");
    EXPECT_EQ(first->courseLabels[1]->text(), "");
    EXPECT_EQ(first->courseLabels[2]->text(), "");
    // The event is sent straight to the button, so the blank row's handler itself has to ignore
    // it: row 1 has no course in a list of one.
    first->courseButtons[1]->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_TRUE(reports->rows.empty());
}

TEST_F(CarouselsTest, TapsOnACoursePageReportThePageAndOnARowItsCourse) {
    const ValueArray pages = {coursePage("新手入门", {"如何开户"}), coursePage("进阶课程", {"十档行情"}),
                              coursePage("高级课程", {"甲", "乙", "丙"})};
    auto view = courseCarousel(pages);
    auto carousel = view->pageFlowView;
    // Without animation, so the third page can be used at once and the clock need not advance.
    carousel->scrollToPage(2, false);
    auto third = std::dynamic_pointer_cast<TavCourseBannerView>(page(*carousel, 2));
    ASSERT_TRUE(third);
    ASSERT_TRUE(drive::tap(*third->mainImageView));
    // Accepts more than one report for the tap and checks the latest.
    ASSERT_FALSE(reports->pictures.empty());
    EXPECT_EQ(reports->pictures.back().first, 2);
    EXPECT_EQ(reports->pictures.back().second, pages[2]);

    // Row 1 of the third page is "乙"; the report must carry that row, its course and the page, not
    // the page's index.
    third->courseButtons[1]->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    ASSERT_EQ(reports->rows.size(), 1u);
    EXPECT_EQ(std::get<0>(reports->rows[0]), 1);
    EXPECT_EQ(std::get<1>(reports->rows[0]), pages[2]["classList"][size_t(1)]);
    EXPECT_EQ(std::get<2>(reports->rows[0]), pages[2]);
}

} // namespace
