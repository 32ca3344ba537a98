/*
 * Hands both directions to the platform's percent coder; the encoder's set of allowed characters
 * is built on the first call and then reused.
 */
#include "foundation/NSString+NUV_Urlencode.h"

#include "platform/core/Text.h"

namespace NUV_Urlencode {

std::string nuv_encodeString(const std::string& text) {
    static const auto kAllowed = platform::text::AllowedCharacters::unreserved().removing("_");
    return platform::text::percentEncode(text, kAllowed);
}

std::optional<std::string> nuv_decodeString(const std::string& text) { return platform::text::percentDecode(text); }

} // namespace NUV_Urlencode
