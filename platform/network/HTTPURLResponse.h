#pragma once

#include "platform/network/HTTPHeaderFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The head of an HTTP response as the delegate hears it.
class HTTPURLResponse {
public:
    HTTPURLResponse() = default;
    // Builds the response from its status, its header lines (name, value, in arrival order) and the URL
    // it came from; several lines of one name are joined with ", " in allHeaderFields().
    HTTPURLResponse(std::string url, int64_t statusCode, std::vector<std::pair<std::string, std::string>> lines);

    const std::string& url() const { return url_; }
    int64_t statusCode() const { return statusCode_; }
    const HTTPHeaderFields& allHeaderFields() const { return fields_; }
    std::optional<std::string> valueForHTTPHeaderField(std::string_view name) const { return fields_.get(name); }
    // Every header line as received (the cookie store reads the Set-Cookie lines one by one).
    const std::vector<std::pair<std::string, std::string>>& headerLines() const { return lines_; }
    // Content-Length, or -1 when the server announced none.
    int64_t expectedContentLength() const { return expectedContentLength_; }
    // The Content-Type without parameters, lower case; empty when none was sent.
    const std::string& mimeType() const { return mimeType_; }
    const std::optional<std::string>& textEncodingName() const { return textEncodingName_; }

private:
    std::string url_;
    int64_t statusCode_ = 0;
    std::vector<std::pair<std::string, std::string>> lines_;
    HTTPHeaderFields fields_;
    int64_t expectedContentLength_ = -1;
    std::string mimeType_;
    std::optional<std::string> textEncodingName_;
};

} // namespace platform
