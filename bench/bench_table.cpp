// A quote list's table while a finger scrolls it: 5 000 rows of value-1 cells (name, price), scrolled in 2 000
// small steps, one layout pass each; beside the same pass with no cell moved. BM_TableScrollRatio reports
// step_over_still: what a scroll step costs over a pass that has nothing to move.
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

using namespace platform;
using namespace platform::ui;

namespace {

constexpr int64_t kRows = 5000;
constexpr int kSteps = 2000;
constexpr double kStep = 3; // points a finger moves the list between two passes

class QuoteRows : public TableViewDataSource {
public:
    int64_t tableViewNumberOfRowsInSection(TableView&, int64_t) override { return kRows; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& p) override {
        auto cell = table.dequeueReusableCellWithIdentifier("quote");
        if (!cell) cell = TableViewCell::create(TableViewCellStyle::Value1, "quote");
        cell->textLabel()->setText("浦发银行 " + std::to_string(600000 + p.row));
        cell->detailTextLabel()->setText(std::to_string(10 + p.row % 90) + ".25");
        return cell;
    }
};

struct QuoteTable {
    std::shared_ptr<QuoteRows> rows = std::make_shared<QuoteRows>();
    std::shared_ptr<TableView> table = TableView::create(Rect(0, 0, 375, 667));
    QuoteTable() {
        table->setDataSource(rows);
        table->layoutIfNeeded();
    }
    // One pass after the finger moved the list by a step.
    void step(int i) {
        table->setContentOffset({0, kStep * (i + 1)});
        table->layoutIfNeeded();
    }
    // One pass with nothing moved.
    void still() {
        table->setNeedsLayout();
        table->layoutIfNeeded();
    }
    void rewind() {
        table->setContentOffset({0, 0});
        table->layoutIfNeeded();
    }
};

void BM_TableScrollStep(benchmark::State& state) {
    QuoteTable list;
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i) list.step(i);
        state.PauseTiming();
        list.rewind();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps); // passes
}
BENCHMARK(BM_TableScrollStep)->Unit(benchmark::kMillisecond);

void BM_TableStillPass(benchmark::State& state) {
    QuoteTable list;
    for (auto _ : state)
        for (int i = 0; i < kSteps; ++i) list.still();
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_TableStillPass)->Unit(benchmark::kMillisecond);

// Both in each iteration, timed apart, so that the ratio comes from the same conditions.
void BM_TableScrollRatio(benchmark::State& state) {
    QuoteTable list;
    using Clock = std::chrono::steady_clock;
    Clock::duration stepping{}, standing{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kSteps; ++i) list.step(i);
        auto t1 = Clock::now();
        for (int i = 0; i < kSteps; ++i) list.still();
        auto t2 = Clock::now();
        stepping += t1 - t0;
        standing += t2 - t1;
        list.rewind();
    }
    const double passes = double(state.iterations()) * kSteps;
    state.counters["step_us"] = std::chrono::duration<double, std::micro>(stepping).count() / passes;
    state.counters["still_us"] = std::chrono::duration<double, std::micro>(standing).count() / passes;
    state.counters["step_over_still"] =
        std::chrono::duration<double>(stepping).count() / std::chrono::duration<double>(standing).count();
}
BENCHMARK(BM_TableScrollRatio)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
