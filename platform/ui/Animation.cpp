/*
 * Implements copying for the animation records and works out how long one stays active. Each
 * copy() makes an object of its own class, lets assignFrom carry over the inherited settings and
 * then copies the fields that class adds. Basic animations, which are copied in large numbers,
 * take their memory from lists of reusable blocks.
 */
#include "platform/ui/Animation.h"
#include "platform/ui/detail/FreeBlocks.h"

#include "platform/core/Clock.h"

#include <cmath>

namespace platform::ui {

// A field added to Animation needs a line here, or copies of every kind silently lose it.
void Animation::assignFrom(const Animation& o) {
    duration = o.duration;
    beginTime = o.beginTime;
    timeOffset = o.timeOffset;
    speed = o.speed;
    repeatCount = o.repeatCount;
    repeatDuration = o.repeatDuration;
    autoreverses = o.autoreverses;
    fillMode = o.fillMode;
    removedOnCompletion = o.removedOnCompletion;
    timingFunction = o.timingFunction;
    delegate = o.delegate;
}

std::shared_ptr<Animation> Animation::copy() const {
    auto c = alloc();
    c->assignFrom(*this);
    return c;
}

double Animation::currentMediaTime() { return Clock::timelineSeconds(); }

// A repeatCount of 0 plays once. For example, 0.5 seconds with autoreverse, a count of 3 and speed
// 2 gives 0.5 * 2 * 3 / 2 = 1.5 seconds.
double Animation::activeDuration() const {
    double d = duration > 0 ? duration : kDefaultDuration;
    if (autoreverses) d *= 2;
    if (repeatDuration > 0) return repeatDuration;
    if (std::isinf(repeatCount)) return std::numeric_limits<double>::infinity();
    if (repeatCount > 0) d *= repeatCount;
    return speed > 0 ? d / speed : std::numeric_limits<double>::infinity();
}

void PropertyAnimation::assignFrom(const PropertyAnimation& o) {
    Animation::assignFrom(o);
    keyPath = o.keyPath;
    additive = o.additive;
    cumulative = o.cumulative;
}

std::shared_ptr<Animation> PropertyAnimation::copy() const {
    auto c = alloc();
    c->assignFrom(*this);
    return c;
}

std::shared_ptr<BasicAnimation> BasicAnimation::animationWithKeyPath(const std::string& keyPath) {
    auto a = alloc();
    a->keyPath = keyPath;
    return a;
}

namespace {

using detail::giveBlock;
using detail::takeBlock;

// Allocates the shared count of a copied record from the same kind of list: an animation block of hundreds of
// properties makes as many records and counts at once.
template <class T>
struct RecordAllocator {
    using value_type = T;
    RecordAllocator() = default;
    // shared_ptr rebinds the allocator to its own count type, which needs this conversion.
    template <class U>
    RecordAllocator(const RecordAllocator<U>&) {}
    T* allocate(size_t n) {
        // Single objects use the block list for their size; deallocate must test n the same way,
        // so that memory returns where it came from.
        if (n == 1) return static_cast<T*>(takeBlock<sizeof(T)>());
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) {
        if (n == 1)
            giveBlock<sizeof(T)>(p);
        else
            ::operator delete(p, n * sizeof(T));
    }
    template <class U>
    bool operator==(const RecordAllocator<U>&) const {
        // The allocator has no state, so one instance can free what another allocated.
        return true;
    }
};

} // namespace

void* BasicAnimation::operator new(std::size_t size) {
    // A derived class inherits this operator with a different size and must not get a block cut
    // for this one.
    if (size == sizeof(BasicAnimation)) return takeBlock<sizeof(BasicAnimation)>();
    return ::operator new(size);
}

void BasicAnimation::operator delete(void* block, std::size_t size) {
    if (size == sizeof(BasicAnimation))
        giveBlock<sizeof(BasicAnimation)>(block);
    else
        ::operator delete(block, size);
}

std::shared_ptr<Animation> BasicAnimation::copy() const {
    // Two blocks are taken: operator new supplies the record and the allocator supplies the shared
    // count.
    std::shared_ptr<BasicAnimation> c(new BasicAnimation(), std::default_delete<BasicAnimation>(),
                                      RecordAllocator<BasicAnimation>());
    c->assignFrom(*this);
    c->fromValue = fromValue;
    c->toValue = toValue;
    c->byValue = byValue;
    return c;
}

std::shared_ptr<KeyframeAnimation> KeyframeAnimation::animationWithKeyPath(const std::string& keyPath) {
    auto a = alloc();
    a->keyPath = keyPath;
    return a;
}

std::shared_ptr<Animation> KeyframeAnimation::copy() const {
    auto c = alloc();
    c->assignFrom(*this);
    c->values = values;
    c->keyTimes = keyTimes;
    c->timingFunctions = timingFunctions;
    c->path = path;
    c->calculationMode = calculationMode;
    return c;
}

std::shared_ptr<AnimationGroup> AnimationGroup::animation() { return alloc(); }

std::shared_ptr<Animation> AnimationGroup::copy() const {
    auto c = alloc();
    c->assignFrom(*this);
    // Children are copied too, so changing the copy's animations leaves the original's alone. Null
    // entries are kept, which preserves positions.
    for (auto& a : animations) c->animations.push_back(a ? a->copy() : nullptr);
    return c;
}

std::shared_ptr<Transition> Transition::animation() { return alloc(); }

std::shared_ptr<Animation> Transition::copy() const {
    auto c = alloc();
    c->assignFrom(*this);
    c->type = type;
    c->subtype = subtype;
    return c;
}

} // namespace platform::ui
