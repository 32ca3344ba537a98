#pragma once

#include "platform/core/Date.h"
#include "platform/network/URL.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One cookie with the scope rules of RFC 6265: a host-only cookie goes back to its host alone, a domain
// cookie to the domain and its subdomains, and either only below its path.
struct HTTPCookie {
    std::string name;
    std::string value;
    std::string domain; // lower case, no leading dot
    std::string path = "/";
    std::optional<Date> expiresDate; // none: a session cookie
    bool hostOnly = true;
    bool secure = false;
    bool httpOnly = false;
    Date creationDate;

    bool isSessionOnly() const { return !expiresDate.has_value(); }
    bool isExpired(Date now) const { return expiresDate && *expiresDate <= now; }
    // Whether the cookie goes with a request to the URL.
    bool matches(const URL& url) const;

    // Reads one Set-Cookie field received from the URL; nothing when the field is malformed or names a
    // domain the URL may not set cookies for. An expiry in the past is kept (it deletes the cookie).
    static std::optional<HTTPCookie> fromSetCookie(std::string_view field, const URL& url, Date now);
    // The request header for the cookies: {"Cookie": "n1=v1; n2=v2"}, empty without cookies.
    static std::map<std::string, std::string> requestHeaderFields(const std::vector<HTTPCookie>& cookies);
    // A cookie date (RFC 6265 section 5.1.1): the usual HTTP date forms and their common variants.
    static std::optional<Date> parseCookieDate(std::string_view text);
};

} // namespace platform
