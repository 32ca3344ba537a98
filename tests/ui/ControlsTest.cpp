/*
 * Puts a switch, a slider and a page control under simulated touches in a 320 by 480 window, and
 * starts and stops an activity indicator. Actions on the value-changed event record what the
 * controls report, so the tests check the number and order of events as well as the final state.
 */
#include "platform/core/Clock.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {
class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        window = Window::create(Rect(0, 0, 320, 480));
        window->makeKeyAndVisible();
    }
    // Declared before the window, so it is destroyed after it.
    TestClock clock;
    std::shared_ptr<Window> window;
};
} // namespace

TEST_F(Controls, ASwitchFlipsOnATapAndKeepsItsSize) {
    auto toggle = Switch::create(Rect(10, 10, 100, 100));
    // The origin is taken from the frame asked for, the size is not: 100 by 100 becomes 51 by 31.
    EXPECT_EQ(toggle->frame(), Rect(10, 10, 51, 31));
    window->addSubview(toggle);
    std::vector<bool> changes;
    toggle->addAction([&](Control& c, const Event*) { changes.push_back(static_cast<Switch&>(c).on()); },
                      ControlEventValueChanged);
    drive::tap(*toggle);
    drive::tap(*toggle);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    toggle->setOn(true);
    EXPECT_EQ(changes.size(), 2u); // from code: no event
    EXPECT_TRUE(snapshotImage(*toggle, 1));
}

TEST_F(Controls, ASliderFollowsItsThumbAndReportsEveryMove) {
    auto slider = Slider::create(Rect(10, 100, 228, 31)); // 200 points of travel for the thumb
    // With 200 points of travel, a point is worth 30 / 200 = 0.15, so a drag of 100 gives 15.
    slider->setMaximumValue(30);
    window->addSubview(slider);
    std::vector<float> values;
    slider->addAction([&](Control& c, const Event*) { values.push_back(static_cast<Slider&>(c).value()); },
                      ControlEventValueChanged);
    // Grab the thumb at its centre (value 0: x = 10 + 14) and drag it 100 points right.
    drive::panAt(window, {24, 115}, {124, 115}, 0.2, 4);
    EXPECT_FLOAT_EQ(slider->value(), 15);
    ASSERT_GE(values.size(), 4u);
    EXPECT_FLOAT_EQ(values.back(), 15);
    // A touch away from the thumb does not move it.
    values.clear();
    // The thumb is now centred at 24 + 100 = 124 and reaches 14 points to either side, so a touch
    // at 200 misses it.
    drive::panAt(window, {200, 115}, {230, 115}, 0.2, 4);
    EXPECT_TRUE(values.empty());
    // When not continuous, the slider reports once, with the final value: 40 points more add 40 *
    // 0.15 = 6 to the 15.
    slider->setContinuous(false);
    drive::panAt(window, {124, 115}, {164, 115}, 0.2, 4);
    EXPECT_EQ(values, (std::vector<float>{21}));
}

TEST_F(Controls, APageControlStepsTowardsTheTappedSide) {
    auto pages = PageControl::create(Rect(0, 200, 320, 37));
    pages->setNumberOfPages(3);
    window->addSubview(pages);
    EXPECT_EQ(PageControl::sizeForNumberOfPages(3), (Size{39, 37}));
    int changes = 0;
    pages->addAction([&](Control&, const Event*) { ++changes; }, ControlEventValueChanged);
    // 300 lies right of the middle at 160, so each tap goes one page forward, from 0 to 2 in two
    // taps.
    drive::tapAt(window, {300, 210});
    drive::tapAt(window, {300, 210}); // (taps far apart in time would not matter)
    EXPECT_EQ(pages->currentPage(), 2);
    drive::tapAt(window, {300, 210});
    EXPECT_EQ(changes, 2); // already on the last page
    drive::tapAt(window, {10, 210});
    EXPECT_EQ(pages->currentPage(), 1);
    // Three pages end at index 2, so 9 is cut down to that.
    pages->setCurrentPage(9);
    EXPECT_EQ(pages->currentPage(), 2);
}

TEST_F(Controls, AnActivityIndicatorHidesWhileStopped) {
    auto spinner = ActivityIndicatorView::create(ActivityIndicatorViewStyle::Gray);
    EXPECT_EQ(spinner->frame().size, (Size{20, 20}));
    // A new indicator is stopped, and hiding while stopped is the default.
    EXPECT_TRUE(spinner->hidden());
    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->hidden());
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->hidden());
    // Works at once on an indicator that is already stopped.
    spinner->setHidesWhenStopped(false);
    EXPECT_FALSE(spinner->hidden());
    EXPECT_EQ(ActivityIndicatorView::create(ActivityIndicatorViewStyle::WhiteLarge)->frame().size, (Size{37, 37}));
    EXPECT_EQ(spinner->color(), Color::grayColor());
}
