/*
 * Matches blocks to methods by class name and selector. The declared names live in a process-wide
 * set, while the blocks sit in the launch's instance, so a new launch drops the blocks but keeps
 * the declarations. A name must be declared before addAfterBlock() accepts a block for it;
 * runAfter() then scans the blocks in the order added.
 */
#include "platform/core/MethodHooks.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"

#include <algorithm>
#include <set>
#include <utility>

namespace platform {

namespace {

// A function-local static, so it exists even when a static initialiser in another source file
// declares a hook point first.
std::set<std::pair<std::string, std::string>>& hookPoints() {
    static std::set<std::pair<std::string, std::string>> points;
    return points;
}

} // namespace

std::shared_ptr<MethodHooks> MethodHooks::shared() { return LaunchScope::shared<MethodHooks>(); }

bool MethodHooks::declareHookPoint(const std::string& className, const std::string& selector) {
    hookPoints().emplace(className, selector);
    return true;
}

bool MethodHooks::hasHookPoint(const std::string& className, const std::string& selector) {
    return hookPoints().count({className, selector}) > 0;
}

bool MethodHooks::addAfterBlock(const std::string& className, const std::string& selector, AfterBlock block) {
    APP_ASSERT_MAIN_THREAD();
    if (!block || !hasHookPoint(className, selector)) return false;
    entries_.push_back({className, selector, std::move(block)});
    return true;
}

size_t MethodHooks::blockCount(const std::string& className, const std::string& selector) const {
    return size_t(std::count_if(entries_.begin(), entries_.end(),
                                [&](const Entry& e) { return e.className == className && e.selector == selector; }));
}

void MethodHooks::runAfter(Object& receiver, const std::string& className, const std::string& selector) {
    APP_ASSERT_MAIN_THREAD();
    // A block may add blocks; those run from the next call on.
    const auto count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied because a block that adds another may reallocate entries_ while this one is still
        // running.
        const auto entry = entries_[i];
        if (entry.className == className && entry.selector == selector) entry.block(receiver);
    }
}

} // namespace platform
