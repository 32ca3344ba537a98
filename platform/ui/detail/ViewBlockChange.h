#pragma once

#include "platform/ui/Animation.h"

#include <memory>
#include <variant>

// A change of one property in a view animation block, as a layer runs it: the block's records are made only when
// one is asked for.
namespace platform::ui::detail {

// A view animation block as its changes see it.
struct ViewBlock : AnimationDelegate {
    // A change that made no record stopped; finished when it ran to its end.
    virtual void changeStopped(bool finished) = 0;
};

// The values a change keeps: an animation value but a transform, which is too large to keep for every change of
// a block (a block records a transform's change as a record at once).
using ViewBlockValue = std::variant<std::monostate, double, Point, Size, Rect, Color>;

// What the block's record of the change would hold besides its key path.
struct ViewBlockChange {
    ViewBlockValue fromValue;
    ViewBlockValue toValue;
    double duration = 0;
    double beginTime = 0;
    float repeatCount = 0;
    bool autoreverses = false;
    MediaTimingFunction timingFunction = MediaTimingFunction::Default;
    // The record's delegate.
    std::weak_ptr<ViewBlock> block;
};

// Converts between a change's values and a record's; a transform has no change value.
inline bool toBlockValue(const AnimationValue& value, ViewBlockValue& out) {
    return std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Transform3D>) {
                return false;
            } else {
                out = v;
                return true;
            }
        },
        value);
}
inline AnimationValue toAnimationValue(const ViewBlockValue& value) {
    return std::visit([](const auto& v) { return AnimationValue(v); }, value);
}

} // namespace platform::ui::detail
