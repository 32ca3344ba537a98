#include "platform/ui/Snapshot.h"

#include "platform/core/Clock.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/CairoContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/UpdateCycle.h"
#include "platform/ui/Window.h"

#include <cstdio>

namespace platform::ui {

std::shared_ptr<Image> snapshotImage(View& view, double scale) {
    if (scale <= 0) scale = Screen::main().scale();
    Layer& layer = *view.layer();
    UpdateCycle::prepare(layer);
    auto context = CairoContext::bitmap(layer.bounds().size, scale);
    if (!context) return nullptr;
    layer.renderInContext(*context, scale);
    return context->takeImage();
}

std::optional<std::vector<uint8_t>> snapshot(View& view, double scale) {
    auto image = snapshotImage(view, scale);
    if (!image) return std::nullopt;
    return image->pngData();
}

namespace {
// The status bar as it shows over the app: the clock's time in the bar's style (green behind it during a call).
void drawStatusBar(GraphicsContext& c) {
    const StatusBar& bar = StatusBar::shared();
    Rect frame = bar.frame();
    if (bar.hidden() || frame.isEmpty()) return;
    if (bar.inCall()) {
        c.setFillColor(Color::rgba(0.298, 0.851, 0.392));
        c.fillRect(frame);
    }
    DateComponents now = Calendar::components(Clock::now(), Clock::localTimeZone());
    TextAttributes a;
    a.font = Font::boldSystemFont(12);
    a.foregroundColor = bar.style() == StatusBarStyle::LightContent ? Color::whiteColor() : Color::blackColor();
    ParagraphStyle centered;
    centered.alignment = TextAlignment::Center;
    a.paragraphStyle = centered;
    char time[8];
    std::snprintf(time, sizeof time, "%d:%02d", now.hour, now.minute);
    // In the bottom 20 points (the notch screen's bar is taller), with room for the real font's line.
    c.drawText(AttributedString(time, a), Rect(frame.origin.x, frame.maxY() - 18, frame.size.width, 18));
}
} // namespace

std::shared_ptr<Image> snapshotScreen(double scale) {
    if (scale <= 0) scale = Screen::main().scale();
    auto context = CairoContext::bitmap(Screen::main().bounds().size, scale, true);
    if (!context) return nullptr;
    bool barDrawn = false;
    for (auto& window : Window::windows()) {
        if (window->hidden()) continue;
        if (!barDrawn && window->windowLevel() >= kWindowLevelStatusBar) {
            drawStatusBar(*context);
            barDrawn = true;
        }
        Layer& layer = *window->layer();
        UpdateCycle::prepare(layer);
        // A window's layer sits at its frame on the screen.
        context->saveGState();
        context->concatCTM(layer.transformToSuperlayer());
        context->translate(layer.bounds().origin.x, layer.bounds().origin.y);
        layer.renderInContext(*context, scale);
        context->restoreGState();
    }
    if (!barDrawn) drawStatusBar(*context);
    return context->takeImage();
}

} // namespace platform::ui
