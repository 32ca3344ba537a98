// The style-change callbacks: selectors and blocks that objects register with the engine, run first in
// every switch, before the style-change notification.
#include "skin/UQ_SkinSupport.h"

#include <cstdint>
#include <set>
#include <vector>

using platform::Object;
using ObjectPtr = std::shared_ptr<Object>;

namespace {

// Keys of the records kept with each observer.
char kSkinStyleChangeTargetSel;
// Only the addresses of these variables matter, as keys; their contents are not used. This one
// keys a sorted set of selectors, so a name added twice runs once.
char kSkinStyleChangeTargetSels;
// Blocks in the order they were added; the same function added twice runs twice.
char kSkinStyleChangeTargetOperations;
// Blocks by operation key, at most one for each key.
char kSkinStyleChangeTargetOperationDict;
// The stack of pushed blocks, each tied to a map target.
char kAddSkinStyleChangeMapTarget;

constexpr const char* kMapTargetSkinUpdate = "mapTargetSkinUpdate";

using SelectorSet = std::set<std::string>;
using OperationList = std::vector<UQ_SkinStyleChangeOperationPtr>;
using OperationDict = std::map<std::string, UQ_SkinStyleChangeOperationPtr>;
using MapTargetStack = std::vector<std::shared_ptr<UQ_SkinStyleChangeOperationProxy>>;

// Gives the record stored on the object under the key, first attaching an empty one if there is
// none. The key must go with one type T throughout. The reference points into the object's
// storage, so it must not be used after that record is removed.
template <class T>
T& record(Object& object, char& key) {
    if (auto existing = object.attached<T>(&key)) return *existing;
    object.setAttachedValue(&key, T{});
    return *object.attached<T>(&key);
}

// The address is the identity, so two equal objects are still separate observers. An address can
// be reused after its object dies, which saveSkinChageObserver has to allow for.
std::string observerKey(const Object* observer) { return std::to_string(reinterpret_cast<uintptr_t>(observer)); }

// Each call makes a new block with its own identity, even for the same function.
UQ_SkinStyleChangeOperationPtr share(UQ_SkinStyleChangeOperation operation) {
    return std::make_shared<const UQ_SkinStyleChangeOperation>(std::move(operation));
}

} // namespace

// Called by each registering method after it has stored its record. An observer is entered once,
// however many callbacks it has; the callbacks themselves live on the object.
void UQ_SkinSupport::saveSkinChageObserver(const ObjectPtr& observer) {
    if (!observer) return;
    const std::string key = observerKey(observer.get());
    // Reading drops the entry of a dead observer whose address a new object has taken, so the new one is added.
    if (!WEAKDIC::weak_getObjectForKey(observerDic_, key)) WEAKDIC::weak_setObject(observerDic_, observer, key);
}

void UQ_SkinSupport::setSkinStyleChangeTarget(const ObjectPtr& target, const std::string& selector) {
    if (!target) return;
    // There is one slot for each target, so a second call replaces the first selector;
    // uq_addSkinStyleChangeTarget collects several instead.
    record<std::string>(*target, kSkinStyleChangeTargetSel) = selector;
    saveSkinChageObserver(target);
}

void UQ_SkinSupport::uq_addSkinStyleChangeTarget(const ObjectPtr& target, const std::string& selector) {
    if (!target || selector.empty()) return;
    record<SelectorSet>(*target, kSkinStyleChangeTargetSels).insert(selector);
    saveSkinChageObserver(target);
}

UQ_SkinStyleChangeOperationPtr UQ_SkinSupport::uq_addSkinStyleChangeTarget(const ObjectPtr& target,
                                                                           UQ_SkinStyleChangeOperation operation) {
    // A null result means nothing was registered, and addSkinStyleChangeTarget relies on this to
    // skip its first run.
    if (!target || !operation) return nullptr;
    auto block = share(std::move(operation));
    record<OperationList>(*target, kSkinStyleChangeTargetOperations).push_back(block);
    saveSkinChageObserver(target);
    return block;
}

void UQ_SkinSupport::addSkinStyleChangeTarget(const ObjectPtr& target, UQ_SkinStyleChangeOperation operation) {
    // The block is registered before it runs, and gets the current style at once instead of
    // waiting for the next switch.
    if (auto block = uq_addSkinStyleChangeTarget(target, std::move(operation))) (*block)(target, skinStyle_);
}

void UQ_SkinSupport::removeSkinStyleChangeTargetOperation(const ObjectPtr& target) {
    // Drops only the unkeyed blocks; selectors, keyed blocks and pushed blocks stay, and the
    // target remains an observer.
    if (target) target->removeAttachedValue(&kSkinStyleChangeTargetOperations);
}

UQ_SkinStyleChangeOperationPtr UQ_SkinSupport::uq_setSkinStyleChange2Target(const ObjectPtr& target,
                                                                            const std::string& operationKey,
                                                                            UQ_SkinStyleChangeOperation operation) {
    if (!target || !operation) return nullptr;
    auto block = share(std::move(operation));
    // A block already under this key is replaced, so setting it repeatedly does not pile up
    // callbacks.
    record<OperationDict>(*target, kSkinStyleChangeTargetOperationDict)[operationKey] = block;
    saveSkinChageObserver(target);
    return block;
}

void UQ_SkinSupport::uq_removeSkinStyleChange2Target(const ObjectPtr& target, const std::string& operationKey) {
    if (!target) return;
    // Uses attached rather than record, so removing from a target without keyed blocks does not
    // create an empty record.
    if (auto dict = target->attached<OperationDict>(&kSkinStyleChangeTargetOperationDict)) dict->erase(operationKey);
}

