#include "platform/ui/SystemGlyphs.h"

#include "platform/graphics/CairoContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"

#include <functional>
#include <map>
#include <string>

namespace platform::ui::SystemGlyphs {

namespace {
constexpr Color kChevronGray = Color::rgba(199.0 / 255, 199.0 / 255, 204.0 / 255);
constexpr Color kTintBlue = Color::rgba(0, 122.0 / 255, 1);
constexpr Color kGripGray = Color::white(0.7);

// Draws a glyph once per name and scale.
std::shared_ptr<Image> cached(const std::string& name, Size size, const std::function<void(GraphicsContext&)>& draw) {
    static std::map<std::pair<std::string, double>, std::shared_ptr<Image>> cache;
    double scale = Screen::main().scale();
    auto& slot = cache[{name, scale}];
    if (!slot) {
        auto context = CairoContext::bitmap(size, scale);
        if (!context) return nullptr;
        draw(*context);
        slot = context->makeImage();
    }
    return slot;
}
} // namespace

std::shared_ptr<Image> disclosureIndicator() {
    return cached("disclosure", {8, 13}, [](GraphicsContext& c) {
        c.setStrokeColor(kChevronGray);
        c.setLineWidth(2);
        c.setLineCap(LineCap::Round);
        c.setLineJoin(LineJoin::Round);
        c.beginPath();
        c.moveTo({1.5, 1.5});
        c.lineTo({6.5, 6.5});
        c.lineTo({1.5, 11.5});
        c.strokePath();
    });
}

std::shared_ptr<Image> checkmark() {
    return cached("checkmark", {14, 11}, [](GraphicsContext& c) {
        c.setStrokeColor(kTintBlue);
        c.setLineWidth(2);
        c.setLineCap(LineCap::Round);
        c.setLineJoin(LineJoin::Round);
        c.beginPath();
        c.moveTo({1.5, 6});
        c.lineTo({5, 9.5});
        c.lineTo({12.5, 1.5});
        c.strokePath();
    });
}

std::shared_ptr<Image> reorderGrip() {
    return cached("grip", {15, 10}, [](GraphicsContext& c) {
        c.setFillColor(kGripGray);
        for (int i = 0; i < 3; ++i) c.fillRect(Rect(0, i * 4, 15, 2));
    });
}

} // namespace platform::ui::SystemGlyphs
