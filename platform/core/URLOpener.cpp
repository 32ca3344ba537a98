/*
 * Decides whether a URL may be opened, passes it to an optional handler and records the outcome.
 * canOpenURL and openURL share one check, allowed, which takes the scheme from schemeOf and looks
 * it up in the set of the current launch. ProcessExit keeps its handler in the same per-launch
 * state, so all of these settings are found through state().
 */
#include "platform/core/URLOpener.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/Text.h"

#include <cstdlib>

namespace platform {

namespace {

std::set<std::string> defaultSchemes() {
    return {"http", "https", "tel", "itms-apps", "mailto", "sms", "app-settings"};
}

// What the app set and asked for in this launch.
struct OpenerState {
    std::set<std::string> schemes = defaultSchemes();
    std::function<bool(const std::string&)> handler;
    std::vector<URLOpener::Call> calls;
    std::function<void(int)> exitHandler;
};

OpenerState& state() { return *LaunchScope::shared<OpenerState>(); }

bool allowed(const std::string& url) {
    std::string scheme = URLOpener::schemeOf(url);
    // An empty scheme means the text was no URL, so it is refused whatever the set contains.
    if (scheme.empty() || state().schemes.count(scheme) == 0) return false;
    // The settings scheme opens the app's own page and nothing else.
    return scheme != "app-settings" || url == URLOpener::kOpenSettingsURLString;
}

} // namespace

std::string URLOpener::schemeOf(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    for (size_t i = 0; i < colon; ++i) {
        char c = url[i];
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        // The first character must be a letter, so "1a:b" has no scheme. A "/" before the colon,
        // as in "a/b:c", also rules it out.
        if (!(letter || (i > 0 && other))) return "";
    }
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7F) return ""; // spaces, controls and raw non-ASCII make no URL
    return text::lowercase(url.substr(0, colon));
}

bool URLOpener::canOpenURL(const std::string& url) {
    bool result = allowed(url);
    state().calls.push_back({Call::Kind::CanOpen, url, result});
    return result;
}

bool URLOpener::openURL(const std::string& url) {
    // The handler may open another URL; it runs on a copy.
    auto handler = state().handler;
    // The handler runs only for an allowed URL and may still refuse it. Without a handler an
    // allowed URL counts as opened.
    bool result = allowed(url) && (!handler || handler(url));
    // Recorded after the handler returns, so URLs opened from inside the handler come before this
    // one in the list.
    state().calls.push_back({Call::Kind::Open, url, result});
    return result;
}

std::set<std::string> URLOpener::allowedSchemes() { return state().schemes; }

// Replaces the whole set, defaults included; allowScheme adds to it instead.
void URLOpener::setAllowedSchemes(std::set<std::string> schemes) {
    std::set<std::string> lower;
    for (const auto& s : schemes) lower.insert(text::lowercase(s));
    state().schemes = std::move(lower);
}

void URLOpener::allowScheme(const std::string& scheme) { state().schemes.insert(text::lowercase(scheme)); }

void URLOpener::setHandler(std::function<bool(const std::string&)> handler) { state().handler = std::move(handler); }

std::vector<URLOpener::Call> URLOpener::calls() { return state().calls; }

void URLOpener::clearCalls() { state().calls.clear(); }

void ProcessExit::exit(int code) {
    // Calls a copy, so the handler may replace or clear itself while it runs. Callers must cope
    // with this function returning.
    if (auto handler = state().exitHandler) {
        handler(code);
        return;
    }
    std::exit(code);
}

void ProcessExit::setHandler(std::function<void(int)> handler) { state().exitHandler = std::move(handler); }

} // namespace platform