void UQ_SkinSupport::uq_removeSkinStyleChange2TargetOperation(const ObjectPtr& target) {
    if (target) target->removeAttachedValue(&kSkinStyleChangeTargetOperationDict);
}

void UQ_SkinSupport::performSelector(const ObjectPtr& observer, const std::string& selector) {
    // Handled ahead of the cast, so an object can have pushed blocks without being a
    // UQ_SkinSelectorResponder. For other selectors, an object that is no responder or does not
    // answer the name is silently passed over.
    if (selector == kMapTargetSkinUpdate) {
        mapTargetSkinUpdate(observer);
        return;
    }
    auto responder = dynamic_cast<UQ_SkinSelectorResponder*>(observer.get());
    if (responder && responder->respondsToSkinSelector(selector)) responder->performSkinSelector(selector);
}

// Each observer runs its single selector, then its selector set by name, its unkeyed blocks in
// order of adding, and its keyed blocks by key. Observers themselves come in the order of their
// address texts, so no callback may count on another object having been updated first.
void UQ_SkinSupport::skinChangeObserverUpdateSkin() {
    // Snapshots throughout: callbacks may register or remove callbacks; that counts from the next switch.
    std::vector<std::string> keys;
    for (const auto& entry : observerDic_) keys.push_back(entry.first);
    for (const auto& key : keys) {
        // The strong pointer keeps the observer alive through all its callbacks, even if one of
        // them releases the last other owner.
        auto observer = WEAKDIC::weak_getObjectForKey(observerDic_, key);
        if (!observer) continue;
        if (auto selector = observer->attached<std::string>(&kSkinStyleChangeTargetSel)) {
            // Copied because the callback may set a new selector on the same record while this one
            // is in use.
            const std::string name = *selector;
            performSelector(observer, name);
        }
        if (auto selectors = observer->attached<SelectorSet>(&kSkinStyleChangeTargetSels)) {
            const SelectorSet names = *selectors;
            for (const auto& name : names) performSelector(observer, name);
        }
        if (auto operations = observer->attached<OperationList>(&kSkinStyleChangeTargetOperations)) {
            // The copied list shares ownership of the blocks, so one that removes itself or the
            // whole record can still finish, and the loop stays valid.
            const OperationList blocks = *operations;
            for (const auto& block : blocks) (*block)(observer, skinStyle_);
        }
        if (auto operations = observer->attached<OperationDict>(&kSkinStyleChangeTargetOperationDict)) {
            const OperationDict blocks = *operations;
            for (const auto& entry : blocks) (*entry.second)(observer, skinStyle_);
        }
    }
}

void UQ_SkinSupport::uq_addSkinStyleChangeOperation(const ObjectPtr& self, UQ_SkinStyleChangeOperation operation) {
    sharedSupport()->addSkinStyleChangeTarget(self, std::move(operation));
}

void UQ_SkinSupport::uq_setSkinStyleChangeOperationForKey(const ObjectPtr& self, const std::string& key,
                                                          UQ_SkinStyleChangeOperation operation) {
    auto engine = sharedSupport();
    // An empty operation means removal, so callers can clear a key through the same call.
    if (!operation) {
        engine->uq_removeSkinStyleChange2Target(self, key);
        return;
    }
    // With a null self nothing is registered and nothing runs.
    if (auto block = engine->uq_setSkinStyleChange2Target(self, key, std::move(operation)))
        (*block)(self, engine->skinStyle());
}

void UQ_SkinSupport::uq_pushSkinStyleChangeOperationRunNow(const ObjectPtr& self, bool runNow,
                                                           const ObjectPtr& mapTarget,
                                                           UQ_SkinStyleChangeOperation operation) {
    if (!self || !operation) return;
    auto proxy = UQ_SkinStyleChangeOperationProxy::create();
    // Held weakly, so a push does not keep the map target alive. A null map target counts as
    // expired, and its entry is dropped when mapTargetSkinUpdate reaches it.
    proxy->mapTarget = mapTarget;
    proxy->operation = share(std::move(operation));
    record<MapTargetStack>(*self, kAddSkinStyleChangeMapTarget).push_back(proxy);
    auto engine = sharedSupport();
    // Selectors are a set, so many pushes still lead to one mapTargetSkinUpdate for each switch.
    engine->uq_addSkinStyleChangeTarget(self, std::string(kMapTargetSkinUpdate));
    if (runNow) (*proxy->operation)(self, engine->skinStyle());
}

// Runs at most one block. With A live and B and C expired, pushed in that order, C and B are
// erased and A runs; with C live, C runs and B stays in the stack until it is reached.
void UQ_SkinSupport::mapTargetSkinUpdate(const ObjectPtr& self) {
    if (!self) return;
    auto stack = self->attached<MapTargetStack>(&kAddSkinStyleChangeMapTarget);
    if (!stack) return;
    // Newest first; entries whose map target is gone are dropped on the way to the first live one.
    for (size_t i = stack->size(); i-- > 0;) {
        if ((*stack)[i]->mapTarget.expired()) {
            // Counting down keeps the index right after an erase, since only entries already
            // visited shift.
            stack->erase(stack->begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Takes a share of the block before calling it, because the callback may push onto this
        // stack and move its entries.
        auto operation = (*stack)[i]->operation;
        (*operation)(self, sharedSupport()->skinStyle());
        return;
    }
}
