// The cost of the web view's synchronous evaluation against the engine's own asynchronous evaluation of the
// same small script, pumped directly. BM_WebViewEvaluationRatio reports webview_over_engine: the time of ours
// divided by the engine's, both measured in the same run.
#include "platform/core/AppHome.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/WebView.h"
#include "platform/ui/detail/WebEngine.h"
#include "platform/ui/detail/WebEngineModule.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace detail = platform::ui::detail;

constexpr const char* kPage = "<script>function add(a, b) { return a + b; }</script>";
constexpr const char* kScript = "add(20, 22)";

// An engine page with nobody listening, loaded directly.
struct QuietClient final : detail::WebEngineViewClient {
    bool finished = false;
    void navigationRequested(const detail::WebEngineNavigation&, std::function<void(bool)> decide) override {
        decide(true);
    }
    void loadStarted(const std::string&) override {}
    void loadCommitted(const std::string&) override {}
    void loadFinished(const std::string&) override { finished = true; }
    void loadFailed(const detail::WebEngineFailure&) override { finished = true; }
    void scriptDialog(detail::WebEngineDialog, const std::string&) override {}
    void frameDrawn(const uint32_t*, int, int, int) override {}
    void pageGeometryChanged(double, double, double, double) override {}
};

void BM_WebViewEvaluationRatio(benchmark::State& state) {
    auto home = std::filesystem::temp_directory_path() / ("bench-webview-" + std::to_string(::getpid()));
    platform::AppHome::setRoot(home.string());
    platform::LaunchScope::begin();

    auto view = platform::ui::WebView::create(platform::Rect{0, 0, 375, 667});
    view->loadHTMLString(kPage, std::nullopt);
    platform::RunLoop::main().runUntil([&] { return view->endedLoadCount() > 0; }, 30);

    auto& engine = detail::sharedWebEngine();
    QuietClient client;
    auto page = engine.createView(client, 375, 667, 2);
    page->loadHTML(kPage, "");
    engine.dispatchUntil([&] { return client.finished; }, 30);

    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, theirs{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto text = view->stringByEvaluatingJavaScriptFromString(kScript);
        auto t1 = Clock::now();
        bool done = false;
        std::optional<std::string> answer;
        page->evaluate(kScript, [&](std::optional<std::string> result) {
            answer = std::move(result);
            done = true;
        });
        engine.dispatchUntil([&] { return done; }, 5);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(answer);
        ours += t1 - t0;
        theirs += t2 - t1;
    }
    state.counters["webview_over_engine"] =
        std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(theirs).count();
    page.reset();
    view.reset();
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_WebViewEvaluationRatio)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
