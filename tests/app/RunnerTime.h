#pragma once

// The runner's waits in tests: the test clock moves on, then the main loop runs until the requests the step set off
// are answered (the station answers on its own threads, in real time).

#include "net/NUV_ConnectionManager.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "support/RealTimeWait.h"

#include <functional>

namespace apptest {

inline std::function<void(double)> passTimeOn(platform::TestClock& clock) {
    return [&clock](double seconds) {
        clock.advance(seconds);
        auto manager = NUV_ConnectionManager::connection();
        platform::RunLoop::main().runUntil([&] { return manager->connectionArray().empty(); },
                                           testsupport::kRealTimeWait);
        platform::RunLoop::main().runOnce();
    };
}

} // namespace apptest
