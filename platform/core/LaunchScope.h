#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace platform {

// Owns the app-wide objects of one launch: the shared instances, singletons and "one per process"
// objects. An accessor is one line, `return LaunchScope::shared<T>();`, which makes the instance on first ask
// (T::create() for platform objects, else T's default constructor) and keeps it until the launch ends.
// A new launch (the app at start, each test, and a new app home, which counts as a relaunch) ends the old one:
// its objects go, newest first, so no object needs a reset of its own. Then the assembly runs, wiring the
// subsystems of the new launch.
//
// Main thread only.
class LaunchScope {
public:
    template <class T>
    static std::shared_ptr<T> shared() {
        return std::static_pointer_cast<T>(
            instance(typeid(T), [] { return std::static_pointer_cast<void>(make<T>()); }));
    }
    // Puts an instance in place of the one the scope would make (a test's fake, a seam's implementation).
    // Null takes the current one away, so the next ask makes a fresh one.
    template <class T>
    static void set(std::shared_ptr<T> object) {
        replace(typeid(T), std::static_pointer_cast<void>(std::move(object)));
    }
    // True when the scope holds an instance of T (made or set) in this launch.
    template <class T>
    static bool has() {
        return contains(typeid(T));
    }

    // Ends the current launch and starts a new one, then runs the assembly.
    static void begin();
    // Counts launches; bumped by every begin().
    static uint64_t generation();
    // The function that wires a launch's subsystems, run at every begin() (the app's assembly; none by default).
    static void setAssembly(std::function<void()> assembly);

private:
    template <class T>
    static std::shared_ptr<T> make() {
        if constexpr (requires { T::create(); })
            return T::create();
        else
            return std::make_shared<T>();
    }
    static std::shared_ptr<void> instance(std::type_index type, std::shared_ptr<void> (*maker)());
    static void replace(std::type_index type, std::shared_ptr<void> object);
    static bool contains(std::type_index type);
};

} // namespace platform
