#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/Button.h"

#include <cstdint>
#include <optional>

// A button that draws a plus sign or a diagonal cross and answers touches in at least a 44 x 44 point area
// around its centre, however small it is.
class NUV_editButton : public platform::ui::Button {
    APP_OBJECT(NUV_editButton, platform::ui::Button)

public:
    void drawRect(const platform::Rect& rect) override;
    bool pointInside(platform::Point point, const platform::ui::Event* event) const override;

    // 0 draws nothing, 2 a diagonal cross, any other value a plus sign.
    int32_t editType = 0;
    // The stroke colour (black when unset).
    std::optional<platform::Color> editTitColor;
    // The lines stop width / fJDSJBLToWidth points from the edges; nothing is drawn while it is not above 0.
    double fJDSJBLToWidth = 0;
    // Stroke width in points; 0 or less becomes 1 at the next drawing.
    double fLineWidth = 0;

    static constexpr double kMinimumTouchSide = 44;
};
