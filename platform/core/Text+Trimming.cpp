/*
 * Strips characters of chosen classes from both ends of a UTF-8 text. trimming decodes whole
 * characters and asks isInClass about each, combining classes as bit flags. Bytes that do not
 * decode belong to no class, so they are kept and stop the trimming.
 */
#include "platform/core/Text.h"

#include "platform/core/detail/TextUtf8.h"

#include <unicode/uchar.h>

namespace platform::text {

using namespace detail;

// --- Trimming ------------------------------------------------------------------------------------

bool isInClass(char32_t c, unsigned classes) {
    if ((classes & Whitespace) && (c == '\t' || u_charType(UChar32(c)) == U_SPACE_SEPARATOR)) return true;
    if ((classes & Newlines) && ((c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029)) return true;
    if (classes & Controls) {
        // Tab and the line breaks up to U+000D are control characters too, so Controls alone also
        // matches them.
        auto type = u_charType(UChar32(c));
        if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR) return true;
    }
    return false;
}

std::string trimming(std::string_view text, unsigned classes) {
    size_t begin = 0, end = text.size();
    // Forward to the first kept character.
    for (size_t i = 0; i < text.size();) {
        size_t at = i;
        char32_t cp = decodeNext(text, i);
        if (cp == kInvalid || !isInClass(cp, classes)) {
            begin = at;
            break;
        }
        begin = i;
    }
    // Remember where the last kept character ends.
    end = begin;
    // UTF-8 is decoded forwards only, so the end is found by a full pass. In " a b " end moves to
    // 2 after "a" and to 4 after "b", and the last space leaves it there. If everything was
    // trimmed, begin is the text size and the result is empty.
    for (size_t i = begin; i < text.size();) {
        char32_t cp = decodeNext(text, i);
        if (cp == kInvalid || !isInClass(cp, classes)) end = i;
    }
    return std::string(text.substr(begin, end - begin));
}

} // namespace platform::text
