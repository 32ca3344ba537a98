#include "platform/core/RunLoop.h"

#include "platform/core/Clock.h"
#include "platform/core/MainThread.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace platform {

void Timer::invalidate() {
    if (!schedule_.valid) return;
    schedule_.valid = false;
    if (schedule_.loop) schedule_.loop->unschedule({}, this);
    // Release captured state now, as the phone system releases a timer's target.
    auto keep = std::move(schedule_.callback);
    schedule_.callback = nullptr;
}

void Timer::fire() {
    if (!schedule_.valid) return;
    auto self = shared_from_this();
    auto cb = schedule_.callback;
    if (!schedule_.repeats) invalidate();
    if (cb) cb(*self);
}

RunLoop& RunLoop::main() {
    static RunLoop* loop = new RunLoop(); // never destroyed: other threads may post during exit
    return *loop;
}

void RunLoop::post(std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(fn));
    }
    cv_.notify_all();
}

TimerPtr RunLoop::postDelayed(double seconds, std::function<void()> fn) {
    return scheduleTimer(seconds, false, [fn = std::move(fn)](Timer&) { fn(); });
}

TimerPtr RunLoop::scheduleTimer(double interval, bool repeats, Timer::Callback fn) {
    APP_ASSERT_MAIN_THREAD();
    auto t = std::make_shared<Timer>();
    auto& s = t->schedule({});
    s.loop = this;
    s.callback = std::move(fn);
    s.interval = std::max(0.0, interval);
    // A repeating timer with no interval would spin; the phone system uses 0.1 ms at least.
    if (repeats && s.interval < 0.0001) s.interval = 0.0001;
    s.repeats = repeats;
    s.due = Clock::timelineSeconds() + s.interval;
    schedule(t);
    return t;
}

void RunLoop::schedule(const TimerPtr& t) {
    auto& s = t->schedule({});
    s.seq = nextSeq_++;
    timers_.emplace(std::make_pair(s.due, s.seq), t);
}

void RunLoop::unschedule(TimerKey, Timer* t) {
    auto& s = t->schedule({});
    auto it = timers_.find({s.due, s.seq});
    if (it != timers_.end() && it->second.get() == t) timers_.erase(it);
}

uint64_t RunLoop::addEndOfTurnHook(std::function<void()> hook) {
    APP_ASSERT_MAIN_THREAD();
    uint64_t id = nextHookId_++;
    hooks_.emplace_back(id, std::move(hook));
    return id;
}

void RunLoop::removeEndOfTurnHook(uint64_t id) {
    std::erase_if(hooks_, [id](auto& h) { return h.first == id; });
}

uint64_t RunLoop::addEventSource(std::function<bool()> pump) {
    APP_ASSERT_MAIN_THREAD();
    uint64_t id = nextHookId_++;
    sources_.emplace_back(id, std::move(pump));
    return id;
}

void RunLoop::removeEventSource(uint64_t id) {
    std::erase_if(sources_, [id](auto& h) { return h.first == id; });
}

bool RunLoop::runPostedBatch() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(posted_);
    }
    for (auto& fn : batch) fn();
    return !batch.empty();
}

void RunLoop::drainPosted() {
    // Tasks posted by tasks run in the same drain, so "post then advance" settles fully.
    for (int guard = 0; guard < 10000 && runPostedBatch(); ++guard) {}
}

std::optional<double> RunLoop::nextTimerDue() const {
    if (timers_.empty()) return std::nullopt;
    return timers_.begin()->first.first;
}

void RunLoop::fireTimersDueBy(double time) {
    while (!timers_.empty() && timers_.begin()->first.first <= time) {
        auto it = timers_.begin();
        TimerPtr t = it->second;
        timers_.erase(it);
        auto& s = t->schedule({});
        if (!s.valid) continue;
        auto cb = s.callback;
        if (s.repeats) {
            // Missed fires are skipped, as the phone system's timers do.
            double next = s.due + s.interval;
            double now = Clock::timelineSeconds();
            if (next <= now) next = now + s.interval - std::fmod(now - s.due, s.interval);
            if (next <= s.due) next = s.due + s.interval;
            s.due = next;
            schedule(t);
        } else {
            s.valid = false;
            s.callback = nullptr;
        }
        if (cb) cb(*t);
    }
}

bool RunLoop::fireDueTimers() {
    if (timers_.empty() || timers_.begin()->first.first > Clock::timelineSeconds()) return false;
    fireTimersDueBy(Clock::timelineSeconds());
    return true;
}

bool RunLoop::pumpSources() {
    bool did = false;
    auto copy = sources_;
    for (auto& [id, pump] : copy) did = pump() || did;
    return did;
}

void RunLoop::runEndOfTurn() {
    if (inHooks_) return;
    inHooks_ = true;
    auto copy = hooks_;
    for (auto& [id, hook] : copy) hook();
    inHooks_ = false;
}

void RunLoop::runOnce(double maxWaitSeconds) {
    APP_ASSERT_MAIN_THREAD();
    bool did = runPostedBatch();
    if (!Clock::isTestClock()) did = fireDueTimers() || did;
    did = pumpSources() || did;
    runEndOfTurn();
    if (did || maxWaitSeconds <= 0) return;

    double wait = maxWaitSeconds;
    if (!Clock::isTestClock()) {
        if (auto due = nextTimerDue()) wait = std::min(wait, std::max(0.0, *due - Clock::timelineSeconds()));
    }
    if (!sources_.empty()) wait = std::min(wait, 0.01);
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, std::chrono::duration<double>(wait), [this] { return !posted_.empty() || stopRequested_; });
}

void RunLoop::run() {
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = false;
    }
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (stopRequested_) break;
        }
        runOnce(0.5);
    }
    std::lock_guard lock(mutex_);
    stopRequested_ = false;
}

void RunLoop::stop() {
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    cv_.notify_all();
}

bool RunLoop::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!done()) {
        auto left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return done();
        runOnce(std::min(left, 0.05));
    }
    return true;
}

void RunLoop::reset() {
    {
        std::lock_guard lock(mutex_);
        posted_.clear();
        stopRequested_ = false;
    }
    auto timers = std::move(timers_);
    timers_.clear();
    for (auto& [k, t] : timers) {
        auto& s = t->schedule({});
        s.valid = false;
        s.callback = nullptr;
    }
}

} // namespace platform
