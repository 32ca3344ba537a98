#include "skin/NSObject+UQ_Skin.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "skin/CALayer+UQ_Skin.h"
#include "skin/SkinKeyPaths.h"
#include "skin/UIBarItem+UQ_Skin.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UIImageView+UQ_Skin.h"
#include "skin/UINavigationBar+UQ_Skin.h"
#include "skin/UISearchBar+UQ_Skin.h"
#include "skin/UITabBar+UQ_Skin.h"
#include "skin/UITextField+UQ_Skin.h"
#include "skin/UITextView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinCollectorResolver.h"
#include "skin/UQ_SkinSource.h"
#include "skin/UQ_SkinSourceHandle.h"
#include "skin/UQ_SkinSupport.h"
#include "skin/UQ_SkinUtilities.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace {

// Keys of the values attached to a bound object: its record, the record's watch and its mark of skin support.
const char kRecordKey = 0;
const char kRecordWatchKey = 0;
const char kSupportKey = 0;
constexpr const char* kKeyboardAppearanceKey = "keyboardAppearance";

// Attached beside the record: tells it when the object goes, so that the walk, which holds the record, knows
// without reading the object's counts.
struct RecordWatch {
    std::shared_ptr<SkinBindingRecord> record;
    RecordWatch() = default;
    RecordWatch(const RecordWatch&) = delete;
    RecordWatch& operator=(const RecordWatch&) = delete;
    ~RecordWatch() {
        if (record) record->markObjectGone();
    }
};

// The switch's one animation while its updates run, and whether animations were on when it began (they are held
// off inside it but for the bound properties that animate). Main thread only.
struct SwitchAnimation {
    bool open = false;
    bool animationsWereOn = true;
};

SwitchAnimation& switchAnimation() { return *platform::LaunchScope::shared<SwitchAnimation>(); }

using Rule = void (*)(platform::Object&);
// How a switch applies an object's record: by its class's rule, or by the record's plan for the generic rule or a
// button's.
enum PlanKind : int { kNoPlan = -1, kGenericPlan = 0, kButtonPlan = 1 };
struct PickedRule {
    Rule rule = nullptr;
    PlanKind plan = kNoPlan;
    // The class is the platform's own (no subclass overrides a setter), so its plan's colour steps run no code of
    // the app's.
    bool platformClass = false;
};
const PickedRule& ruleFor(const platform::Object& self);
SkinBindingRecord* recordOf(platform::Object& self);
std::shared_ptr<SkinBindingRecord> heldRecordOf(platform::Object& self);
void applyPlan(platform::Object& self, const SkinBindingRecord& record, PlanKind kind, const void** touched = nullptr);
void runPlan(platform::Object& self, const SkinBindingRecord& record, const SkinBindingRecord::Plan& plan,
             const void** touched);
bool runsOnlyPlatformCode(const SkinBindingRecord::Plan& plan);

// The bound objects of this launch in the order they were first bound, each with the rule of its class once a
// switch has picked it. One observer of the style-change notification walks them all: a switch costs one pass,
// not a notification call per object. Entries are weak: an object released before or during a switch is
// skipped, and its entry dropped once no walk is under way.
constexpr size_t kTouched = 12;

struct BoundObjects {
    struct Bound {
        std::weak_ptr<platform::Object> object;
        // The object while it lives (its record tells, or `object` before the record is held): main thread only,
        // so nothing releases it between the walk's look and an application that runs no code but the platform's.
        platform::Object* raw = nullptr;
        // Picked and found at the first switch; the record is held from then on, and tells when the object has
        // gone.
        const PickedRule* rule = nullptr;
        std::shared_ptr<SkinBindingRecord> record;
        // What the last switch read for the object (its record, plan and collectors), fetched into the cache a few
        // objects ahead of the next switch's walk. Only ever fetched, never read: a stale one costs nothing.
        const void* touched[kTouched] = {};
    };
    std::vector<Bound> list;
    // Released objects' entries are dropped on binding too, whenever the list has doubled since the last sweep,
    // so screens made and released without a switch do not grow it.
    size_t sweepAt = 64;
    int walks = 0;
    std::shared_ptr<platform::ObserverToken> token;

