#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Path.h"
#include "platform/graphics/Transform3D.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::ui {

class Animation;

// A value an animation runs from, to or through.
using AnimationValue = std::variant<std::monostate, double, Point, Size, Rect, Color, Transform3D>;

enum class MediaTimingFunction { Default, Linear, EaseIn, EaseOut, EaseInEaseOut };
enum class FillMode { Removed, Forwards, Backwards, Both };

// Told when a layer animation starts and stops; every method is optional.
class AnimationDelegate {
public:
    virtual ~AnimationDelegate() = default;
    virtual void animationDidStart(Animation& /*animation*/) {}
    // finished is false when the animation was removed (or replaced under its key) before its end.
    virtual void animationDidStop(Animation& /*animation*/, bool /*finished*/) {}
};

// A layer animation as a record: what it animates and its timing. Added to a layer under a key (a copy is
// added), it starts at its begin time (now when 0, else that time on the clock's timeline), and stops after its
// active duration: duration × repeat count (× 2 when it autoreverses), or the repeat duration. Values are not
// played back; the layer keeps its model values.
class Animation : public Object {
    APP_OBJECT(Animation, Object, "CAAnimation")

public:
    static constexpr float kRepeatForever = std::numeric_limits<float>::infinity();
    // The duration used when none is set.
    static constexpr double kDefaultDuration = 0.25;
    // The time begin times count in (the toolkit's media time): seconds on the clock's timeline.
    static double currentMediaTime();

    double duration = 0;
    double beginTime = 0;
    double timeOffset = 0;
    double speed = 1;
    float repeatCount = 0;
    double repeatDuration = 0;
    bool autoreverses = false;
    FillMode fillMode = FillMode::Removed;
    bool removedOnCompletion = true;
    MediaTimingFunction timingFunction = MediaTimingFunction::Default;
    // Held weakly (the toolkit holds it strongly): a screen that is the delegate of its own layer's animation would
    // otherwise keep itself alive.
    std::weak_ptr<AnimationDelegate> delegate;

    virtual std::shared_ptr<Animation> copy() const;
    // Seconds from start to stop; infinity for an endless animation.
    double activeDuration() const;

protected:
    Animation() = default;

    void assignFrom(const Animation& other);
};

// An animation of one key path of the layer ("opacity", "transform.scale", "position", ...).
class PropertyAnimation : public Animation {
    APP_OBJECT(PropertyAnimation, Animation, "CAPropertyAnimation")

public:
    std::string keyPath;
    bool additive = false;
    bool cumulative = false;
    std::shared_ptr<Animation> copy() const override;

protected:
    PropertyAnimation() = default;

    void assignFrom(const PropertyAnimation& other);
};

class BasicAnimation : public PropertyAnimation {
    APP_OBJECT(BasicAnimation, PropertyAnimation, "CABasicAnimation")

public:
    static std::shared_ptr<BasicAnimation> animationWithKeyPath(const std::string& keyPath);
    AnimationValue fromValue;
    AnimationValue toValue;
    AnimationValue byValue;
    std::shared_ptr<Animation> copy() const override;

    // The records are kept for reuse once released: an animation block of hundreds of properties (a skin switch)
    // does not hand their memory back to the system to fault it in again on the next.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

protected:
    BasicAnimation() = default;
};

class KeyframeAnimation : public PropertyAnimation {
    APP_OBJECT(KeyframeAnimation, PropertyAnimation, "CAKeyframeAnimation")

public:
    static std::shared_ptr<KeyframeAnimation> animationWithKeyPath(const std::string& keyPath);
    std::vector<AnimationValue> values;
    std::vector<double> keyTimes;
    std::vector<MediaTimingFunction> timingFunctions;
    std::optional<Path> path;
    std::string calculationMode = "linear";
    std::shared_ptr<Animation> copy() const override;

protected:
    KeyframeAnimation() = default;
};

// Animations that run together for the group's duration.
class AnimationGroup : public Animation {
    APP_OBJECT(AnimationGroup, Animation, "CAAnimationGroup")

public:
    static std::shared_ptr<AnimationGroup> animation();
    std::vector<std::shared_ptr<Animation>> animations;
    std::shared_ptr<Animation> copy() const override;

protected:
    AnimationGroup() = default;
};

// A transition of the layer's whole content: type "fade", "push", "moveIn" or "reveal" (or a flip or curl of a
// view transition), subtype "fromLeft", "fromRight", "fromTop" or "fromBottom".
class Transition : public Animation {
    APP_OBJECT(Transition, Animation, "CATransition")

public:
    static std::shared_ptr<Transition> animation();
    std::string type = "fade";
    std::string subtype;
    std::shared_ptr<Animation> copy() const override;

protected:
    Transition() = default;
};

} // namespace platform::ui
