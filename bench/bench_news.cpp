// The news store's cached first page: getCachedDataWithParam for 20 rows of a column of 10 000 (the store's
// creation included, as every call makes one on the launch's connection) beside the bare floor, one prepared SELECT on
// an open connection stepping the same rows and parsing each item_json into platform::Value. over_floor is the ratio of
// the two and should stay at most 1.5.
// BM_CollectedRowsBesideDetailReads sets up the collected list's 20 rows of a page (each row's model, its stored
// detail read through the detail loader with a store made per read, its excerpt) beside the same 20 detail reads on
// one open store; rows_over_reads should stay at most 2.
#include "SkinnedLaunch.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsCollectionDataTool.h"
#include "news/data/NUV_NewsDataBaseTool.h"
#include "news/data/NUV_NewsDataStore.h"
#include "news/data/NUV_NewsDetailDataTool.h"
#include "news/data/NUV_NewsDetailModel.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_NewsDetailRequestResult.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/NUV_NewsListRequestParam.h"
#include "news/lists/TavCollectionNewsListViewController.h"
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kRows = 10000;

// An app home whose news store holds a column of generated items, for as long as the benchmark runs.
struct NewsHome {
    char path[32] = "/tmp/bench_news.XXXXXX";
    bool ready = false;
    NewsHome() {
        if (!mkdtemp(path) || !platform::AppHome::setRoot(path)) return;
        NUV_NewsListDataTool::Items items;
        for (int i = 0; i < kRows; ++i) {
            auto item = NUV_BaseNewsListModel::create();
            char id[16];
            std::snprintf(id, sizeof id, "%012d", 100000000 + i);
            item->newsId = id;
            item->funType = "N1";
            item->title = "浦发银行发布公告（第" + std::to_string(i) + "条）：董事会决议与年度报告摘要";
            item->sTime = "2026-03-02 10:30";
            item->digest = "浦发银行今日发布公告，公司董事会审议通过了年度报告及摘要，拟每十股派发现金红利。";
            item->source = "证券时报";
            item->imgsrc1 = "http://127.0.0.1:8080/api/news20img/N1-" + std::to_string(i) + "-1.png";
            item->code = "600000";
            item->name = "浦发银行";
            item->newsType = "0";
            item->layout = std::to_string(i % 5);
            item->important = "0";
            items.push_back(std::move(item));
        }
        NUV_NewsListDataTool::saveData(items, "N1", false);
        ready = NUV_NewsListDataTool::getCountOfNewsWithFunctionType("N1", 0) == kRows;
    }
    ~NewsHome() {
        platform::AppHome::setRoot("");
        (void)platform::files::removeItem(path);
    }
};

using Clock = std::chrono::steady_clock;

void BM_CachedFirstPageBesideTheFloor(benchmark::State& state) {
    NewsHome home;
    if (!home.ready) {
        state.SkipWithError("no news store");
        return;
    }
    auto param = NUV_NewsListRequestParam::create();
    param->req_funType = "N1";
    SQLite::Database db(*NUV_NewsDataBaseTool::newsDataBasePath());
    SQLite::Statement floor(db, "SELECT * from newsTable where function_type = ? ORDER BY newsID DESC limit ?");
    Clock::duration loaderTime{}, floorTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto items = NUV_NewsListDataTool::getCachedDataWithParam(*param);
        benchmark::DoNotOptimize(items.size());
        auto t1 = Clock::now();
        floor.reset();
        floor.bind(1, "N1");
        floor.bind(2, 20);
        size_t parsed = 0;
        while (floor.executeStep()) {
            auto value = platform::json::parse(floor.getColumn("item_json").getString());
            parsed += value.ok() ? 1 : 0;
            benchmark::DoNotOptimize(floor.getColumn("read_flag").getInt());
        }
        benchmark::DoNotOptimize(parsed);
        auto t2 = Clock::now();
        loaderTime += t1 - t0;
        floorTime += t2 - t1;
    }
    using us = std::chrono::duration<double, std::micro>;
    const double n = double(state.iterations());
    state.counters["loader_us"] = us(loaderTime).count() / n;
    state.counters["floor_us"] = us(floorTime).count() / n;
    state.counters["over_floor"] = us(loaderTime).count() / us(floorTime).count();
}
BENCHMARK(BM_CachedFirstPageBesideTheFloor)->Unit(benchmark::kMicrosecond);

