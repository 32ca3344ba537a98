/*
 * Escapes and unescapes text byte by byte for use in URLs. An AllowedCharacters value holds one
 * bit for each ASCII character; the named sets start from the letters and digits and add
 * punctuation, and percentEncode asks the set about each byte. percentDecode needs no set and
 * undoes any escape.
 */
#include "platform/core/Text.h"

#include "platform/core/detail/TextUtf8.h"

namespace platform::text {

using namespace detail;

// --- Percent encoding ----------------------------------------------------------------------------

AllowedCharacters AllowedCharacters::of(std::string_view characters) { return AllowedCharacters().adding(characters); }

AllowedCharacters AllowedCharacters::alphanumerics() {
    AllowedCharacters a;
    for (int c = 0; c < 128; ++c)
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) a.bits_.set(size_t(c));
    return a;
}

AllowedCharacters AllowedCharacters::unreserved() { return alphanumerics().adding("-._~"); }
// "&", "=" and "+" stay as they are, so a single query value that may contain them needs a
// narrower set, such as unreserved(). "%" is in none of the named sets, so encoding twice turns
// "%20" into "%2520".
AllowedCharacters AllowedCharacters::urlQueryAllowed() { return alphanumerics().adding("!$&'()*+,-./:;=?@_~"); }
AllowedCharacters AllowedCharacters::urlPathAllowed() { return alphanumerics().adding("!$&'()*+,-./:=@_~"); }
AllowedCharacters AllowedCharacters::urlFragmentAllowed() { return alphanumerics().adding("!$&'()*+,-./:;=?@_~"); }
AllowedCharacters AllowedCharacters::urlHostAllowed() { return alphanumerics().adding("!$&'()*+,-.:;=[]_~"); }
// Leaves out ":", "@" and "/", which would end the user part of a URL early.
AllowedCharacters AllowedCharacters::urlUserAllowed() { return alphanumerics().adding("!$&'()*+,-.;=_~"); }
AllowedCharacters AllowedCharacters::urlPasswordAllowed() { return alphanumerics().adding("!$&'()*+,-.;=_~"); }

// Works on a copy, so a set can be extended in a chain without changing the original. Bytes from
// 128 up are skipped because the bitset has no place for them.
AllowedCharacters AllowedCharacters::adding(std::string_view characters) const {
    AllowedCharacters a = *this;
    for (unsigned char c : characters)
        if (c < 128) a.bits_.set(c);
    return a;
}

AllowedCharacters AllowedCharacters::removing(std::string_view characters) const {
    AllowedCharacters a = *this;
    for (unsigned char c : characters)
        if (c < 128) a.bits_.reset(c);
    return a;
}

std::string percentEncode(std::string_view text, const AllowedCharacters& allowed) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Three output characters for each byte is the worst case, so the string never has to grow.
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (allowed.allows(c)) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: "%4" is refused, while "%41" at the very end
        // passes. A "+" is copied as it is, not turned into a space.
        if (i + 2 >= text.size()) return std::nullopt;
        int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += char(hi * 16 + lo);
        i += 2;
    }
    // Checked only at the end, because one character may span several escapes: "%C3%A9" is a
    // single "é", but "%C3" alone is not valid.
    if (!isValidUtf8(out)) return std::nullopt;
    return out;
}

} // namespace platform::text
