/*
 * Paints the spacer's two half-point hairlines in the skin's separator colour, and nothing at all
 * when no graphics context is current or the skin lacks that colour.
 */
#include "home/UQ_HomePageBlankView.h"

#include "platform/graphics/GraphicsContext.h"
#include "skin/NUV_Skin.h"
#include "widgets/DesignScale.h"

void UQ_HomePageBlankView::drawRect(const platform::Rect&) {
    auto* context = platform::GraphicsContext::current();
    auto color = NUV_Skin::color(kSeparatorColor);
    if (!context || !color) return;
    const double width = design_scale::screenWidth(), height = bounds().size.height;
    context->saveGState();
    context->setFillColor(*color);
    // Each line's middle lies half a point inside the edge.
    context->fillRect(platform::Rect(0, 0.25, width, 0.5));
    // At a height of 10 this covers 9.25 to 9.75.
    context->fillRect(platform::Rect(0, height - 0.75, width, 0.5));
    context->restoreGState();
}
