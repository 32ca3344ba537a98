// Formatting cost of quote values: a quote list formats every visible price, volume and amount on each refresh.
#include "quote_protocol/NFloat.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kValues = 100000;

std::vector<std::shared_ptr<NFloat>> sampleValues() {
    std::vector<std::shared_ptr<NFloat>> values;
    values.reserve(kValues);
    for (int i = 0; i < kValues; ++i) {
        // Prices without a unit, volumes in 万 and amounts in 亿, with 0 to 3 decimals.
        const int32_t mantissa = (i * 7919) % 2000000 - 1000000;
        values.push_back(NFloat::initWithValue(mantissa, i % 4, i % 3));
    }
    return values;
}

void BM_NFloatWordUnpacking(benchmark::State& state) {
    for (auto _ : state) {
        float sum = 0;
        for (int32_t word = 0; word < kValues; ++word)
            sum += NFloat::initWithValue(word * 37 - 1850000)->fValue;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_NFloatWordUnpacking)->Unit(benchmark::kMillisecond);

void BM_NFloatToString(benchmark::State& state) {
    const auto values = sampleValues();
    for (auto _ : state) {
        size_t length = 0;
        for (const auto& v : values)
            length += v->toString().size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_NFloatToString)->Unit(benchmark::kMillisecond);

void BM_NFloatToStringFormat(benchmark::State& state) {
    const auto values = sampleValues();
    for (auto _ : state) {
        size_t length = 0;
        for (const auto& v : values)
            length += v->toStringFormat().size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_NFloatToStringFormat)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
