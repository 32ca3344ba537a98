/*
 * Builds errors of the URL-loading domain and reads the failing URL back out of them. makeURLError
 * picks a text for the code unless the caller gives one, and stores the URL under the user-info
 * key that failingURLString later looks up.
 */
#include "platform/network/URLError.h"

#include "platform/core/Value.h"

namespace platform {

namespace {
// Codes without a case, such as FileDoesNotExist, get the general text at the end. BadURL and
// UnsupportedURL share one text, so only the code tells them apart.
std::string defaultMessage(int64_t code) {
    switch (code) {
    case URLErrorCode::Cancelled: return "cancelled";
    case URLErrorCode::BadURL: return "unsupported URL";
    case URLErrorCode::TimedOut: return "The request timed out.";
    case URLErrorCode::UnsupportedURL: return "unsupported URL";
    case URLErrorCode::CannotFindHost: return "A server with the specified hostname could not be found.";
    case URLErrorCode::CannotConnectToHost: return "Could not connect to the server.";
    case URLErrorCode::NetworkConnectionLost: return "The network connection was lost.";
    case URLErrorCode::HTTPTooManyRedirects: return "too many HTTP redirects";
    case URLErrorCode::NotConnectedToInternet: return "The Internet connection appears to be offline.";
    case URLErrorCode::BadServerResponse: return "The server returned a bad response.";
    case URLErrorCode::CannotDecodeContentData: return "The content could not be decoded.";
    case URLErrorCode::DataLengthExceedsMaximum: return "The answer is larger than this load allows.";
    case URLErrorCode::CannotCreateFile: return "The file could not be created.";
    case URLErrorCode::CannotWriteToFile: return "The file could not be written.";
    case URLErrorCode::SecureConnectionFailed: return "A TLS error caused the secure connection to fail.";
    case URLErrorCode::ServerCertificateUntrusted: return "The certificate for this server is invalid.";
    default: return "An unknown error occurred.";
    }
}
} // namespace

Error makeURLError(int64_t code, const std::string& failingURL, std::optional<std::string> message) {
    // A given message is used even when it is empty; the default stands in only when none was
    // passed.
    Error error(kURLErrorDomain, code, message ? *message : defaultMessage(code));
    error.userInfo = std::make_shared<Value>(Value::dictionary({{kURLErrorFailingURLStringKey, Value(failingURL)}}));
    return error;
}

std::optional<std::string> failingURLString(const Error& error) {
    // An error made elsewhere may have no user info, lack the key or hold a value that is not a
    // string, and each case gives no URL.
    if (!error.userInfo) return std::nullopt;
    const Value* v = error.userInfo->find(kURLErrorFailingURLStringKey);
    if (!v || !v->isString()) return std::nullopt;
    return v->asString();
}

} // namespace platform
