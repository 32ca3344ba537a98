/*
 * Runs tasks one at a time, in the order given, on a thread the queue owns. async() appends to
 * tasks_ and wakes work(), which takes them from the front; sync() is built on async() and waits
 * for its task. The mutex guards tasks_, busy_ and stopping_.
 */
#include "platform/core/DispatchQueue.h"

#include "platform/core/RunLoop.h"

namespace platform {

DispatchQueue::DispatchQueue(std::string label) : label_(std::move(label)) {
    thread_ = std::thread([this] { work(); });
}

// Tasks already queued still run before the join returns. Destroy the queue from another thread,
// as a thread cannot join itself.
DispatchQueue::~DispatchQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void DispatchQueue::async(std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(fn));
    }
    cv_.notify_all();
}

void DispatchQueue::sync(const std::function<void()>& fn) {
    // Waiting here for its own thread would never end, so the task runs at once, ahead of those
    // queued.
    if (isCurrent()) {
        fn();
        return;
    }
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    async([&] {
        fn();
        std::lock_guard lock(m);
        done = true;
        // Notified under the lock: the caller cannot return and destroy cv, which is on its stack,
        // before this call is done.
        cv.notify_all();
    });
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return done; });
}

void DispatchQueue::waitUntilIdle() {
    if (isCurrent()) return;
    std::unique_lock lock(mutex_);
    idleCv_.wait(lock, [this] { return tasks_.empty() && !busy_; });
}

bool DispatchQueue::isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

void DispatchQueue::work() {
    while (true) {
        std::function<void()> fn;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (tasks_.empty()) return; // stopping and drained
            fn = std::move(tasks_.front());
            tasks_.pop_front();
            // Set under the same lock as the pop, so waitUntilIdle() never sees an empty queue
            // while a task is about to run.
            busy_ = true;
        }
        // Runs unlocked, so the task may itself call async() on this queue.
        fn();
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idleCv_.notify_all();
    }
}

DispatchQueue& DispatchQueue::global() {
    // Never deleted, so its thread is not joined at exit.
    static DispatchQueue* q = new DispatchQueue("global");
    return *q;
}

void DispatchQueue::toMain(std::function<void()> fn) { RunLoop::main().post(std::move(fn)); }

} // namespace platform
