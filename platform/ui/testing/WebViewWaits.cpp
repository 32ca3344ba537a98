#include "platform/ui/testing/WebViewWaits.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/WebView.h"

#include <chrono>

namespace platform::ui::drive {

bool waitForLoadEnd(WebView& view, double timeoutSeconds) {
    const auto ended = view.endedLoadCount();
    return RunLoop::main().runUntil([&] { return view.endedLoadCount() > ended; }, timeoutSeconds);
}

bool waitForDrawn(WebView& view, double timeoutSeconds) {
    using Clock = std::chrono::steady_clock;
    constexpr double kQuietSeconds = 0.15;
    auto frames = view.drawnFrameCount();
    auto lastChange = Clock::now();
    return RunLoop::main().runUntil(
        [&] {
            if (view.drawnFrameCount() != frames) {
                frames = view.drawnFrameCount();
                lastChange = Clock::now();
            }
            return view.drawnFrameCount() > 0 &&
                   std::chrono::duration<double>(Clock::now() - lastChange).count() >= kQuietSeconds;
        },
        timeoutSeconds);
}

} // namespace platform::ui::drive
