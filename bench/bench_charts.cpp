// The K-line chart's costs, each beside its floor:
// 1. the seven computed indicators of charts/KLineIndicators, plus the chart's moving-average lists, over 10 000
//    bars: goal under 2 ms in all; beside the same seven series and moving-average lists computed on plain float
//    arrays in straightforward loops (batch_over_plain, goal at most 1.2).
// 2. one full frame at 375 x 667 @2x: a new 300-bar reply set on a laid-out portrait chart, the six layers drawn
//    and the view rendered into a 750 x 1334 bitmap: goal under 8 ms; beside rendering the same recorded display
//    lists once more into a fresh bitmap (the rasterisation floor).

#include "bench/SkinnedLaunch.h"
#include "charts/KLineIndicators.h"
#include "charts/NUV_KLineView.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/CairoContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Window.h"
#include "quote.pb.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

double seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

int32_t word(double value, int digits) {
    const int64_t mantissa = std::llround(value * std::pow(10, digits));
    return int32_t(uint32_t(uint64_t(mantissa) << 4) | uint32_t(digits << 2));
}

// A random walk of day bars with the reply's averages and three indicator words.
std::shared_ptr<protobuf::stock_kline_rep> bars(int count) {
    auto rep = std::make_shared<protobuf::stock_kline_rep>();
    rep->set_wkxtype(513);
    double price = 20;
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        const double open = price;
        price = std::max(1.0, price * (1 + (next() - 0.5) * 0.06));
        const double high = std::max(open, price) * (1 + next() * 0.01),
                     low = std::min(open, price) * (1 - next() * 0.01);
        auto* b = rep->add_kline_data_arr();
        b->set_ndate(20000101 + i);
        b->set_nopen(word(open, 2));
        b->set_nzgcj(word(high, 2));
        b->set_nzdcj(word(low, 2));
        b->set_nclose(word(price, 2));
        b->set_ncjss(word(1000 + next() * 100000, 0));
        for (int k = 0; k < 3; ++k) b->add_nma(word(price, 2));
        for (int k = 0; k < 3; ++k) b->add_ntech(word(k < 2 ? 50000 : 0, 0));
    }
    return rep;
}

