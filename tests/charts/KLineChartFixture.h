#pragma once

// The K-line chart in a window with the app's resources and the day skin, a host that records what the chart tells
// it, and each layer's drawing read back as lines.

#include "charts/KLineBars.h"
#include "charts/NUV_KLineView.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/DisplayList.h"
#include "platform/graphics/Path.h"
#include "platform/graphics/RecordingContext.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"

#include <gtest/gtest.h>

#include "support/SourcePaths.h"
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace chartsupport {

class RecordingHost : public NUV_KLineViewDelegate {
public:
    std::vector<std::pair<int, bool>> taps;
    std::vector<std::pair<int64_t, bool>> touches;
    std::vector<std::pair<std::string, std::string>> history;
    std::vector<int64_t> indicatorPositions;
    int settings = 0;

    void KLineViewHandleTapFromRecognizer(int mode, bool change) override { taps.emplace_back(mode, change); }
    void KLineViewTouchDataIndex(int64_t index, bool touching) override { touches.emplace_back(index, touching); }
    void SetButtonClick() override { ++settings; }
    void KLineViewLoadHistoryDataWithCurrentDateWithTime(const std::string& date, const std::string& time) override {
        history.emplace_back(date, time);
    }
    void KLineChangeZhiBiaoAndCurrentZhiBiao(int64_t position) override { indicatorPositions.push_back(position); }
};

// Records a drawn path shape by shape: a rectangle as addRect, anything else as its moves and lines, so tests
// read the candles the same whether they were stroked one by one or in one path.
class ShapeRecording : public platform::RecordingContext {
public:
    void addPath(const platform::Path& path) override {
        using Type = platform::Path::ElementType;
        const auto& e = path.elements();
        for (size_t i = 0; i < e.size();) {
            const bool rect = i + 4 < e.size() && e[i].type == Type::MoveTo && e[i + 1].type == Type::LineTo &&
                              e[i + 2].type == Type::LineTo && e[i + 3].type == Type::LineTo &&
                              e[i + 4].type == Type::Close;
            if (rect) {
                const auto a = e[i].points[0], b = e[i + 2].points[0];
                addRect({a.x, a.y, b.x - a.x, b.y - a.y});
                i += 5;
                continue;
            }
            if (e[i].type == Type::MoveTo)
                moveTo(e[i].points[0]);
            else if (e[i].type == Type::LineTo)
                lineTo(e[i].points[0]);
            else if (e[i].type == Type::Close)
                closePath();
            ++i;
        }
    }
};

class KLineChartTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        setSkin("DAY");
    }
    void setSkin(const std::string& style) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(style == "NIGHT" ? 1 : 0);
    }
    // The chart in a window (portrait direct 1 or landscape 0), laid out and drawn once.
    std::shared_ptr<NUV_KLineView> show(platform::Rect frame, int direct) {
        chart = NUV_KLineView::create(frame);
        chart->setKLineDirect(direct);
        chart->delegate = host;
        window = platform::ui::Window::create();
        window->makeKeyAndVisible();
        window->addSubview(chart);
        platform::RunLoop::main().runOnce();
        return chart;
    }
    void set(const std::vector<Bar>& bars, int32_t type = 513) {
        chart->KLineType = type;
        chart->setKlineRep(rep(bars, type));
        platform::RunLoop::main().runOnce();
    }
    void TearDown() override {
        if (window) window->setHidden(true);
    }

    // What the layer drew last, as the recording context's lines.
    static std::vector<std::string> drawn(const NUV_CALayer& layer) {
        ShapeRecording recording;
        if (layer.drawnContent()) layer.drawnContent()->replay(recording);
        return recording.lines();
    }
    // Each painted path as one line: its path calls, then the painting call with its state
    // ("addRect {{8.5, 52.6}, {4, 61.2}} | strokePath stroke=…"). Texts stay as they are.
    // A path of several shapes gives a line per shape, each with the painting call.
    static std::vector<std::string> painted(const std::vector<std::string>& lines) {
        std::vector<std::string> out, shapes;
        for (const auto& l : lines) {
            if (l == "beginPath") {
                shapes.clear();
            } else if (l.rfind("moveTo", 0) == 0 || l.rfind("addRect", 0) == 0) {
                shapes.push_back(l + " | ");
            } else if (l.rfind("lineTo", 0) == 0) {
                if (shapes.empty()) shapes.emplace_back();
                shapes.back() += l + " | ";
            } else if (l.rfind("strokePath", 0) == 0 || l.rfind("fillPath", 0) == 0) {
                for (const auto& shape : shapes) out.push_back(shape + l);
                shapes.clear();
            } else if (l.rfind("drawText", 0) == 0) {
                out.push_back(l);
            }
        }
        return out;
    }
    static std::vector<std::string> only(const std::vector<std::string>& lines, const std::string& prefix) {
        std::vector<std::string> out;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
                     [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        return out;
    }
    static size_t countWith(const std::vector<std::string>& lines, const std::string& part) {
        return size_t(std::count_if(lines.begin(), lines.end(),
                                    [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    static std::string stroke(const std::string& numberedKey) {
        return "stroke=" + NUV_Skin::color(numberedKey)->description();
    }
    static std::string fill(const std::string& numberedKey) {
        return "fill=" + NUV_Skin::color(numberedKey)->description();
    }

    platform::TestClock clock;
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    std::shared_ptr<NUV_KLineView> chart;
    std::shared_ptr<platform::ui::Window> window;
};

} // namespace chartsupport