constexpr int kCollectedRows = 20;

std::string collectedId(int i) {
    char id[16];
    std::snprintf(id, sizeof id, "%012d", 200000000 + i);
    return id;
}

void BM_CollectedRowsBesideDetailReads(benchmark::State& state) {
    SkinnedLaunch launch("bench_collected");
    if (!launch.ok()) {
        state.SkipWithError("no launch");
        return;
    }
    for (int i = 0; i < kCollectedRows; ++i) {
        auto item = NUV_BaseNewsListModel::create();
        item->newsId = collectedId(i);
        item->funType = "N1";
        item->title = "央行开展逆回购操作，市场流动性保持合理充裕（第" + std::to_string(i) + "条）";
        item->sTime = "2026-03-02 10:30";
        NUV_NewsDataStore::shardedDataStore()->saveNewsListItemArray({item}, "N1", false);
        auto detail = NUV_NewsDetailModel::create();
        detail->newsId = item->newsId;
        detail->title = item->title;
        detail->news = NUV_NewsDetailModelNews::create();
        detail->news->body =
            "<p>央行今日开展七天期逆回购操作，中标利率持平。</p>\n<p>市场人士认为，<b>流动性</b>将保持合理充裕，"
            "短期资金面无虞。</p>";
        NUV_NewsDataStore::shardedDataStore()->saveNewsDetailItem(detail, "N1", NUV_NewsDataStore::kNewsTable);
        auto param = NUV_NewsDetailRequestParam::create();
        param->newsID = item->newsId;
        param->type = "N1";
        NUV_NewsCollectionDataTool::collectNews(nullptr, *param, NUV_NewsDataStore::kNewsTable);
    }
    auto page = NUV_NewsCollectionDataTool::getCollectedNewsListWithPage(0, kCollectedRows);
    if (page.size() != size_t(kCollectedRows)) {
        state.SkipWithError("no collected page");
        return;
    }
    auto store = NUV_NewsDataStore::shardedDataStore();
    Clock::duration rowsTime{}, readsTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        // What a row does besides drawing: its model from the stored entry, its detail through the loader (a store
        // made for the read) and the excerpt from the detail's body.
        for (const auto& entry : page) {
            auto model = platform::json::toModel<NUV_BaseNewsListModel>(entry);
            auto param = NUV_NewsDetailRequestParam::create();
            param->type = model->funType;
            param->newsID = model->newsId;
            NUV_NewsDetailDataTool::getNewsDetailWithParam(
                param, NUV_NewsDataStore::kNewsTable,
                [&model](const std::shared_ptr<NUV_NewsDetailRequestResult>& result) {
                    if (result && result->detailModel && result->detailModel->news)
                        model->descrip = TavCollectionNewsListViewController::filterHTMLFlagFromNewsDetailDataStr(
                            result->detailModel->news->body);
                },
                nullptr);
            benchmark::DoNotOptimize(model->descrip);
        }
        auto t1 = Clock::now();
        for (int r = 0; r < kCollectedRows; ++r)
            benchmark::DoNotOptimize(
                store->getCachedCommonNewsDetailItemWithNewsID(collectedId(r), "N1", NUV_NewsDataStore::kNewsTable));
        auto t2 = Clock::now();
        rowsTime += t1 - t0;
        readsTime += t2 - t1;
    }
    using us = std::chrono::duration<double, std::micro>;
    const double n = double(state.iterations());
    state.counters["rows_us"] = us(rowsTime).count() / n;
    state.counters["reads_us"] = us(readsTime).count() / n;
    state.counters["rows_over_reads"] = us(rowsTime).count() / us(readsTime).count();
}
BENCHMARK(BM_CollectedRowsBesideDetailReads)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
