#pragma once

#include "platform/network/HTTPCookie.h"
#include "platform/network/HTTPURLResponse.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// The cookie store that URL loading fills from responses and reads for requests (when a request handles
// cookies). In memory only. One per process, not per launch: synchronous loads on queues read and fill it from
// their own threads; guarded.
class HTTPCookieStorage {
public:
    enum class AcceptPolicy { Always, Never, OnlyFromMainDocumentDomain };

    static HTTPCookieStorage& shared();

    AcceptPolicy cookieAcceptPolicy() const;
    void setCookieAcceptPolicy(AcceptPolicy policy);

    // Stores the cookie, replacing one of the same name, domain and path; an expired cookie deletes it.
    void setCookie(const HTTPCookie& cookie);
    // Stores the cookies of every Set-Cookie line of a response received from the URL.
    void setCookiesFromResponse(const HTTPURLResponse& response, const URL& url);
    // Unexpired cookies, in the order they were first stored.
    std::vector<HTTPCookie> cookies() const;
    // The cookies that go with a request to the URL: longer paths first, then older cookies first.
    std::vector<HTTPCookie> cookiesForURL(const URL& url) const;
    void deleteCookie(const HTTPCookie& cookie);
    void removeAllCookies();

private:
    mutable std::mutex mutex_;
    AcceptPolicy policy_ = AcceptPolicy::Always;
    std::vector<HTTPCookie> cookies_;
};

} // namespace platform
