#include "platform/ui/Layer.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/detail/FreeBlocks.h"
#include "platform/ui/detail/ViewBlockChange.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>
#include <utility>

namespace platform::ui {

namespace {

struct AnimationBatch;

// A started animation as the animation clock sees it: told when its start and its end come due.
struct ClockEntry {
    struct Slot {
        AnimationBatch* batch = nullptr;
        size_t index = 0;
    };
    Slot start;
    Slot end;

    virtual ~ClockEntry();
    virtual void started() = 0;
    virtual void ended() = 0;
    void cancel(Slot& slot);
};

// The starts and ends due at one time, in the order they were added, fired by one run-loop timer.
struct AnimationBatch {
    double due = 0;
    std::vector<std::pair<ClockEntry*, bool /*end*/>> events;
    size_t live = 0;
    TimerPtr timer;
    bool firing = false;
};

// One clock drives every layer animation: starts and ends due at the same time share a batch and its timer, so
// the properties of one animation block (a skin switch animates a thousand) cost two timers, not two per
// property. On the real clock due times are rounded up to the next display frame so that animations started in
// one turn share their batches; the test clock keeps them exact. Stops of animations cut short are told together
// after the current work, as the toolkit reports them with the next commit. Main thread only.
struct AnimationClock {
    static constexpr double kFramesPerSecond = 60;

    std::map<double, std::unique_ptr<AnimationBatch>> batches;
    // The batches of starts and of ends last added to (still in the map), or null.
    AnimationBatch* recent[2] = {nullptr, nullptr};
    // The emptied event lists of the batches fired last (a few), kept for the next batches: a block of hundreds of
    // animations does not grow new ones step by step.
    static constexpr size_t kSpareEventLists = 4;
    std::vector<std::vector<std::pair<ClockEntry*, bool>>> spareEvents;
    // A stop to tell: a record's to its delegate, or a view block change's (which made no record) to its block.
    struct Unfinished {
        std::shared_ptr<Animation> animation;
        detail::ViewBlockHandle block;
    };
    std::vector<Unfinished> unfinished;
    std::vector<Unfinished> spareUnfinished;
    // Alive while the task that tells the unfinished stops waits on the run loop (a reset of the loop drops it).
    std::weak_ptr<int> tellPending;

    // Never destroyed: layers released at exit still cancel their events here.
    static AnimationClock& shared() {
        static auto* clock = new AnimationClock;
        return *clock;
    }

    void schedule(ClockEntry& entry, ClockEntry::Slot& slot, bool end, double now, double delay) {
        double due = now + delay;
        double timerDelay = delay;
        if (!Clock::isTestClock()) {
            due = std::ceil(due * kFramesPerSecond) / kFramesPerSecond;
            timerDelay = std::max(0.0, due - now);
        }
        // The animations of one block come due together: their batch is the one found last.
        AnimationBatch* batch = recent[end] && recent[end]->due == due ? recent[end] : nullptr;
        if (!batch) {
            auto& held = batches[due];
            if (!held) {
                held = std::make_unique<AnimationBatch>();
                held->due = due;
                if (!spareEvents.empty()) {
                    held->events = std::move(spareEvents.back());
                    spareEvents.pop_back();
                }
            }
            batch = recent[end] = held.get();
        }
        // A run loop reset between tests drops the timer of a batch still waiting.
        if (!batch->timer || !batch->timer->isValid())
            batch->timer = RunLoop::main().postDelayed(timerDelay, [due] { shared().fire(due); });
        slot = {batch, batch->events.size()};
        batch->events.emplace_back(&entry, end);
        ++batch->live;
    }

    // A batch leaves the map: it is no longer one to add to.
    void forget(const AnimationBatch* batch) {
        for (auto& r : recent)
            if (r == batch) r = nullptr;
    }

    void cancel(AnimationBatch* batch, size_t index) {
        batch->events[index].first = nullptr;
        if (--batch->live > 0 || batch->firing) return;
        if (batch->timer) batch->timer->invalidate();
        forget(batch);
        batches.erase(batch->due);
    }

