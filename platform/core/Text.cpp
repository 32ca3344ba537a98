/*
 * Converts between UTF-8 and UTF-16 and offers indexing and slicing in UTF-16 units on UTF-8 text.
 * decodeNext and appendUtf8 are the two primitives the rest builds on. The slicing functions
 * convert the whole text to UTF-16, cut there and convert back, so each call costs time in
 * proportion to the text, and invalid bytes in the kept part come back as U+FFFD.
 */
#include "platform/core/Text.h"

#include "platform/core/detail/TextUtf8.h"

#include <algorithm>

namespace platform::text {

// --- UTF-8 / UTF-16 -----------------------------------------------------------------------------

namespace detail {

// Reads one character at i and moves i past it; i must be below s.size(). On any error it moves
// just one byte and returns kInvalid, so loops always advance and a good character after a bad
// byte is still found.
char32_t decodeNext(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0, min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        // The lead byte gives the number of continuation bytes, its own payload bits and the
        // smallest value that needs this length.
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return kInvalid;
    }
    if (i + size_t(extra) >= s.size()) {
        ++i;
        return kInvalid;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kInvalid;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 2, 130, 8364, which is U+20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms, such as C0 80 for zero, and values that are surrogates or lie beyond
    // Unicode.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kInvalid;
    }
    i += size_t(extra) + 1;
    return cp;
}

// Does not check cp, so callers must pass a valid code point and replace lone surrogates first.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace detail

using namespace detail;

bool isValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();)
        if (decodeNext(text, i) == kInvalid) return false;
    return true;
}

std::u16string toUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input, as no UTF-8 sequence yields more units than it has bytes.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = decodeNext(text, i);
        if (cp == kInvalid) cp = kReplacement;
        if (cp >= 0x10000) {
            // The 20 bits left are split between two surrogates: U+1F600 leaves 0xF600, giving
            // D83D and DE00.
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return out;
}

std::string fromUtf16(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t u = units[i];
        // A high surrogate counts only with a low one right after it; the pair is then consumed
        // together. Any other surrogate falls to the next branch.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

size_t length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t cp = decodeNext(text, i);
        // Must count as toUtf16 does, where an invalid byte becomes one unit, or lengths and
        // indexes would disagree.
        n += (cp != kInvalid && cp >= 0x10000) ? 2 : 1;
    }
    return n;
}

std::optional<char16_t> characterAt(std::string_view text, size_t index) {
    auto u = toUtf16(text);
    if (index >= u.size()) return std::nullopt;
    return u[index];
}

std::string substring(std::string_view text, size_t location, size_t len) {
    auto u = toUtf16(text);
    if (location >= u.size()) return "";
    // Comparing with the remaining units avoids adding location and len, which would overflow when
    // substringFrom passes kNotFound to mean "to the end".
    len = std::min(len, u.size() - location);
    return fromUtf16(std::u16string_view(u).substr(location, len));
}

std::string substringFrom(std::string_view text, size_t index) { return substring(text, index, kNotFound); }

std::string substringTo(std::string_view text, size_t index) { return substring(text, 0, index); }

std::string replacingRange(std::string_view text, Range range, std::string_view replacement) {
    auto u = toUtf16(text);
    // A location equal to the size is accepted and appends. A "not found" range is larger than any
    // size, so the text comes back unchanged.
    if (range.location > u.size()) return std::string(text);
    size_t len = std::min(range.length, u.size() - range.location);
    u.replace(range.location, len, toUtf16(replacement));
    return fromUtf16(u);
}

} // namespace platform::text
