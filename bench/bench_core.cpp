// The cost of reading JSON replies into platform::Value, against nlohmann/json's own parse of the same
// text. BM_JsonParseRatio reports value_over_nlohmann: the time of our parse divided by nlohmann's.
#include "platform/core/Json.h"
#include "platform/core/Text.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// A quote-list reply of about 1 MB: a status head and rows of quotes with texts, integers and reals.
const std::string& quoteListReply() {
    static const std::string text = [] {
        static const char* names[] = {"浦发银行", "白云机场", "东风汽车", "中国国贸", "首创环保", "上海电力",
                                      "华能国际", "皖通高速", "华夏银行", "民生银行", "日照港",   "上港集团"};
        std::string out = R"({"code":0,"msg":"success","serverTime":"2026-03-02 09:35:00","data":{"market":1,"list":[)";
        uint32_t seed = 12345;
        auto next = [&] { return seed = seed * 1103515245u + 12345u; };
        for (int i = 0; out.size() < 1024 * 1024; ++i) {
            double preClose = 3 + (next() % 20000) / 100.0;
            double price = preClose * (1 + (int(next() % 2001) - 1000) / 10000.0);
            double change = price - preClose;
            if (i) out += ',';
            out += platform::text::format(
                R"({"code":"%06d","name":"%s","market":%d,"price":%.2f,"preClose":%.2f,"open":%.2f,"high":%.2f,)"
                R"("low":%.2f,"change":%.2f,"changePercent":%.2f,"volume":%u,"amount":%.1f,"turnover":%.4f,)"
                R"("suspended":%s,"time":"2026-03-02 09:35:%02d","tags":["%s","%d"]})",
                600000 + i, names[i % 12], 1 + i % 2, price, preClose, preClose * 1.001, price * 1.01, price * 0.99,
                change, change / preClose * 100, next() % 100000000u, (next() % 1000000) * 1000.5,
                (next() % 10000) / 10000.0, i % 97 == 0 ? "true" : "false", i % 60, i % 3 ? "SH" : "KCB", i % 10);
        }
        out += "]}}";
        return out;
    }();
    return text;
}

void BM_JsonParseIntoValue(benchmark::State& state) {
    const std::string& text = quoteListReply();
    for (auto _ : state) {
        auto value = platform::json::parse(text);
        if (!value.ok()) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_JsonParseIntoValue)->Unit(benchmark::kMillisecond);

void BM_JsonParseNlohmann(benchmark::State& state) {
    const std::string& text = quoteListReply();
    for (auto _ : state) {
        auto doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded()) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_JsonParseNlohmann)->Unit(benchmark::kMillisecond);

// Both parses in each iteration, timed apart, so the ratio comes from the same conditions.
void BM_JsonParseRatio(benchmark::State& state) {
    const std::string& text = quoteListReply();
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, theirs{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto value = platform::json::parse(text);
        auto t1 = Clock::now();
        auto doc = nlohmann::json::parse(text, nullptr, false);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(doc);
        ours += t1 - t0;
        theirs += t2 - t1;
    }
    state.counters["value_over_nlohmann"] =
        std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(theirs).count();
    state.counters["reply_bytes"] = double(text.size());
}
BENCHMARK(BM_JsonParseRatio)->Unit(benchmark::kMillisecond);

void BM_JsonWriteValue(benchmark::State& state) {
    auto value = platform::json::parse(quoteListReply());
    for (auto _ : state) {
        auto text = platform::json::write(*value);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_JsonWriteValue)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
