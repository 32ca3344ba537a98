#pragma once

#include "platform/ui/Animation.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <variant>

// A change of one property in a view animation block, as a layer runs it: the block's records are made only when
// one is asked for.
namespace platform::ui::detail {

// A view animation block as its changes see it.
struct ViewBlock : AnimationDelegate {
    // A change that made no record stopped; finished when it ran to its end.
    virtual void changeStopped(bool finished) = 0;
};

// A view block as its changes hold it: one per block, its holders counted without atomic operations (layers and
// their animations are main thread only), so that a block of hundreds of changes does not count its references
// for each. Null, or a block that may be gone.
class ViewBlockHandle {
public:
    ViewBlockHandle() = default;
    explicit ViewBlockHandle(const std::shared_ptr<ViewBlock>& block) : shared_(new Shared{block, 1}) {}
    ViewBlockHandle(const ViewBlockHandle& other) : shared_(other.shared_) {
        if (shared_) ++shared_->holders;
    }
    ViewBlockHandle(ViewBlockHandle&& other) noexcept : shared_(std::exchange(other.shared_, nullptr)) {}
    ViewBlockHandle& operator=(ViewBlockHandle other) noexcept {
        std::swap(shared_, other.shared_);
        return *this;
    }
    ~ViewBlockHandle() {
        if (shared_ && --shared_->holders == 0) delete shared_;
    }

    bool expired() const { return !shared_ || shared_->block.expired(); }
    std::shared_ptr<ViewBlock> lock() const { return shared_ ? shared_->block.lock() : nullptr; }
    std::weak_ptr<ViewBlock> weak() const { return shared_ ? shared_->block : std::weak_ptr<ViewBlock>(); }
    // The same block (two null handles are).
    bool operator==(const ViewBlockHandle& other) const { return shared_ == other.shared_; }

private:
    struct Shared {
        std::weak_ptr<ViewBlock> block;
        size_t holders = 0;
    };
    Shared* shared_ = nullptr;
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
    ViewBlockHandle block;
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
