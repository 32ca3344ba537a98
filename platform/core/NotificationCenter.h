#pragma once

#include "platform/core/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Object;

struct Notification {
    std::string name;
    const void* sender = nullptr;   // what observers filter on
    std::shared_ptr<Object> object; // the posting object, when it is one
    Value userInfo;
};

// Keeps a block registration alive; removing it (or releasing it) stops delivery.
class ObserverToken {
public:
    virtual ~ObserverToken() = default;
};

// Synchronous notifications by name. Observers are held weakly: an observer released before a post is
// never called. One per process: a launch's observers go with their objects (or their tokens).
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // Delivers while observer is alive. sender null means any sender.
    void addObserver(const std::shared_ptr<void>& observer, const std::string& name, Handler handler,
                     const void* sender = nullptr);
    // Delivers while the returned token is alive and not removed.
    std::shared_ptr<ObserverToken> addObserverForName(const std::string& name, Handler handler,
                                                      const void* sender = nullptr);

    void removeObserver(const void* observer);                          // every registration of it
    void removeObserver(const void* observer, const std::string& name); // those for one name
    void removeObserver(const std::shared_ptr<ObserverToken>& token);

    void post(const Notification& notification);
    void post(const std::string& name, const void* sender = nullptr, Value userInfo = {});
    void post(const std::string& name, const std::shared_ptr<Object>& object, Value userInfo = {});

    size_t observerCount(const std::string& name) const;

private:
    struct Entry;
    std::vector<std::shared_ptr<Entry>> entries_;
    void prune();
};

} // namespace platform
