#include "stock_detail/NUV_Toolbar.h"

#include "platform/graphics/Image.h"

void NUV_Toolbar::initWithFrame(const platform::Rect& frame) {
    Toolbar::initWithFrame(frame);
    setOpaque(false);
    setBackgroundColor(platform::Color::clearColor());
    setClearsContextBeforeDrawing(true);
    // The bar's own fill and hairline give way to the view's colour.
    const auto clear = platform::Image::withColor(platform::Color::clearColor());
    setBackgroundImage(clear, platform::ui::BarMetrics::Default);
    setShadowImage(clear);
}

void NUV_Toolbar::drawRect(const platform::Rect&) {}
