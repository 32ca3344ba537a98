#pragma once

#include <string>

namespace platform::ui::detail {

class WebEngine;

// Keeps the engine's cookies and HTTP cache in step with the platform's cookie store and URL cache, so that
// pages and URL loading share one store, as the phone's web views share the app's. Main thread only.
//
// The engine's cookies of every http(s) origin the web views have reached are brought into the store when a
// load finishes and before each navigation; then, before the navigation, the engine's cookies become exactly
// the store's (so a cookie set in the store reaches the page, and removing all clears the pages' too), and
// the store's accept policy and the URL cache's state apply.
class WebDataSync {
public:
    // Remembers the URL's origin among those whose cookies are brought back.
    static void noteURL(const std::string& url);
    static void pullCookies(WebEngine& engine);
    static void synchroniseBeforeNavigation(WebEngine& engine);
};

} // namespace platform::ui::detail
