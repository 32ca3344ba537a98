#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace platform {

// Hands URLs to the system (other apps, the dialler, the store). Only schemes on the allow-list can be
// opened; every call is recorded so tests can see what the app asked for. What "opening" does is up to
// the handler (the app runner prints it; by default nothing else happens). The allow-list, the handler and the
// record belong to the current launch. Main thread only.
class URLOpener {
public:
    struct Call {
        enum class Kind { CanOpen, Open };
        Kind kind;
        std::string url;
        bool result;
        bool operator==(const Call&) const = default;
    };

    // The app's own page in the system settings.
    static constexpr const char* kOpenSettingsURLString = "app-settings:";

    static bool canOpenURL(const std::string& url);
    // True when the URL's scheme is allowed and the handler took it.
    static bool openURL(const std::string& url);

    // Lower-case schemes. Default: http, https, tel, itms-apps, mailto, sms, and app-settings (the app's own page
    // of the system settings only).
    static std::set<std::string> allowedSchemes();
    static void setAllowedSchemes(std::set<std::string> schemes);
    static void allowScheme(const std::string& scheme);
    // The URL's scheme in lower case; "" when the text is not a URL with a scheme.
    static std::string schemeOf(const std::string& url);

    static void setHandler(std::function<bool(const std::string& url)> handler);
    static std::vector<Call> calls();
    static void clearCalls();
};

// Ends the process the way the app asks it to (exit(0) from a screen). Tests install a handler that
// records the code instead (for the current launch); the call then returns to the caller. Main thread only.
class ProcessExit {
public:
    static void exit(int code);
    // Null restores the real exit.
    static void setHandler(std::function<void(int code)> handler);
};

} // namespace platform
