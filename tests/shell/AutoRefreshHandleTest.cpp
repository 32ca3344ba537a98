/*
 * Steps the automatic refresh timer with a hand-moved clock and counts the refreshes that reach a
 * recording screen. The fixture sets a 5-second interval and a working network in the shared
 * managers, then makes the screen the root of the handle's selected navigation controller. A start
 * reads the interval, and each tick looks up the network state and the top screen anew, so the
 * tests change those between clock steps. They cover the period, restarts, a zero interval, a lost
 * network, top screens that take no refresh, and the handle's release.
 */
#include "ShellScreens.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "shell/UQ_AutoRefreshHandle.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

#include <gtest/gtest.h>

using namespace shelltest;
namespace ui = platform::ui;

namespace {

class AutoRefreshHandleTest : public ::testing::Test {
protected:
    void SetUp() override {
        useAppResources();
        NUV_SettingManager::shareInstance()->nRefreshTimer = 5;
        // Ticks are answered with the status at 1 or 2, while 0 makes the next tick end the timer.
        NUV_SupportFunManager::shareInstance()->netWorkstatus = 2;
        screen = Screen::create();
        handle = UQ_AutoRefreshHandle::create();
        handle->selectNav = ui::NavigationController::create(screen);
    }
    // Runs after each test and calls through the handle, so a test that releases it has to put
    // another in its place.
    void TearDown() override { handle->uq_stopRefresh(); }

    platform::TestClock clock;
    std::shared_ptr<Screen> screen;
    std::shared_ptr<UQ_AutoRefreshHandle> handle;
};

} // namespace

TEST_F(AutoRefreshHandleTest, TicksEveryRefreshIntervalOnTheSelectedTabsTopScreen) {
    handle->uq_startRefresh();
    ASSERT_TRUE(handle->autoRefreshTimer);
    EXPECT_EQ(handle->autoRefreshTimer->interval(), 5);
    // The first tick is due at 5.0, so 4.9 gives none and the last 0.1 gives one. Ten more seconds
    // add the ticks at 10 and 15, which makes three.
    clock.advance(4.9);
    EXPECT_EQ(screen->rec.autoRefreshes, 0);
    clock.advance(0.1);
    EXPECT_EQ(screen->rec.autoRefreshes, 1);
    clock.advance(10);
    EXPECT_EQ(screen->rec.autoRefreshes, 3);

    // Only the top screen of the tab is asked; a broker's screen is asked too.
    auto broker = TavScreen::create();
    handle->selectNav->pushViewController(broker, false);
    clock.advance(5);
    EXPECT_EQ(screen->rec.autoRefreshes, 3);
    EXPECT_EQ(broker->rec.autoRefreshes, 1);
}

TEST_F(AutoRefreshHandleTest, NoTimerAtZeroAndStartingAgainRestartsThePeriod) {
    handle->uq_startRefresh();
    clock.advance(3);
    handle->uq_startRefresh();
    // The second start at second 3 moves the tick from 5 to 8. Second 6 is therefore still quiet,
    // and two more seconds bring the only refresh.
    clock.advance(3);
    EXPECT_EQ(screen->rec.autoRefreshes, 0);
    clock.advance(2);
    EXPECT_EQ(screen->rec.autoRefreshes, 1);
    // A restart replaces the timer; a leftover one would refresh twice per period.
    EXPECT_EQ(platform::RunLoop::main().scheduledTimerCount(), 1u);

    // An interval of 0 stops the running timer and starts none.
    NUV_SettingManager::shareInstance()->nRefreshTimer = 0;
    handle->uq_startRefresh();
    EXPECT_FALSE(handle->autoRefreshTimer);
    clock.advance(60);
    EXPECT_EQ(screen->rec.autoRefreshes, 1);

    NUV_SettingManager::shareInstance()->nRefreshTimer = 2;
    handle->uq_startRefresh();
    handle->uq_stopRefresh();
    EXPECT_FALSE(handle->autoRefreshTimer);
    clock.advance(10);
    EXPECT_EQ(screen->rec.autoRefreshes, 1);
}

TEST_F(AutoRefreshHandleTest, ATickWithoutNetworkStopsTheTimer) {
    handle->uq_startRefresh();
    NUV_SupportFunManager::shareInstance()->netWorkstatus = 0;
    clock.advance(5);
    EXPECT_EQ(screen->rec.autoRefreshes, 0);
    EXPECT_FALSE(handle->autoRefreshTimer);
    // It stays stopped when the network returns, until someone starts it.
    NUV_SupportFunManager::shareInstance()->netWorkstatus = 1;
    clock.advance(20);
    EXPECT_EQ(screen->rec.autoRefreshes, 0);
    handle->uq_startRefresh();
    clock.advance(5);
    EXPECT_EQ(screen->rec.autoRefreshes, 1);
}

TEST_F(AutoRefreshHandleTest, APlainTopScreenIsSkippedAndTheTimerKeepsRunning) {
    auto plain = ui::ViewController::create();
    handle->selectNav->pushViewController(plain, false);
    handle->uq_startRefresh();
    clock.advance(10);
    EXPECT_EQ(screen->rec.autoRefreshes, 0);
    ASSERT_TRUE(handle->autoRefreshTimer);
    EXPECT_TRUE(handle->autoRefreshTimer->isValid());
    // The ticks at 5 and 10 found the plain screen on top and did nothing. After the pop, the same
    // timer's tick at 15 reaches the recording screen without a new start.
    handle->selectNav->popViewControllerAnimated(false);
    clock.advance(5);
    EXPECT_EQ(screen->rec.autoRefreshes, 1);

    // No tab yet: the ticks pass too.
    handle->selectNav.reset();
    clock.advance(5);
    EXPECT_TRUE(handle->autoRefreshTimer->isValid());
}

TEST_F(AutoRefreshHandleTest, ReleasingTheHandleEndsItsTimer) {
    handle->uq_startRefresh();
    // Held weakly, so that the test itself doesn't keep the timer alive. Either outcome passes:
    // the timer is gone, or it still exists but is no longer valid.
    std::weak_ptr<platform::Timer> timer = handle->autoRefreshTimer;
    auto nav = handle->selectNav;
    handle.reset();
    clock.advance(10);
    EXPECT_EQ(screen->rec.autoRefreshes, 0);
    EXPECT_TRUE(timer.expired() || !timer.lock()->isValid());
    handle = UQ_AutoRefreshHandle::create(); // for TearDown
}
