#include "web/NUV_Timer.h"

#include "platform/core/MainThread.h"

void NUV_Timer::start(int64_t seconds, std::function<void()> fire) {
    APP_ASSERT_MAIN_THREAD();
    invalidate();
    timerInterval = double(seconds);
    valid_ = true;
    if (seconds == 0) return;
    timer = platform::RunLoop::main().scheduleTimer(double(seconds), false,
                                                    [fire = std::move(fire)](platform::Timer&) { fire(); });
}

bool NUV_Timer::isValid() const { return valid_ && (!timer || timer->isValid()); }

void NUV_Timer::invalidate() {
    valid_ = false;
    if (timer) timer->invalidate();
    timer.reset();
}
