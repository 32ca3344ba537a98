// The stock search's matches on a 20 000-row code list: for each typed text the search index's prefix and suffix
// matches (what a ranked search needs) beside the two LIKE statements they replace, run on the same file through
// the database queue, and the index's combined contains match beside its statement. index_speedup reports
// statement time over index time, which should stay at least 50 for every text; search_us is the whole ranked
// search on the index, for reference.
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "search/CodeListIndex.h"
#include "search/NUV_FMDBCodeListDataBase.h"
#include "search/NUV_KeyWizManager.h"
#include "startup/NUV_SettingManager.h"
#include "tests/support/GeneratedCodeList.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using DB = NUV_FMDBCodeListDataBase;
using C = CodeListIndex::Column;
using M = CodeListIndex::Match;

const char* const kTexts[] = {"6", "60", "600", "6000", "000001", "Z", "ZG", "ZGPA"};

// An app home whose stored code list is the generated one, for as long as the benchmark runs.
struct GeneratedHome {
    char path[32] = "/tmp/bench_search.XXXXXX";
    bool ready = false;
    GeneratedHome() {
        if (!mkdtemp(path) || !platform::AppHome::setRoot(path)) return;
        platform::Bundle::setMainBundlePath(APP_SOURCE_DIR "/resources");
        NUV_SettingManager::shareInstance()->bCodeListFromLocal = false;
        ready = DB::addCodeData(testsupport::generatedCodeList(20000), false);
    }
    ~GeneratedHome() {
        platform::AppHome::setRoot("");
        (void)platform::files::removeItem(path);
    }
};

bool isCodeText(const std::string& text) { return text.find_first_not_of("0123456789") == std::string::npos; }

using Clock = std::chrono::steady_clock;

template <class F>
Clock::duration timed(F&& f) {
    const auto t0 = Clock::now();
    f();
    return Clock::now() - t0;
}

void BM_SearchIndexBesideStatements(benchmark::State& state) {
    GeneratedHome home;
    if (!home.ready) {
        state.SkipWithError("no generated code list");
        return;
    }
    const std::string text = kTexts[state.range(0)];
    state.SetLabel(text);
    const bool code = isCodeText(text);
    const CodeListIndex index(DB::selectAllCodeListRows());
    auto engine = NUV_KeyWizManager::shareInstance();
    Clock::duration indexTime{}, statementTime{}, eitherIndexTime{}, eitherStatementTime{}, searchTime{};
    size_t rows = 0;
    for (auto _ : state) {
        indexTime += timed([&] {
            auto p = index.match(code ? C::Code : C::Pinyin, M::Prefix, text, -1);
            auto s = index.match(code ? C::Code : C::Pinyin, M::Suffix, text, -1);
            rows = p.size() + s.size();
            benchmark::DoNotOptimize(rows);
        });
        statementTime += timed([&] {
            auto p = code ? DB::selectHasPrefixCodeListWithPszCode(text, -1)
                          : DB::selectHasPrefixCodeListWithPYCode(text, -1);
            auto s = code ? DB::selectHasSuffixCodeListWithPszCode(text, -1)
                          : DB::selectHasSuffixCodeListWithPYCode(text, -1);
            benchmark::DoNotOptimize(p.size() + s.size());
        });
        eitherIndexTime += timed([&] { benchmark::DoNotOptimize(index.matchEither(text, text).size()); });
        eitherStatementTime +=
            timed([&] { benchmark::DoNotOptimize(DB::selectCodeListWithPYCode(text, text, true).size()); });
        searchTime += timed([&] { benchmark::DoNotOptimize(engine->search(text, false)); });
    }
    using us = std::chrono::duration<double, std::micro>;
    const double n = double(state.iterations());
    state.counters["rows"] = double(rows);
    state.counters["index_us"] = us(indexTime).count() / n;
    state.counters["statements_us"] = us(statementTime).count() / n;
    state.counters["index_speedup"] = us(statementTime).count() / us(indexTime).count();
    state.counters["contains_index_us"] = us(eitherIndexTime).count() / n;
    state.counters["contains_statement_us"] = us(eitherStatementTime).count() / n;
    state.counters["contains_speedup"] = us(eitherStatementTime).count() / us(eitherIndexTime).count();
    state.counters["search_us"] = us(searchTime).count() / n;
}
BENCHMARK(BM_SearchIndexBesideStatements)->DenseRange(0, std::size(kTexts) - 1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
