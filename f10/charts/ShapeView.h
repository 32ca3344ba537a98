#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace platform {
class Path;
}
namespace platform::ui {
class AnimationDelegate;
class ShapeLayer;
} // namespace platform::ui

// A view drawn by a shape layer: one segment or leader line of the ring chart.
class ShapeView : public platform::ui::View {
    APP_OBJECT(ShapeView, platform::ui::View)
public:
    std::shared_ptr<platform::ui::ShapeLayer> shapeLayer() const;

    // A clear view over the chart stroking the path in the colour, filling nothing.
    void setStroke(const platform::Path& path, const platform::Color& color, double lineWidth);
    // Draws the stroke out from its start over the duration ("strokeEnd" from 0 to 1).
    void animateStrokeEnd(double duration, const std::weak_ptr<platform::ui::AnimationDelegate>& delegate = {});

protected:
    ShapeView() = default;
    std::shared_ptr<platform::ui::Layer> makeLayer() const override;
};
