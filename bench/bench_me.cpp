// Recording a visit in the viewed-stock history of 2 000 entries (a listed stock moves to the front and the file is
// rewritten) beside its floor: the same array written with the property-list writer and an atomic write, both in
// each iteration and timed apart. BM_HistoryVisitRatio reports visit_over_floor, which should stay at most 1.3.
#include "foundation/NUV_PublicMethod.h"
#include "me/NUV_HistoryStockDataStroe.h"
#include "platform/core/AppHome.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

constexpr int kEntries = 2000;

std::string code(int i) { return std::to_string(600000 + i); }

void BM_HistoryVisitRatio(benchmark::State& state) {
    char home[] = "/tmp/bench_me.XXXXXX";
    if (!mkdtemp(home) || !platform::AppHome::setRoot(home)) {
        state.SkipWithError("no temporary app home");
        return;
    }
    platform::TestClock clock;
    clock.setLocal(2026, 3, 4, 10, 0, 0);
    {
        using Store = NUV_HistoryStockDataStroe;
        for (int i = 0; i < kEntries; ++i) Store::addHistoryStock(code(i), 1 + i % 2, std::string("浦发银行"), 1);
        const std::string floorPath = NUV_PublicMethod::getDocumentPathWithFileName("HistoryFloor.plist");
        using Clock = std::chrono::steady_clock;
        Clock::duration visitTime{}, floorTime{};
        int next = 0;
        for (auto _ : state) {
            // The oldest entry each time, so every visit moves a stock from the far end to the front.
            const int i = next;
            next = (next + 1) % kEntries;
            auto t0 = Clock::now();
            Store::addHistoryStock(code(i), 1 + i % 2, std::string("浦发银行"), 1);
            auto t1 = Clock::now();
            state.PauseTiming();
            const platform::Value list(Store::getHistoryStockInfoDicArray());
            state.ResumeTiming();
            auto t2 = Clock::now();
            auto xml = platform::plist::writeXML(list);
            const bool written = xml && platform::files::writeAtomically(floorPath, *xml).ok();
            auto t3 = Clock::now();
            benchmark::DoNotOptimize(written);
            visitTime += t1 - t0;
            floorTime += t3 - t2;
        }
        const double n = double(state.iterations());
        state.counters["visit_ms"] = std::chrono::duration<double, std::milli>(visitTime).count() / n;
        state.counters["floor_ms"] = std::chrono::duration<double, std::milli>(floorTime).count() / n;
        state.counters["visit_over_floor"] =
            std::chrono::duration<double>(visitTime).count() / std::chrono::duration<double>(floorTime).count();
    }
    platform::AppHome::setRoot("");
    platform::files::removeItem(home);
}
BENCHMARK(BM_HistoryVisitRatio)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
