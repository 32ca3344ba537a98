#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {

class RunLoop;

// A one-shot or repeating timer (also the handle of a delayed task). Invalidating it guarantees that it
// will not fire again. The callback holds whatever it captured until the timer is invalidated or done.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void(Timer&)>;

    void invalidate();
    bool isValid() const { return schedule_.valid; }
    bool repeats() const { return schedule_.repeats; }
    double interval() const { return schedule_.interval; }
    // Seconds on the clock's timeline when the timer fires next.
    double fireTime() const { return schedule_.due; }
    // Fires now without changing the schedule (a one-shot timer is invalidated after it).
    void fire();

    // What the run loop keeps on the timer to schedule and fire it; passkey (see Clock.h): the run loop's alone.
    struct Schedule {
        RunLoop* loop = nullptr;
        Callback callback;
        double interval = 0;
        double due = 0;
        uint64_t seq = 0;
        bool repeats = false;
        bool valid = true;
    };
    class RunLoopKey {
        friend class RunLoop;
        RunLoopKey() = default;
    };
    Schedule& schedule(RunLoopKey) { return schedule_; }

private:
    Schedule schedule_;
};

using TimerPtr = std::shared_ptr<Timer>;

// The main thread's run loop: posted tasks, delayed tasks, timers, outside event sources and, at the end
// of each turn, the hooks (the UI's layout and display pass). One per process. Only post() may be called from
// other threads: the posted tasks are shared with them and guarded; the rest is the main thread's.
class RunLoop {
public:
    static RunLoop& main();

    // Runs fn on the loop, after the tasks already posted. Safe from any thread.
    void post(std::function<void()> fn);
    // Runs fn after the delay (seconds on the clock); invalidate the returned timer to cancel it.
    TimerPtr postDelayed(double seconds, std::function<void()> fn);
    // Schedules a timer; the first fire is one interval from now.
    TimerPtr scheduleTimer(double interval, bool repeats, Timer::Callback fn);

    // Hooks run at the end of every turn, in the order added.
    uint64_t addEndOfTurnHook(std::function<void()> hook);
    void removeEndOfTurnHook(uint64_t id);
    // Outside event sources (a window's events, a web engine's context): polled every turn; a pump returns
    // true when it did work. While any pump is registered the loop wakes at least every 10 ms.
    uint64_t addEventSource(std::function<bool()> pump);
    void removeEventSource(uint64_t id);

    // Runs until stop() is called.
    void run();
    void stop();
    // Runs turns until done() is true or timeoutSeconds of real time have passed; returns done().
    bool runUntil(const std::function<bool()>& done, double timeoutSeconds = 10.0);
    // One turn: posted tasks, due timers, event sources, end-of-turn hooks. Waits up to maxWaitSeconds
    // (real time) for work when there is none.
    void runOnce(double maxWaitSeconds = 0);

    // Test support: the clock drives these.
    void drainPosted();
    std::optional<double> nextTimerDue() const;
    void fireTimersDueBy(double time);
    void runEndOfTurn();
    size_t scheduledTimerCount() const { return timers_.size(); }
    // Drops every pending task and timer (between tests).
    void reset();

    // Passkey (see Clock.h): an invalidated timer takes itself off the loop.
    class TimerKey {
        friend class Timer;
        TimerKey() = default;
    };
    void unschedule(TimerKey, Timer* t);

private:
    void schedule(const TimerPtr& t);
    bool runPostedBatch();
    bool fireDueTimers();
    bool pumpSources();

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> posted_;
    std::multimap<std::pair<double, uint64_t>, TimerPtr> timers_;
    std::vector<std::pair<uint64_t, std::function<void()>>> hooks_;
    std::vector<std::pair<uint64_t, std::function<bool()>>> sources_;
    uint64_t nextSeq_ = 1;
    uint64_t nextHookId_ = 1;
    bool stopRequested_ = false;
    bool inHooks_ = false;
};

} // namespace platform
