// News rows while a list scrolls. BM_CommonRowSetup sets up a common row 1 000 times beside assigning the same
// texts and colours to its labels directly, the time formatted as the row shows it (setup_over_direct, goal at
// most 2: no formatter made per row). BM_LiveListHeights measures the live list's 200 rows through the table's
// template heights beside measuring the 200 titles alone (heights_over_titles, goal at most 3); every iteration
// gives the rows new titles, so that neither side finds its texts in the text-layout cache.
#include "SkinnedLaunch.h"

#include "foundation/NSString+NUV_Manage.h"
#include "news/cells/NUV_BaseNewsListCell.h"
#include "news/cells/NUV_NewsCellCommon.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "news/lists/LiveNewsRows.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "skin/UILabel+UQ_Skin.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::shared_ptr<NUV_BaseNewsListModel>> items(int count) {
    std::vector<std::shared_ptr<NUV_BaseNewsListModel>> out;
    for (int i = 0; i < count; ++i) {
        auto item = NUV_BaseNewsListModel::create();
        item->newsId = std::to_string(i);
        std::string title = "沪深两市成交额连续三日突破万亿元，机构认为市场情绪回暖 " + std::to_string(i);
        for (int k = 0; k < i % 4; ++k) title += "，两融余额同步回升，北向资金净流入";
        item->title = title;
        item->sTime = i % 2 ? "2018-06-12 09:30" : "2018-06-01 14:05";
        item->isReaded = i % 3 == 0;
        out.push_back(item);
    }
    return out;
}

void BM_CommonRowSetup(benchmark::State& state) {
    SkinnedLaunch launch("bench_news");
    if (!launch.ok()) return state.SkipWithError("no launch");
    auto rows = items(1000);
    auto cell = NUV_NewsCellCommon::create(TableViewCellStyle::Default, std::string("common"));
    Clock::duration setupTime{}, directTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (auto& item : rows) cell->setupWithModel(item);
        auto t1 = Clock::now();
        for (auto& item : rows) {
            cell->timeLabel()->setText(NUV_BaseNewsListCell::timeText(item->sTime.value_or("")));
            cell->titleLabel()->setText(item->title.value_or(""));
            UQ_Skin::setUq_textColorCollector(*cell->titleLabel(),
                                              NUV_NewsNightThemeManager::newsTitleColorWithReadFlag(item->isReaded));
        }
        auto t2 = Clock::now();
        setupTime += t1 - t0;
        directTime += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["setup_ms"] = std::chrono::duration<double, std::milli>(setupTime).count() / n;
    state.counters["direct_ms"] = std::chrono::duration<double, std::milli>(directTime).count() / n;
    state.counters["setup_over_direct"] = double(setupTime.count()) / double(std::max<int64_t>(1, directTime.count()));
}
BENCHMARK(BM_CommonRowSetup)->Unit(benchmark::kMillisecond);

// The live list's own rows: its cells and template heights.
class LiveRows : public TableViewDataSource, public TableViewDelegate {
public:
    std::vector<std::shared_ptr<NUV_BaseNewsListModel>> rows = items(200);
    int64_t tableViewNumberOfRowsInSection(TableView&, int64_t) override { return int64_t(rows.size()); }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& p) override {
        return LiveNewsRows::cellForRow(table, rows, p, {});
    }
    std::optional<double> tableViewHeightForRowAtIndexPath(TableView& table, const IndexPath& p) override {
        return LiveNewsRows::heightForRow(table, rows, p);
    }
};

void BM_LiveListHeights(benchmark::State& state) {
    SkinnedLaunch launch("bench_news");
    if (!launch.ok()) return state.SkipWithError("no launch");
    auto live = std::make_shared<LiveRows>();
    auto table = TableView::create(Rect(0, 0, 375, 667));
    LiveNewsRows::registerCell(*table);
    table->setDelegate(live);
    // The rows' title font, so both sides measure the same text the same way.
    auto font = NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 16);
    std::vector<std::string> titles;
    for (auto& item : live->rows) titles.push_back(item->title.value_or(""));
    Clock::duration heightsTime{}, titlesTime{};
    int64_t pass = 0;
    for (auto _ : state) {
        // Titles not measured before, as a refresh brings.
        ++pass;
        for (size_t i = 0; i < titles.size(); ++i) live->rows[i]->title = std::to_string(pass) + titles[i];
        auto t0 = Clock::now();
        // Every row measured afresh, as after a refresh.
        table->setDataSource(live);
        benchmark::DoNotOptimize(table->rectForRowAtIndexPath(IndexPath::forRow(199, 0)));
        auto t1 = Clock::now();
        double total = 0;
        for (auto& item : live->rows) total += NUV_Manage::nuv_stringSize(item->title, Size(341, 1e9), font).height;
        benchmark::DoNotOptimize(total);
        auto t2 = Clock::now();
        heightsTime += t1 - t0;
        titlesTime += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["heights_ms"] = std::chrono::duration<double, std::milli>(heightsTime).count() / n;
    state.counters["titles_ms"] = std::chrono::duration<double, std::milli>(titlesTime).count() / n;
    state.counters["heights_over_titles"] =
        double(heightsTime.count()) / double(std::max<int64_t>(1, titlesTime.count()));
}
BENCHMARK(BM_LiveListHeights)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
