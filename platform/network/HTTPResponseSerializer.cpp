/*
 * Checks a response by status, then by content type, before its body becomes a value; both
 * serializers run validateResponse first and return its error as it is. The base class then wraps
 * the raw bytes, while the JSON one turns a blank body into null and parses the rest.
 */
#include "platform/network/HTTPResponseSerializer.h"

#include "platform/core/Json.h"
#include "platform/network/URLError.h"

namespace platform {

namespace {
Error rejection(int64_t code, const HTTPURLResponse& response, const Data& data, const std::string& message) {
    Error error = makeURLError(code, response.url(), message);
    error.userInfo->set(kURLErrorStatusCodeKey, Value(response.statusCode()));
    error.userInfo->set(kHTTPResponseDataKey, Value(data));
    return error;
}
} // namespace

Status HTTPResponseSerializer::validateResponse(const HTTPURLResponse& response, const Data& data) const {
    int64_t status = response.statusCode();
    // Status is judged before type: a 404 with an HTML page gives BadServerResponse, not a
    // content-type error.
    if (status < minimumAcceptableStatusCode || status > maximumAcceptableStatusCode) {
        return rejection(URLErrorCode::BadServerResponse, response, data,
                         "Request failed: status " + std::to_string(status));
    }
    // An empty body skips this check, so a 204 without a Content-Type passes. A non-empty body
    // without one has an empty MIME type and passes only if the set lists that. mimeType() is
    // lower case, so the set's entries must be too.
    if (acceptableContentTypes && !data.empty() && !acceptableContentTypes->count(response.mimeType())) {
        return rejection(URLErrorCode::CannotDecodeContentData, response, data,
                         "Request failed: unacceptable content-type: " + response.mimeType());
    }
    return {};
}

Result<Value> HTTPResponseSerializer::responseObjectForResponse(const HTTPURLResponse& response,
                                                                const Data& data) const {
    if (auto status = validateResponse(response, data); !status) return status.error();
    return Value(data);
}

JSONResponseSerializer::JSONResponseSerializer() {
    acceptableContentTypes = std::set<std::string>{"application/json", "text/json", "text/javascript"};
}

Result<Value> JSONResponseSerializer::responseObjectForResponse(const HTTPURLResponse& response,
                                                                const Data& data) const {
    // A body of one blank is not empty, so it still needs an accepted type here before it can
    // become null below.
    if (auto status = validateResponse(response, data); !status) return status.error();
    // An empty body (or the single blank some servers send for "no content") is no object, not an error.
    if (data.empty() || (data.size() == 1 && data[0] == ' ')) return Value();
    return json::parseData(data);
}

} // namespace platform
