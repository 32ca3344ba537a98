#include "platform/ui/DisplayLink.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;
using platform::ui::DisplayLink;

// Frames come 60 a second of the clock from the moment the link joins the run loop; pausing skips them,
// invalidating ends them, also from inside a frame.
TEST(DisplayLinkTest, FramesFollowTheClockUntilInvalidated) {
    TestClock clock;
    std::vector<double> stamps;
    auto link = DisplayLink::displayLinkWithTarget([&](DisplayLink& l) { stamps.push_back(l.timestamp()); });
    clock.advance(0.1);
    EXPECT_TRUE(stamps.empty()); // not yet on the run loop
    const double start = Clock::timelineSeconds();
    link->addToRunLoop();
    link->addToRunLoop();
    clock.advance(0.505);
    ASSERT_EQ(stamps.size(), 30u);
    EXPECT_NEAR(stamps.front() - start, 1.0 / 60, 1e-5);
    EXPECT_NEAR(stamps.back() - stamps.front(), 29.0 / 60, 1e-5);

    link->setPaused(true);
    clock.advance(0.5);
    EXPECT_EQ(stamps.size(), 30u);
    link->setPaused(false);
    clock.advance(1.0 / 60);
    EXPECT_EQ(stamps.size(), 31u);

    link->invalidate();
    clock.advance(1);
    EXPECT_EQ(stamps.size(), 31u);
    EXPECT_FALSE(link->isValid());
    link->addToRunLoop(); // an ended link stays ended
    clock.advance(1);
    EXPECT_EQ(stamps.size(), 31u);
}

TEST(DisplayLinkTest, AFrameMayEndItsLinkAndAReleasedLinkStops) {
    TestClock clock;
    int frames = 0;
    std::shared_ptr<DisplayLink> link = DisplayLink::displayLinkWithTarget([&](DisplayLink& l) {
        if (++frames == 3) l.invalidate();
    });
    link->addToRunLoop();
    clock.advance(1);
    EXPECT_EQ(frames, 3);

    int released = 0;
    auto other = DisplayLink::displayLinkWithTarget([&](DisplayLink&) { ++released; });
    other->addToRunLoop();
    clock.advance(2.0 / 60);
    EXPECT_EQ(released, 2);
    other.reset();
    clock.advance(1);
    EXPECT_EQ(released, 2);
}
