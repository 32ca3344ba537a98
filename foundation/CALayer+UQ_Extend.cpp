/*
 * Renders a layer into an image or PDF, and changes its shadow and sublayers. Both snapshots
 * create a context, stop with an empty result if there is none, draw the layer into it and then
 * extract the output.
 */
#include "foundation/CALayer+UQ_Extend.h"

#include "platform/graphics/CairoContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace UQ_Extend {

std::shared_ptr<platform::Image> uq_snapshotImage(const platform::ui::Layer& self) {
    const double scale = platform::ui::Screen::main().scale();
    auto context = platform::CairoContext::bitmap(self.bounds().size, scale, self.opaque());
    if (!context) return nullptr;
    self.renderInContext(*context, scale);
    return context->makeImage();
}

std::optional<std::vector<uint8_t>> uq_snapshotPDF(const platform::ui::Layer& self) {
    const platform::Rect bounds = self.bounds();
    auto context = platform::CairoContext::pdf(bounds);
    if (!context) return std::nullopt;
    // The PDF's y axis grows upwards: flip it so the layer is drawn upright.
    context->translate(0, bounds.size.height);
    // The translation has to come first: at height 100, layer y 30 then lands at 70, while the
    // reverse order would give -130.
    context->scale(1, -1);
    self.renderInContext(*context);
    return context->finishPdf();
}

void uq_setLayerShadow(platform::ui::Layer& self, const std::optional<platform::Color>& color, platform::Size offset,
                       double radius) {
    self.setShadowColor(color);
    self.setShadowOffset(offset);
    self.setShadowRadius(radius);
    self.setShadowOpacity(1.0);
    self.setShouldRasterize(true);
    // Matches the cached bitmap to the screen's pixels, since rasterising was just switched on.
    self.setRasterizationScale(platform::ui::Screen::main().scale());
}

// Each pass reads the list afresh, because removing a layer shortens it.
void uq_removeAllSublayers(platform::ui::Layer& self) {
    while (!self.sublayers().empty()) self.sublayers().back()->removeFromSuperlayer();
}

} // namespace UQ_Extend