    void fire(double due) {
        auto it = batches.find(due);
        if (it == batches.end()) return;
        // Off the map while it fires: what starts now gets a batch of its own.
        auto batch = std::move(it->second);
        batches.erase(it);
        forget(batch.get());
        batch->firing = true;
        for (size_t i = 0; i < batch->events.size(); ++i) {
            auto [entry, end] = batch->events[i];
            if (!entry) continue; // cancelled, possibly by an earlier event's delegate
            batch->events[i].first = nullptr;
            --batch->live;
            (end ? entry->end : entry->start).batch = nullptr;
            if (end)
                entry->ended();
            else
                entry->started();
        }
        if (spareEvents.size() < kSpareEventLists) {
            batch->events.clear();
            spareEvents.push_back(std::move(batch->events));
        }
    }

    void tellUnfinished(Unfinished stop) {
        if (tellPending.expired()) {
            unfinished.clear(); // a reset of the run loop dropped the task that would have told these
            auto token = std::make_shared<int>(0);
            tellPending = token;
            RunLoop::main().post([token] { shared().tellAllUnfinished(); });
        }
        unfinished.push_back(std::move(stop));
    }

    void tellAllUnfinished() {
        // The list told last is kept for the next stops: a switch cut short cuts hundreds.
        auto all = std::move(unfinished);
        unfinished = std::move(spareUnfinished);
        unfinished.clear();
        tellPending.reset();
        for (auto& stop : all) {
            if (stop.animation) {
                if (auto d = stop.animation->delegate.lock()) d->animationDidStop(*stop.animation, false);
            } else if (auto block = stop.block.lock()) {
                block->changeStopped(false);
            }
        }
        all.clear();
        spareUnfinished = std::move(all);
    }
};

ClockEntry::~ClockEntry() {
    cancel(start);
    cancel(end);
}

void ClockEntry::cancel(Slot& slot) {
    if (!slot.batch) return;
    AnimationClock::shared().cancel(std::exchange(slot.batch, nullptr), slot.index);
}

} // namespace

struct Layer::RunningAnimation : ClockEntry {
    static void* operator new(std::size_t size) {
        if (size == sizeof(RunningAnimation)) return detail::takeBlock<sizeof(RunningAnimation)>();
        return ::operator new(size);
    }
    static void operator delete(void* block, std::size_t size) {
        if (size == sizeof(RunningAnimation))
            detail::giveBlock<sizeof(RunningAnimation)>(block);
        else
            ::operator delete(block, size);
    }

    Layer* layer = nullptr;
    std::string key;
    // Null for a view block's change until its record is asked for.
    std::shared_ptr<Animation> animation;
    detail::ViewBlockChange change;
    bool finished = false;

    // The record, made from the change the first time it is asked for.
    const std::shared_ptr<Animation>& record() {
        if (!animation) {
            auto made = BasicAnimation::animationWithKeyPath(key);
            made->fromValue = detail::toAnimationValue(change.fromValue);
            made->toValue = detail::toAnimationValue(change.toValue);
            made->duration = change.duration;
            made->beginTime = change.beginTime;
            made->repeatCount = change.repeatCount;
            made->autoreverses = change.autoreverses;
            made->timingFunction = change.timingFunction;
            made->delegate = change.block.weak();
            change.block = {};
            animation = std::move(made);
        }
        return animation;
    }

    // A view block takes no notice of starts.
    void started() override {
        if (!animation) return;
        auto keep = animation;
        if (auto d = keep->delegate.lock()) d->animationDidStart(*keep);
    }
    // May release this entry.
    void ended() override { layer->finishAnimation(this); }

    // Tells the delegate (or the block) that the animation stopped before its end, after the current work.
    void postUnfinished() {
        if (animation) {
            if (!animation->delegate.expired()) AnimationClock::shared().tellUnfinished({std::move(animation), {}});
        } else if (!change.block.expired()) {
            AnimationClock::shared().tellUnfinished({nullptr, std::move(change.block)});
        }
    }

