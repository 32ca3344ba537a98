#pragma once

#include "platform/graphics/Color.h"

#include <map>
#include <memory>
#include <optional>

namespace platform {
class Image;
}

namespace platform::ui {

class BarBackgroundView;

// Bar styles and the metrics bar background images are set for (the toolkit's values).
enum class BarStyle { Default = 0, Black = 1 };
enum class BarMetrics { Default = 0, Compact = 1, DefaultPrompt = 101, CompactPrompt = 102 };

// The look that navigation bars and toolbars keep alike: style, translucency, tint, background images by metrics
// and the shadow image (null: the default hairline; an image of size zero: no line), and how a bar fills its
// background view from them.
struct BarAppearance {
    BarStyle barStyle = BarStyle::Default;
    bool translucent = true;
    std::optional<Color> barTintColor;
    std::map<BarMetrics, std::shared_ptr<Image>> backgroundImages;
    std::shared_ptr<Image> shadowImage;

    std::shared_ptr<Image> backgroundImage(BarMetrics metrics) const;
    // Null takes the metrics' image away.
    void setBackgroundImage(const std::shared_ptr<Image>& image, BarMetrics metrics);
    // The fill of the default metrics and the shadow, along the top edge (toolbars) or the bottom one.
    void applyTo(BarBackgroundView& background, bool shadowAtTop) const;

    // What every bar's background shows: its tint, see-through when the bar is translucent, else the style's
    // default colour (nearly white when translucent, black for the black style).
    static Color fillColor(const std::optional<Color>& tint, BarStyle style, bool translucent);
};

} // namespace platform::ui
