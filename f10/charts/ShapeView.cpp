#include "f10/charts/ShapeView.h"

#include "platform/ui/ShapeLayer.h"

std::shared_ptr<platform::ui::ShapeLayer> ShapeView::shapeLayer() const {
    return std::dynamic_pointer_cast<platform::ui::ShapeLayer>(layer());
}

std::shared_ptr<platform::ui::Layer> ShapeView::makeLayer() const { return platform::ui::ShapeLayer::layer(); }
