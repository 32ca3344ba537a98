/*
 * Implements two lookup tables: one in each object, from key addresses to values of any type, and
 * one for the process, from class names to factories. In both, storing an empty value removes the
 * entry, so a key that is found has something to use.
 */
#include "platform/core/Object.h"

namespace platform {

Object::~Object() = default;

void Object::setAttachedValue(const void* key, std::any value) {
    if (!value.has_value()) {
        attached_.erase(key);
        return;
    }
    attached_[key] = std::move(value);
}

// The pointer leads into the table itself, so it must not be used after the key is removed or the
// object is gone.
const std::any* Object::attachedValue(const void* key) const {
    auto it = attached_.find(key);
    return it == attached_.end() ? nullptr : &it->second;
}

void Object::removeAttachedValue(const void* key) { attached_.erase(key); }

namespace {
// Filled at static initialisation, before main starts any thread.
std::map<std::string, ClassRegistry::Factory>& registry() {
    // Made on first use, because registrars in other source files may run before this file's own
    // statics are initialised.
    static std::map<std::string, ClassRegistry::Factory> factories;
    return factories;
}
} // namespace

ClassRegistry::Factory ClassRegistry::registerClass(const std::string& name, Factory factory) {
    auto& table = registry();
    auto it = table.find(name);
    // The old factory is moved out before its slot is overwritten or erased, so the caller can
    // register it again later.
    Factory previous = it == table.end() ? Factory() : std::move(it->second);
    if (factory)
        table[name] = std::move(factory);
    else if (it != table.end())
        table.erase(it);
    return previous;
}

std::shared_ptr<Object> ClassRegistry::create(const std::string& name) {
    auto it = registry().find(name);
    if (it == registry().end()) return nullptr;
    auto make = it->second; // a factory may register further classes
    return make();
}

bool ClassRegistry::isRegistered(const std::string& name) { return registry().count(name) != 0; }

std::vector<std::string> ClassRegistry::names() {
    std::vector<std::string> out;
    for (auto& [name, factory] : registry()) out.push_back(name);
    return out;
}

} // namespace platform
