#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

namespace platform {
class Image;
}

namespace platform::ui {

// The background of a navigation bar or tab bar: the bar's image (stretched) or colour, and its shadow line —
// the bar's shadow image, none for an image of size zero, or the default hairline — along the edge that faces
// the content. It takes no touches; the bar sizes it to cover the status bar area too.
class BarBackgroundView : public View {
    APP_OBJECT(BarBackgroundView, View, "_UIBarBackground")

public:
    void setFill(const std::optional<Color>& color, const std::shared_ptr<Image>& image);
    // The shadow image (null: the default hairline) and whether the line runs along the top edge (tab bars)
    // rather than the bottom (navigation bars).
    void setShadow(const std::shared_ptr<Image>& image, bool atTop);
    // The shadow line's height: the image's, none for an empty image, one pixel for the hairline.
    double shadowHeight() const;

    void drawRect(const Rect& rect) override;

protected:
    BarBackgroundView() = default;
    // create(): a background that takes no touches.
    void init();

private:
    std::optional<Color> color_;
    std::shared_ptr<Image> image_;
    std::shared_ptr<Image> shadowImage_;
    bool shadowAtTop_ = false;
};

} // namespace platform::ui
