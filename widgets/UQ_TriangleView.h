#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <optional>

// A filled right-angled triangle with its right angle in the bottom-right corner: a corner mark on buttons.
class UQ_TriangleView : public platform::ui::View {
    APP_OBJECT(UQ_TriangleView, platform::ui::View)

public:
    // Side w = the width of the drawn rectangle; the height is not used (the view is made w x w).
    void drawRect(const platform::Rect& rect) override;

    // Changing it takes effect at the next drawing.
    std::optional<platform::Color> fillColor;

protected:
    using View::init;
    // initWithFillColor:frame:
    void init(const std::optional<platform::Color>& color, const platform::Rect& frame);
};
