#include "foundation/NSObject+AssociatedObject.h"

#include "platform/core/Object.h"

#include <memory>
#include <set>

namespace AssociatedObject {

namespace {

// One attached value: kept, or (assigned objects) held weakly.
struct Held {
    platform::Value value;
    std::weak_ptr<platform::Object> weakObject;
    bool weak = false;
};

// The keys this category attached to an object, so that they can all be removed.
const char kKeysKey = 0;

void attach(platform::Object& self, const void* key, Held held) {
    self.setAttachedValue(key, std::move(held));
    auto* keys = self.attached<std::set<const void*>>(&kKeysKey);
    if (!keys) {
        self.setAttachedValue(&kKeysKey, std::set<const void*>{});
        keys = self.attached<std::set<const void*>>(&kKeysKey);
    }
    keys->insert(key);
}

} // namespace

std::optional<platform::Value> uq_getAssociatedValueForKey(const platform::Object& self, const void* key) {
    const std::any* any = self.attachedValue(key);
    const Held* held = any ? std::any_cast<Held>(any) : nullptr;
    if (!held) return std::nullopt;
    if (!held->weak) return held->value;
    if (auto object = held->weakObject.lock()) return platform::Value(object);
    return std::nullopt;
}

void uq_setAssociatedValue(platform::Object& self, const platform::Value& value, const void* key) {
    attach(self, key, {value, {}, false});
}

void uq_setAssignValue(platform::Object& self, const platform::Value& value, const void* key) {
    // Plain values cannot dangle: they are kept as they are.
    if (!value.isObject()) return attach(self, key, {value, {}, false});
    attach(self, key, {{}, value.object(), true});
}

void uq_setCopyValue(platform::Object& self, const platform::Value& value, const void* key) {
    attach(self, key, {platform::Value(value), {}, false});
}

void uq_removeAssociatedObjects(platform::Object& self) {
    auto* keys = self.attached<std::set<const void*>>(&kKeysKey);
    if (!keys) return;
    for (const void* key : *keys) self.removeAttachedValue(key);
    self.removeAttachedValue(&kKeysKey);
}

} // namespace AssociatedObject
