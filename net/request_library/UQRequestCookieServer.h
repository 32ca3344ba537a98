#pragma once

#include <map>
#include <string>

// Supplies the cookie header of a request and keeps the cookies of its reply.
class UQRequestCookieServer {
public:
    virtual ~UQRequestCookieServer() = default;
    // Header fields to add for a call to the host (the bare host name, or empty when the URL has none).
    virtual std::map<std::string, std::string> getNSHTTPCookieWithUrlstr(const std::string& host) const = 0;
    // The reply's cookie header as received.
    virtual void saveCookieArray(const std::string& cookieText) = 0;
    // The name of the reply header to read.
    virtual std::string getResponseCookieKey() const = 0;
};
