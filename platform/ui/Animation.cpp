#include "platform/ui/Animation.h"

#include "platform/core/Clock.h"

#include <cmath>
#include <mutex>

namespace platform::ui {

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
// Released basic animation records, linked through their first bytes; at most kKeep of them, the rest go back to
// the heap. Never destroyed, so the blocks stay reachable to the end. Any thread may make and release animations.
struct RecordPool {
    static constexpr size_t kKeep = 4096;
    std::mutex mutex;
    void* head = nullptr;
    size_t count = 0;
};

RecordPool& recordPool() {
    static auto* pool = new RecordPool;
    return *pool;
}
} // namespace

// Under AddressSanitizer every record goes back to the heap, so a use after release is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolRecords = false;
#else
constexpr bool kPoolRecords = true;
#endif

void* BasicAnimation::operator new(std::size_t size) {
    if (kPoolRecords && size == sizeof(BasicAnimation)) {
        auto& pool = recordPool();
        std::lock_guard lock(pool.mutex);
        if (void* block = pool.head) {
            pool.head = *static_cast<void**>(block);
            --pool.count;
            return block;
        }
    }
    return ::operator new(size);
}

void BasicAnimation::operator delete(void* block, std::size_t size) {
    if (kPoolRecords && size == sizeof(BasicAnimation)) {
        auto& pool = recordPool();
        std::lock_guard lock(pool.mutex);
        if (pool.count < RecordPool::kKeep) {
            *static_cast<void**>(block) = pool.head;
            pool.head = block;
            ++pool.count;
            return;
        }
    }
    ::operator delete(block, size);
}

std::shared_ptr<Animation> BasicAnimation::copy() const {
    auto c = alloc();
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
