// The feedback chat's row heights for 1 000 records (feedback and reply each), measured with pango, beside the same
// texts measured once each with the text measurer at the chat's wrap width. BM_FeedbackRowHeightsRatio reports
// rows_over_measure, which should stay at most 1.5.
//
// Recording a visit in the viewed-stock history of 2 000 entries (a listed stock moves to the front and the file is
// rewritten) beside its floor: the same array written with the property-list writer and an atomic write, both in
// each iteration and timed apart. BM_HistoryVisitRatio reports visit_over_floor, which should stay at most 1.3.
//
// A full reload of the framework Me tab's table over the station's Me panels (every data-source call, the function
// list read anew by each) beside the same number of panel reads from the configuration manager alone, both in each
// iteration and timed apart. BM_MeTableReloadRatio reports reload_over_reads, which should stay at most 1.5.
#include "SkinnedLaunch.h"
#include "foundation/NUV_PublicMethod.h"
#include "me/feedback/FeedbackChatLayout.h"
#include "me/feedback/NUV_FeedbackInfoData.h"
#include "me/framework/NUV_BaseMeViewController.h"
#include "me/history/NUV_HistoryStockDataStroe.h"
#include "platform/core/AppHome.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/network/URLConnection.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "station/Station.h"
#include "station/sites/ConfigService.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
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

// The station's page configuration, as the app downloads and keeps it.
bool loadStationConfiguration() {
    station::Station station;
    station::installConfigService(station);
    if (!station.start().ok()) return false;
    platform::URLRequest request(station.baseURL() + "api/config/app/ui/otherpage/0/1/1", 10);
    request.httpMethod = "POST";
    request.setValue("0", "if-modified-since");
    platform::URLConnection::SynchronousResult result;
    // A synchronous load may not run on the main thread.
    std::thread loader([&] { result = platform::URLConnection::sendSynchronousRequest(request); });
    loader.join();
    station.stop();
    if (result.error || result.data.empty()) return false;
    auto manager = NUV_ConfigManager::getInstance();
    manager->saveConfigData(result.data, NUV_ConfigManager::kOnlineType);
    manager->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
    return NUV_BaseMeViewController::sourceFunArr().size() == 3;
}

// The Me tab counting its data-source calls that read the function list.
class CountingMeTab : public NUV_BaseMeViewController {
    APP_OBJECT(CountingMeTab, NUV_BaseMeViewController)
public:
    int64_t lists = 0;
    int64_t numberOfSectionsInTableView(platform::ui::TableView& tableView) override {
        ++lists;
        return NUV_BaseMeViewController::numberOfSectionsInTableView(tableView);
    }
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override {
        ++lists;
        return NUV_BaseMeViewController::tableViewNumberOfRowsInSection(tableView, section);
    }
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override {
        ++lists;
        return NUV_BaseMeViewController::tableViewCellForRowAtIndexPath(tableView, indexPath);
    }

protected:
    CountingMeTab() = default;
};

void BM_MeTableReloadRatio(benchmark::State& state) {
    SkinnedLaunch launch("bench_me_table");
    if (!launch.ok() || !loadStationConfiguration()) {
        state.SkipWithError("no app home or no station configuration");
        return;
    }
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    auto screen = CountingMeTab::create();
    screen->view();
    auto table = screen->tableView();
    // Tall enough for every row: a reload asks for every cell.
    table->setFrame(platform::Rect(0, 0, 375, 3000));
    table->setContentOffset({0, 0});
    table->layoutIfNeeded();

    // The panels one function list reads: the list, then each group's panel.
    std::vector<std::string> panels{NUV_BaseMeViewController::kFunctionListPanel};
    auto manager = NUV_ConfigManager::getInstance();
    if (auto groups = manager->functionsArrWithPanelID(NUV_BaseMeViewController::kFunctionListPanel))
        for (const auto& group : *groups->arrayPtr())
            panels.push_back(NUV_ConfigManager::functionFunKey(group).value_or(""));

    using Clock = std::chrono::steady_clock;
    Clock::duration reloadTime{}, readsTime{};
    size_t kept = 0;
    int64_t lists = 0;
    for (auto _ : state) {
        screen->lists = 0;
        const auto t0 = Clock::now();
        table->reloadData();
        table->layoutIfNeeded();
        const auto t1 = Clock::now();
        for (int64_t list = 0; list < screen->lists; ++list)
            for (const auto& panel : panels) {
                auto entries = manager->functionsArrWithPanelID(panel, NUV_ConfigManager::kOnlineType);
                kept += entries ? entries->size() : 0;
            }
        const auto t2 = Clock::now();
        reloadTime += t1 - t0;
        readsTime += t2 - t1;
        lists = screen->lists;
    }
    benchmark::DoNotOptimize(kept);
    const double n = double(state.iterations());
    state.counters["lists_per_reload"] = double(lists);
    state.counters["reload_ms"] = std::chrono::duration<double, std::milli>(reloadTime).count() / n;
    state.counters["reads_ms"] = std::chrono::duration<double, std::milli>(readsTime).count() / n;
    state.counters["reload_over_reads"] =
        std::chrono::duration<double>(reloadTime).count() / std::chrono::duration<double>(readsTime).count();
}
BENCHMARK(BM_MeTableReloadRatio)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
