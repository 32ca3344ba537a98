#pragma once

#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Method interception: blocks that run after a method of a class, added by class and method name at run time (a
// configuration names them). C++ methods cannot be wrapped from outside, so a method that may be named carries a
// hook point at its end (APP_HOOK_POINT) and its class declares it once per process (APP_DECLARE_HOOK_POINT); a
// block for a class or method without a hook point is refused and never runs. The blocks belong to the launch.
// Main thread only.
class MethodHooks : public Object {
    APP_OBJECT(MethodHooks, Object)

public:
    using AfterBlock = std::function<void(Object& receiver)>;

    static std::shared_ptr<MethodHooks> shared();

    // Declares that the class's method carries a hook point; per process. Returns true, for static use.
    static bool declareHookPoint(const std::string& className, const std::string& selector);
    static bool hasHookPoint(const std::string& className, const std::string& selector);

    // Adds a block to run after the method, after the blocks added before; false, and nothing added, when the
    // class has no hook point of that name.
    bool addAfterBlock(const std::string& className, const std::string& selector, AfterBlock block);
    // The blocks added for the method, in order; what a hook point runs.
    size_t blockCount(const std::string& className, const std::string& selector) const;

    // A hook point: runs the blocks added for the declaring class's method with the receiver.
    void runAfter(Object& receiver, const std::string& className, const std::string& selector);

protected:
    MethodHooks() = default;

private:
    struct Entry {
        std::string className;
        std::string selector;
        AfterBlock block;
    };
    std::vector<Entry> entries_;
};

} // namespace platform

// Declares a hook point of Class's method named by selector; at file scope in the class's .cpp file.
#define APP_DECLARE_HOOK_POINT(Class, selector) APP_DECLARE_HOOK_POINT_(Class, selector, __LINE__)
#define APP_DECLARE_HOOK_POINT_(Class, selector, line) APP_DECLARE_HOOK_POINT__(Class, selector, line)
#define APP_DECLARE_HOOK_POINT__(Class, selector, line)                                                                \
    static const bool app_hook_point_##Class##_##line = ::platform::MethodHooks::declareHookPoint(#Class, selector)

// Inside a member function, at its end: runs the blocks a configuration added after the method.
#define APP_HOOK_POINT(selector) ::platform::MethodHooks::shared()->runAfter(*this, staticClassName(), selector)
