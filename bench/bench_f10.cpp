// The information block's list tab, shown from the news store before the station answers: the tab's request of a
// stock's column read through the list tool, the first five rows kept, beside the bare floor, one SELECT of the same
// rows (the tab's page of ten) with each item_json parsed into platform::Value. The column holds 10 000 items of 200
// stocks. The store keeps its connection open between reads, so the floor reads on a connection kept open too;
// over_floor is the ratio of the two and should stay at most 1.5. open_file_floor_us is the same SELECT on a
// connection opened for the read (for comparison only).
#include "f10/NUV_FSListRequestParam.h"
#include "f10/NUV_FSNewsCommonViewController.h"
#include "f10/NUV_FSNewsStockInfo.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDataBaseTool.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/NUV_NewsListRequestResult.h"
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kStocks = 200;
constexpr int kItemsPerStock = 50;
constexpr size_t kShownRows = 5;

std::string stockCode(int stock) { return std::to_string(600000 + stock); }

// An app home whose news store holds the notices of 200 stocks, for as long as the benchmark runs.
struct NoticesHome {
    char path[32] = "/tmp/bench_f10.XXXXXX";
    bool ready = false;
    NoticesHome() {
        if (!mkdtemp(path) || !platform::AppHome::setRoot(path)) return;
        NUV_NewsListDataTool::Items items;
        for (int i = 0; i < kStocks * kItemsPerStock; ++i) {
            const int stock = i % kStocks;
            auto item = NUV_BaseNewsListModel::create();
            char id[16];
            std::snprintf(id, sizeof id, "%012d", 100000000 + i);
            item->newsId = id;
            item->funType = "S2";
            item->title =
                "样本" + std::to_string(stock) + "发布公告（第" + std::to_string(i) + "条）：董事会决议与年度报告摘要";
            item->sTime = "2026-03-02 10:30";
            item->source = "证券时报";
            // The stored stock key drops the "_": "600000_1" is found as "6000001".
            item->code = stockCode(stock) + "_1";
            item->name = "样本" + std::to_string(stock);
            items.push_back(std::move(item));
        }
        NUV_NewsListDataTool::saveData(items, "S2", false);
        ready = NUV_NewsListDataTool::getCountOfNewsWithFunctionType("S2", 0) == kStocks * kItemsPerStock;
    }
    ~NoticesHome() {
        platform::AppHome::setRoot("");
        (void)platform::files::removeItem(path);
    }
};

using Clock = std::chrono::steady_clock;

// The floor's read: the stock's newest page of ten in the column, each item's JSON parsed.
size_t readPage(SQLite::Database& db, const std::string& stockKey) {
    SQLite::Statement query(
        db, "SELECT * from newsTable where function_type = ? AND stock_code = ? ORDER BY newsID DESC limit ?");
    query.bind(1, "S2");
    query.bind(2, stockKey);
    query.bind(3, 10);
    size_t parsed = 0;
    while (query.executeStep()) {
        auto value = platform::json::parse(query.getColumn("item_json").getString());
        parsed += value.ok() && query.getColumn("read_flag").getInt() >= 0 ? 1 : 0;
    }
    return parsed;
}

void BM_ListTabStoredRowsBesideTheFloor(benchmark::State& state) {
    NoticesHome home;
    if (!home.ready) {
        state.SkipWithError("no news store");
        return;
    }
    auto info = NUV_FSNewsStockInfo::create();
    info->stockCode = stockCode(7);
    info->marketCode = "1";
    info->stockType = "1";
    const std::string path = *NUV_NewsDataBaseTool::newsDataBasePath();
    const std::string key = stockCode(7) + "1";
    SQLite::Database kept(path);
    Clock::duration tabTime{}, floorTime{}, keptTime{};
    size_t shown = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        const auto param = NUV_FSNewsCommonViewController::requestParam("S2", info.get());
        NUV_NewsListDataTool::Items rows;
        NUV_NewsListDataTool::getNewsListFromDataBaseWithSuccess(
            [&rows](const std::shared_ptr<NUV_NewsListRequestResult>& result) {
                rows.assign(result->news.begin(), result->news.begin() + std::min(kShownRows, result->news.size()));
            },
            nullptr, NUV_NewsListDataTool::getCachedDataWithParam(*param));
        shown = rows.size();
        benchmark::DoNotOptimize(rows.data());
        auto t1 = Clock::now();
        {
            SQLite::Database db(path, SQLite::OPEN_READONLY);
            benchmark::DoNotOptimize(readPage(db, key));
        }
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(readPage(kept, key));
        auto t3 = Clock::now();
        tabTime += t1 - t0;
        floorTime += t2 - t1;
        keptTime += t3 - t2;
    }
    if (shown != kShownRows) {
        state.SkipWithError("the tab did not find its five rows");
        return;
    }
    using us = std::chrono::duration<double, std::micro>;
    const double n = double(state.iterations());
    state.counters["tab_us"] = us(tabTime).count() / n;
    state.counters["floor_us"] = us(keptTime).count() / n;
    state.counters["open_file_floor_us"] = us(floorTime).count() / n;
    state.counters["over_floor"] = us(tabTime).count() / us(keptTime).count();
}
BENCHMARK(BM_ListTabStoredRowsBesideTheFloor)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
