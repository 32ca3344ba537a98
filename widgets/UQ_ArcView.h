#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <optional>

// A filled circular cap spanning the view: the circle through the top centre and the two bottom corners, so that a
// dome stands on the view's bottom edge. Placed on a panel of the same colour, it rounds the panel's top.
class UQ_ArcView : public platform::ui::View {
    APP_OBJECT(UQ_ArcView, platform::ui::View)

public:
    void drawRect(const platform::Rect& rect) override;

    const std::optional<platform::Color>& fillColor() const { return fillColor_; }
    // Stores the colour and redraws.
    void setFillColor(const std::optional<platform::Color>& color);

    // The radius of that circle for a view of the size; 0 for a view without height.
    static double radiusForSize(platform::Size size);

private:
    std::optional<platform::Color> fillColor_;
};
