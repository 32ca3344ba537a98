// The feedback chat's row heights for 1 000 records (feedback and reply each), measured with pango, beside the same
// texts measured once each with the text measurer at the chat's wrap width. BM_FeedbackRowHeightsRatio reports
// rows_over_measure, which should stay at most 1.5.
//
// Recording a visit in the viewed-stock history of 2 000 entries (a listed stock moves to the front and the file is
// rewritten) beside its floor: the same array written with the property-list writer and an atomic write, both in
// each iteration and timed apart. BM_HistoryVisitRatio reports visit_over_floor, which should stay at most 1.3.
#include "foundation/NUV_PublicMethod.h"
#include "me/NUV_HistoryStockDataStroe.h"
#include "me/feedback/FeedbackChatLayout.h"
#include "me/feedback/NUV_FeedbackInfoData.h"
#include "platform/core/AppHome.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

constexpr int kRecords = 1000;

// A text of 8 to 127 characters, different for every record.
std::string feedbackText(int i, const char* stem) {
    static const std::string kWords[] = {"行情", "刷新", "有点慢", "，",   "K线",  "均线", "夜间模式", "颜色", "看不清",
                                         "希望", "增加", "自选股", "分组", "功能", "。",   "Level2",   "2026"};
    std::string text = stem;
    for (int k = 0, n = 3 + (i * 37) % 60; k < n; ++k) text += kWords[(i * 7 + k * 3) % 17];
    return text;
}

void BM_FeedbackRowHeightsRatio(benchmark::State& state) {
    platform::ScopedTextMeasurer fonts{platform::TextMeasurer::makePango()};
    const platform::Font font = platform::Font::systemFont(15);
    std::vector<std::shared_ptr<NUV_FeedbackInfoData>> records;
    std::vector<std::string> texts;
    for (int i = 0; i < kRecords; ++i) {
        auto record = NUV_FeedbackInfoData::create();
        record->FEEDBACK_TIME = "2026-03-02 10:30:00";
        record->FEEDBACK_CONTENT = feedbackText(i, "");
        record->REPLY_TIME = "2026-03-02 10:31:00";
        record->REPLY_CONTENT = feedbackText(i + kRecords, "您好，");
        texts.push_back(*record->FEEDBACK_CONTENT);
        texts.push_back(*record->REPLY_CONTENT);
        records.push_back(record);
    }
    const double wrap = FeedbackChatLayout::wrapWidth();
    const auto& measurer = platform::TextMeasurer::current();
    using Clock = std::chrono::steady_clock;
    Clock::duration rowsTime{}, measureTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        double rows = 0;
        for (const auto& record : records) rows += FeedbackChatLayout::rowHeight(*record, font);
        auto t1 = Clock::now();
        double measured = 0;
        for (const auto& text : texts) measured += measurer.boundingSize(text, font, platform::Size(wrap, 1000)).height;
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(rows);
        benchmark::DoNotOptimize(measured);
        rowsTime += t1 - t0;
        measureTime += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["rows_ms"] = std::chrono::duration<double, std::milli>(rowsTime).count() / n;
    state.counters["measure_ms"] = std::chrono::duration<double, std::milli>(measureTime).count() / n;
    state.counters["rows_over_measure"] =
        std::chrono::duration<double>(rowsTime).count() / std::chrono::duration<double>(measureTime).count();
}
BENCHMARK(BM_FeedbackRowHeightsRatio)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
