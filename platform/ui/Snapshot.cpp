#include "platform/ui/Snapshot.h"

#include "platform/graphics/CairoContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UpdateCycle.h"
#include "platform/ui/Window.h"

namespace platform::ui {

std::shared_ptr<Image> snapshotImage(View& view, double scale) {
    if (scale <= 0) scale = Screen::main().scale();
    Layer& layer = *view.layer();
    UpdateCycle::prepare(layer);
    auto context = CairoContext::bitmap(layer.bounds().size, scale);
    if (!context) return nullptr;
    layer.renderInContext(*context, scale);
    return context->makeImage();
}

std::optional<std::vector<uint8_t>> snapshot(View& view, double scale) {
    auto image = snapshotImage(view, scale);
    if (!image) return std::nullopt;
    return image->pngData();
}

std::shared_ptr<Image> snapshotScreen(double scale) {
    if (scale <= 0) scale = Screen::main().scale();
    auto context = CairoContext::bitmap(Screen::main().bounds().size, scale, true);
    if (!context) return nullptr;
    for (auto& window : Window::windows()) {
        if (window->hidden()) continue;
        Layer& layer = *window->layer();
        UpdateCycle::prepare(layer);
        // A window's layer sits at its frame on the screen.
        context->saveGState();
        context->concatCTM(layer.transformToSuperlayer());
        context->translate(layer.bounds().origin.x, layer.bounds().origin.y);
        layer.renderInContext(*context, scale);
        context->restoreGState();
    }
    return context->makeImage();
}

} // namespace platform::ui
