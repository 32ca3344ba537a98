#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "support/RealTimeWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

using namespace platform;

TEST(RunLoopTest, TimersAndDelayedTasksFireInTimeOrderUnderTestClock) {
    TestClock clock;
    auto& loop = RunLoop::main();
    std::vector<std::string> fired;
    loop.postDelayed(2.0, [&] { fired.push_back("delay2"); });
    loop.postDelayed(0.5, [&] { fired.push_back("delay0.5"); });
    int ticks = 0;
    auto repeating = loop.scheduleTimer(1.0, true, [&](Timer&) { fired.push_back("tick" + std::to_string(++ticks)); });
    auto cancelled = loop.postDelayed(1.5, [&] { fired.push_back("cancelled"); });
    cancelled->invalidate();
    loop.post([&] { fired.push_back("posted"); });

    clock.advance(2.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"posted", "delay0.5", "tick1", "delay2", "tick2"}));
    EXPECT_FALSE(cancelled->isValid());
    EXPECT_TRUE(repeating->isValid());
    repeating->invalidate();
    clock.advance(10);
    EXPECT_EQ(ticks, 2);
}

TEST(RunLoopTest, TimerTimeFollowsTheClockDuringAdvance) {
    TestClock clock;
    Date start = Clock::now();
    std::vector<double> at;
    RunLoop::main().scheduleTimer(0.25, true, [&](Timer& t) {
        at.push_back(Clock::now().secondsSince(start));
        if (at.size() == 3) t.invalidate();
    });
    clock.advance(5);
    EXPECT_EQ(at, (std::vector<double>{0.25, 0.5, 0.75}));
    EXPECT_DOUBLE_EQ(Clock::now().secondsSince(start), 5.0);
}

TEST(RunLoopTest, WorkFromAQueueComesBackToTheMainLoop) {
    DispatchQueue queue("unzipThread");
    std::atomic<bool> onQueue{false};
    bool delivered = false;
    queue.async([&] {
        onQueue = queue.isCurrent();
        DispatchQueue::toMain([&] { delivered = true; });
    });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return delivered; }, testsupport::kRealTimeWait));
    EXPECT_TRUE(onQueue);
}

TEST(ClockTest, CalendarFieldsInTheTestZone) {
    TestClock clock;
    clock.setLocal(2026, 12, 31, 23, 59, 30);
    auto c = Calendar::components(Clock::now(), Clock::localTimeZone());
    EXPECT_EQ(c.year, 2026);
    EXPECT_EQ(c.hour, 23);
    EXPECT_EQ(c.weekday, 5); // a Thursday
    EXPECT_EQ(Clock::localTimeZone().secondsFromGMT(Clock::now()), 8 * 3600);
    clock.advance(60);
    c = Calendar::components(Clock::now(), Clock::localTimeZone());
    EXPECT_EQ(c.year, 2027);
    EXPECT_EQ(c.month, 1);
    EXPECT_EQ(c.day, 1);
    EXPECT_EQ(c.second, 30);
    EXPECT_FALSE(TimeZone::named("Not/AZone").has_value());
}

TEST(NotificationCenterTest, ReleasedObserverIsNeverCalled) {
    NotificationCenter center;
    int calls = 0;
    auto observer = std::make_shared<int>(0);
    center.addObserver(observer, "Notification_SettingSkin", [&](const Notification&) { ++calls; });
    auto token = center.addObserverForName("Notification_SettingSkin", [&](const Notification& n) {
        calls += 10;
        EXPECT_EQ(n.userInfo["k"].asInteger(), 1);
    });
    center.post("Notification_SettingSkin", nullptr, Value::dictionary({{"k", 1}}));
    EXPECT_EQ(calls, 11);
    observer.reset();
    center.post("Notification_SettingSkin", nullptr, Value::dictionary({{"k", 1}}));
    EXPECT_EQ(calls, 21);
    center.removeObserver(token);
    center.post("Notification_SettingSkin");
    EXPECT_EQ(calls, 21);
}

TEST(NotificationCenterTest, SenderFilterAndRemovalDuringPost) {
    NotificationCenter center;
    int a = 0, b = 0;
    int senderA = 0, senderB = 0;
    auto obs = std::make_shared<int>(0);
    auto obs2 = std::make_shared<int>(0);
    center.addObserver(
        obs, "n",
        [&](const Notification&) {
            ++a;
            center.removeObserver(obs2.get());
        },
        &senderA);
    center.addObserver(obs2, "n", [&](const Notification&) { ++b; });
    center.post("n", &senderB);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    center.post("n", &senderA);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}
