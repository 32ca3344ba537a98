#pragma once

#include "platform/core/Error.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The URL-loading error domain and the codes the app reads (the phone system's values).
inline constexpr const char* kURLErrorDomain = "NSURLErrorDomain";
// User-info entry holding the text of the URL that failed.
inline constexpr const char* kURLErrorFailingURLStringKey = "NSErrorFailingURLStringKey";
// User-info entry holding the HTTP status of a rejected response (HTTP client errors).
inline constexpr const char* kURLErrorStatusCodeKey = "statusCode";

namespace URLErrorCode {
inline constexpr int64_t Unknown = -1;
inline constexpr int64_t Cancelled = -999;
inline constexpr int64_t BadURL = -1000;
inline constexpr int64_t TimedOut = -1001;
inline constexpr int64_t UnsupportedURL = -1002;
inline constexpr int64_t CannotFindHost = -1003;
inline constexpr int64_t CannotConnectToHost = -1004;
inline constexpr int64_t NetworkConnectionLost = -1005;
inline constexpr int64_t HTTPTooManyRedirects = -1007;
inline constexpr int64_t NotConnectedToInternet = -1009;
inline constexpr int64_t BadServerResponse = -1011;
inline constexpr int64_t CannotDecodeContentData = -1016;
inline constexpr int64_t FileDoesNotExist = -1100;
inline constexpr int64_t DataLengthExceedsMaximum = -1103;
inline constexpr int64_t CannotCreateFile = -3000;
inline constexpr int64_t CannotWriteToFile = -3003;
inline constexpr int64_t SecureConnectionFailed = -1200;
inline constexpr int64_t ServerCertificateUntrusted = -1202;
} // namespace URLErrorCode

// An error of the URL-loading domain with its usual message and the failing URL in the user info.
Error makeURLError(int64_t code, const std::string& failingURL, std::optional<std::string> message = std::nullopt);
// The failing URL text of an error, when it carries one.
std::optional<std::string> failingURLString(const Error& error);

} // namespace platform
