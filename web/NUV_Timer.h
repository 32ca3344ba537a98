#pragma once

#include "platform/core/Object.h"
#include "platform/core/RunLoop.h"

#include <cstdint>
#include <functional>

// One named trade time-out: a one-shot timer on the main run loop and its interval. An interval of 0 seconds gives
// a timer that is valid yet never fires (the system's unscheduled timer). A timer is valid from its start until it
// fires or is stopped. Main thread only.
class NUV_Timer : public platform::Object {
    APP_OBJECT(NUV_Timer, platform::Object)

public:
    // The run loop's timer; none while the interval is 0.
    platform::TimerPtr timer;
    double timerInterval = 0;

    // Starts over: a new one-shot timer of the whole seconds that calls `fire`, or an unscheduled one for 0.
    void start(int64_t seconds, std::function<void()> fire);
    bool isValid() const;
    void invalidate();

protected:
    NUV_Timer() = default;

private:
    bool valid_ = false;
};
