#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace platform::ui {
class ShapeLayer;
}

// A view drawn by a shape layer: one segment or leader line of the ring chart.
class ShapeView : public platform::ui::View {
    APP_OBJECT(ShapeView, platform::ui::View)
public:
    std::shared_ptr<platform::ui::ShapeLayer> shapeLayer() const;

protected:
    ShapeView() = default;
    std::shared_ptr<platform::ui::Layer> makeLayer() const override;
};
