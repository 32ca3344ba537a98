#include "platform/core/Object.h"

#include <mutex>

namespace platform {

Object::~Object() = default;

void Object::setAttachedValue(const void* key, std::any value) {
    if (!value.has_value()) {
        attached_.erase(key);
        return;
    }
    attached_[key] = std::move(value);
}

const std::any* Object::attachedValue(const void* key) const {
    auto it = attached_.find(key);
    return it == attached_.end() ? nullptr : &it->second;
}

void Object::removeAttachedValue(const void* key) { attached_.erase(key); }

namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, ClassRegistry::Factory> factories;
};
Registry& registry() {
    static Registry r;
    return r;
}
} // namespace

void ClassRegistry::registerClass(const std::string& name, Factory factory) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.factories[name] = std::move(factory);
}

std::shared_ptr<Object> ClassRegistry::create(const std::string& name) {
    Factory f;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        auto it = r.factories.find(name);
        if (it == r.factories.end()) return nullptr;
        f = it->second;
    }
    return f();
}

bool ClassRegistry::isRegistered(const std::string& name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.factories.count(name) != 0;
}

std::vector<std::string> ClassRegistry::names() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> out;
    for (auto& [k, v] : r.factories) out.push_back(k);
    return out;
}

} // namespace platform
