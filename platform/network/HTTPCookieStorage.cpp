/*
 * Keeps the process's cookies in one list, in the order they were first stored. Responses fill it
 * through the parser, one cookie at a time; requests get filtered and sorted copies. One mutex
 * guards the list and the policy. It is not recursive, so a method that calls another public
 * method must not hold it.
 */
#include "platform/network/HTTPCookieStorage.h"

#include "platform/core/Clock.h"

#include <algorithm>

namespace platform {

namespace {
// The identity of a cookie: its value and flags play no part, so a deletion needs only the same
// name, domain and path.
bool sameSlot(const HTTPCookie& a, const HTTPCookie& b) {
    return a.name == b.name && a.domain == b.domain && a.path == b.path;
}
} // namespace

HTTPCookieStorage& HTTPCookieStorage::shared() {
    static HTTPCookieStorage* storage = new HTTPCookieStorage(); // used by the network thread until exit
    return *storage;
}

HTTPCookieStorage::AcceptPolicy HTTPCookieStorage::cookieAcceptPolicy() const {
    std::lock_guard lock(mutex_);
    return policy_;
}

void HTTPCookieStorage::setCookieAcceptPolicy(AcceptPolicy policy) {
    std::lock_guard lock(mutex_);
    policy_ = policy;
}

void HTTPCookieStorage::setCookie(const HTTPCookie& cookie) {
    Date now = Clock::now();
    std::lock_guard lock(mutex_);
    auto it = std::find_if(cookies_.begin(), cookies_.end(), [&](const auto& c) { return sameSlot(c, cookie); });
    if (cookie.isExpired(now)) {
        if (it != cookies_.end()) cookies_.erase(it);
        return;
    }
    if (it != cookies_.end()) {
        Date created = it->creationDate; // a replaced cookie keeps its place in the sending order
        *it = cookie;
        it->creationDate = created;
    } else {
        cookies_.push_back(cookie);
    }
}

void HTTPCookieStorage::setCookiesFromResponse(const HTTPURLResponse& response, const URL& url) {
    if (cookieAcceptPolicy() == AcceptPolicy::Never) return;
    Date now = Clock::now();
    // Reads the separate header lines, not a joined field: an Expires date contains a comma, so
    // values joined with ", " could not be split reliably.
    for (const auto& [name, value] : response.headerLines()) {
        if (!HTTPHeaderFields::namesEqual(name, "Set-Cookie")) continue;
        if (auto cookie = HTTPCookie::fromSetCookie(value, url, now)) setCookie(*cookie);
    }
}

std::vector<HTTPCookie> HTTPCookieStorage::cookies() const {
    Date now = Clock::now();
    std::lock_guard lock(mutex_);
    std::vector<HTTPCookie> out;
    for (const auto& c : cookies_) {
        // Expired cookies are hidden here but stay in the list.
        if (!c.isExpired(now)) out.push_back(c);
    }
    return out;
}

std::vector<HTTPCookie> HTTPCookieStorage::cookiesForURL(const URL& url) const {
    std::vector<HTTPCookie> out;
    // Works on the copy that cookies() returns, so moving elements out leaves the store intact.
    for (auto& c : cookies()) {
        if (c.matches(url)) out.push_back(std::move(c));
    }
    // A cookie for "/docs" goes before one for "/". Cookies from one response share a creation
    // date, and the stable sort keeps them in stored order.
    std::stable_sort(out.begin(), out.end(), [](const HTTPCookie& a, const HTTPCookie& b) {
        if (a.path.size() != b.path.size()) return a.path.size() > b.path.size();
        return a.creationDate < b.creationDate;
    });
    return out;
}

void HTTPCookieStorage::deleteCookie(const HTTPCookie& cookie) {
    std::lock_guard lock(mutex_);
    std::erase_if(cookies_, [&](const auto& c) { return sameSlot(c, cookie); });
}

void HTTPCookieStorage::removeAllCookies() {
    std::lock_guard lock(mutex_);
    cookies_.clear();
}

} // namespace platform
