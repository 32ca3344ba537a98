#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <optional>

// A stroked chevron pointing right, 7 points deep and as high as the drawn rectangle is wide.
class UQ_ArrowView : public platform::ui::View {
    APP_OBJECT(UQ_ArrowView, platform::ui::View)

public:
    void drawRect(const platform::Rect& rect) override;

    // The stroke colour; changing it takes effect at the next drawing.
    std::optional<platform::Color> fillColor;

protected:
    using View::init;
    // initWithFillColor:frame:
    void init(const std::optional<platform::Color>& color, const platform::Rect& frame);
};
