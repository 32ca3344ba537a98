// The framework's advert banner against the station's pictures: the cache in Documents/"AdPicDir", the slots and
// their wrap, the timer, taps and the pictures that never come.
#include "HomeViewsFixture.h"

#include "foundation/NUV_PublicMethod.h"
#include "home/NUV_AdScrollView.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace hometest;
namespace ui = platform::ui;
using platform::Rect;

namespace {

// Records the banner's callbacks in the order they arrive, so tests can compare whole sequences.
class Reports : public NUV_AdScrollViewDelegate {
public:
    void NUV_AdScrollViewDidClick(int64_t index) override { clicks.push_back(index); }
    void NUV_AdScrollViewShow(bool shown) override { shows.push_back(shown); }
    std::vector<int64_t> clicks;
    std::vector<bool> shows;
};

// The first two paths share their last part, so a cache keyed by file name alone would mix them
// up.
const std::vector<std::string> kPaths = {"api/image/ad/a_630x280.png", "api/image/b/a_630x280.png",
                                         "api/image/c_630x280.png"};

// Builds banners on the fixture's host view and looks at their slots from outside, by x position
// and tag.
class AdScrollViewTest : public HomeViewsFixture {
protected:
    // The paths go in last. Cached pictures are reported during that call, so the delegate, frame
    // and interval must already be set.
    std::shared_ptr<NUV_AdScrollView> banner(const std::vector<std::string>& paths) {
        auto view = NUV_AdScrollView::create();
        view->setFrame(Rect(0, 10, 375, 150));
        view->setTimeInterval(3.0);
        view->delegate = reports;
        host->view()->addSubview(view);
        view->setImageUrlArr(paths);
        return view;
    }
    // The slots' tags in order and their images.
    static std::vector<int64_t> tags(const NUV_AdScrollView& view) {
        // Subviews need not be stored from left to right, so the slots are sorted by x before
        // their tags are read. Other kinds of subview are skipped.
        std::vector<std::pair<double, int64_t>> slots;
        for (const auto& sub : view.scrollView()->subviews())
            if (auto image = std::dynamic_pointer_cast<ui::ImageView>(sub))
                slots.push_back({image->frame().origin.x, image->tag()});
        std::sort(slots.begin(), slots.end());
        std::vector<int64_t> out;
        for (const auto& s : slots) out.push_back(s.second);
        return out;
    }
    // Position counts slots from the left, copies included, each 375 wide. With three pictures, 0
    // is the copy of the last and 1 is the first real picture. Gives null when no slot starts
    // there.
    std::shared_ptr<ui::ImageView> slotAt(const NUV_AdScrollView& view, size_t position) {
        for (const auto& sub : view.scrollView()->subviews())
            if (auto image = std::dynamic_pointer_cast<ui::ImageView>(sub);
                image && image->frame().origin.x == 375.0 * double(position))
                return image;
        return nullptr;
    }
    std::string cacheFile(const std::string& path) {
        return NUV_PublicMethod::getDocumentPathWithFileName(NUV_AdScrollView::kCacheFolder) + "/" +
               NUV_AdScrollView::cacheNameForPath(path);
    }
    // Failed downloads must leave the pending count too, or the test with broken pictures would
    // never settle.
    bool settle(const NUV_AdScrollView& view) {
        return waitFor([&] { return view.pendingDownloads() == 0; });
    }
    // Shared by all the banners a test makes, so a test clears the list before counting what a
    // later banner reports.
    std::shared_ptr<Reports> reports = std::make_shared<Reports>();
};

TEST_F(AdScrollViewTest, UncachedPicturesShowThePlaceholderThenAreCachedUnderWholePathNames) {
    auto view = banner(kPaths);
    EXPECT_EQ(tags(*view), (std::vector<int64_t>{2344, 2344, 2344})) << "one picture so far: copy, it, copy";
    auto first = slotAt(*view, 1);
    ASSERT_TRUE(first);
    const auto placeholder = platform::Image::named(NUV_AdScrollView::kFirstPlaceholder);
    EXPECT_EQ(first->image()->argb32(), placeholder->argb32());
    ASSERT_TRUE(settle(*view));
    // Tags are 2344 plus the picture's index. Three pictures take five slots: a copy of the last,
    // the three themselves, then a copy of the first, which is what lets the banner wrap both
    // ways.
    EXPECT_EQ(tags(*view), (std::vector<int64_t>{2346, 2344, 2345, 2346, 2344}));
    EXPECT_EQ(view->scrollView()->contentSize().width, 5 * 375);
    // Two paths ending alike keep two files and two pictures.
    for (const auto& path : kPaths) EXPECT_TRUE(platform::files::exists(cacheFile(path))) << path;
    EXPECT_NE(NUV_AdScrollView::cacheNameForPath(kPaths[0]), NUV_AdScrollView::cacheNameForPath(kPaths[1]));
    EXPECT_NE(view->images()[0]->argb32(), view->images()[1]->argb32());
    EXPECT_EQ(view->images()[0]->size().width, 630);

    // A second banner takes all three from the cache: no download, a rebuild for each.
    const size_t asked = pictureRequests();
    reports->shows.clear();
    auto again = banner(kPaths);
    EXPECT_EQ(pictureRequests(), asked);
    EXPECT_EQ(reports->shows, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(tags(*again), (std::vector<int64_t>{2346, 2344, 2345, 2346, 2344}));
    EXPECT_EQ(again->images()[1]->argb32(), view->images()[1]->argb32());
}

TEST_F(AdScrollViewTest, PicturesThatNeverComeKeepThePlaceholderAndCacheNothing) {
    // The server answers this path, but with bytes that are no picture. The path "api/image/"
    // names no file, and the first path is a good one, to show that one failure doesn't spoil the
    // others.
    at(0).setFault("/api/image/broken_630x280.png", station::Fault::malformedBody("not a picture"));
    const std::vector<std::string> paths = {"api/image/c_630x280.png", "api/image/", "api/image/broken_630x280.png"};
    auto view = banner(paths);
    ASSERT_TRUE(settle(*view));
    EXPECT_TRUE(platform::files::exists(cacheFile(paths[0])));
    for (size_t i : {1u, 2u}) {
        // Nothing may be cached for a failure, or a later banner would take the bad file from the
        // cache instead of asking again.
        EXPECT_FALSE(platform::files::exists(cacheFile(paths[i]))) << paths[i];
        EXPECT_EQ(view->images()[i]->size(), platform::Size(1, 1)) << "the white placeholder";
    }
}

TEST_F(AdScrollViewTest, TheTimerTurnsThroughTheCopiesBothWaysAndTapsReportTheirPicture) {
    // The first banner only fills the cache, so the one under test has all five slots from the
    // start.
    auto preload = banner(kPaths);
    ASSERT_TRUE(settle(*preload));
    preload->removeFromSuperview();
    auto view = banner(kPaths);
    const double w = 375;
    // The banner starts one slot in, because slot 0 holds the copy of the last picture.
    EXPECT_EQ(view->scrollView()->contentOffset().x, w);
    EXPECT_EQ(view->pageControl()->currentPage(), 0);
    // A turn every three seconds, each settled within the second after it; past the copy of the first picture the
    // banner is back on the real slots.
    clock().advance(3);
    // Four turns from page 0. The third reaches slot 4, the copy of the first picture, so the page
    // goes back to 0 and the fourth turn shows page 1 again.
    const int64_t pages[] = {1, 2, 0, 1};
    for (size_t i = 0; i < std::size(pages); ++i) {
        // 0.9 lets the turn settle, and 2.1 more completes the three seconds to the next. The last
        // round leaves out the 2.1, so no fifth turn starts before the offset is read.
        clock().advance(0.9);
        EXPECT_EQ(view->pageControl()->currentPage(), pages[i]) << i;
        if (i + 1 < std::size(pages)) clock().advance(2.1);
    }
    EXPECT_EQ(view->scrollView()->contentOffset().x, 2 * w);

    // Swiped back before the first picture: the copy of the last jumps to the last.
    view->scrollView()->setContentOffset(platform::Point(0, 0));
    // Called by hand, as setting the offset in code is no swipe. Slot 0 shows the last picture, so
    // the banner moves to the real one in slot 3.
    view->scrollViewDidEndDecelerating(*view->scrollView());
    EXPECT_EQ(view->scrollView()->contentOffset().x, 3 * w);
    EXPECT_EQ(view->pageControl()->currentPage(), 2);

    // Pairs of slot position and reported index. The copies must report the picture they show:
    // slot 0 gives 2 and slot 4 gives 0, just as slot 2 gives 1.
    for (auto [position, index] : {std::pair<size_t, int64_t>{0, 2}, {4, 0}, {2, 1}}) {
        auto slot = slotAt(*view, position);
        ASSERT_TRUE(slot);
        auto recognizer = std::dynamic_pointer_cast<ui::TapGestureRecognizer>(slot->gestureRecognizers().front());
        ASSERT_TRUE(recognizer);
        view->tap(*recognizer);
        EXPECT_EQ(reports->clicks.back(), index) << position;
    }
}

TEST_F(AdScrollViewTest, OnePictureIsOneSquareSlotAndNoPicturesShrinkTheBanner) {
    auto preload = banner({kPaths[2]});
    ASSERT_TRUE(settle(*preload));
    // A single picture gets no copies, since there is nothing to wrap to.
    EXPECT_EQ(tags(*preload), (std::vector<int64_t>{2344}));
    auto single = slotAt(*preload, 0);
    EXPECT_EQ(single->layer()->cornerRadius(), 0);
    EXPECT_TRUE(preload->pageControl()->hidden() || preload->pageControl()->numberOfPages() < 2);
    // Two full intervals pass, and the lone slot must not move.
    clock().advance(6);
    EXPECT_EQ(preload->scrollView()->contentOffset().x, 0);

    reports->shows.clear();
    // An empty list reports false once and shrinks the frame to nothing, so the banner takes up no
    // room.
    preload->updateAdImages({});
    EXPECT_EQ(reports->shows, (std::vector<bool>{false}));
    EXPECT_EQ(preload->frame().size, platform::Size(0, 0));
}

} // namespace
