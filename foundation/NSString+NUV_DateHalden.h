#pragma once

#include <optional>
#include <string>

// Scaling of quote numbers into short texts.
namespace NUV_DateHalden {

// The value read as a single-precision number: above 100000000 in 亿 with two decimals, above 10000 in 万,
// else the number itself with two decimals (both bounds exclusive: 10000 gives "10000.00").
std::string nuv_unitString(const std::optional<std::string>& text);
// "--" for a missing or empty text; otherwise the value divided by ten with four decimals.
std::string nuv_dateHalden(const std::optional<std::string>& text);

} // namespace NUV_DateHalden
