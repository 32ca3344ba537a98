/*
 * Draws the bar's title as one centred line. Setters that change something request a redraw, and
 * measuring and drawing share attributes(), so both use the same font.
 */
#include "platform/ui/NavigationTitleView.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Layer.h"

#include <cmath>

namespace platform::ui {

void NavigationTitleView::init() {
    initWithFrame({});
    setUserInteractionEnabled(false);
    // The centring depends on the bounds, so a resize has to draw again rather than reuse the old
    // content.
    layer()->setNeedsDisplayOnBoundsChange(true);
}

void NavigationTitleView::setText(const std::string& text) {
    if (text_ == text) return;
    text_ = text;
    setNeedsDisplay();
}

void NavigationTitleView::setAttributes(const std::shared_ptr<const TextAttributes>& attributes,
                                        const Color& defaultColor) {
    // Attributes are compared by pointer: a new object with equal contents still redraws.
    if (attributes_ == attributes && defaultColor_ == defaultColor) return;
    attributes_ = attributes;
    defaultColor_ = defaultColor;
    setNeedsDisplay();
}

TextAttributes NavigationTitleView::attributes() const {
    TextAttributes result;
    result.font = Font::boldSystemFont(17);
    result.foregroundColor = defaultColor_;
    // Merged last, so the bar's attributes go over the defaults set above.
    if (attributes_) result.merge(*attributes_);
    return result;
}

Size NavigationTitleView::sizeThatFits(Size) const {
    if (text_.empty()) return {0, 0};
    Size size = TextMeasurer::current().boundingSize(AttributedString(text_, attributes()), {});
    // Rounded up so the text fits its own size: a width of 57.2 becomes 58.
    return {std::ceil(size.width), std::ceil(size.height)};
}

void NavigationTitleView::drawRect(const Rect&) {
    auto* context = GraphicsContext::current();
    if (!context || text_.empty()) return;
    AttributedString string(text_, attributes());
    Rect b = bounds();
    TextLayoutOptions options;
    options.maximumNumberOfLines = 1;
    options.lineBreakMode = LineBreakMode::TruncateTail;
    options.truncatesLastVisibleLine = true;
    options.maxSize = {b.size.width, TextLayoutOptions::kUnlimited};
    Size size = TextMeasurer::current().boundingSize(string, options);
    // Text 80 wide in bounds of 200 starts at x = 60 and gets the remaining 140; text filling the
    // width starts at 0.
    double x = std::max(0.0, (b.size.width - size.width) / 2);
    context->drawText(string, Rect(x, (b.size.height - size.height) / 2, b.size.width - x, size.height), options);
}

} // namespace platform::ui
