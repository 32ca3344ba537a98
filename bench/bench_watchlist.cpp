// The watch-list screen taking one 100-row window reply (rows reused, the window rebuilt into cell models) for a
// list of 1 000 stocks beside the same window on a list of 100 stocks, both in each iteration and timed apart.
// BM_WatchListWindowRatio reports long_over_short, which should stay at most 1.5: a refresh must not grow with the
// list.
#include "net/ReceiverData.h"
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "quote_protocol/NFloat.h"
#include "skin/UQ_SkinSupport.h"
#include "watchlist/NUV_ZiXuanViewController.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

#include "quote.pb.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kWindow = 100;

void storeStocks(int count) {
    platform::ValueArray entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(platform::Value::dictionary(
            {{"keyCode", std::to_string(600000 + i)}, {"marketId", int64_t(2)}, {"group", "自选"}}));
    NUV_ZiXuanDataStroe::reSetZiXuan(entries);
}

// The server's answer to the first window.
std::shared_ptr<ReceiverData> windowReply() {
    auto message = std::make_shared<protobuf::multi_selectedStocks_rep>();
    auto* page = message->add_reps()->mutable_rep();
    page->mutable_options()->set_wfrom(0);
    for (int i = 0; i < kWindow; ++i) {
        auto* row = page->add_dataarr();
        row->set_stock_code(std::to_string(600000 + i));
        row->set_stock_name("浦发银行");
        row->set_nzjcj(NFloat::dataWith(10.25 + i % 7, 0, 2));
        row->set_nzd(NFloat::dataWith(i % 3 - 1, 0, 2));
        row->set_nzdf(NFloat::dataWith((i % 3 - 1) * 1.5, 0, 2));
        row->set_nzrsp(NFloat::dataWith(10.25, 0, 2));
    }
    auto reply = ReceiverData::create();
    reply->mainFun = 1;
    reply->slaveFun = 22;
    reply->responseTag = NUV_ZiXuanViewController::kListRequestTag;
    reply->messageData = message;
    return reply;
}

// A loaded screen over a list of the length, its rows already built from one reply.
struct LoadedScreen {
    std::shared_ptr<NUV_ZiXuanViewController> screen = NUV_ZiXuanViewController::create();
    explicit LoadedScreen(int count) {
        storeStocks(count);
        screen->view();
        screen->URLDataReceiverDidFinish(windowReply());
    }
};

void BM_WatchListWindowRatio(benchmark::State& state) {
    char home[] = "/tmp/bench_watchlist.XXXXXX";
    if (!mkdtemp(home) || !platform::AppHome::setRoot(home)) {
        state.SkipWithError("no temporary app home");
        return;
    }
    platform::Bundle::setMainBundlePath(APP_SOURCE_DIR "/resources");
    platform::TestClock clock;
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    {
        LoadedScreen shortList(kWindow), longList(1000);
        const auto reply = windowReply();
        using Clock = std::chrono::steady_clock;
        Clock::duration longTime{}, shortTime{};
        for (auto _ : state) {
            // The store is one file for both screens: each takes its reply with its own list in place.
            state.PauseTiming();
            storeStocks(1000);
            state.ResumeTiming();
            auto t0 = Clock::now();
            longList.screen->URLDataReceiverDidFinish(reply);
            auto t1 = Clock::now();
            state.PauseTiming();
            storeStocks(kWindow);
            state.ResumeTiming();
            auto t2 = Clock::now();
            shortList.screen->URLDataReceiverDidFinish(reply);
            auto t3 = Clock::now();
            longTime += t1 - t0;
            shortTime += t3 - t2;
        }
        const double n = double(state.iterations());
        state.counters["long_ms"] = std::chrono::duration<double, std::milli>(longTime).count() / n;
        state.counters["short_ms"] = std::chrono::duration<double, std::milli>(shortTime).count() / n;
        state.counters["long_over_short"] =
            std::chrono::duration<double>(longTime).count() / std::chrono::duration<double>(shortTime).count();
    }
    platform::AppHome::setRoot("");
    platform::files::removeItem(home);
}
BENCHMARK(BM_WatchListWindowRatio)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
