#pragma once

#include <optional>
#include <string>

// Percent coding of texts put into URLs.
namespace NUV_Urlencode {

// UTF-8 percent-encoding where only ASCII letters, digits, "-", "." and "~" stay: every character that may not
// stand in a URL and each of "!_*'();:@&=+$,/?%#[]{}" is escaped.
std::string nuv_encodeString(const std::string& text);
// Every escape replaced by its byte; nothing when an escape is malformed or the result is not UTF-8.
std::optional<std::string> nuv_decodeString(const std::string& text);

} // namespace NUV_Urlencode