    void sweep() {
        if (walks > 0) return;
        std::erase_if(list, [](const Bound& bound) { return bound.object.expired(); });
        sweepAt = std::max<size_t>(64, list.size() * 2);
    }
};

// What every bound object of one switch shares, read once for the pass: the profile its colours come from and
// the switch duration. Main thread only; null outside a pass.
struct SwitchPass {
    std::shared_ptr<UQ_SkinSource> source;
    double duration = 0;
    const SwitchAnimation* animation = nullptr;
};
const SwitchPass* currentPass = nullptr;

void applyBoundObjects() {
    auto bound = platform::LaunchScope::shared<BoundObjects>();
    auto engine = UQ_SkinSupport::sharedSupport();
    SwitchPass pass{engine->defaultSourceHandle()->currentSkinSource, engine->skinChangeAnimationDuration,
                    &switchAnimation()};
    const SwitchPass* outer = currentPass;
    currentPass = &pass;
    ++bound->walks;
    // Objects bound while the pass runs are applied from the next switch on (they were resolved when bound).
    const size_t count = bound->list.size();
    bool released = false;
    // The walk waits on memory more than it computes: fetch what an object a few places on will read.
    constexpr size_t kAhead = 3;
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            const auto& ahead = bound->list[i + kAhead];
            for (const void* address : ahead.touched)
                if (address) __builtin_prefetch(address);
        }
        auto& entry = bound->list[i];
        // Looking is a plain read; holding the object counts its references atomically, which for a thousand
        // views is a good part of a switch. An object is held only while code that may release it runs: the
        // app's (render blocks, a subclass's setters, a class's own rule).
        if (entry.record ? entry.record->objectGone() : entry.object.expired()) {
            released = true;
            continue;
        }
        platform::Object& self = *entry.raw;
        if (!entry.rule) entry.rule = &ruleFor(self);
        const PickedRule& rule = *entry.rule;
        if (rule.plan != kNoPlan) {
            if (!entry.record) entry.record = heldRecordOf(self);
            if (entry.record) {
                const auto& plan = entry.record->plan(self, rule.plan);
                if (rule.platformClass && runsOnlyPlatformCode(plan)) {
                    runPlan(self, *entry.record, plan, entry.touched);
                } else {
                    const auto held = entry.object.lock();
                    runPlan(self, *entry.record, plan, entry.touched);
                }
                continue;
            }
        }
        const auto held = entry.object.lock();
        rule.rule(self);
    }
    --bound->walks;
    currentPass = outer;
    if (released) bound->sweep();
}

template <class Pairs>
auto findByName(Pairs& pairs, const std::string& name) {
    return std::find_if(pairs.begin(), pairs.end(), [&](const auto& pair) { return pair.first == name; });
}

} // namespace

std::shared_ptr<UQ_SkinCollector> SkinStateRecord::collector(const std::string& name) const {
    auto it = findByName(collectors, name);
    return it == collectors.end() ? nullptr : it->second;
}

void SkinStateRecord::setCollector(const std::string& name, const std::shared_ptr<UQ_SkinCollector>& collector) {
    auto it = findByName(collectors, name);
    if (it != collectors.end())
        it->second = collector;
    else
        collectors.emplace_back(name, collector);
}

void SkinStateRecord::removeCollector(const std::string& name) {
    auto it = findByName(collectors, name);
    if (it != collectors.end()) collectors.erase(it);
}

const SkinBindingRecord::Entry* SkinBindingRecord::find(const std::string& key) const {
    auto it = findByName(*entries_, key);
    return it == entries_->end() ? nullptr : &it->second;
}

std::shared_ptr<UQ_SkinCollector> SkinBindingRecord::collector(const std::string& key) const {
    const Entry* entry = find(key);
    if (!entry) return nullptr;
    auto* collector = std::get_if<std::shared_ptr<UQ_SkinCollector>>(entry);
    return collector ? *collector : nullptr;
}

SkinStateRecord SkinBindingRecord::stateRecord(const std::string& key) const {
    const Entry* entry = find(key);
    if (auto* record = entry ? std::get_if<SkinStateRecord>(entry) : nullptr) return *record;
    return {};
}

SkinBindingRecord::Entries& SkinBindingRecord::ownEntries() {
    if (entries_.use_count() > 1) entries_ = std::make_shared<Entries>(*entries_);
    return *entries_;
}

