#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/Button.h"

#include <cstdint>
#include <memory>
#include <optional>

class UQ_SkinCollector;
namespace platform {
class GraphicsContext;
}

// A tab of the segmented control. It draws its own mark behind the title (plain fill, underline bar, bottom bar
// with an upward notch, right-hand bar with a leftward notch), an optional dot left of the title and an optional
// arrow after it. Always of the custom button type.
class NUV_SegmentButton : public platform::ui::Button {
    APP_OBJECT(NUV_SegmentButton, platform::ui::Button)

public:
    // 0 plain fill, 1 underline bar, 2 bottom bar with a notch, 3 right-hand bar with a notch; others: no mark.
    int32_t segmentButtonType = 0;
    // 0 none, 1 right chevron, 2 up chevron, 3 down chevron, 4 small filled corner triangle.
    int32_t segButtPointType = 0;
    // 1 draws a dot left of the title.
    int32_t leftType = 0;
    // Colour of marks 1 to 3 and of the corner triangle, resolved at each draw.
    std::shared_ptr<UQ_SkinCollector> markColor;
    // Thickness of marks 1 to 3.
    double fMarkLineHeight_W = 0;
    // Length of the underline bar; 0 takes the drawn width, which is then kept for later draws.
    double fButtonLine_W = 0;
    std::optional<platform::Color> leftMarkColor;
    double leftMark_X = 0;

    void drawRect(const platform::Rect& rect) override;
    // The fill of mark 0 is the background colour, so a new one (a skin switch) draws again.
    void setBackgroundColor(const std::optional<platform::Color>& color) override;

protected:
    NUV_SegmentButton() = default;

private:
    void drawMark(platform::GraphicsContext& context, double w, double h);
    void drawArrow(platform::GraphicsContext& context);
};