// The seven series on plain floats: the straightforward loops a reader would write.
void baselineSeries(const std::vector<float>& high, const std::vector<float>& low, const std::vector<float>& close,
                    const std::vector<float>& volume, std::vector<float>& out) {
    const size_t n = close.size();
    out.assign(n * 16, 0);
    float e12 = close[0], e26 = close[0], dea = 0, k = 50, d = 50, obv = 0, cr = 0;
    for (size_t i = 0; i < n; ++i) {
        float* o = &out[i * 16];
        if (i > 0) {
            e12 = e12 * 11 / 13 + close[i] * 2 / 13;
            e26 = e26 * 25 / 27 + close[i] * 2 / 27;
        }
        const float dif = e12 - e26;
        if (i > 0) dea = dea * 8 / 10 + dif * 2 / 10;
        o[0] = dif, o[1] = dea, o[2] = 2 * dif - 2 * dea;
        auto range = [&](size_t span, float& h, float& l) {
            h = high[i], l = low[i];
            for (size_t j = i; j + span > i && j != size_t(-1); --j) h = std::max(h, high[j]), l = std::min(l, low[j]);
        };
        float h, l;
        range(10, h, l);
        o[3] = h > l ? (h - close[i]) * 100 / (h - l) : 0;
        range(6, h, l);
        o[4] = h > l ? (h - close[i]) * 100 / (h - l) : 0;
        range(9, h, l);
        const float rsv = h > l ? (close[i] - l) / (h - l) * 100 : 0;
        k = k * 2 / 3 + rsv / 3;
        d = d * 2 / 3 + k / 3;
        o[5] = k, o[6] = d, o[7] = 3 * k - 2 * d;
        obv = i == 0 ? volume[0]
                     : obv + (close[i] > close[i - 1]   ? volume[i]
                              : close[i] < close[i - 1] ? -volume[i]
                                                        : 0);
        o[8] = obv;
        if (i >= 30) {
            float sum = 0;
            const size_t span = i == 30 ? 31 : 30;
            for (size_t j = i + 1 - span; j <= i; ++j) sum += out[j * 16 + 8];
            o[9] = sum / float(span);
        }
        if (i >= 49) {
            float m10 = 0, m50 = 0;
            for (size_t j = i - 9; j <= i; ++j) m10 += close[j];
            for (size_t j = i - 49; j <= i; ++j) m50 += close[j];
            o[10] = m10 / 10 - m50 / 50;
        }
        if (i >= 59) {
            float sum = 0;
            for (size_t j = i - 9; j <= i; ++j) sum += out[j * 16 + 10];
            o[11] = sum / 10;
        }
        float up = 0, down = 0, flat = 0;
        for (size_t j = i; j + 26 > i && j != size_t(-1); --j) {
            const float c = j == 0 ? 0 : close[j] - close[j - 1];
            (c > 0 ? up : c < 0 ? down : flat) += volume[j];
        }
        o[12] = down + flat / 2 > 0.0001f ? (up + flat / 2) * 100 / (down + flat / 2) : 0;
        float p1 = 0, p2 = 0;
        for (size_t j = i; j + 26 > i && j != size_t(-1); --j) {
            const size_t m = j == 0 ? 0 : j - 1;
            const float mid = (high[m] + low[m]) / 2;
            p1 += std::max(0.0f, high[j] - mid);
            p2 += std::max(0.0f, mid - low[j]);
        }
        if (p2 >= 0.0001f) cr = p1 * 100 / p2;
        o[13] = cr;
        if (i >= 14) {
            float sum = 0;
            for (size_t j = i - 10; j < i; ++j) sum += out[j * 16 + 13];
            o[14] = sum / 10;
        }
        if (i >= 28) {
            float sum = 0;
            for (size_t j = i - 20; j < i; ++j) sum += out[j * 16 + 13];
            o[15] = sum / 20;
        }
    }
}

// The chart's moving-average lists on plain floats, for the default periods 5, 10, 20, 40 and 60: the reply's own
// 5- and 10-bar lists as they are, running means of the closes for the others (zero for the first N - 1 bars).
void baselineAverages(const std::vector<float>& close, const std::vector<float>& ma5, const std::vector<float>& ma10,
                      std::vector<std::vector<float>>& lines) {
    lines.clear();
    for (const size_t period : {5, 10, 20, 40, 60}) {
        if (period == 5 || period == 10) {
            lines.push_back(period == 5 ? ma5 : ma10);
            continue;
        }
        std::vector<float> line(close.size(), 0);
        float sum = 0;
        for (size_t i = 0; i < close.size(); ++i) {
            sum += close[i];
            if (i >= period) sum -= close[i - period];
            if (i + 1 >= period) line[i] = sum / float(period);
        }
        lines.push_back(std::move(line));
    }
}

