/*
 * Joins the engine's cookies and cache with the app's own store, through one process-wide
 * SyncState. Each http(s) URL noted adds an origin; a pull asks the engine for the cookies of
 * every noted origin, waits a bounded time and stores those not in the synced set. The step before
 * a navigation pulls first, then rebuilds that set from the store and replaces the engine's
 * cookies with the store's. That order matters: replacing first would drop cookies that pages had
 * set since the last pull.
 */
#include "platform/ui/detail/WebDataSync.h"

#include "platform/core/MainThread.h"
#include "platform/network/HTTPCookieStorage.h"
#include "platform/network/URL.h"
#include "platform/network/URLCache.h"
#include "platform/ui/detail/WebEngine.h"

#include <memory>
#include <set>
#include <vector>

namespace platform::ui::detail {
namespace {

// How long a synchronisation may wait for the engine (real time); the engine answers in milliseconds.
constexpr double kEngineAnswerBound = 2.0;

struct SyncState {
    std::set<std::string> origins;
    // The cookies both sides held after the last synchronisation: one of them missing from the store later
    // was deleted there, and is not brought back from the engine.
    std::set<std::string> synced;
    // The cache's removal count and enabled flag as last passed on; the engine is told only when
    // they differ.
    uint64_t cacheRemovals = 0;
    bool cacheEnabled = true;
};

// Process-wide like the engine and the cookie store it joins.
SyncState& state() {
    static SyncState shared;
    return shared;
}

// The value is part of the key, so a cookie whose value changed from 1 to 2 counts as new and is
// stored again, while a change of expiry or flags alone goes unnoticed.
std::string key(const std::string& name, const std::string& domain, const std::string& path, const std::string& value) {
    return name + '\t' + domain + '\t' + path + '\t' + value;
}

HTTPCookie toStore(const WebEngineCookie& cookie) {
    HTTPCookie stored;
    stored.name = cookie.name;
    stored.value = cookie.value;
    stored.domain = cookie.domain;
    stored.path = cookie.path;
    // A session cookie (expires 0) keeps expiresDate unset; toEngine turns an unset date back into
    // 0.
    if (cookie.expires > 0) stored.expiresDate = Date::fromSecondsSince1970(cookie.expires);
    stored.hostOnly = cookie.hostOnly;
    stored.secure = cookie.secure;
    stored.httpOnly = cookie.httpOnly;
    return stored;
}

WebEngineCookie toEngine(const HTTPCookie& cookie) {
    WebEngineCookie engine;
    engine.name = cookie.name;
    engine.value = cookie.value;
    engine.domain = cookie.domain;
    engine.path = cookie.path;
    engine.expires = cookie.expiresDate ? cookie.expiresDate->secondsSince1970 : 0;
    engine.hostOnly = cookie.hostOnly;
    engine.secure = cookie.secure;
    engine.httpOnly = cookie.httpOnly;
    return engine;
}

WebEngineCookiePolicy toEngine(HTTPCookieStorage::AcceptPolicy policy) {
    switch (policy) {
    case HTTPCookieStorage::AcceptPolicy::Never: return WebEngineCookiePolicy::Never;
    case HTTPCookieStorage::AcceptPolicy::OnlyFromMainDocumentDomain: return WebEngineCookiePolicy::NoThirdParty;
    case HTTPCookieStorage::AcceptPolicy::Always: break;
    }
    return WebEngineCookiePolicy::Always;
}

} // namespace

void WebDataSync::noteURL(const std::string& url) {
    auto parsed = URL::parse(url);
    if (!parsed || !parsed->isHTTP()) return;
    state().origins.insert(parsed->scheme() + "://" + parsed->host() + ":" + std::to_string(parsed->effectivePort()) +
                           "/");
}

void WebDataSync::pullCookies(WebEngine& engine) {
    APP_ASSERT_MAIN_THREAD();
    // Held by shared pointers because an answer may come after the bounded wait has given up and
    // this function has returned.
    auto pending = std::make_shared<size_t>(state().origins.size());
    auto cookies = std::make_shared<std::vector<WebEngineCookie>>();
    for (const auto& origin : state().origins) {
        engine.cookiesForURL(origin, [pending, cookies](std::vector<WebEngineCookie> found) {
            cookies->insert(cookies->end(), found.begin(), found.end());
            --*pending;
        });
    }
    engine.dispatchUntil([&] { return *pending == 0; }, kEngineAnswerBound);
    auto& store = HTTPCookieStorage::shared();
    for (const auto& cookie : *cookies) {
        // The insertion also filters repeats: a cookie returned for two origins is stored once.
        auto [it, added] = state().synced.insert(key(cookie.name, cookie.domain, cookie.path, cookie.value));
        if (added) store.setCookie(toStore(cookie));
    }
}

void WebDataSync::synchroniseBeforeNavigation(WebEngine& engine) {
    APP_ASSERT_MAIN_THREAD();
    pullCookies(engine);
    auto& store = HTTPCookieStorage::shared();
    engine.setCookiePolicy(toEngine(store.cookieAcceptPolicy()));
    std::vector<WebEngineCookie> cookies;
    // Rebuilt from the store alone, so the keys of cookies deleted there go, and the engine may
    // later bring in an equal cookie as new.
    state().synced.clear();
    for (const auto& cookie : store.cookies()) {
        cookies.push_back(toEngine(cookie));
        state().synced.insert(key(cookie.name, cookie.domain, cookie.path, cookie.value));
    }
    auto done = std::make_shared<bool>(false);
    engine.replaceCookies(cookies, [done] { *done = true; });
    engine.dispatchUntil([&] { return *done; }, kEngineAnswerBound);

    auto& cache = URLCache::shared();
    if (cache.enabled() != state().cacheEnabled) {
        state().cacheEnabled = cache.enabled();
        engine.setCacheEnabled(cache.enabled());
    }
    // Compares for a difference, so several removals between two navigations empty the engine's
    // cache once.
    if (cache.removalCount() != state().cacheRemovals) {
        state().cacheRemovals = cache.removalCount();
        engine.removeCachedResponses();
    }
}

} // namespace platform::ui::detail
