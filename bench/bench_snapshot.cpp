// A full 375 x 667 @2x screen of a K-line chart (240 candles, two average lines, a dashed grid, axis texts and
// labels): its snapshot beside drawing the same display lists into a bitmap kept between frames, in one benchmark.
// The snapshot should cost little more than the drawing (snapshot_over_kept_bitmap within 1.5), as the window
// backend draws through the same path.

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/CairoContext.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

constexpr double kScale = 2;

class ChartView : public View {
    APP_OBJECT(ChartView, View)
public:
    void drawRect(const Rect&) override {
        GraphicsContext* c = GraphicsContext::current();
        Rect b = bounds();
        const int n = 240;
        double w = b.size.width / n;
        auto price = [](int i) { return 10 + 2 * std::sin(i / 17.0) + 0.5 * std::sin(i / 3.0); };
        auto y = [&](double p) { return b.size.height * (1 - (p - 7) / 6); };
        // Dashed grid.
        c->saveGState();
        c->setStrokeColor(Color::white(0.8));
        c->setLineWidth(0.5);
        c->setLineDash(0, {3, 3});
        for (int r = 1; r < 5; ++r) {
            c->beginPath();
            c->moveTo({0, b.size.height * r / 5});
            c->lineTo({b.size.width, b.size.height * r / 5});
            c->strokePath();
        }
        c->restoreGState();
        // Candles.
        for (int i = 0; i < n; ++i) {
            double open = price(i), close = price(i + 1), high = std::max(open, close) + 0.2,
                   low = std::min(open, close) - 0.2;
            Color color = close >= open ? Color::redColor() : Color::greenColor();
            c->setStrokeColor(color);
            c->setFillColor(color);
            c->beginPath();
            c->moveTo({i * w + w / 2, y(high)});
            c->lineTo({i * w + w / 2, y(low)});
            c->strokePath();
            c->fillRect(
                Rect(i * w + 0.5, y(std::max(open, close)), w - 1, std::max(1.0, std::fabs(y(open) - y(close)))));
        }
        // Two average lines.
        for (int span : {5, 10}) {
            c->setStrokeColor(span == 5 ? Color::blueColor() : Color::orangeColor());
            c->beginPath();
            for (int i = span; i < n; ++i) {
                double sum = 0;
                for (int k = 0; k < span; ++k) sum += price(i - k);
                Point p{i * w + w / 2, y(sum / span)};
                if (i == span)
                    c->moveTo(p);
                else
                    c->lineTo(p);
            }
            c->strokePath();
        }
        // Axis texts.
        TextAttributes a;
        a.font = Font::systemFont(10);
        a.foregroundColor = Color::darkGrayColor();
        for (int r = 0; r <= 5; ++r)
            c->drawText(AttributedString(std::to_string(13 - r * 6.0 / 5).substr(0, 5), a),
                        Rect(2, b.size.height * r / 5 - 12, 60, 12));
    }

protected:
    void init(const Rect& frame) { View::init(frame); }
};

std::shared_ptr<Window> chartScreen() {
    auto window = Window::create(Rect(0, 0, 375, 667));
    window->setBackgroundColor(Color::whiteColor());
    window->makeKeyAndVisible();
    window->addSubview(ChartView::create(Rect(0, 120, 375, 400)));
    for (int i = 0; i < 6; ++i) {
        auto label = Label::create(Rect(10 + i * 60, 80, 56, 9));
        label->setFont(Font::systemFont(11));
        label->setText("12.3" + std::to_string(i));
        window->addSubview(label);
    }
    return window;
}

// Both in each iteration, timed apart, so the ratio comes from the same conditions: the snapshot (a fresh bitmap,
// the tree drawn, the pixels read out) beside drawing the same tree into a bitmap kept between frames.
void BM_SnapshotBesideKeptBitmap(benchmark::State& state) {
    auto window = chartScreen();
    snapshotImage(*window, kScale); // draws the display lists once
    auto kept = CairoContext::bitmap({375, 667}, kScale);
    using Clock = std::chrono::steady_clock;
    Clock::duration snapshot{}, drawing{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto image = snapshotImage(*window, kScale);
        benchmark::DoNotOptimize(image);
        image.reset();
        auto t1 = Clock::now();
        kept->clearRect(Rect(0, 0, 375, 667));
        window->layer()->renderInContext(*kept, kScale);
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        snapshot += t1 - t0;
        drawing += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["snapshot_ms"] = std::chrono::duration<double, std::milli>(snapshot).count() / n;
    state.counters["kept_bitmap_ms"] = std::chrono::duration<double, std::milli>(drawing).count() / n;
    state.counters["snapshot_over_kept_bitmap"] =
        std::chrono::duration<double>(snapshot).count() / std::chrono::duration<double>(drawing).count();
}
BENCHMARK(BM_SnapshotBesideKeptBitmap)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
