// An init-login reply of 200 stations, 500 notices and 300 adverts: reading it into the reply and its records,
// and what the main thread does with an answer (reading it, handing its read body to the kept file's queue, the
// cache pass into the settings, station table and watch-list, freeing the reply), each beside nlohmann/json's parse
// of the same bytes in the same iteration, so the ratio is what the app adds to the JSON read. The kept file's
// queue builds the answer's key-value form from the body, frees the body and writes the file: the benchmark waits
// for it outside both timed parts and gives that wait as a counter of its own (nothing in the app waits for it but
// a read of the kept file).
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "startup/NUV_InitLoginRes.h"
#include "startup/UQ_KeepInitResData.h"
#include "startup/stations/UQ_CasheInitDataHandle.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using platform::Value;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string largeReply() {
    platform::ValueArray stations, notices, adverts, params;
    for (int i = 0; i < 200; ++i)
        stations.push_back(
            Value::dictionary({{"stationIp", "10.0." + std::to_string(i / 250) + "." + std::to_string(i % 250)},
                               {"stationPort", "8080"},
                               {"stationName", "站点" + std::to_string(i)},
                               {"stationHttpsPort", "8443"},
                               {"modulelist", Value::array({"202", "203", "204"})}}));
    for (int i = 0; i < 500; ++i)
        notices.push_back(Value::dictionary({{"content", "公告内容 " + std::to_string(i)},
                                             {"priority", "1"},
                                             {"validTime", "2026-03-09"},
                                             {"type", "0"},
                                             {"title", "公告" + std::to_string(i)},
                                             {"cpId", "dev"},
                                             {"srcUrl", "https://h/n.html"},
                                             {"userType", "0"},
                                             {"funcType", i % 50 == 0 ? "1" : "0"},
                                             {"imageUrl", "/a.png"},
                                             {"functionCode", "1001"}}));
    const char* positions[] = {"init_adv", "home_adv", "trade_adv"};
    for (int i = 0; i < 300; ++i)
        adverts.push_back(Value::dictionary({{"advtTitle", "广告" + std::to_string(i)},
                                             {"advtPosition", positions[i % 3]},
                                             {"advtType", "1"},
                                             {"advtContent", "活动"},
                                             {"picUrl", "/startup/adv/" + std::to_string(i) + "_480x960.png"},
                                             {"advtLinked", "https://h/a"},
                                             {"memo", ""},
                                             {"webViewLoginFlag", "0"},
                                             {"src_TitleVisibility", "1"},
                                             {"starttime", "2026-03-01"},
                                             {"endtime", "2026-03-31"},
                                             {"ordernum", std::to_string(i)}}));
    for (const char* name : {"hqDefaultRefreshTimes", "ziXuanUploadTimeInterval", "MsgCenter_apikey"})
        params.push_back(Value::dictionary({{"param_name", name}, {"param_value", "5000"}}));
    auto body = Value::dictionary({{"station", Value(stations)},
                                   {"notice", Value(notices)},
                                   {"advtInfo", Value(adverts)},
                                   {"advtnewInfo", Value(adverts)},
                                   {"advtInfoV3", Value(adverts)},
                                   {"params", Value(params)},
                                   {"stationConfig", Value::array({Value::dictionary({{"stationCount", "3"}})})}});
    return platform::json::write(body).value();
}

// The two ways a launch meets the reply: read alone (the kept file) or read, kept and cached (an answer).
void run(benchmark::State& state, bool withCache) {
    char home[] = "/tmp/bench_startup.XXXXXX";
    if (!mkdtemp(home) || !platform::AppHome::setRoot(home)) {
        state.SkipWithError("no temporary app home");
        return;
    }
    platform::Bundle::setMainBundlePath(APP_SOURCE_DIR "/resources");
    platform::TestClock clock;
    clock.setLocal(2026, 3, 2, 10, 30, 0);
    const std::string text = largeReply();
    const platform::Data bytes(text.begin(), text.end());
    // A kept home: the file is there, so each answer is written over it.
    UQ_KeepInitResData::settingInitFileToDocument();

    double app = 0, appWall = 0, plain = 0, keptWait = 0;
    for (auto _ : state) {
        // Each side frees what it read inside its own timed part.
        const double t0 = threadSeconds();
        const double wall0 = wallSeconds();
        {
            auto reply = NUV_InitLoginRes::create();
            reply->unpackBodyWithNSData(bytes, 0);
            if (withCache) {
                UQ_KeepInitResData::settingInitFileToDocumentWith(*reply);
                UQ_CasheInitDataHandle::uq_casheInitLoginRes(*reply);
            }
            benchmark::DoNotOptimize(reply);
        }
        const double t1 = threadSeconds();
        appWall += wallSeconds() - wall0;
        if (withCache) {
            // Not timed: the rest of the kept file's write, and its secret put in the keychain; so that the write
            // never overlaps the other side. Waiting idles the processor, so one untimed parse warms it up again,
            // as the app side finds it warm from the previous iteration.
            const double w0 = wallSeconds();
            UQ_KeepInitResData::waitUntilWritten();
            platform::RunLoop::main().drainPosted();
            keptWait += wallSeconds() - w0;
            benchmark::DoNotOptimize(nlohmann::json::parse(text));
        }
        const double t1b = threadSeconds();
        {
            auto parsed = nlohmann::json::parse(text);
            benchmark::DoNotOptimize(parsed);
        }
        const double t2 = threadSeconds();
        app += t1 - t0;
        plain += t2 - t1b;
    }
    state.counters["app_over_nlohmann"] = app / plain;
    state.counters["app_ms"] = app * 1000 / double(state.iterations());
    // Processor time leaves out waiting for the disk: the main thread's wall time shows it.
    state.counters["app_wall_ms"] = appWall * 1000 / double(state.iterations());
    if (withCache) state.counters["kept_file_wait_ms"] = keptWait * 1000 / double(state.iterations());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    platform::AppHome::setRoot("");
    platform::files::removeItem(home);
}

void BM_InitReplyParse(benchmark::State& state) { run(state, false); }
void BM_InitReplyParseAndCache(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_InitReplyParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InitReplyParseAndCache)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