void SkinBindingRecord::set(const std::string& key, Entry entry) {
    auto& entries = ownEntries();
    auto it = findByName(entries, key);
    if (it != entries.end())
        it->second = std::move(entry);
    else
        entries.emplace_back(key, std::move(entry));
}

void SkinBindingRecord::remove(const std::string& key) {
    auto& entries = ownEntries();
    auto it = findByName(entries, key);
    if (it != entries.end()) entries.erase(it);
}

namespace UQ_Skin {

SkinBindingRecord& collectors(platform::Object& self) {
    if (auto* record = self.attached<std::shared_ptr<SkinBindingRecord>>(&kRecordKey)) return **record;
    auto record = std::make_shared<SkinBindingRecord>();
    self.setAttachedValue(&kRecordKey, record);
    auto watch = std::make_shared<RecordWatch>();
    watch->record = record;
    self.setAttachedValue(&kRecordWatchKey, std::move(watch));
    uq_addSkinSupport(self);
    return *record;
}

void uq_addSkinSupport(platform::Object& self) {
    if (uq_hasSkinSupport(self)) return;
    self.setAttachedValue(&kSupportKey, true);
    auto bound = platform::LaunchScope::shared<BoundObjects>();
    if (!bound->token)
        bound->token = platform::NotificationCenter::defaultCenter().addObserverForName(
            kUQSkinStyleDidChangeNotification, [](const platform::Notification&) { applyBoundObjects(); });
    if (bound->list.size() >= bound->sweepAt) bound->sweep();
    auto& entry = bound->list.emplace_back();
    entry.object = self.weak_from_this();
    entry.raw = &self;
}

size_t uq_boundObjectCount() {
    auto bound = platform::LaunchScope::shared<BoundObjects>();
    return size_t(std::count_if(bound->list.begin(), bound->list.end(),
                                [](const BoundObjects::Bound& entry) { return !entry.object.expired(); }));
}

bool uq_hasSkinSupport(const platform::Object& self) { return self.attachedValue(&kSupportKey) != nullptr; }

bool uq_shouldSkinSupport(const platform::Object& self) {
    return dynamic_cast<const platform::ui::View*>(&self) || dynamic_cast<const platform::ui::Layer*>(&self);
}

void uq_setSkinCollector(platform::Object& self, const std::shared_ptr<UQ_SkinCollector>& collector,
                         const std::optional<std::string>& keyPath) {
    if (!collector || !keyPath) return;
    if (!SkinKeyPaths::knows(self, *keyPath)) {
        UQ_SkinUtilities::debugLog("uq_setSkinCollector: " + self.className() + " has no key path " + *keyPath);
        return;
    }
    uq_resolverKeyPath(self, *keyPath, collector->uq_skin());
    collectors(self).set(*keyPath, collector);
}

std::shared_ptr<UQ_SkinCollector> uq_getSkinCollector(platform::Object& self, const std::string& keyPath) {
    return recordedCollector(self, keyPath);
}

void uq_addSkinCollector(platform::Object& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    if (!collector) return;
    uq_setSkinCollector(self, collector, collector->propertyName);
}

bool uq_resolverKeyPath(platform::Object& self, const std::string& keyPath, const UQ_SkinValue& value) {
    return SkinKeyPaths::set(self, keyPath, value);
}

void uq_updateInOneAnimation(double duration, const std::function<void()>& updates) {
    using platform::ui::View;
    auto& animation = switchAnimation();
    if (duration <= 0 || animation.open) {
        updates();
        return;
    }
    animation.open = true;
    animation.animationsWereOn = View::areAnimationsEnabled();
    View::animateWithDuration(duration, [&] { View::performWithoutAnimation(updates); });
    animation.open = false;
}

namespace {
// applyAnimated for any callable: the plan's steps call it without making a function object for each change.
template <class Change>
void animatedAs(const UQ_SkinCollector& collector, Change&& change) {
    using platform::ui::View;
    const double duration =
        currentPass ? currentPass->duration : UQ_SkinSupport::sharedSupport()->skinChangeAnimationDuration;
    if (collector.isAnimated() == 0 || duration <= 0) {
        change();
        return;
    }
    const auto& animation = currentPass ? *currentPass->animation : switchAnimation();
    if (!animation.open) {
        View::animateWithDuration(duration, std::function<void()>(change));
        return;
    }
    View::setAnimationsEnabled(animation.animationsWereOn);
    change();
    View::setAnimationsEnabled(false);
}
} // namespace

namespace {
// The profile key of a plain colour collector inside a switch pass (the pass's profile answers it); null otherwise.
const std::string* passColorKey(const UQ_SkinCollector& collector) {
    if (!currentPass || !currentPass->source || collector.renderBlock || collector.collectorDictionary() ||
        !collector.collectorKey())
        return nullptr;
    return &*collector.collectorKey();
}
} // namespace

std::optional<platform::Color> resolvedColor(UQ_SkinCollector& collector) {
    if (const std::string* key = passColorKey(collector)) {
        collector.resolverType = UQ_SkinResolverTypeColor;
        return currentPass->source->resolvedColor(*key);
    }
    return collector.uq_color();
}

void applyAnimated(const UQ_SkinCollector& collector, const std::function<void()>& change) {
    animatedAs(collector, change);
}

namespace {
// One property set by key path, held by a single pointer so that the change handed to applyAnimated fits in its
// function object without an allocation per property.
struct KeyPathChange {
    platform::Object& self;
    const std::string& keyPath;
    const UQ_SkinValue& value;
    void operator()() const { uq_resolverKeyPath(self, keyPath, value); }
};
} // namespace

void applyCollectorEntry(platform::Object& self, const std::string& keyPath, UQ_SkinCollector& collector) {
    // Resolved before the animation starts, as the style now in force gives it.
    UQ_SkinValue value;
    if (collector.resolverType == UQ_SkinResolverTypeColor && passColorKey(collector)) {
        const auto color = resolvedColor(collector);
        if (color) value = UQ_SkinValue(*color);
    } else {
        value = collector.uq_skin();
    }
    const KeyPathChange change{self, keyPath, value};
    applyAnimated(collector, [&change] { change(); });
}

void reapplyTextInput(platform::Object& self, const std::function<void(int64_t appearance)>& applyAppearance,
                      const std::function<bool(const std::string& key, UQ_SkinCollector& collector)>& takesEntry) {
    const auto entries = collectors(self).entries();
    for (const auto& [key, entry] : *entries) {
        if (auto* sets = std::get_if<platform::ValueDictionary>(&entry)) {
            applyAppearance(keyboardAppearanceOf(*sets));
            continue;
        }
        auto* collector = std::get_if<std::shared_ptr<UQ_SkinCollector>>(&entry);
        if (!collector) continue;
        if (takesEntry && takesEntry(key, **collector)) continue;
        applyColorEntry(self, key, **collector, true);
    }
}

void applyColorEntry(platform::Object& self, const std::string& key, UQ_SkinCollector& collector, bool animated) {
    const auto color = resolvedColor(collector);
    const UQ_SkinValue value = color ? UQ_SkinValue(*color) : UQ_SkinValue();
    const KeyPathChange change{self, key, value};
    if (animated)
        applyAnimated(collector, [&change] { change(); });
    else
        change();
}

void applyImageEntry(platform::Object& self, const std::string& key, UQ_SkinCollector& collector) {
    uq_resolverKeyPath(self, key, UQ_SkinValue(collector.uq_image()));
}

void bindColor(platform::Object& self, const std::string& recordKey, const std::shared_ptr<UQ_SkinCollector>& collector,
               const std::function<void(const std::optional<platform::Color>&)>& apply) {
    if (!collector) {
        apply(std::nullopt);
        if (auto* record = self.attached<std::shared_ptr<SkinBindingRecord>>(&kRecordKey)) (*record)->remove(recordKey);
        return;
    }
    apply(collector->uq_color());
    collectors(self).set(recordKey, collector);
}

void bindImage(platform::Object& self, const std::string& recordKey, const std::shared_ptr<UQ_SkinCollector>& collector,
               const std::function<void(const std::shared_ptr<platform::Image>&)>& apply) {
    if (!collector) {
        apply(nullptr);
        if (auto* record = self.attached<std::shared_ptr<SkinBindingRecord>>(&kRecordKey)) (*record)->remove(recordKey);
        return;
    }
    apply(collector->uq_image());
    collectors(self).set(recordKey, collector);
}

void bindKeyboardAppearanceSets(platform::Object& self, const std::optional<platform::ValueDictionary>& sets,
                                const std::function<void(int64_t appearance)>& apply) {
    if (!sets) {
        apply(0);
        if (auto* record = self.attached<std::shared_ptr<SkinBindingRecord>>(&kRecordKey))
            (*record)->remove(kKeyboardAppearanceKey);
        return;
    }
    apply(keyboardAppearanceOf(*sets));
    collectors(self).set(kKeyboardAppearanceKey, *sets);
}

std::optional<platform::ValueDictionary> keyboardAppearanceSets(platform::Object& self) {
    auto* record = self.attached<std::shared_ptr<SkinBindingRecord>>(&kRecordKey);
    const SkinBindingRecord::Entry* entry = record ? (*record)->find(kKeyboardAppearanceKey) : nullptr;
    if (auto* sets = entry ? std::get_if<platform::ValueDictionary>(entry) : nullptr) return *sets;
    return std::nullopt;
}

int64_t keyboardAppearanceOf(const platform::ValueDictionary& sets) {
    return UQ_SkinUtilities::uq_skinKeyboardAppearanceFromCheck(sets);
}

std::shared_ptr<UQ_SkinCollector> recordedCollector(platform::Object& self, const std::string& recordKey) {
    auto* record = self.attached<std::shared_ptr<SkinBindingRecord>>(&kRecordKey);
    return record ? (*record)->collector(recordKey) : nullptr;
}

} // namespace UQ_Skin

