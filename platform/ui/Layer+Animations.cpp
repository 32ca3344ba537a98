#include "platform/ui/Layer.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Animation.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
// Tells a delegate that an animation stopped before its end, after the current work (as the toolkit reports it
// with the next commit).
void postUnfinished(const std::shared_ptr<Animation>& animation) {
    if (animation->delegate.expired()) return;
    RunLoop::main().post([animation] {
        if (auto d = animation->delegate.lock()) d->animationDidStop(*animation, false);
    });
}
} // namespace

struct Layer::RunningAnimation {
    std::string key;
    std::shared_ptr<Animation> animation;
    TimerPtr startTimer;
    TimerPtr endTimer;
    bool finished = false;

    void stopTimers() {
        if (startTimer) startTimer->invalidate();
        if (endTimer) endTimer->invalidate();
    }
};

Layer::Layer() = default;

Layer::~Layer() {
    for (auto& entry : animations_) {
        entry->stopTimers();
        if (!entry->finished) postUnfinished(entry->animation);
    }
}

void Layer::addAnimation(const std::shared_ptr<Animation>& animation, const std::string& key) {
    if (!animation) return;
    auto copy = animation->copy();
    if (!key.empty()) removeAnimationForKey(key);
    auto entry = std::make_unique<RunningAnimation>();
    entry->key = key;
    entry->animation = copy;
    double now = Clock::timelineSeconds();
    double wait = copy->beginTime > 0 ? std::max(0.0, copy->beginTime - now) : 0;
    entry->startTimer = RunLoop::main().postDelayed(wait, [copy] {
        if (auto d = copy->delegate.lock()) d->animationDidStart(*copy);
    });
    double active = copy->activeDuration();
    if (std::isfinite(active)) {
        std::weak_ptr<Layer> weak = std::static_pointer_cast<Layer>(shared_from_this());
        entry->endTimer = RunLoop::main().postDelayed(wait + active, [weak, raw = copy.get()] {
            if (auto layer = weak.lock()) layer->finishAnimation(raw);
        });
    }
    animations_.push_back(std::move(entry));
}

void Layer::finishAnimation(const Animation* animation) {
    auto it =
        std::find_if(animations_.begin(), animations_.end(), [&](auto& e) { return e->animation.get() == animation; });
    if (it == animations_.end() || (*it)->finished) return;
    auto keep = shared_from_this();
    auto copy = (*it)->animation;
    (*it)->finished = true;
    if (copy->removedOnCompletion) animations_.erase(it);
    if (auto d = copy->delegate.lock()) d->animationDidStop(*copy, true);
}

std::shared_ptr<Animation> Layer::animationForKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    for (auto& e : animations_)
        if (e->key == key) return e->animation;
    return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    for (auto& e : animations_)
        if (!e->key.empty()) keys.push_back(e->key);
    return keys;
}

void Layer::removeAnimationForKey(const std::string& key) {
    if (key.empty()) return;
    auto it = std::find_if(animations_.begin(), animations_.end(), [&](auto& e) { return e->key == key; });
    if (it == animations_.end()) return;
    auto entry = std::move(*it);
    animations_.erase(it);
    entry->stopTimers();
    if (!entry->finished) postUnfinished(entry->animation);
}

void Layer::removeAllAnimations() {
    auto all = std::move(animations_);
    animations_.clear();
    for (auto& entry : all) {
        entry->stopTimers();
        if (!entry->finished) postUnfinished(entry->animation);
    }
}

} // namespace platform::ui
