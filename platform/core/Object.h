#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Base of every class with identity. className() gives the most-derived class name used by the app's
// name tests; the attached values are a per-object side table released with the object.
//
// Objects are made only by their class's factory, create(args...), which APP_OBJECT declares: it allocates
// the object and runs init(args...) before anyone else can see it, so no half-initialised object exists.
// init overloads are a class's initialisers (its plain init, or one that forwards to its designated
// initialiser such as initWithFrame); initialisers may use shared_from_this. Constructors are protected.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // A plain object, as used for identity alone (observer tokens, keys).
    static std::shared_ptr<Object> create() { return std::shared_ptr<Object>(new Object()); }
    static constexpr const char* staticClassName() { return "NSObject"; }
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

protected:
    Object() = default;
    // The root initialiser: nothing to set up here.
    void init() {}

private:
    std::map<const void*, std::any> attached_;
};

using ObjectPtr = std::shared_ptr<Object>;

// Creates registered classes by name (screens, cells, replies and views the app makes from a class name).
// Classes register once, at static initialisation, with APP_REGISTER_CLASS in their own .cpp file; the table is
// then the one list of them. Main thread only after start-up.
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Object>()>;
    // Registers a class and answers the factory it replaces (empty when the name was new); an empty factory
    // removes the name.
    static Factory registerClass(const std::string& name, Factory factory);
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

// Declares an Object subclass: its class name (the class's own, or an explicit one such as the phone toolkit's
// "UIView" for platform UI classes), the kind test by name, and the factory:
//   APP_OBJECT(NUV_ConnectionManager, platform::Object)
//   APP_OBJECT(Label, View, "UILabel")
// create(args...) makes the object and runs init(args...); alloc() is for a class's own named factories
// (createWithTitle...), which must initialise what it returns. The macro leaves the class in private access.
#define APP_OBJECT(...) APP_OBJECT_PICK_(__VA_ARGS__, APP_OBJECT_NAMED_, APP_OBJECT_PLAIN_, unused)(__VA_ARGS__)
#define APP_OBJECT_PICK_(a, b, c, macro, ...) macro
#define APP_OBJECT_PLAIN_(Name, Base) APP_OBJECT_NAMED_(Name, Base, #Name)
#define APP_OBJECT_NAMED_(Name, Base, ClassName)                                                                       \
public:                                                                                                                \
    static constexpr const char* staticClassName() { return ClassName; }                                               \
    std::string className() const override { return ClassName; }                                                       \
    bool isKindOfClassNamed(const std::string& n) const override {                                                     \
        return n == ClassName || Base::isKindOfClassNamed(n);                                                          \
    }                                                                                                                  \
    template <class Self = Name, class... Args>                                                                        \
    requires requires(Self & self, Args && ... args) { self.init(std::forward<Args>(args)...); }                       \
    static std::shared_ptr<Name> create(Args&&... args) {                                                              \
        auto self = alloc();                                                                                           \
        self->init(std::forward<Args>(args)...);                                                                       \
        return self;                                                                                                   \
    }                                                                                                                  \
                                                                                                                       \
protected:                                                                                                             \
    template <class Self = Name>                                                                                       \
    static std::shared_ptr<Self> alloc() {                                                                             \
        return std::shared_ptr<Self>(new Self());                                                                      \
    }                                                                                                                  \
                                                                                                                       \
private:

// Registers a class for creation by name; put it in the class's .cpp file.
#define APP_REGISTER_CLASS(Name)                                                                                       \
    static ::platform::detail::ClassRegistrar app_registrar_##Name(                                                    \
        #Name, [] { return std::static_pointer_cast<::platform::Object>(Name::create()); })
