// The stock search's matches on a 20 000-row code list: for each typed text the search index's prefix and suffix
// matches (what a ranked search needs) beside the two LIKE statements they replace, run on the same file through
// the database queue, and the index's combined contains match beside its statement. Both sides give the same
// output, the select's key-to-row dictionary (the index's matches turned into it). index_speedup reports statement
// time over index time, which should stay at least 50 for every text; search_us is the whole ranked search on the
// index, for reference.
//
// Applying a code-list update: a reply that deletes a tenth of a stored list and adds as many rows again as the
// list holds, every added row looked up by market and code first, on a list of 15 000 rows (the mean of five) and on
// one of 300 000.
// time_ratio is the large update's time over the small one's for 20 times the rows; it should stay within 25
// (linear). cpu_ratio is the same for the process's processor time, without the waits for the disk.
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "quote.pb.h"
#include "search/CodeListIndex.h"
#include "search/NUV_FMDBCodeListDataBase.h"
#include "search/NUV_KeyWizManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "tests/support/GeneratedCodeList.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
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
            auto p = index.match(code ? C::Code : C::Pinyin, M::Prefix, text, -1).byKey();
            auto s = index.match(code ? C::Code : C::Pinyin, M::Suffix, text, -1).byKey();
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
        eitherIndexTime += timed([&] { benchmark::DoNotOptimize(index.matchEither(text, text).byKey().size()); });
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

// An app home whose stored list holds the first half of a generated list of twice the rows; the update deletes
// every tenth stored row and adds the second half (its last row repeats a stored one, which the lookup skips).
struct UpdateHome {
    char path[32] = "/tmp/bench_search.XXXXXX";
    bool ready = false;
    protobuf::codeList_rep update;
    explicit UpdateHome(size_t rows) {
        if (!mkdtemp(path) || !platform::AppHome::setRoot(path)) return;
        platform::Bundle::setMainBundlePath(APP_SOURCE_DIR "/resources");
        auto list = testsupport::generatedCodeList(2 * rows);
        const std::vector<protobuf::codeList_add_repeated> stored(list.begin(), list.begin() + long(rows));
        for (size_t i = 0; i < rows; i += 10) {
            auto* gone = update.add_del_arr();
            gone->set_market_id(stored[i].market_id());
            gone->set_code(stored[i].code());
        }
        for (size_t i = rows; i < list.size(); ++i) *update.add_add_arr() = list[i];
        ready = DB::addCodeData(stored, false);
    }
    ~UpdateHome() {
        platform::AppHome::setRoot("");
        (void)platform::files::removeItem(path);
    }
};

void BM_CodeListUpdateTimeGrowsWithItsRows(benchmark::State& state) {
    constexpr size_t kSmall = 15000, kLarge = 300000;
    // The small update takes a tenth of a second, where a busy machine's pauses weigh most: it is the mean of a few.
    constexpr int kSmallRuns = 5;
    using s = std::chrono::duration<double>;
    struct Sizes {
        size_t rows;
        int runs;
        double seconds = 0, cpu = 0;
    } sizes[] = {{kSmall, kSmallRuns}, {kLarge, 1}};
    for (auto _ : state) {
        double iteration = 0;
        for (auto& size : sizes) {
            for (int run = 0; run < size.runs; ++run) {
                UpdateHome home(size.rows);
                if (!home.ready) {
                    state.SkipWithError("no stored code list");
                    return;
                }
                bool committed = false;
                const std::clock_t c0 = std::clock();
                const double took = s(timed([&] { committed = DB::applyCodeListReply(home.update); })).count();
                size.cpu += double(std::clock() - c0) / CLOCKS_PER_SEC / size.runs;
                if (!committed) {
                    state.SkipWithError("the update was not committed");
                    return;
                }
                size.seconds += took / size.runs;
                iteration += took;
            }
        }
        state.SetIterationTime(iteration);
    }
    const double n = double(state.iterations());
    state.counters["row_ratio"] = double(kLarge) / double(kSmall);
    state.counters["small_s"] = sizes[0].seconds / n;
    state.counters["large_s"] = sizes[1].seconds / n;
    state.counters["time_ratio"] = sizes[1].seconds / sizes[0].seconds;
    state.counters["cpu_ratio"] = sizes[1].cpu / sizes[0].cpu;
}
BENCHMARK(BM_CodeListUpdateTimeGrowsWithItsRows)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
