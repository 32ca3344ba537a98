#pragma once

#include "platform/core/Object.h"

#include <functional>
#include <memory>

namespace platform {
class Timer;
}

namespace platform::ui {

// A callback once per display frame on the main run loop, 60 frames a second of the clock (so the test clock
// drives it frame by frame). It runs from addToRunLoop() until invalidate(); a paused link skips its frames.
class DisplayLink : public Object {
    APP_OBJECT(DisplayLink, Object, "CADisplayLink")
public:
    using Callback = std::function<void(DisplayLink&)>;
    static constexpr double kFrameDuration = 1.0 / 60;

    static std::shared_ptr<DisplayLink> displayLinkWithTarget(Callback callback);
    ~DisplayLink() override;

    // Starts the frames; a second call does nothing.
    void addToRunLoop();
    // Stops the frames for good and drops the callback (and what it captured).
    void invalidate();
    bool isValid() const { return valid_; }
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    // The clock's timeline time of the last frame, and the time between frames.
    double timestamp() const { return timestamp_; }
    double duration() const { return kFrameDuration; }

protected:
    DisplayLink() = default;
    void init(Callback callback) { callback_ = std::move(callback); }

private:
    void frame();
    Callback callback_;
    std::shared_ptr<Timer> timer_;
    bool valid_ = true, paused_ = false;
    double timestamp_ = 0;
};

} // namespace platform::ui
