#pragma once

#include <memory>

namespace platform {
class Object;
}
namespace platform::ui {
class Animation;
}

// Ready-made layer animations (opacity pulses, rotation, scaling, shake and bounce) for badges and markers. Each
// holds its end value (fill mode forwards); all but shake and bounce stay on the layer when they complete.
namespace NUVAnimation {

// Opacity 1.0 to 0.1 and back, the given seconds each way, endlessly (the largest finite repeat count), linear.
std::shared_ptr<platform::ui::Animation> opacityForever_Animation(float seconds);
// Opacity 1.0 to 0.4 and back, the given number of times, ease-in.
std::shared_ptr<platform::ui::Animation> opacityTimes_Animation(float repeatTimes, float seconds);
// Rotation about the x, y or z axis (0, 1, 2) from 0 to the angle in radians, cumulative; nothing for another
// axis.
std::shared_ptr<platform::ui::Animation> rotation(float seconds, float degree, unsigned direction, int repeatCount);
// "transform.scale" from one factor to the other and back.
std::shared_ptr<platform::ui::Animation> scaleFrom(double fromScale, double toScale, float seconds, float repeatTimes);
// "position" left and right of the layer's position by a quarter of its width; an object that is not a layer
// shakes about (0, 0) by nothing.
std::shared_ptr<platform::ui::Animation> shake_AnimationRepeatTimes(float repeatTimes, float seconds,
                                                                    const platform::Object* layer);
// The same up and down by a quarter of its height.
std::shared_ptr<platform::ui::Animation> bounce_AnimationRepeatTimes(float repeatTimes, float seconds,
                                                                     const platform::Object* layer);

} // namespace NUVAnimation
