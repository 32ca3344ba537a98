// Formatting cost of quote values: a quote list formats every visible price, volume and amount on each refresh.
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "quote_protocol/NFloat.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kValues = 100000;

// A resources folder with the unit words, as the app has, so every lookup finds its table. Removed at exit.
class LanguageBundle {
public:
    LanguageBundle() {
        char pattern[] = "/tmp/bench_nfloat.XXXXXX";
        if (const char* folder = ::mkdtemp(pattern)) root_ = folder;
        if (root_.empty()) return;
        platform::files::createDirectories(root_ + "/zh-Hans.lproj");
        platform::files::writeAtomically(root_ + "/zh-Hans.lproj/Localizable.strings",
                                         std::string("\"nuv_Unit_Wan\" = \"万\";\n\"nuv_Unit_Yi\" = \"亿\";\n"));
        platform::Bundle::setMainBundlePath(root_);
    }
    ~LanguageBundle() {
        if (!root_.empty()) platform::files::removeItem(root_);
    }

private:
    std::string root_;
};

void installLanguageBundle() { static LanguageBundle bundle; }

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
        for (int32_t word = 0; word < kValues; ++word) sum += NFloat::initWithValue(word * 37 - 1850000)->fValue;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_NFloatWordUnpacking)->Unit(benchmark::kMillisecond);

void BM_NFloatToString(benchmark::State& state) {
    installLanguageBundle();
    const auto values = sampleValues();
    for (auto _ : state) {
        size_t length = 0;
        for (const auto& v : values) length += v->toString().size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_NFloatToString)->Unit(benchmark::kMillisecond);

void BM_NFloatToStringFormat(benchmark::State& state) {
    installLanguageBundle();
    const auto values = sampleValues();
    for (auto _ : state) {
        size_t length = 0;
        for (const auto& v : values) length += v->toStringFormat().size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_NFloatToStringFormat)->Unit(benchmark::kMillisecond);

// The same texts with and without a unit word, timed apart in each iteration: unit_over_plain is what the word
// adds (it comes from the language's table).
void BM_NFloatUnitRatio(benchmark::State& state) {
    installLanguageBundle();
    std::vector<std::shared_ptr<NFloat>> plain, withUnit;
    for (int i = 0; i < kValues; ++i) {
        const int32_t mantissa = (i * 7919) % 2000000 - 1000000;
        plain.push_back(NFloat::initWithValue(mantissa, i % 4, 0));
        withUnit.push_back(NFloat::initWithValue(mantissa, i % 4, 1 + i % 2));
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration unitTime{}, plainTime{};
    for (auto _ : state) {
        size_t length = 0;
        auto t0 = Clock::now();
        for (const auto& v : withUnit) length += v->toString().size();
        auto t1 = Clock::now();
        for (const auto& v : plain) length += v->toString().size();
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(length);
        unitTime += t1 - t0;
        plainTime += t2 - t1;
    }
    const double calls = double(state.iterations()) * kValues;
    state.counters["unit_ns"] = std::chrono::duration<double, std::nano>(unitTime).count() / calls;
    state.counters["plain_ns"] = std::chrono::duration<double, std::nano>(plainTime).count() / calls;
    state.counters["unit_over_plain"] =
        std::chrono::duration<double>(unitTime).count() / std::chrono::duration<double>(plainTime).count();
}
BENCHMARK(BM_NFloatUnitRatio)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
