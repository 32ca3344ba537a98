#include "platform/core/LaunchScope.h"

#include "platform/core/MainThread.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

struct Entry {
    std::type_index type;
    std::shared_ptr<void> object; // null while it is being made
};

struct Scope {
    std::vector<Entry> entries; // in the order made, so the launch ends newest first
    uint64_t generation = 0;
    std::function<void()> assembly;
};

Scope& scope() {
    static Scope s;
    return s;
}

std::vector<Entry>::iterator find(std::type_index type) {
    auto& entries = scope().entries;
    return std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.type == type; });
}

void destroyNewestFirst(std::vector<Entry> entries) {
    // An object going away may still ask for others; they come from the new launch.
    while (!entries.empty()) {
        auto last = std::move(entries.back().object);
        entries.pop_back();
        last.reset();
    }
}

} // namespace

std::shared_ptr<void> LaunchScope::instance(std::type_index type, std::shared_ptr<void> (*maker)()) {
    APP_ASSERT_MAIN_THREAD();
    auto& s = scope();
    if (auto it = find(type); it != s.entries.end()) {
        if (!it->object) {
            std::fprintf(stderr, "LaunchScope: %s asks for itself while it is being made\n", type.name());
            std::abort();
        }
        return it->object;
    }
    s.entries.push_back({type, nullptr});
    auto generation = s.generation;
    auto made = maker();
    // Making it may have asked for other objects (entries moved) or even started a new launch.
    if (s.generation != generation) return made;
    auto it = find(type);
    if (it == s.entries.end()) return made;
    it->object = made;
    return made;
}

void LaunchScope::replace(std::type_index type, std::shared_ptr<void> object) {
    APP_ASSERT_MAIN_THREAD();
    auto& s = scope();
    std::shared_ptr<void> old;
    if (auto it = find(type); it != s.entries.end()) {
        old = std::move(it->object);
        if (object)
            it->object = std::move(object);
        else
            s.entries.erase(it);
    } else if (object) {
        s.entries.push_back({type, std::move(object)});
    }
    old.reset();
}

bool LaunchScope::contains(std::type_index type) {
    APP_ASSERT_MAIN_THREAD();
    auto it = find(type);
    return it != scope().entries.end() && it->object;
}

void LaunchScope::begin() {
    APP_ASSERT_MAIN_THREAD();
    auto& s = scope();
    auto old = std::move(s.entries);
    s.entries.clear();
    ++s.generation;
    destroyNewestFirst(std::move(old));
    // Whatever the old objects asked for while going belongs to no launch.
    auto leftovers = std::move(s.entries);
    s.entries.clear();
    destroyNewestFirst(std::move(leftovers));
    if (s.assembly) s.assembly();
}

uint64_t LaunchScope::generation() { return scope().generation; }

void LaunchScope::setAssembly(std::function<void()> assembly) {
    APP_ASSERT_MAIN_THREAD();
    scope().assembly = std::move(assembly);
}

} // namespace platform
