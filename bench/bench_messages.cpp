// Message rows while a list fills. BM_RelativeTimes turns 1 000 message times into the cell's relative texts beside
// parsing the same texts with one shared formatter (relative_over_parse, goal at most 3: no formatter made per
// cell).
#include "SkinnedLaunch.h"

#include "messages/centre/UQ_MeMessageCell.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Half of today (minutes and hours ago), half of earlier days.
std::vector<std::string> times(int count) {
    std::vector<std::string> out;
    const std::string today = platform::DateFormatter::format(platform::Clock::now(), "yyyy-MM-dd");
    for (int i = 0; i < count; ++i) {
        char text[32];
        if (i % 2)
            std::snprintf(text, sizeof text, "%s 00:%02d:%02d", today.c_str(), i % 60, i % 59);
        else
            std::snprintf(text, sizeof text, "2018-%02d-%02d 10:%02d:00", 1 + i % 12, 1 + i % 28, i % 60);
        out.emplace_back(text);
    }
    return out;
}

void BM_RelativeTimes(benchmark::State& state) {
    SkinnedLaunch launch("bench_messages");
    if (!launch.ok()) return state.SkipWithError("no launch");
    const auto texts = times(1000);
    platform::DateFormatter shared("yyyy-MM-dd HH:mm:ss");
    Clock::duration relativeTime{}, parseTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const auto& t : texts) benchmark::DoNotOptimize(UQ_MeMessageCell::setTimeStyleWithString(t));
        auto t1 = Clock::now();
        for (const auto& t : texts) benchmark::DoNotOptimize(shared.date(t));
        auto t2 = Clock::now();
        relativeTime += t1 - t0;
        parseTime += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["relative_ms"] = std::chrono::duration<double, std::milli>(relativeTime).count() / n;
    state.counters["parse_ms"] = std::chrono::duration<double, std::milli>(parseTime).count() / n;
    state.counters["relative_over_parse"] =
        double(relativeTime.count()) / double(std::max<int64_t>(1, parseTime.count()));
}
BENCHMARK(BM_RelativeTimes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
