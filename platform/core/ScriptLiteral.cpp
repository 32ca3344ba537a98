#include "platform/core/ScriptLiteral.h"

#include "platform/core/Text.h"

#include <cstdio>

namespace platform {

namespace {

void appendUnicodeEscape(std::string& out, unsigned unit) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", unit & 0xFFFFu);
    out += buf;
}

} // namespace

std::string scriptLiteral(std::string_view text) {
    // Go through UTF-16 so that invalid input is replaced and the separators U+2028/U+2029 are seen as units.
    const std::u16string units = text::toUtf16(text);
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    std::u16string pending;
    auto flush = [&] {
        if (!pending.empty()) {
            out += text::fromUtf16(pending);
            pending.clear();
        }
    };
    for (char16_t u : units) {
        const char* escape = nullptr;
        switch (u) {
        case u'"': escape = "\\\""; break;
        case u'\\': escape = "\\\\"; break;
        case u'\n': escape = "\\n"; break;
        case u'\r': escape = "\\r"; break;
        case u'\t': escape = "\\t"; break;
        case u'\b': escape = "\\b"; break;
        case u'\f': escape = "\\f"; break;
        default: break;
        }
        // Quotes of either kind, angle brackets (no "</script>" or "<!--" inside a page), controls and the
        // two characters that end a line in JavaScript but not in JSON are written as escapes.
        const bool unicodeEscape = !escape && (u < 0x20 || u == 0x7F || u == u'\'' || u == u'<' || u == u'>' ||
                                               u == u'&' || u == 0x2028 || u == 0x2029);
        if (escape || unicodeEscape) {
            flush();
            if (escape)
                out += escape;
            else
                appendUnicodeEscape(out, u);
        } else {
            pending += u;
        }
    }
    flush();
    out += '"';
    return out;
}

} // namespace platform
