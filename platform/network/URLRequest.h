#pragma once

#include "platform/core/Value.h"
#include "platform/network/HTTPHeaderFields.h"
#include "platform/network/LoadLimits.h"
#include "platform/network/TLSPolicy.h"

#include <map>
#include <optional>
#include <string>

namespace platform {

// A URL request: what to fetch and how. The URL stays text until the request starts, so that an
// unparsable address fails the call rather than the construction.
struct URLRequest {
    enum class CachePolicy { UseProtocolCachePolicy, ReloadIgnoringLocalCacheData };

    std::string url;
    std::string httpMethod = "GET";
    HTTPHeaderFields allHTTPHeaderFields;
    std::optional<Data> httpBody;
    double timeoutInterval = 60.0; // seconds without progress before the call fails with a time-out
    CachePolicy cachePolicy = CachePolicy::UseProtocolCachePolicy;
    // Stored cookies for the URL are sent and Set-Cookie fields of the response stored. A "Cookie"
    // field set on the request replaces the stored cookies.
    bool httpShouldHandleCookies = true;
    TLSPolicy tlsPolicy;
    // Body bytes the answer may have; past them the load fails (LoadLimits.h names the bound of each kind).
    int64_t maximumBodyLength = LoadLimits::kReplyBody;
    // The main document shown when a web view asked about this request (where a page's command comes from).
    std::optional<std::string> mainDocumentURL;

    URLRequest() = default;
    explicit URLRequest(std::string u, double timeout = 60.0) : url(std::move(u)), timeoutInterval(timeout) {}

    void setValue(std::string value, std::string_view field) { allHTTPHeaderFields.set(field, std::move(value)); }
    void addValue(std::string_view value, std::string_view field) { allHTTPHeaderFields.add(field, value); }
    std::optional<std::string> valueForHTTPHeaderField(std::string_view field) const {
        return allHTTPHeaderFields.get(field);
    }
    // Replaces every header field with the dictionary's text values; other values are left out.
    void setAllHTTPHeaderFields(const ValueDictionary& fields);
    void setAllHTTPHeaderFields(const std::map<std::string, std::string>& fields);
    void setHTTPBody(std::string_view text) { httpBody = Data(text.begin(), text.end()); }
};

} // namespace platform
