#pragma once

// Stand-in classes under real class names for one test: the names the app makes objects from (reply classes,
// screens) answer with the test's factories until the scope ends, then with what they answered before, so no
// test depends on which tests ran before it in the same process.

#include "platform/core/Object.h"

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class ScopedClasses {
public:
    ScopedClasses() = default;
    ScopedClasses(const ScopedClasses&) = delete;
    ScopedClasses& operator=(const ScopedClasses&) = delete;
    ~ScopedClasses() {
        for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it)
            platform::ClassRegistry::registerClass(it->first, std::move(it->second));
    }

    void add(const std::string& name, platform::ClassRegistry::Factory factory) {
        replaced_.emplace_back(name, platform::ClassRegistry::registerClass(name, std::move(factory)));
    }

    // Whatever the test registers under the name later, the name answers at the end as it does now.
    void keep(const std::string& name) {
        auto current = platform::ClassRegistry::registerClass(name, {});
        platform::ClassRegistry::registerClass(name, current);
        replaced_.emplace_back(name, std::move(current));
    }

private:
    std::vector<std::pair<std::string, platform::ClassRegistry::Factory>> replaced_;
};

} // namespace testsupport
