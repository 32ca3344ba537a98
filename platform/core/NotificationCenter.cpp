/*
 * Delivers each post synchronously, on the posting thread, in the order observers were registered.
 * Registrations are shared entries: a post walks a copy of the list, while removal marks the entry
 * itself before dropping it, so a post already under way sees the mark. Entries of dead observers
 * are skipped at delivery and swept out by the next removal or at the end of a post. Nothing here
 * takes a lock.
 */
#include "platform/core/NotificationCenter.h"

#include "platform/core/Object.h"

#include <algorithm>

namespace platform {

struct NotificationCenter::Entry {
    std::string name; // empty: every name
    const void* sender = nullptr;
    // Only compared, never dereferenced, so removal also works from an observer's destructor, when
    // the weak pointer can no longer be locked.
    const void* observerKey = nullptr;
    std::weak_ptr<void> observer;
    NotificationCenter::Handler handler;
    bool removed = false;
};

namespace {
class Token : public ObserverToken {};
} // namespace

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

// Registrations are not merged: an observer added twice for one name is called twice. A null
// observer or an empty handler is ignored.
void NotificationCenter::addObserver(const std::shared_ptr<void>& observer, const std::string& name, Handler handler,
                                     const void* sender) {
    if (!observer || !handler) return;
    auto e = std::make_shared<Entry>();
    e->name = name;
    e->sender = sender;
    e->observerKey = observer.get();
    e->observer = observer;
    e->handler = std::move(handler);
    entries_.push_back(std::move(e));
}

std::shared_ptr<ObserverToken> NotificationCenter::addObserverForName(const std::string& name, Handler handler,
                                                                      const void* sender) {
    auto token = std::make_shared<Token>();
    std::shared_ptr<void> asVoid = token;
    // The entry holds the token weakly, so a caller that drops the returned pointer ends the
    // registration at once.
    addObserver(asVoid, name, std::move(handler), sender);
    return token;
}

void NotificationCenter::removeObserver(const void* observer) {
    for (auto& e : entries_)
        if (e->observerKey == observer) e->removed = true;
    prune();
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    for (auto& e : entries_)
        if (e->observerKey == observer && e->name == name) e->removed = true;
    prune();
}

void NotificationCenter::removeObserver(const std::shared_ptr<ObserverToken>& token) {
    removeObserver(static_cast<const void*>(token.get()));
}

void NotificationCenter::prune() {
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed || e->observer.expired(); });
}

void NotificationCenter::post(const Notification& n) {
    // Snapshot: handlers may add or remove observers while the post runs.
    auto snapshot = entries_;
    for (auto& e : snapshot) {
        // An earlier handler in this post may have removed this entry, which the snapshot still
        // holds.
        if (e->removed) continue;
        if (!e->name.empty() && e->name != n.name) continue;
        if (e->sender && e->sender != n.sender) continue;
        // Holding the strong pointer keeps the observer alive until its handler returns, even if
        // the handler releases the last other reference.
        auto alive = e->observer.lock();
        if (!alive) continue;
        auto handler = e->handler;
        handler(n);
    }
    prune();
}

void NotificationCenter::post(const std::string& name, const void* sender, Value userInfo) {
    post(Notification{name, sender, nullptr, std::move(userInfo)});
}

void NotificationCenter::post(const std::string& name, const std::shared_ptr<Object>& object, Value userInfo) {
    post(Notification{name, object.get(), object, std::move(userInfo)});
}

// Counts exact name matches, so observers registered for every name are left out unless the name
// asked for is empty.
size_t NotificationCenter::observerCount(const std::string& name) const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [&](const std::shared_ptr<Entry>& e) {
        return !e->removed && !e->observer.expired() && e->name == name;
    }));
}

} // namespace platform