    // Runs the entry, its record or change and its key set, on the layer: `replacing` removes the entry the key
    // held first.
    static void add(Layer& layer, std::unique_ptr<RunningAnimation> entry, bool replacing = true) {
        if (replacing && !entry->key.empty()) layer.removeAnimationForKey(entry->key);
        entry->layer = &layer;
        double beginTime = 0, active = 0;
        if (const Animation* a = entry->animation.get()) {
            beginTime = a->beginTime;
            active = a->activeDuration();
        } else {
            // As the record's activeDuration gives it: a block's records run at speed 1 with no repeat duration.
            const auto& c = entry->change;
            beginTime = c.beginTime;
            active = c.duration > 0 ? c.duration : Animation::kDefaultDuration;
            if (c.autoreverses) active *= 2;
            if (std::isinf(c.repeatCount))
                active = std::numeric_limits<double>::infinity();
            else if (c.repeatCount > 0)
                active *= c.repeatCount;
        }
        auto& clock = AnimationClock::shared();
        double now = Clock::timelineSeconds();
        double wait = beginTime > 0 ? std::max(0.0, beginTime - now) : 0;
        clock.schedule(*entry, entry->start, false, now, wait);
        if (std::isfinite(active)) clock.schedule(*entry, entry->end, true, now, wait + active);
        layer.animations_.push_back(std::move(entry));
    }
};

Layer::Layer() = default;

Layer::~Layer() {
    for (auto& entry : animations_) {
        entry->cancel(entry->start);
        entry->cancel(entry->end);
        if (!entry->finished) entry->postUnfinished();
    }
}

void Layer::addAnimation(const std::shared_ptr<Animation>& animation, const std::string& key) {
    if (!animation) return;
    std::unique_ptr<RunningAnimation> entry(new RunningAnimation);
    entry->animation = animation->copy();
    entry->key = key;
    RunningAnimation::add(*this, std::move(entry));
}

void Layer::addBlockChange(ViewBlockKey, const char* key, detail::ViewBlockChange&& change) {
    const std::string_view name(key);
    auto it = name.empty()
                  ? animations_.end()
                  : std::find_if(animations_.begin(), animations_.end(), [name](auto& e) { return e->key == name; });
    std::unique_ptr<RunningAnimation> entry;
    if (it != animations_.end()) {
        // The entry it replaces runs it: cut short as removeAnimationForKey does, then moved to the end, where a new
        // entry would go. A second switch over a thousand views replaces a thousand.
        entry = std::move(*it);
        animations_.erase(it);
        entry->cancel(entry->start);
        entry->cancel(entry->end);
        if (!entry->finished) entry->postUnfinished();
        entry->animation = nullptr;
        entry->finished = false;
    } else {
        // Every member has its initialiser: the block is not cleared first.
        entry.reset(new RunningAnimation);
        entry->key = key;
    }
    entry->change = std::move(change);
    RunningAnimation::add(*this, std::move(entry), false);
}

detail::ViewBlockChange* Layer::blockChangeForKey(ViewBlockKey, const char* key, Animation** record) {
    *record = nullptr;
    const std::string_view name(key);
    for (auto& e : animations_) {
        if (e->key != name) continue;
        if (e->animation) {
            *record = e->animation.get();
            return nullptr;
        }
        return &e->change;
    }
    return nullptr;
}

void Layer::finishAnimation(const RunningAnimation* entry) {
    auto it = std::find_if(animations_.begin(), animations_.end(), [&](auto& e) { return e.get() == entry; });
    if (it == animations_.end() || (*it)->finished) return;
    auto keep = shared_from_this();
    (*it)->finished = true;
    if (auto copy = (*it)->animation) {
        if (copy->removedOnCompletion) animations_.erase(it);
        if (auto d = copy->delegate.lock()) d->animationDidStop(*copy, true);
        return;
    }
    // A view block's records are removed on completion.
    auto block = std::move((*it)->change.block);
    animations_.erase(it);
    if (auto b = block.lock()) b->changeStopped(true);
}

std::shared_ptr<Animation> Layer::animationForKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    for (auto& e : animations_)
        if (e->key == key) return e->record();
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
    entry->cancel(entry->start);
    entry->cancel(entry->end);
    if (!entry->finished) entry->postUnfinished();
}

void Layer::removeAllAnimations() {
    auto all = std::move(animations_);
    animations_.clear();
    for (auto& entry : all) {
        entry->cancel(entry->start);
        entry->cancel(entry->end);
        if (!entry->finished) entry->postUnfinished();
    }
}

} // namespace platform::ui