void BM_IndicatorBatchBesidePlainFloats(benchmark::State& state) {
    SkinnedLaunch launch("bench_charts");
    if (!launch.ok()) {
        state.SkipWithError("no temporary app home");
        return;
    }
    constexpr int kBars = 10000;
    auto chart = NUV_KLineView::create(platform::Rect{0, 0, 375, 330});
    chart->setKLineDirect(1);
    auto rep = bars(kBars);
    chart->setKlineRep(rep);
    kline_indicators::Bars decoded;
    std::vector<float> high, low, close, volume, ma5, ma10, out;
    std::vector<std::vector<float>> lines;
    for (const auto& b : rep->kline_data_arr()) {
        decoded.push_back({NFloatValue::word(b.nopen()), NFloatValue::word(b.nzgcj()), NFloatValue::word(b.nzdcj()),
                           NFloatValue::word(b.nclose()), NFloatValue::word(b.ncjss()), 3});
        high.push_back(decoded.back().high.fValue);
        low.push_back(decoded.back().low.fValue);
        close.push_back(decoded.back().close.fValue);
        volume.push_back(decoded.back().volume.fValue);
        ma5.push_back(NFloatValue::word(b.nma(0)).fValue);
        ma10.push_back(NFloatValue::word(b.nma(1)).fValue);
    }
    constexpr int64_t last = kBars - 1;
    double batch = 0, plain = 0;
    for (auto _ : state) {
        const double t0 = seconds();
        benchmark::DoNotOptimize(kline_indicators::macd(decoded, last));
        benchmark::DoNotOptimize(kline_indicators::wr(decoded, last));
        benchmark::DoNotOptimize(kline_indicators::kdj(decoded, 0, last));
        benchmark::DoNotOptimize(kline_indicators::obv(decoded, last));
        benchmark::DoNotOptimize(kline_indicators::dma(decoded, last));
        benchmark::DoNotOptimize(kline_indicators::vr(decoded, 0, last, 0));
        benchmark::DoNotOptimize(kline_indicators::cr(decoded, last));
        chart->calculateCustomMA();
        const double t1 = seconds();
        baselineSeries(high, low, close, volume, out);
        baselineAverages(close, ma5, ma10, lines);
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(lines.data());
        const double t2 = seconds();
        batch += t1 - t0;
        plain += t2 - t1;
    }
    state.counters["batch_ms"] = batch * 1000 / double(state.iterations());
    state.counters["plain_float_ms"] = plain * 1000 / double(state.iterations());
    state.counters["batch_over_plain"] = batch / plain;
}
BENCHMARK(BM_IndicatorBatchBesidePlainFloats)->Unit(benchmark::kMillisecond);

void BM_FullFrameBesideRasterisation(benchmark::State& state) {
    SkinnedLaunch launch("bench_charts");
    if (!launch.ok()) {
        state.SkipWithError("no temporary app home");
        return;
    }
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    platform::TestClock clock;
    auto window = platform::ui::Window::create();
    window->makeKeyAndVisible();
    auto chart = NUV_KLineView::create(platform::Rect{0, 0, 375, 330});
    chart->setKLineDirect(1);
    window->addSubview(chart);
    platform::RunLoop::main().runOnce();
    const auto rep = bars(300);
    double frame = 0, floor = 0;
    for (auto _ : state) {
        // A new reply as the network hands it over: making it is not the chart's work. Setting it (and freeing
        // the one before) is.
        auto reply = std::make_shared<protobuf::stock_kline_rep>(*rep);
        const double t0 = seconds();
        chart->setKlineRep(reply);
        // The six layers, as the display pass draws them.
        for (auto* layer : {&chart->gridLayer_, &chart->zbLayer_, &chart->kLineLayer_, &chart->KLineMALayer_,
                            &chart->crossLayer_, &chart->fuQuanLayer_})
            (*layer)->display();
        platform::RunLoop::main().runOnce();
        auto bitmap = platform::CairoContext::bitmap({375, 667}, 2, true);
        window->layer()->renderInContext(*bitmap, 2);
        benchmark::DoNotOptimize(bitmap->takeImage());
        const double t1 = seconds();
        auto again = platform::CairoContext::bitmap({375, 667}, 2, true);
        window->layer()->renderInContext(*again, 2);
        benchmark::DoNotOptimize(again->takeImage());
        const double t2 = seconds();
        frame += t1 - t0;
        floor += t2 - t1;
    }
    state.counters["frame_ms"] = frame * 1000 / double(state.iterations());
    state.counters["render_only_ms"] = floor * 1000 / double(state.iterations());
    state.counters["frame_over_render"] = frame / floor;
    window->setHidden(true);
}
BENCHMARK(BM_FullFrameBesideRasterisation)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