namespace {

void applyRecord(platform::Object& self);

template <class T>
void ruleOf(platform::Object& self) {
    UQ_Skin::uq_skinUpdate(static_cast<T&>(self));
}

// The most derived class with a rule of its own decides.
Rule pickRule(const platform::Object& self) {
    using namespace platform::ui;
    if (dynamic_cast<const NavigationBar*>(&self)) return ruleOf<NavigationBar>;
    if (dynamic_cast<const SearchBar*>(&self)) return ruleOf<SearchBar>;
    if (dynamic_cast<const TabBar*>(&self)) return ruleOf<TabBar>;
    if (dynamic_cast<const TextField*>(&self)) return ruleOf<TextField>;
    if (dynamic_cast<const TextView*>(&self)) return ruleOf<TextView>;
    if (dynamic_cast<const Button*>(&self)) return ruleOf<Button>;
    if (dynamic_cast<const ImageView*>(&self)) return ruleOf<ImageView>;
    if (dynamic_cast<const BarItem*>(&self)) return ruleOf<BarItem>;
    if (dynamic_cast<const Layer*>(&self)) return ruleOf<Layer>;
    return applyRecord;
}

// A switch applies the rule of every bound object's class: chosen once per class, not by a chain of casts per
// object.
const PickedRule& ruleFor(const platform::Object& self) {
    thread_local std::unordered_map<std::type_index, PickedRule> rules;
    auto [it, added] = rules.try_emplace(std::type_index(typeid(self)));
    if (added) {
        using namespace platform::ui;
        const std::type_index type(typeid(self));
        it->second.platformClass = type == typeid(View) || type == typeid(Label) || type == typeid(Button);
        it->second.rule = pickRule(self);
        if (it->second.rule == applyRecord)
            it->second.plan = kGenericPlan;
        else if (it->second.rule == ruleOf<platform::ui::Button>)
            it->second.plan = kButtonPlan;
    }
    return it->second;
}

SkinBindingRecord* recordOf(platform::Object& self) {
    auto* record = self.attached<std::shared_ptr<SkinBindingRecord>>(&kRecordKey);
    return record ? record->get() : nullptr;
}

// The record when it is watched (it is, from its making on).
std::shared_ptr<SkinBindingRecord> heldRecordOf(platform::Object& self) {
    auto* record = self.attached<std::shared_ptr<SkinBindingRecord>>(&kRecordKey);
    return record && self.attachedValue(&kRecordWatchKey) ? *record : nullptr;
}

void applyRecord(platform::Object& self) {
    if (auto* record = recordOf(self)) applyPlan(self, *record, kGenericPlan);
}

} // namespace

