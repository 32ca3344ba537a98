#include "platform/ui/ViewAnimation.h"

#include "platform/core/Clock.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "platform/ui/detail/ViewBlockChange.h"

#include <algorithm>
#include <limits>

namespace platform::ui {

namespace detail {
// Holds the layers' passkey for the view animation blocks.
struct ViewBlocks {
    static Layer::ViewBlockKey key() { return {}; }
};
} // namespace detail

namespace {

// One animation block: it completes once all of its animations have stopped, finished only if all of them ran
// to their end.
struct Group : detail::ViewBlock {
    // What the block's changes hold it by (set when the group is made).
    detail::ViewBlockHandle handle;
    std::function<void(bool)> completion;
    int pending = 0;
    bool allFinished = true;
    bool closed = false;
    bool done = false;

    void changeStopped(bool finished) override {
        if (!finished) allFinished = false;
        if (--pending == 0 && closed) complete();
    }
    void animationDidStop(Animation&, bool finished) override { changeStopped(finished); }
    void complete();
};

// The launch's animation blocks: those in flight, held until they complete (their animations hold them weakly),
// and whether animations are on.
struct LaunchAnimations {
    std::vector<std::shared_ptr<Group>> inFlight;
    bool enabled = true;
    ~LaunchAnimations();
};

// Asked for on every animated property: kept while it lives rather than looked up in the scope each time.
LaunchAnimations* keptAnimations = nullptr;

LaunchAnimations::~LaunchAnimations() {
    if (keptAnimations == this) keptAnimations = nullptr;
}

LaunchAnimations& launchAnimations() {
    if (!keptAnimations) keptAnimations = LaunchScope::shared<LaunchAnimations>().get();
    return *keptAnimations;
}

std::vector<std::shared_ptr<Group>>& groups() { return launchAnimations().inFlight; }

void Group::complete() {
    if (done) return;
    done = true;
    auto keep = std::move(completion);
    completion = nullptr;
    auto& all = groups();
    std::shared_ptr<Group> self;
    auto it = std::find_if(all.begin(), all.end(), [this](auto& g) { return g.get() == this; });
    if (it != all.end()) {
        self = *it;
        all.erase(it);
    }
    if (keep) keep(allFinished);
}

struct Context {
    double duration = 0;
    double delay = 0;
    unsigned options = 0;
    bool enabled = true;
    float repeatCount = 0;
    bool autoreverses = false;
    std::shared_ptr<Group> group;
};

std::vector<Context>& stack() {
    static std::vector<Context> contexts;
    return contexts;
}

MediaTimingFunction curveOf(unsigned options) {
    switch ((options >> 16) & 3) {
    case 1: return MediaTimingFunction::EaseIn;
    case 2: return MediaTimingFunction::EaseOut;
    case 3: return MediaTimingFunction::Linear;
    default: return MediaTimingFunction::EaseInEaseOut;
    }
}

std::shared_ptr<Group> openGroup(std::function<void(bool)> completion) {
    auto group = std::make_shared<Group>();
    group->handle = detail::ViewBlockHandle(group);
    group->completion = std::move(completion);
    groups().push_back(group);
    return group;
}

// After the block: a block that animated nothing completes after its delay and duration all the same.
void closeGroup(const std::shared_ptr<Group>& group, double delay, double duration) {
    group->closed = true;
    if (group->pending > 0) return;
    std::weak_ptr<Group> weak = group;
    RunLoop::main().postDelayed(std::max(0.0, delay) + std::max(0.0, duration), [weak] {
        if (auto g = weak.lock()) g->complete();
    });
}

void runBlock(Context context, const std::function<void()>& changes) {
    stack().push_back(std::move(context));
    if (changes) changes();
    stack().pop_back();
}

} // namespace

namespace ViewAnimation {

bool collecting() { return !stack().empty(); }

void recordChange(View& view, const char* keyPath, const AnimationValue& from, const AnimationValue& to) {
    if (stack().empty() || from == to) return;
    const Context& ctx = stack().back();
    if (!ctx.enabled || !launchAnimations().enabled || ctx.duration <= 0 || !ctx.group) return;
    Layer& layer = *view.layer();
    // A second change of the same property in one block moves the end of the first animation. The block's group
    // is alive while it runs, so an animation whose delegate shares its owner is one of this block's.
    auto sameBlock = [&ctx](const auto& delegate) {
        return !delegate.owner_before(ctx.group) && !ctx.group.owner_before(delegate);
    };
    Animation* record = nullptr;
    if (auto* running = layer.blockChangeForKey(detail::ViewBlocks::key(), keyPath, &record)) {
        if (running->block == ctx.group->handle && detail::toBlockValue(to, running->toValue)) return;
    } else if (record && sameBlock(record->delegate)) {
        if (auto* basic = dynamic_cast<BasicAnimation*>(record)) {
            basic->toValue = to;
            return;
        }
    }
    // The layer runs the change without a record of it until one is asked for: a block that animates hundreds of
    // properties (a skin switch) makes none.
    // One change filled for every change and moved into the layer's entry: not cleared and built anew each time.
    static detail::ViewBlockChange change;
    const bool kept = detail::toBlockValue(from, change.fromValue) && detail::toBlockValue(to, change.toValue);
    change.duration = ctx.duration;
    change.beginTime = ctx.delay > 0 ? Clock::timelineSeconds() + ctx.delay : 0;
    change.timingFunction = curveOf(ctx.options);
    change.repeatCount = (ctx.options & ViewAnimationOptionRepeat) ? Animation::kRepeatForever : ctx.repeatCount;
    change.autoreverses = ctx.autoreverses || (ctx.options & ViewAnimationOptionAutoreverse);
    ++ctx.group->pending;
    if (!kept) {
        // A transform's change is added as a record.
        auto animation = BasicAnimation::animationWithKeyPath(keyPath);
        animation->fromValue = from;
        animation->toValue = to;
        animation->duration = change.duration;
        animation->beginTime = change.beginTime;
        animation->timingFunction = change.timingFunction;
        animation->repeatCount = change.repeatCount;
        animation->autoreverses = change.autoreverses;
        animation->delegate = ctx.group;
        layer.addAnimation(animation, keyPath);
        return;
    }
    change.block = ctx.group->handle;
    layer.addBlockChange(detail::ViewBlocks::key(), keyPath, std::move(change));
}

} // namespace ViewAnimation

void View::animateWithDuration(double duration, std::function<void()> animations,
                               std::function<void(bool)> completion) {
    animateWithDuration(duration, 0, 0, std::move(animations), std::move(completion));
}

void View::animateWithDuration(double duration, double delay, unsigned options, std::function<void()> animations,
                               std::function<void(bool)> completion) {
    auto group = openGroup(std::move(completion));
    Context ctx;
    ctx.duration = duration;
    ctx.delay = delay;
    ctx.options = options;
    ctx.group = group;
    runBlock(ctx, animations);
    closeGroup(group, delay, duration);
}

void View::performWithoutAnimation(const std::function<void()>& actions) {
    // Blocks started inside do not animate either.
    bool was = launchAnimations().enabled;
    launchAnimations().enabled = false;
    if (actions) actions();
    launchAnimations().enabled = was;
}

void View::setAnimationsEnabled(bool enabled) { launchAnimations().enabled = enabled; }
bool View::areAnimationsEnabled() { return launchAnimations().enabled; }

namespace {
std::shared_ptr<Transition> transitionFor(unsigned options) {
    static const char* const kinds[][2] = {
        {"", ""},           {"flip", "fromLeft"}, {"flip", "fromRight"}, {"pageCurl", ""},
        {"pageUnCurl", ""}, {"fade", ""},         {"flip", "fromTop"},   {"flip", "fromBottom"},
    };
    unsigned kind = (options >> 20) & 7;
    if (kind == 0) return nullptr;
    auto t = Transition::animation();
    t->type = kinds[kind][0];
    t->subtype = kinds[kind][1];
    t->timingFunction = curveOf(options);
    return t;
}

void runTransition(View& host, double duration, unsigned options, const std::function<void()>& changes,
                   std::function<void(bool)> completion) {
    auto group = openGroup(std::move(completion));
    Context ctx;
    ctx.enabled = false; // the whole content changes under one transition
    runBlock(ctx, changes);
    if (auto t = transitionFor(options); t && duration > 0 && launchAnimations().enabled) {
        t->duration = duration;
        t->delegate = group;
        ++group->pending;
        host.layer()->addAnimation(t, "transition");
    }
    closeGroup(group, 0, duration);
}
} // namespace

void View::transitionWithView(View& view, double duration, unsigned options, std::function<void()> animations,
                              std::function<void(bool)> completion) {
    runTransition(view, duration, options, animations, std::move(completion));
}

void View::transitionFromView(View& fromView, const std::shared_ptr<View>& toView, double duration, unsigned options,
                              std::function<void(bool)> completion) {
    auto parent = fromView.superview();
    if (!parent || !toView) {
        if (completion) RunLoop::main().post([completion] { completion(true); });
        return;
    }
    auto from = std::static_pointer_cast<View>(fromView.shared_from_this());
    runTransition(
        *parent, duration, options,
        [&] {
            if (options & ViewAnimationOptionShowHideTransitionViews) {
                from->setHidden(true);
                toView->setHidden(false);
            } else {
                parent->insertSubviewAboveSubview(toView, from.get());
                from->removeFromSuperview();
            }
        },
        std::move(completion));
}

// ---- begin/commit blocks ----

namespace {
struct PendingBlock {
    Context context;
};
std::vector<PendingBlock>& openBlocks() {
    static std::vector<PendingBlock> blocks;
    return blocks;
}
} // namespace

void View::beginAnimations(const std::string&) {
    PendingBlock block;
    block.context.duration = 0.2; // the toolkit's default for these blocks
    block.context.group = openGroup({});
    openBlocks().push_back(block);
    stack().push_back(block.context);
}

namespace {
Context* currentBlock() {
    if (openBlocks().empty() || stack().empty()) return nullptr;
    return &stack().back();
}
} // namespace

void View::setAnimationDuration(double duration) {
    if (auto c = currentBlock()) c->duration = openBlocks().back().context.duration = duration;
}

void View::setAnimationDelay(double delay) {
    if (auto c = currentBlock()) c->delay = openBlocks().back().context.delay = delay;
}

void View::setAnimationCurve(ViewAnimationCurve curve) {
    if (auto c = currentBlock()) {
        unsigned options = (c->options & ~(3u << 16)) | (static_cast<unsigned>(curve) << 16);
        c->options = openBlocks().back().context.options = options;
    }
}

void View::setAnimationRepeatCount(float count) {
    if (auto c = currentBlock()) c->repeatCount = openBlocks().back().context.repeatCount = count;
}

void View::setAnimationRepeatAutoreverses(bool autoreverses) {
    if (auto c = currentBlock()) c->autoreverses = openBlocks().back().context.autoreverses = autoreverses;
}

void View::setAnimationDidStop(std::function<void(bool)> didStop) {
    if (currentBlock()) openBlocks().back().context.group->completion = std::move(didStop);
}

void View::commitAnimations() {
    if (openBlocks().empty() || stack().empty()) return;
    PendingBlock block = openBlocks().back();
    openBlocks().pop_back();
    stack().pop_back();
    closeGroup(block.context.group, block.context.delay, block.context.duration);
}

} // namespace platform::ui
