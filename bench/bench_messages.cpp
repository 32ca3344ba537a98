// Message rows while a list fills. BM_RelativeTimes turns 1 000 message times into the cell's relative texts beside
// parsing the same texts with one shared formatter (relative_over_parse, goal at most 3: no formatter made per
// cell). BM_UnwrapPushFrame opens 1 000 pushed-message frames through the push channel's envelope readers beside
// parsing them with the generated classes directly (unwrap_over_direct, goal at most 1.5: the lookup by type name
// costs little beside the parse).
#include "SkinnedLaunch.h"

#include "messages/NUV_PushReqManager.h"
#include "messages/NUV_PushResManager.h"

#include "PushMessage.pb.h"

#include "messages/centre/UQ_MeMessageCell.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Half of today (minutes and hours ago), half of earlier days.
std::vector<std::string> times(int count) {
    std::vector<std::string> out;
    const std::string today = platform::DateFormatter::format(platform::Clock::now(), "yyyy-MM-dd");
    for (int i = 0; i < count; ++i) {
        char text[32];
        if (i % 2)
            std::snprintf(text, sizeof text, "%s 00:%02d:%02d", today.c_str(), i % 60, i % 59);
        else
            std::snprintf(text, sizeof text, "2018-%02d-%02d 10:%02d:00", 1 + i % 12, 1 + i % 28, i % 60);
        out.emplace_back(text);
    }
    return out;
}

void BM_RelativeTimes(benchmark::State& state) {
    SkinnedLaunch launch("bench_messages");
    if (!launch.ok()) return state.SkipWithError("no launch");
    const auto texts = times(1000);
    platform::DateFormatter shared("yyyy-MM-dd HH:mm:ss");
    Clock::duration relativeTime{}, parseTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const auto& t : texts) benchmark::DoNotOptimize(UQ_MeMessageCell::setTimeStyleWithString(t));
        auto t1 = Clock::now();
        for (const auto& t : texts) benchmark::DoNotOptimize(shared.date(t));
        auto t2 = Clock::now();
        relativeTime += t1 - t0;
        parseTime += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["relative_ms"] = std::chrono::duration<double, std::milli>(relativeTime).count() / n;
    state.counters["parse_ms"] = std::chrono::duration<double, std::milli>(parseTime).count() / n;
    state.counters["relative_over_parse"] =
        double(relativeTime.count()) / double(std::max<int64_t>(1, parseTime.count()));
}
BENCHMARK(BM_RelativeTimes)->Unit(benchmark::kMillisecond);

// A price alert as the push station sends it down the channel.
platform::Data pushFrame() {
    pbmessage::OnPushMessage frame;
    frame.set_registrationid("R3f9a0c7e1b5d");
    auto* message = frame.mutable_pushmessage();
    message->set_messageid("M1024");
    message->set_messagetime(1772418600000);
    auto* ios = message->mutable_notification()->mutable_notificationios();
    ios->mutable_alert()->set_title("价格预警");
    ios->mutable_alert()->set_body("浦发银行(600000)最新价10.52元，已达到您设置的预警价格。");
    ios->set_badge(1);
    ios->set_extras(R"({"newsType":"1","stockCode":"600000","marketId":"2","stockName":"浦发银行",)"
                    R"("newsTime":"2026-03-02 10:30:00","newsId":"1024","_j_msgid":1024})");
    const std::string bytes = NUV_PushReqManager::nuv_pushBaseMessage(frame).SerializeAsString();
    return platform::Data(bytes.begin(), bytes.end());
}

void BM_UnwrapPushFrame(benchmark::State& state) {
    const platform::Data bytes = pushFrame();
    Clock::duration unwrapTime{}, directTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < 1000; ++i) {
            auto envelope = NUV_PushResManager::nuv_pushGetBaseMessage(bytes);
            auto inner = NUV_PushResManager::nuv_pushGetGPBMessage(*envelope);
            benchmark::DoNotOptimize(dynamic_cast<pbmessage::OnPushMessage*>(inner.get()));
        }
        auto t1 = Clock::now();
        for (int i = 0; i < 1000; ++i) {
            pbmessage::BaseMessage envelope;
            envelope.ParseFromArray(bytes.data(), int(bytes.size()));
            auto inner = std::make_shared<pbmessage::OnPushMessage>();
            inner->ParseFromString(envelope.body());
            benchmark::DoNotOptimize(inner.get());
        }
        auto t2 = Clock::now();
        unwrapTime += t1 - t0;
        directTime += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["unwrap_ms"] = std::chrono::duration<double, std::milli>(unwrapTime).count() / n;
    state.counters["direct_ms"] = std::chrono::duration<double, std::milli>(directTime).count() / n;
    state.counters["unwrap_over_direct"] =
        double(unwrapTime.count()) / double(std::max<int64_t>(1, directTime.count()));
}
BENCHMARK(BM_UnwrapPushFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
