/*
 * Turns a bar's stored style, tint and images into a fill and a shadow, and hands both to the
 * BarBackgroundView that draws them.
 */
#include "platform/ui/BarAppearance.h"

#include "platform/ui/BarBackgroundView.h"

namespace platform::ui {

std::shared_ptr<Image> BarAppearance::backgroundImage(BarMetrics metrics) const {
    auto it = backgroundImages.find(metrics);
    return it == backgroundImages.end() ? nullptr : it->second;
}

void BarAppearance::setBackgroundImage(const std::shared_ptr<Image>& image, BarMetrics metrics) {
    if (image)
        backgroundImages[metrics] = image;
    else
        backgroundImages.erase(metrics);
}

void BarAppearance::applyTo(BarBackgroundView& background, bool shadowAtTop) const {
    background.setFill(fillColor(barTintColor, barStyle, translucent), backgroundImage(BarMetrics::Default));
    background.setShadow(shadowImage, shadowAtTop);
}

Color BarAppearance::fillColor(const std::optional<Color>& tint, BarStyle style, bool translucent) {
    // A tint wins over the style. Translucency scales the tint's own alpha instead of replacing
    // it: an alpha of 0.5 becomes 0.425, and an opaque tint becomes 0.85.
    if (tint) return translucent ? tint->withAlpha(tint->alpha * 0.85) : *tint;
    if (style == BarStyle::Black) return translucent ? Color::white(0, 0.85) : Color::blackColor();
    return translucent ? Color::white(0.97, 0.85) : Color::whiteColor();
}

} // namespace platform::ui
