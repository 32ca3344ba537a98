#pragma once

#include "platform/core/Error.h"
#include "platform/core/Value.h"
#include "platform/network/HTTPURLResponse.h"

#include <optional>
#include <set>
#include <string>

namespace platform {

// User-info entry of a rejected response: its body (data).
inline constexpr const char* kHTTPResponseDataKey = "responseData";

// Checks a response and turns its body into the object handed to the caller. This one accepts statuses
// 200-299 and gives the body bytes unchanged (a data value).
class HTTPResponseSerializer {
public:
    virtual ~HTTPResponseSerializer() = default;

    int64_t minimumAcceptableStatusCode = 200;
    int64_t maximumAcceptableStatusCode = 299;
    // When set, a non-empty body must come with one of these MIME types.
    std::optional<std::set<std::string>> acceptableContentTypes;

    // A bad status gives BadServerResponse, an unacceptable type CannotDecodeContentData (URL error
    // domain, with the failing URL, the status and the body in the user info).
    Status validateResponse(const HTTPURLResponse& response, const Data& data) const;
    virtual Result<Value> responseObjectForResponse(const HTTPURLResponse& response, const Data& data) const;
};

// Accepts "application/json", "text/json" and "text/javascript" and parses the body into values; an empty
// body gives the null value.
class JSONResponseSerializer : public HTTPResponseSerializer {
public:
    JSONResponseSerializer();
    Result<Value> responseObjectForResponse(const HTTPURLResponse& response, const Data& data) const override;
};

} // namespace platform
