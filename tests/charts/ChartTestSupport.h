#pragma once

// What the chart tests share: the app's resources and the day skin, replies written by hand, and the texts and
// shapes a view draws, read from a recording context.

#include "platform/core/Bundle.h"
#include "platform/graphics/RecordingContext.h"
#include "platform/ui/View.h"
#include "quote.pb.h"
#include "quote_protocol/NFloat.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"

#include <gtest/gtest.h>

#include "support/SourcePaths.h"
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace charttest {

// A quote word of the value with the digits (no unit).
inline int32_t word(double value, int digits = 2) { return NFloat::dataWith(value, 0, digits); }
// A volume word in the unit given (1: 万).
inline int32_t volumeWord(double value, int unit = 0, int digits = 0) { return NFloat::dataWith(value, unit, digits); }

// One text drawn at a point.
struct DrawnText {
    std::string text;
    double x = 0, y = 0, size = 0;
    std::string color;
};

inline std::vector<DrawnText> texts(const platform::RecordingContext& context) {
    static const std::regex line(R"re(^"(.*)" at \{([^,]+), ([^}]+)\} font=.* ([0-9.]+) color=(rgba\([^)]*\)).*$)re");
    std::vector<DrawnText> out;
    for (const auto& op : context.operations()) {
        if (op.name != "drawText") continue;
        std::smatch m;
        if (!std::regex_match(op.arguments, m, line)) continue;
        out.push_back(
            {m[1], std::atof(m[2].str().c_str()), std::atof(m[3].str().c_str()), std::atof(m[4].str().c_str()), m[5]});
    }
    return out;
}

inline std::optional<DrawnText> findText(const std::vector<DrawnText>& all, const std::string& text) {
    for (const auto& t : all)
        if (t.text == text) return t;
    return std::nullopt;
}

// One painting call with the path it consumed: "strokePath", "fillPath", "fillRect" or "strokeRect".
struct Shape {
    std::string op;
    std::string state; // the recorded colour and width
    std::vector<platform::Point> points;
    platform::Rect rect; // for the rectangle calls
    bool strokedIn(const platform::Color& color) const {
        return state.find("stroke=" + color.description()) != std::string::npos;
    }
    bool filledIn(const platform::Color& color) const {
        return state.find("fill=" + color.description()) != std::string::npos;
    }
};

inline std::vector<Shape> shapes(const platform::RecordingContext& context) {
    std::vector<Shape> out;
    std::vector<platform::Point> path;
    for (const auto& op : context.operations()) {
        double a = 0, b = 0, c = 0, d = 0;
        if (op.name == "beginPath") {
            path.clear();
        } else if (op.name == "moveTo" || op.name == "lineTo") {
            if (std::sscanf(op.arguments.c_str(), "{%lf, %lf}", &a, &b) == 2) path.push_back({a, b});
        } else if (op.name == "strokePath" || op.name == "fillPath") {
            out.push_back({op.name, op.arguments, path, {}});
            path.clear();
        } else if (op.name == "fillRect" || op.name == "strokeRect") {
            if (std::sscanf(op.arguments.c_str(), "{{%lf, %lf}, {%lf, %lf}}", &a, &b, &c, &d) == 4)
                out.push_back({op.name, op.arguments, {}, {a, b, c, d}});
        }
    }
    return out;
}

// What the view's drawRect draws over its bounds.
inline std::unique_ptr<platform::RecordingContext> drawnBy(platform::ui::View& view) {
    auto context = std::make_unique<platform::RecordingContext>();
    platform::ScopedCurrentContext current(*context);
    view.drawRect(view.bounds());
    return context;
}

inline std::string colorOf(const std::string& skinKey) {
    auto color = UQ_SkinCollector::colorCollector(skinKey)->uq_color();
    return color ? color->description() : "none";
}

// The app's own resources in the style given ("DAY" or "NIGHT").
class ChartTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        setStyle("DAY");
    }
    static void setStyle(const std::string& style) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
    }
};

} // namespace charttest
