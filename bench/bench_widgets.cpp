// The HTML reader on hostile server markup beside flat text of the same size. Each iteration reads both, timed
// apart, so hostile_over_flat comes from the same conditions; the goal is at most 3 for every form.
#include "widgets/NSAttributedString+CHHTML.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

// A million open <b>: nothing closes them.
std::string nestedBold() {
    std::string html;
    for (int i = 0; i < 1000000; ++i) html += "<b>";
    return html + "x";
}

// Two thousand open levels, each with its own 1 KiB attribute, so every level inherits all those above it.
std::string nestedLongAttributes() {
    const std::string value(1024, 'v');
    std::string html;
    for (int i = 0; i < 2000; ++i) html += "<span a" + std::to_string(i) + "=\"" + value + "\">x";
    return html;
}

// Twenty thousand siblings, each with an attribute of its own, so no two neighbouring runs merge.
std::string siblings() {
    std::string html;
    for (int i = 0; i < 20000; ++i) html += "<span a=\"" + std::to_string(i) + "\">x</span>";
    return html;
}

// Words and spaces, no markup.
std::string flatText(size_t size) {
    std::string text;
    while (text.size() < size) text += "notice ";
    text.resize(size);
    return text;
}

void BM_HostileBesideFlat(benchmark::State& state, const std::string& hostile) {
    const std::string flat = flatText(hostile.size());
    using Clock = std::chrono::steady_clock;
    Clock::duration hostileTime{}, flatTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto a = CHHTML::attributedStringWithHTML(hostile);
        auto t1 = Clock::now();
        auto b = CHHTML::attributedStringWithHTML(flat);
        auto t2 = Clock::now();
        if (!a || !b) state.SkipWithError("no text");
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        hostileTime += t1 - t0;
        flatTime += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["hostile_ms"] = std::chrono::duration<double, std::milli>(hostileTime).count() / n;
    state.counters["flat_ms"] = std::chrono::duration<double, std::milli>(flatTime).count() / n;
    state.counters["hostile_over_flat"] =
        std::chrono::duration<double>(hostileTime).count() / std::chrono::duration<double>(flatTime).count();
    state.counters["bytes"] = double(hostile.size());
}
BENCHMARK_CAPTURE(BM_HostileBesideFlat, nested_bold, nestedBold())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileBesideFlat, nested_long_attributes, nestedLongAttributes())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileBesideFlat, siblings, siblings())->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
