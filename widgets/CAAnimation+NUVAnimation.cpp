#include "widgets/CAAnimation+NUVAnimation.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"

#include <cfloat>

namespace ui = platform::ui;
using platform::Point;

namespace NUVAnimation {

namespace {

// Kept at the end value once finished.
template <class A>
std::shared_ptr<A> held(std::shared_ptr<A> animation) {
    animation->removedOnCompletion = false;
    animation->fillMode = ui::FillMode::Forwards;
    return animation;
}

// The layer's position and bounds size; nothing for an object that is not a layer.
std::pair<Point, platform::Size> placeOf(const platform::Object* object) {
    if (auto layer = dynamic_cast<const ui::Layer*>(object)) return {layer->position(), layer->bounds().size};
    return {};
}

std::shared_ptr<ui::Animation> swing(float repeatTimes, float seconds, const platform::Object* layer, bool horizontal) {
    const auto [p, size] = placeOf(layer);
    const double dx = horizontal ? size.width / 4 : 0;
    const double dy = horizontal ? 0 : size.height / 4;
    auto animation = ui::KeyframeAnimation::animationWithKeyPath("position");
    animation->fillMode = ui::FillMode::Forwards;
    animation->values = {p, Point{p.x - dx, p.y - dy}, p, Point{p.x + dx, p.y + dy}, p};
    animation->repeatCount = repeatTimes;
    animation->duration = seconds;
    return animation;
}

} // namespace

std::shared_ptr<ui::Animation> opacityForever_Animation(float seconds) {
    auto animation = held(ui::BasicAnimation::animationWithKeyPath("opacity"));
    animation->fromValue = 1.0;
    animation->toValue = 0.1;
    animation->autoreverses = true;
    animation->duration = seconds;
    animation->repeatCount = FLT_MAX;
    animation->timingFunction = ui::MediaTimingFunction::Linear;
    return animation;
}

std::shared_ptr<ui::Animation> opacityTimes_Animation(float repeatTimes, float seconds) {
    auto animation = held(ui::BasicAnimation::animationWithKeyPath("opacity"));
    animation->fromValue = 1.0;
    animation->toValue = 0.4;
    animation->autoreverses = true;
    animation->repeatCount = repeatTimes;
    animation->duration = seconds;
    animation->timingFunction = ui::MediaTimingFunction::EaseIn;
    return animation;
}

std::shared_ptr<ui::Animation> rotation(float seconds, float degree, unsigned direction, int repeatCount) {
    static const char* const keyPaths[] = {"transform.rotation.x", "transform.rotation.y", "transform.rotation.z"};
    if (direction > 2) return nullptr;
    auto animation = held(ui::BasicAnimation::animationWithKeyPath(keyPaths[direction]));
    animation->fromValue = 0.0;
    animation->toValue = double(degree);
    animation->duration = seconds;
    animation->autoreverses = false;
    animation->cumulative = true;
    animation->repeatCount = float(repeatCount);
    return animation;
}

std::shared_ptr<ui::Animation> scaleFrom(double fromScale, double toScale, float seconds, float repeatTimes) {
    auto animation = held(ui::BasicAnimation::animationWithKeyPath("transform.scale"));
    animation->fromValue = fromScale;
    animation->toValue = toScale;
    animation->autoreverses = true;
    animation->duration = seconds;
    animation->repeatCount = repeatTimes;
    return animation;
}

std::shared_ptr<ui::Animation> shake_AnimationRepeatTimes(float repeatTimes, float seconds,
                                                          const platform::Object* layer) {
    return swing(repeatTimes, seconds, layer, true);
}

std::shared_ptr<ui::Animation> bounce_AnimationRepeatTimes(float repeatTimes, float seconds,
                                                           const platform::Object* layer) {
    return swing(repeatTimes, seconds, layer, false);
}

} // namespace NUVAnimation
