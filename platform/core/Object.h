#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Base of every class with identity. className() gives the most-derived class name used by the app's
// name tests; the attached values are a per-object side table released with the object.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    virtual std::string className() const { return "NSObject"; }
    // True when this object's class or one of its bases has the given name (the toolkit's isKindOfClass by name).
    virtual bool isKindOfClassNamed(const std::string& name) const { return name == "NSObject"; }

    // Attached values, keyed by the address of a static key object (one per category or feature).
    void setAttachedValue(const void* key, std::any value);
    const std::any* attachedValue(const void* key) const;
    template <class T>
    T* attached(const void* key) {
        auto it = attached_.find(key);
        return it == attached_.end() ? nullptr : std::any_cast<T>(&it->second);
    }
    void removeAttachedValue(const void* key);

    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

private:
    std::map<const void*, std::any> attached_;
};

using ObjectPtr = std::shared_ptr<Object>;

// Creates registered classes by name (screens and views the app makes from a class name).
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Object>()>;
    static void registerClass(const std::string& name, Factory factory);
    static std::shared_ptr<Object> create(const std::string& name); // null for an unknown name
    static bool isRegistered(const std::string& name);
    static std::vector<std::string> names();
};

namespace detail {
struct ClassRegistrar {
    ClassRegistrar(const char* name, ClassRegistry::Factory f) { ClassRegistry::registerClass(name, std::move(f)); }
};
} // namespace detail

} // namespace platform

// Declares the class name of an Object subclass; the base's names stay visible to kind tests.
#define APP_OBJECT_BASE(Name, Base)                                                                                    \
public:                                                                                                                \
    static constexpr const char* staticClassName() { return #Name; }                                                   \
    std::string className() const override { return #Name; }                                                           \
    bool isKindOfClassNamed(const std::string& n) const override { return n == #Name || Base::isKindOfClassNamed(n); } \
                                                                                                                       \
private:

// Registers a class for creation by name; put it in the class's .cpp file.
#define APP_REGISTER_CLASS(Name)                                                                                       \
    static ::platform::detail::ClassRegistrar app_registrar_##Name(#Name, [] { return std::make_shared<Name>(); })
