// A DAY -> NIGHT -> DAY switch that re-applies 1 000 bound labels and buttons, beside setting the same colours
// on the same views directly, without an animation; both run in each iteration, timed apart, so the ratio is what
// the binding and the switch's animation add to setting the values.
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <vector>

using namespace platform::ui;

namespace {

constexpr int kViews = 1000;

// This thread's CPU time in seconds: the ratio stays meaningful on a busy machine.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::shared_ptr<UQ_SkinCollector> colorKey(const char* key) { return UQ_SkinCollector::colorCollector(key); }

struct Screen {
    std::vector<std::shared_ptr<Label>> labels;
    std::vector<std::shared_ptr<Button>> buttons;

    Screen() {
        for (int i = 0; i < kViews / 2; ++i) {
            auto label = Label::create();
            UQ_Skin::setUq_textColorCollector(*label, colorKey("HangQing_Color_ZDZUp"));
            UQ_Skin::setUq_backgroundColorCollector(*label, colorKey("HangQing_BackColor_ListTableCell"));
            labels.push_back(label);
            auto button = Button::create();
            UQ_Skin::uq_setTitleColorCollector(*button, colorKey("FSKLine_Color_AreaSegmentSel"), ControlStateNormal);
            UQ_Skin::uq_setTitleColorCollector(*button, colorKey("HangQing_Color_ZDZDown"), ControlStateHighlighted);
            UQ_Skin::setUq_backgroundColorCollector(*button, colorKey("HangQing_Color_ZDBackNormal"));
            buttons.push_back(button);
        }
    }

    // The same five colours of one style set by hand.
    void setDirectly(const std::vector<platform::Color>& c) {
        for (auto& label : labels) {
            label->setTextColor(c[0]);
            label->setBackgroundColor(c[1]);
        }
        for (auto& button : buttons) {
            button->setTitleColor(c[2], ControlStateNormal);
            button->setTitleColor(c[3], ControlStateHighlighted);
            button->setBackgroundColor(c[4]);
        }
    }
};

// The five colours in the style now in force.
std::vector<platform::Color> currentColors() {
    std::vector<platform::Color> colors;
    for (const char* key : {"HangQing_Color_ZDZUp", "HangQing_BackColor_ListTableCell", "FSKLine_Color_AreaSegmentSel",
                            "HangQing_Color_ZDZDown", "HangQing_Color_ZDBackNormal"})
        colors.push_back(colorKey(key)->uq_color().value_or(platform::Color::clearColor()));
    return colors;
}

void BM_SkinSwitchRatio(benchmark::State& state) {
    // A launch of its own in a temporary home: the switch saves the style among the user defaults.
    char home[] = "/tmp/bench_skin.XXXXXX";
    if (!mkdtemp(home) || !platform::AppHome::setRoot(home)) {
        state.SkipWithError("no temporary app home");
        return;
    }
    platform::Bundle::setMainBundlePath(APP_SOURCE_DIR "/resources");
    platform::TestClock clock;
    auto engine = UQ_SkinSupport::sharedSupport();
    engine->skinSupportInitConfig();
    const auto day = currentColors();
    engine->uq_setSkinStyle("NIGHT");
    const auto night = currentColors();
    engine->uq_setSkinStyle("DAY");
    Screen screen;

    double bound = 0, direct = 0;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        engine->uq_setSkinStyle("NIGHT");
        engine->uq_setSkinStyle("DAY");
        const double t1 = threadSeconds();
        screen.setDirectly(night);
        screen.setDirectly(day);
        const double t2 = threadSeconds();
        bound += t1 - t0;
        direct += t2 - t1;
        // Let the switch animations finish outside the timed part.
        state.PauseTiming();
        clock.advance(0.25);
        state.ResumeTiming();
    }
    state.counters["bound_over_direct"] = bound / direct;
    state.counters["bound_ms_per_switch_pair"] = bound * 1000 / double(state.iterations());
    platform::AppHome::setRoot("");
    platform::files::removeItem(home);
}
BENCHMARK(BM_SkinSwitchRatio)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
