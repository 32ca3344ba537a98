#include "platform/ui/ScrollView.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Control.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

using Log = std::vector<std::string>;

struct Recorder : ScrollViewDelegate {
    Log log;
    int scrolls = 0;
    std::function<void(ScrollView&)> onScroll;
    void scrollViewDidScroll(ScrollView& sv) override {
        ++scrolls;
        if (onScroll) onScroll(sv);
    }
    void scrollViewWillBeginDragging(ScrollView&) override { log.push_back("willBeginDragging"); }
    void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
        log.push_back(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(ScrollView&) override { log.push_back("willBeginDecelerating"); }
    void scrollViewDidEndDecelerating(ScrollView&) override { log.push_back("didEndDecelerating"); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { log.push_back("didEndScrollingAnimation"); }
};

class ScrollViews : public ::testing::Test {
protected:
    void SetUp() override {
        window = Window::create(Rect(0, 0, 320, 480));
        window->makeKeyAndVisible();
        scroll = ScrollView::create(Rect(0, 0, 320, 400));
        scroll->setContentSize({320, 2000});
        scroll->setDelegate(recorder);
        window->addSubview(scroll);
    }

    TestClock clock;
    std::shared_ptr<Window> window;
    std::shared_ptr<ScrollView> scroll;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

} // namespace

TEST_F(ScrollViews, DidScrollFiresForRealOffsetChangesOnly) {
    scroll->setContentOffset({0, 100});
    EXPECT_EQ(recorder->scrolls, 1);
    scroll->setContentOffset({0, 100});
    scroll->setContentOffset({0, 100}, true);
    EXPECT_EQ(recorder->scrolls, 1);
    clock.advance(1);
    EXPECT_EQ(recorder->scrolls, 1);
    EXPECT_TRUE(recorder->log.empty());
    scroll->setContentSize({320, 3000}); // a new size does not move the offset
    scroll->setFrame(Rect(0, 0, 320, 300));
    EXPECT_EQ(recorder->scrolls, 1);

    // Two views kept in step from the callback: each moves the other once, and it stops there.
    auto sibling = ScrollView::create(Rect(0, 0, 320, 400));
    sibling->setContentSize({320, 2000});
    auto siblingRecorder = std::make_shared<Recorder>();
    sibling->setDelegate(siblingRecorder);
    window->addSubview(sibling);
    recorder->onScroll = [&](ScrollView& sv) { sibling->setContentOffset(sv.contentOffset()); };
    siblingRecorder->onScroll = [&](ScrollView& sv) { scroll->setContentOffset(sv.contentOffset()); };
    scroll->setContentOffset({0, 250});
    EXPECT_EQ(recorder->scrolls, 2);
    EXPECT_EQ(siblingRecorder->scrolls, 1);
    EXPECT_EQ(sibling->contentOffset(), (Point{0, 250}));
}

TEST_F(ScrollViews, AnimatedOffsetsReportEveryStepThenTheEnd) {
    scroll->setContentOffset({0, 300}, true);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
    clock.advance(0.15);
    EXPECT_GT(scroll->contentOffset().y, 0);
    EXPECT_LT(scroll->contentOffset().y, 300);
    clock.advance(0.2);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 300}));
    EXPECT_GT(recorder->scrolls, 5);
    EXPECT_EQ(recorder->log, (Log{"didEndScrollingAnimation"}));

    // A plain set stops a running animation without its end call.
    recorder->log.clear();
    scroll->setContentOffset({0, 0}, true);
    clock.advance(0.1);
    scroll->setContentOffset({0, 50});
    clock.advance(1);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 50}));
    EXPECT_TRUE(recorder->log.empty());

    scroll->scrollRectToVisible(Rect(0, 900, 10, 100), false);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 600}));
}

TEST_F(ScrollViews, ADragWithoutDecelerationStopsWhereTheFingerLifts) {
    ASSERT_TRUE(drive::dragScrollView(*scroll, {0, 150}, false));
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 150}));
    EXPECT_EQ(recorder->log, (Log{"willBeginDragging", "didEndDragging"}));
    EXPECT_GE(recorder->scrolls, 10);
    EXPECT_FALSE(scroll->dragging());
    EXPECT_FALSE(scroll->decelerating());
}

