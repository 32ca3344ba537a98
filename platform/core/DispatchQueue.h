#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

// A named serial queue with its own worker thread. Results go back to the main loop with
// RunLoop::main().post(...). Destroying the queue runs what was already queued, then joins.
class DispatchQueue {
public:
    explicit DispatchQueue(std::string label);
    ~DispatchQueue();
    DispatchQueue(const DispatchQueue&) = delete;
    DispatchQueue& operator=(const DispatchQueue&) = delete;

    const std::string& label() const { return label_; }
    void async(std::function<void()> fn);
    // Runs fn on the queue and waits for it (runs inline when called from the queue itself).
    void sync(const std::function<void()>& fn);
    // Waits until everything queued so far has run.
    void waitUntilIdle();
    bool isCurrent() const;

    // A shared background queue for work the app sends to "a global queue". One per process, not per launch (a
    // worker, no app state).
    static DispatchQueue& global();
    // Hands fn to the main run loop.
    static void toMain(std::function<void()> fn);

private:
    void work();
    std::string label_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::condition_variable idleCv_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    bool busy_ = false;
    std::thread thread_;
};

} // namespace platform