struct SkinBindingRecord::Plan {
    static constexpr uint32_t kNoColorKey = UINT32_MAX;
    enum Op : uint8_t {
        kCollectorEntry, // the generic rule's entry: resolved by its kind, animated per collector
        kColorEntry,     // a colour set at once (a button's plain entries)
        kTitleColor,     // a button state's title colour, image, background image
        kImage,
        kBackgroundImage,
    };
    struct Step {
        Op op = kCollectorEntry;
        unsigned state = 0;
        UQ_SkinCollector* collector = nullptr;
        const std::string* key = nullptr;
        // Null when the object's class has no setter for the key path (nothing is set).
        const SkinKeyPaths::Setter* setter = nullptr;
        // The number of a plain colour key (one with neither a style dictionary nor, when read, a render block).
        uint32_t colorKey = kNoColorKey;
    };

    int kind = kNoPlan;
    std::shared_ptr<const Entries> entries;
    std::vector<Step> steps;
    // The object's layer when it is a view (a view keeps its layer), which most steps write to.
    const void* layer = nullptr;
    // How many applications of the plan are under way (one, or more when applying a step applies it again).
    mutable int running = 0;
};

const SkinBindingRecord::Plan& SkinBindingRecord::plan(const platform::Object& self, int kind) const {
    if (plan_ && plan_->kind == kind && plan_->entries == entries_) return *plan_;
    std::erase_if(runningPlans_, [](const auto& plan) { return plan->running == 0; });
    if (plan_ && plan_->running > 0) runningPlans_.push_back(std::move(plan_));
    auto made = std::make_shared<Plan>();
    made->kind = kind;
    made->entries = entries_;
    if (auto* view = dynamic_cast<const platform::ui::View*>(&self)) made->layer = view->layer().get();
    auto step = [&](Plan::Op op, const std::string& key, const std::shared_ptr<UQ_SkinCollector>& collector) {
        Plan::Step s;
        s.op = op;
        s.collector = collector.get();
        s.key = &key;
        if (collector->collectorKey() && !collector->collectorDictionary())
            s.colorKey = UQ_SkinSource::colorKeyNumber(*collector->collectorKey());
        return s;
    };
    for (const auto& [key, entry] : *entries_) {
        if (auto* collector = std::get_if<std::shared_ptr<UQ_SkinCollector>>(&entry)) {
            auto s = step(kind == kButtonPlan ? Plan::kColorEntry : Plan::kCollectorEntry, key, *collector);
            s.setter = SkinKeyPaths::setterFor(self, key);
            made->steps.push_back(s);
            continue;
        }
        auto* stateRecord = kind == kButtonPlan ? std::get_if<SkinStateRecord>(&entry) : nullptr;
        if (!stateRecord) continue;
        const auto state = static_cast<unsigned>(platform::text::integerValue(key));
        for (const auto& [name, collector] : stateRecord->collectors) {
            Plan::Op op;
            if (name == kSkinButtonTitleColor)
                op = Plan::kTitleColor;
            else if (name == kSkinButtonImage)
                op = Plan::kImage;
            else if (name == kSkinButtonBackgroundImage)
                op = Plan::kBackgroundImage;
            else
                continue;
            auto s = step(op, name, collector);
            s.state = state;
            made->steps.push_back(s);
        }
    }
    plan_ = made;
    return *made;
}

