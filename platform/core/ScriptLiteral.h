#pragma once

#include <string>
#include <string_view>

namespace platform {

// A JavaScript string literal, quotes included, that evaluates to exactly the given UTF-8 text. Every value
// put into a script for a web page goes through here, so page text can never end the literal or the script
// element around it. The result is also a valid JSON string. Invalid UTF-8 becomes U+FFFD.
std::string scriptLiteral(std::string_view text);

} // namespace platform
