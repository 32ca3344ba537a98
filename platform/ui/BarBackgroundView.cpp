/*
 * Draws a bar's background as two strips that share the bounds: the fill, and a shadow line along
 * the top or bottom edge. The setters store what to draw and ask for a redraw only on a change;
 * drawRect() then works out both strips.
 */
#include "platform/ui/BarBackgroundView.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace platform::ui {

namespace {
// The toolkit's default hairline under bars.
constexpr Color kHairline = Color::white(0, 0.3);
} // namespace

void BarBackgroundView::init() {
    initWithFrame({});
    setUserInteractionEnabled(false);
    // The strips are computed from the bounds, so a resize needs a fresh drawing.
    layer()->setNeedsDisplayOnBoundsChange(true);
}

void BarBackgroundView::setFill(const std::optional<Color>& color, const std::shared_ptr<Image>& image) {
    if (color_ == color && image_ == image) return;
    color_ = color;
    image_ = image;
    setNeedsDisplay();
}

void BarBackgroundView::setShadow(const std::shared_ptr<Image>& image, bool atTop) {
    if (shadowImage_ == image && shadowAtTop_ == atTop) return;
    shadowImage_ = image;
    shadowAtTop_ = atTop;
    setNeedsDisplay();
}

double BarBackgroundView::shadowHeight() const {
    // One device pixel: at scale 2 the line is 0.5 points high.
    if (!shadowImage_) return 1 / Screen::main().scale();
    return shadowImage_->size().height;
}

void BarBackgroundView::drawRect(const Rect&) {
    auto* context = GraphicsContext::current();
    if (!context) return;
    Rect b = bounds();
    double line = shadowHeight();
    // The fill leaves out the line, so a see-through shadow does not blend with it. With a height
    // of 44, a line of 0.5 and the shadow at the bottom, the fill covers 0 to 43.5.
    Rect fill = shadowAtTop_ ? Rect(0, line, b.size.width, b.size.height - line)
                             : Rect(0, 0, b.size.width, b.size.height - line);
    Rect shadow = shadowAtTop_ ? Rect(0, 0, b.size.width, line) : Rect(0, b.size.height - line, b.size.width, line);
    if (image_) {
        context->drawImage(*image_, fill);
    } else if (color_) {
        context->setFillColor(*color_);
        context->fillRect(fill);
    }
    if (line <= 0) return;
    if (shadowImage_) {
        context->drawImage(*shadowImage_, shadow);
    } else {
        context->setFillColor(kHairline);
        context->fillRect(shadow);
    }
}

} // namespace platform::ui
