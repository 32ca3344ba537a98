// Formatting cost of quote values: a quote list formats every visible price, volume and amount on each refresh.
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "quote_protocol/NFloat.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
