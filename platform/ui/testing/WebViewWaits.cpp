#include "platform/ui/testing/WebViewWaits.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/WebView.h"

#include <chrono>

namespace platform::ui::drive {

bool waitForLoadEnd(WebView& view, double timeoutSeconds) {
    const auto ended = view.endedLoadCount();
    return RunLoop::main().runUntil([&] { return view.endedLoadCount() > ended; }, timeoutSeconds);
}

namespace {

// Counts three animation frames of the current document. The engine draws a frame only after the one before it
// was given back, so once the third callback ran, the page's state at the start has reached the view: a blank
// first frame followed by a long pause (a busy machine) no longer passes for the page. A new document has no
// mark and gets one.
constexpr const char* kRestartMark = "window.__drawnMark=undefined;";
constexpr const char* kMark = R"((function(){
  if (window.__drawnMark === undefined) {
    window.__drawnMark = 0;
    var left = 3;
    var step = function() { if (--left > 0) requestAnimationFrame(step); else window.__drawnMark = 1; };
    requestAnimationFrame(step);
  }
  return window.__drawnMark;
})())";

} // namespace

bool waitForDrawn(WebView& view, double timeoutSeconds) {
    using Clock = std::chrono::steady_clock;
    constexpr double kQuietSeconds = 0.15;
    constexpr double kPollSeconds = 0.01;
    view.stringByEvaluatingJavaScriptFromString(kRestartMark);
    bool marked = false;
    auto lastPoll = Clock::now() - std::chrono::seconds(1);
    auto frames = view.drawnFrameCount();
    auto lastChange = Clock::now();
    return RunLoop::main().runUntil(
        [&] {
            if (view.drawnFrameCount() != frames) {
                frames = view.drawnFrameCount();
                lastChange = Clock::now();
            }
            if (!marked && std::chrono::duration<double>(Clock::now() - lastPoll).count() >= kPollSeconds) {
                lastPoll = Clock::now();
                marked = view.stringByEvaluatingJavaScriptFromString(kMark) == "1";
            }
            return marked && view.drawnFrameCount() > 0 &&
                   std::chrono::duration<double>(Clock::now() - lastChange).count() >= kQuietSeconds;
        },
        timeoutSeconds);
}

} // namespace platform::ui::drive