TEST_F(ScrollViews, AFlickDeceleratesOnTheClock) {
    drive::dragScrollView(*scroll, {0, 150}, true);
    EXPECT_EQ(recorder->log, (Log{"willBeginDragging", "didEndDragging(decelerate)", "willBeginDecelerating"}));
    EXPECT_TRUE(scroll->decelerating());
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 150}));
    clock.advance(3);
    EXPECT_EQ(recorder->log.back(), "didEndDecelerating");
    EXPECT_FALSE(scroll->decelerating());
    EXPECT_GT(scroll->contentOffset().y, 400); // coasted well past the finger: 1000 points per second
    EXPECT_LE(scroll->contentOffset().y, 1600);

    // A flick towards the end stops at the end.
    recorder->log.clear();
    scroll->setContentOffset({0, 1500});
    drive::dragScrollView(*scroll, {0, 90}, true);
    clock.advance(3);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 1600}));
}

TEST_F(ScrollViews, PastTheEdgeItStretchesAndBouncesBack) {
    drive::dragScrollView(*scroll, {0, -100}, false);
    EXPECT_EQ(recorder->log, (Log{"willBeginDragging", "didEndDragging(decelerate)", "willBeginDecelerating"}));
    EXPECT_EQ(scroll->contentOffset(), (Point{0, -50})); // half the finger's way past the edge
    clock.advance(1);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(recorder->log.back(), "didEndDecelerating");

    recorder->log.clear();
    scroll->setBounces(false);
    drive::dragScrollView(*scroll, {0, -100}, false);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(recorder->log, (Log{"willBeginDragging", "didEndDragging"}));
}

TEST_F(ScrollViews, PagingStopsOnPages) {
    auto pager = ScrollView::create(Rect(0, 0, 300, 200));
    pager->setContentSize({1200, 200});
    pager->setPagingEnabled(true);
    window->addSubview(pager);
    struct Case {
        double drag;
        bool flick;
        double page;
    };
    const Case cases[] = {
        {180, false, 300}, // past half a page
        {100, false, 0},   // back to where it was
        {60, true, 300},   // a flick moves on one page
        {-60, true, 0},
    };
    for (const auto& c : cases) {
        pager->setContentOffset({0, 0});
        drive::dragScrollView(*pager, {c.drag, 0}, c.flick);
        clock.advance(1);
        EXPECT_EQ(pager->contentOffset(), (Point{c.page, 0})) << c.drag << (c.flick ? " flick" : "");
    }
}

TEST_F(ScrollViews, ATapReachesAControlInsideButADragScrolls) {
    auto button = Control::create(Rect(20, 100, 280, 60));
    scroll->addSubview(button);
    Log actions;
    button->addAction([&](Control&, const Event*) { actions.push_back("down"); }, ControlEventTouchDown);
    button->addAction([&](Control&, const Event*) { actions.push_back("up"); }, ControlEventTouchUpInside);
    drive::tap(*button);
    EXPECT_EQ(actions, (Log{"down", "up"}));

    actions.clear();
    scroll->setFrame(Rect(0, 0, 320, 260)); // the button sits at the centre
    drive::dragScrollView(*scroll, {0, 80}, false);
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 80}));

    // With scrolling off the same drag is a touch of the button.
    scroll->setContentOffset({0, 0});
    scroll->setScrollEnabled(false);
    drive::dragScrollView(*scroll, {0, 20}, false);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(actions, (Log{"down", "up"}));
}

TEST_F(ScrollViews, ADragAcrossAnAxisTheInnerViewCannotScrollMovesTheOuterOne) {
    auto strip = ScrollView::create(Rect(0, 150, 320, 100));
    strip->setContentSize({1000, 100});
    scroll->addSubview(strip);
    drive::dragScrollView(*strip, {0, 60}, false); // vertical: the horizontal strip lets it go
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 60}));
    EXPECT_EQ(strip->contentOffset(), (Point{0, 0}));
    drive::dragScrollView(*strip, {200, 0}, false);
    EXPECT_EQ(strip->contentOffset(), (Point{200, 0}));
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 60}));
}

namespace {
class Tiling : public ScrollView {
    APP_OBJECT(Tiling, ScrollView)

public:
    int layouts = 0;
    void layoutSubviews() override { ++layouts; }

protected:
    Tiling() = default;
};
} // namespace

TEST_F(ScrollViews, ScrollingLaysTheContentOutAgain) {
    auto tiling = Tiling::create(Rect(0, 0, 100, 100));
    tiling->setContentSize({100, 1000});
    window->addSubview(tiling);
    platform::RunLoop::main().runOnce(0);
    int before = tiling->layouts;
    tiling->setContentOffset({0, 10});
    platform::RunLoop::main().runOnce(0);
    EXPECT_EQ(tiling->layouts, before + 1);
}
