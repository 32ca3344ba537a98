#include "f10/charts/ShapeView.h"

#include "platform/graphics/Path.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ShapeLayer.h"

std::shared_ptr<platform::ui::ShapeLayer> ShapeView::shapeLayer() const {
    return std::dynamic_pointer_cast<platform::ui::ShapeLayer>(layer());
}

std::shared_ptr<platform::ui::Layer> ShapeView::makeLayer() const { return platform::ui::ShapeLayer::layer(); }

void ShapeView::setStroke(const platform::Path& path, const platform::Color& color, double lineWidth) {
    setBackgroundColor(platform::Color::clearColor());
    setOpaque(false);
    auto shape = shapeLayer();
    shape->setFillColor(std::nullopt);
    shape->setStrokeColor(color);
    shape->setLineWidth(lineWidth);
    shape->setPath(path);
}

void ShapeView::animateStrokeEnd(double duration, const std::weak_ptr<platform::ui::AnimationDelegate>& delegate) {
    auto animation = platform::ui::BasicAnimation::animationWithKeyPath("strokeEnd");
    animation->fromValue = 0.0;
    animation->toValue = 1.0;
    animation->duration = duration;
    animation->delegate = delegate;
    layer()->addAnimation(animation, "strokeEnd");
}