void SkinBindingRecord::markObjectGone() {
    objectGone_ = true;
    entries_ = std::make_shared<Entries>();
    std::erase_if(runningPlans_, [](const auto& plan) { return plan->running == 0; });
    if (plan_ && plan_->running > 0) runningPlans_.push_back(std::move(plan_));
    plan_.reset();
}

namespace {

// passColorKey(collector) for a step: its collector's key and style dictionary never change, so the step's key
// number tells them and only the render block is read.
bool passColorStep(const SkinBindingRecord::Plan::Step& step) {
    return step.colorKey != SkinBindingRecord::Plan::kNoColorKey && currentPass && currentPass->source &&
           !step.collector->renderBlock;
}

// resolvedColor(collector), reading a plain colour key of a switch pass by its number.
std::optional<platform::Color> resolvedColorOf(const SkinBindingRecord::Plan::Step& step) {
    UQ_SkinCollector& collector = *step.collector;
    if (passColorStep(step)) {
        collector.resolverType = UQ_SkinResolverTypeColor;
        return currentPass->source->resolvedColor(step.colorKey);
    }
    return collector.uq_color();
}

// Sets the value by the step's key path, as uq_resolverKeyPath does.
struct StepChange {
    platform::Object& self;
    const SkinBindingRecord::Plan::Step& step;
    const UQ_SkinValue& value;
    void operator()() const {
        if (step.setter) SkinKeyPaths::set(self, *step.setter, value);
    }
};

// The rules' steps, as applyCollectorEntry, applyColorEntry and a button's rule take them.
void applyPlan(platform::Object& self, const SkinBindingRecord& record, PlanKind kind, const void** touched) {
    runPlan(self, record, record.plan(self, kind), touched);
}

// Whether applying the plan now sets only colours of plain keys, read from the switch's profile: no render block,
// image or other resolution that could run the app's code.
bool runsOnlyPlatformCode(const SkinBindingRecord::Plan& plan) {
    using Plan = SkinBindingRecord::Plan;
    for (const Plan::Step& step : plan.steps) {
        if (!passColorStep(step)) return false;
        switch (step.op) {
        case Plan::kCollectorEntry:
            if (step.collector->resolverType != UQ_SkinResolverTypeColor) return false;
            break;
        case Plan::kColorEntry:
        case Plan::kTitleColor: break;
        default: return false;
        }
    }
    return true;
}

void runPlan(platform::Object& self, const SkinBindingRecord& record, const SkinBindingRecord::Plan& plan,
             const void** touched) {
    using Plan = SkinBindingRecord::Plan;
    if (touched) {
        size_t n = 0;
        touched[n++] = &self;
        touched[n++] = &record;
        touched[n++] = &plan;
        touched[n++] = plan.steps.data();
        touched[n++] = plan.layer;
        // A collector's switch fields may straddle two cache lines: both are fetched.
        for (const Plan::Step& step : plan.steps) {
            if (n + 2 > kTouched) break;
            touched[n++] = &step.collector->resolverType;
            touched[n++] = reinterpret_cast<const char*>(&step.collector->renderBlock + 1) - 1;
        }
        while (n < kTouched) touched[n++] = nullptr;
    }
    ++plan.running;
    for (const Plan::Step& step : plan.steps) {
        UQ_SkinCollector& collector = *step.collector;
        switch (step.op) {
        case Plan::kCollectorEntry: {
            // Resolved before the animation starts, as the style now in force gives it.
            UQ_SkinValue value;
            if (collector.resolverType == UQ_SkinResolverTypeColor && passColorStep(step)) {
                const std::optional<platform::Color> color = currentPass->source->resolvedColor(step.colorKey);
                if (step.setter && SkinKeyPaths::setsColor(*step.setter)) {
                    UQ_Skin::animatedAs(collector, [&] { SkinKeyPaths::setColor(self, *step.setter, color); });
                    break;
                }
                if (color) value = UQ_SkinValue(*color);
            } else {
                value = collector.uq_skin();
            }
            const StepChange change{self, step, value};
            UQ_Skin::animatedAs(collector, [&change] { change(); });
            break;
        }
        case Plan::kColorEntry: {
            const auto color = resolvedColorOf(step);
            if (step.setter && SkinKeyPaths::setsColor(*step.setter)) {
                SkinKeyPaths::setColor(self, *step.setter, color);
                break;
            }
            const UQ_SkinValue value = color ? UQ_SkinValue(*color) : UQ_SkinValue();
            StepChange{self, step, value}();
            break;
        }
        case Plan::kTitleColor:
            static_cast<platform::ui::Button&>(self).setTitleColor(resolvedColorOf(step), step.state);
            break;
        case Plan::kImage: static_cast<platform::ui::Button&>(self).setImage(collector.uq_image(), step.state); break;
        case Plan::kBackgroundImage:
            static_cast<platform::ui::Button&>(self).setBackgroundImage(collector.uq_image(), step.state);
            break;
        }
    }
    --plan.running;
}

} // namespace

namespace UQ_Skin {

void uq_skinUpdate(platform::Object& self) { ruleFor(self).rule(self); }

void applyButtonRecord(platform::ui::Button& self) { applyPlan(self, collectors(self), kButtonPlan); }

} // namespace UQ_Skin
