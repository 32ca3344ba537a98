#include "platform/core/Text.h"

#include "platform/core/Device.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace platform::text {

// --- UTF-8 / UTF-16 -----------------------------------------------------------------------------

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes one code point at i (advancing i); kInvalid for a malformed sequence (i moves one byte).
char32_t decodeNext(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0, min = 0;
    if ((b0 & 0xE0) == 0xC0) {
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
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kInvalid;
    }
    i += size_t(extra) + 1;
    return cp;
}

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

} // namespace

bool isValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();)
        if (decodeNext(text, i) == kInvalid) return false;
    return true;
}

std::u16string toUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = decodeNext(text, i);
        if (cp == kInvalid) cp = kReplacement;
        if (cp >= 0x10000) {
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
    len = std::min(len, u.size() - location);
    return fromUtf16(std::u16string_view(u).substr(location, len));
}

std::string substringFrom(std::string_view text, size_t index) { return substring(text, index, kNotFound); }

std::string substringTo(std::string_view text, size_t index) { return substring(text, 0, index); }

std::string replacingRange(std::string_view text, Range range, std::string_view replacement) {
    auto u = toUtf16(text);
    if (range.location > u.size()) return std::string(text);
    size_t len = std::min(range.length, u.size() - range.location);
    u.replace(range.location, len, toUtf16(replacement));
    return fromUtf16(u);
}

// --- Leading-number readers ----------------------------------------------------------------------

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

size_t skipSpace(std::string_view s, size_t i = 0) {
    while (i < s.size() && isSpace(s[i])) ++i;
    return i;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

int64_t integerValue(std::string_view text) {
    size_t i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        if (magnitude > (uint64_t(INT64_MAX) + 1 - (text[i] - '0')) / 10) overflow = true;
        if (!overflow) magnitude = magnitude * 10 + uint64_t(text[i] - '0');
    }
    if (negative) {
        if (overflow || magnitude > uint64_t(INT64_MAX) + 1) return INT64_MIN;
        return magnitude == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -int64_t(magnitude);
    }
    if (overflow || magnitude > uint64_t(INT64_MAX)) return INT64_MAX;
    return int64_t(magnitude);
}

int32_t intValue(std::string_view text) {
    int64_t v = integerValue(text);
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

int64_t longLongValue(std::string_view text) { return integerValue(text); }

double doubleValue(std::string_view text) {
    size_t i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t start = i;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) ++j;
            i = j;
        }
    }
    double value = 0;
    auto res = std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large becomes infinity, too small zero, as strtod does.
        size_t e = text.find_first_of("eE", start);
        bool tiny = e != std::string_view::npos && e < i && text[e + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

float floatValue(std::string_view text) { return float(doubleValue(text)); }

bool boolValue(std::string_view text) {
    size_t i = skipSpace(text);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    if (i >= text.size()) return false;
    char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::optional<Value> decimalNumber(std::string_view text, const std::string& locale) {
    if (text.empty()) return std::nullopt;
    const std::string loc = locale.empty() ? Device::localeIdentifier() : locale;
    // Formatters are costly to make; keep one per locale and thread.
    thread_local std::map<std::string, std::unique_ptr<icu::NumberFormat>> formatters;
    auto& format = formatters[loc];
    if (!format) {
        UErrorCode status = U_ZERO_ERROR;
        format.reset(icu::NumberFormat::createInstance(icu::Locale::createCanonical(loc.c_str()), UNUM_DECIMAL, status));
        if (U_FAILURE(status) || !format) {
            format.reset();
            return std::nullopt;
        }
        format->setLenient(false);
    }
    const auto input = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    icu::Formattable result;
    icu::ParsePosition pos(0);
    format->parse(input, result, pos);
    if (pos.getErrorIndex() >= 0 || pos.getIndex() != input.length()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    switch (result.getType()) {
    case icu::Formattable::kLong:
    case icu::Formattable::kInt64: return Value(int64_t(result.getInt64(status)));
    case icu::Formattable::kDouble: return Value(result.getDouble(status));
    default: return std::nullopt;
    }
}

std::optional<uint32_t> scanHexInt(std::string_view text) {
    size_t i = skipSpace(text);
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') && i + 2 < text.size() &&
        hexDigit(text[i + 2]) >= 0)
        i += 2;
    if (i >= text.size() || hexDigit(text[i]) < 0) return std::nullopt;
    uint64_t v = 0;
    for (; i < text.size() && hexDigit(text[i]) >= 0; ++i) {
        v = v * 16 + uint64_t(hexDigit(text[i]));
        if (v > 0xFFFFFFFFull) v = 0x100000000ull; // saturate, keep reading the digits
    }
    return uint32_t(std::min<uint64_t>(v, 0xFFFFFFFFull));
}

// --- Formatting ----------------------------------------------------------------------------------

namespace {

struct Directive {
    std::string flags;
    int width = -1;
    int precision = -1;
    std::string length;
    char conversion = 0;
};

int64_t argAsSigned(const FormatArg& a) {
    switch (a.kind) {
    case FormatArg::Kind::Signed: return a.i;
    case FormatArg::Kind::Unsigned: return int64_t(a.u);
    case FormatArg::Kind::Real:
        if (std::isnan(a.d)) return 0;
        if (a.d >= 9.2233720368547758e18) return INT64_MAX;
        if (a.d <= -9.2233720368547758e18) return INT64_MIN;
        return int64_t(a.d);
    case FormatArg::Kind::Text: return integerValue(a.s);
    case FormatArg::Kind::ValueRef:
        if (auto* s = a.value->stringPtr()) return integerValue(*s);
        return a.value->asInteger();
    case FormatArg::Kind::NullText: return 0;
    }
    return 0;
}

double argAsReal(const FormatArg& a) {
    switch (a.kind) {
    case FormatArg::Kind::Signed: return double(a.i);
    case FormatArg::Kind::Unsigned: return double(a.u);
    case FormatArg::Kind::Real: return a.d;
    case FormatArg::Kind::Text: return doubleValue(a.s);
    case FormatArg::Kind::ValueRef:
        if (auto* s = a.value->stringPtr()) return doubleValue(*s);
        return a.value->asReal();
    case FormatArg::Kind::NullText: return 0;
    }
    return 0;
}

std::string argAsText(const FormatArg& a) {
    switch (a.kind) {
    case FormatArg::Kind::Signed: return std::to_string(a.i);
    case FormatArg::Kind::Unsigned: return std::to_string(a.u);
    case FormatArg::Kind::Real: return Value(a.d).description();
    case FormatArg::Kind::Text: return std::string(a.s);
    case FormatArg::Kind::ValueRef: return a.value->description();
    case FormatArg::Kind::NullText: return "(null)";
    }
    return "";
}

// Pads to the width in UTF-16 units, as the phone system counts.
std::string pad(std::string s, const Directive& directive) {
    if (directive.width < 0) return s;
    size_t len = length(s);
    if (len >= size_t(directive.width)) return s;
    std::string fill(size_t(directive.width) - len, ' ');
    return directive.flags.find('-') != std::string::npos ? s + fill : fill + s;
}

std::string printfWith(const std::string& directive, auto value) {
    char small[128];
    int n = std::snprintf(small, sizeof small, directive.c_str(), value);
    if (n < 0) return "";
    if (size_t(n) < sizeof small) return std::string(small, size_t(n));
    std::string big(size_t(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), directive.c_str(), value);
    big.resize(size_t(n));
    return big;
}

std::string cDirective(const Directive& s, const char* lengthAndConversion) {
    std::string out = "%" + s.flags;
    if (s.width >= 0) out += std::to_string(s.width);
    if (s.precision >= 0) out += "." + std::to_string(s.precision);
    return out + lengthAndConversion;
}

int explicitBits(const std::string& length) {
    if (length == "hh") return 8;
    if (length == "h") return 16;
    if (length.empty()) return 0;
    return 64;
}

std::string formatOne(const Directive& directive, const FormatArg* arg) {
    static const FormatArg none(nullptr);
    const FormatArg& a = arg ? *arg : none;
    switch (directive.conversion) {
    case 'd':
    case 'i':
    case 'D': {
        if (!arg) return "";
        int64_t v = argAsSigned(a);
        int bits = explicitBits(directive.length);
        if (bits == 8) v = int8_t(v);
        if (bits == 16) v = int16_t(v);
        return printfWith(cDirective(directive, "lld"), (long long)v);
    }
    case 'u':
    case 'U':
    case 'o':
    case 'O':
    case 'x':
    case 'X': {
        if (!arg) return "";
        uint64_t v = a.kind == FormatArg::Kind::Unsigned ? a.u : uint64_t(argAsSigned(a));
        int bits = explicitBits(directive.length);
        if (bits == 0) bits = (a.kind == FormatArg::Kind::Signed || a.kind == FormatArg::Kind::Unsigned) ? a.bits : 64;
        if (bits < 64) v &= (uint64_t(1) << bits) - 1;
        char conv = directive.conversion == 'U' ? 'u' : directive.conversion == 'O' ? 'o' : directive.conversion;
        const char tail[] = {'l', 'l', conv, '\0'};
        return printfWith(cDirective(directive, tail), (unsigned long long)v);
    }
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A': {
        if (!arg) return "";
        const char tail[] = {directive.conversion, '\0'};
        return printfWith(cDirective(directive, tail), argAsReal(a));
    }
    case 'c':
    case 'C': {
        if (!arg) return "";
        int64_t cp = argAsSigned(a);
        std::string out;
        if (cp > 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) appendUtf8(out, char32_t(cp));
        return pad(out, directive);
    }
    case 's':
    case 'S':
    case '@': {
        if (!arg) return "";
        std::string s = argAsText(a);
        if (directive.precision >= 0) s = substringTo(s, size_t(directive.precision));
        return pad(std::move(s), directive);
    }
    case 'p': {
        if (!arg) return "";
        return printfWith(cDirective(directive, "llx"), (unsigned long long)argAsSigned(a));
    }
    default: return "";
    }
}

} // namespace

std::string formatArgs(std::string_view fmt, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(fmt.size() + 16 * args.size());
    size_t next = 0;
    auto take = [&](std::optional<size_t> position) -> const FormatArg* {
        size_t index = position ? *position : next++;
        return index < args.size() ? &args[index] : nullptr;
    };
    auto readNumber = [&](size_t& i) {
        int n = 0;
        while (i < fmt.size() && isDigit(fmt[i])) n = std::min(n * 10 + (fmt[i++] - '0'), 100000);
        return n;
    };

    for (size_t i = 0; i < fmt.size();) {
        if (fmt[i] != '%') {
            size_t j = fmt.find('%', i);
            if (j == std::string_view::npos) j = fmt.size();
            out.append(fmt.substr(i, j - i));
            i = j;
            continue;
        }
        const size_t start = i++;
        if (i < fmt.size() && fmt[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        Directive directive;
        std::optional<size_t> position;
        // "%n$": an argument position.
        {
            size_t j = i;
            int n = readNumber(j);
            if (j > i && j < fmt.size() && fmt[j] == '$' && n > 0) {
                position = size_t(n - 1);
                i = j + 1;
            }
        }
        while (i < fmt.size() && std::string_view("-+ #0'").find(fmt[i]) != std::string_view::npos) {
            if (fmt[i] != '\'') directive.flags += fmt[i];
            ++i;
        }
        if (i < fmt.size() && fmt[i] == '*') {
            ++i;
            const FormatArg* w = take(std::nullopt);
            int64_t wv = w ? argAsSigned(*w) : 0;
            if (wv < 0) {
                directive.flags += '-';
                wv = -wv;
            }
            directive.width = int(std::min<int64_t>(wv, 100000));
        } else if (i < fmt.size() && isDigit(fmt[i])) {
            directive.width = readNumber(i);
        }
        if (i < fmt.size() && fmt[i] == '.') {
            ++i;
            if (i < fmt.size() && fmt[i] == '*') {
                ++i;
                const FormatArg* p = take(std::nullopt);
                int64_t pv = p ? argAsSigned(*p) : 0;
                directive.precision = pv < 0 ? -1 : int(std::min<int64_t>(pv, 100000));
            } else {
                directive.precision = readNumber(i);
            }
        }
        while (i < fmt.size() && std::string_view("hlqLztj").find(fmt[i]) != std::string_view::npos)
            directive.length += fmt[i++];
        if (i >= fmt.size()) {
            out.append(fmt.substr(start));
            break;
        }
        directive.conversion = fmt[i++];
        if (std::string_view("diDuUoOxXfFeEgGaAcCsS@p").find(directive.conversion) == std::string_view::npos) {
            // Not a conversion: keep the text as written ("%n" included, which never writes memory here).
            out.append(fmt.substr(start, i - start));
            continue;
        }
        out += formatOne(directive, take(position));
    }
    return out;
}

// --- Comparison and search -----------------------------------------------------------------------

namespace {

std::u16string folded(std::string_view s, bool caseInsensitive) {
    auto u = toUtf16(s);
    if (caseInsensitive)
        for (auto& c : u)
            if (c < 0xD800 || c > 0xDFFF) c = char16_t(u_foldCase(c, U_FOLD_CASE_DEFAULT));
    return u;
}

bool isDigit16(char16_t c) { return c >= u'0' && c <= u'9'; }

} // namespace

Ordering compare(std::string_view a, std::string_view b, unsigned options) {
    const bool ci = options & CaseInsensitive;
    const bool numeric = options & Numeric;
    auto ua = folded(a, ci), ub = folded(b, ci);
    size_t i = 0, j = 0;
    while (i < ua.size() && j < ub.size()) {
        if (numeric && isDigit16(ua[i]) && isDigit16(ub[j])) {
            size_t ei = i, ej = j;
            while (ei < ua.size() && isDigit16(ua[ei])) ++ei;
            while (ej < ub.size() && isDigit16(ub[ej])) ++ej;
            size_t si = i, sj = j;
            while (si + 1 < ei && ua[si] == u'0') ++si;
            while (sj + 1 < ej && ub[sj] == u'0') ++sj;
            if (ei - si != ej - sj) return ei - si < ej - sj ? Ordering::Ascending : Ordering::Descending;
            for (size_t k = 0; k < ei - si; ++k)
                if (ua[si + k] != ub[sj + k])
                    return ua[si + k] < ub[sj + k] ? Ordering::Ascending : Ordering::Descending;
            i = ei, j = ej;
            continue;
        }
        if (ua[i] != ub[j]) return ua[i] < ub[j] ? Ordering::Ascending : Ordering::Descending;
        ++i, ++j;
    }
    if (i < ua.size()) return Ordering::Descending;
    if (j < ub.size()) return Ordering::Ascending;
    return Ordering::Same;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return compare(a, b, CaseInsensitive) == Ordering::Same;
}

Range rangeOf(std::string_view text, std::string_view part, unsigned options) {
    const bool ci = options & CaseInsensitive;
    auto t = folded(text, ci), p = folded(part, ci);
    if (p.empty() || p.size() > t.size()) return {};
    size_t at = std::u16string::npos;
    if (options & Backwards) {
        if (options & Anchored) {
            if (t.compare(t.size() - p.size(), p.size(), p) == 0) at = t.size() - p.size();
        } else {
            at = t.rfind(p);
        }
    } else if (options & Anchored) {
        if (t.compare(0, p.size(), p) == 0) at = 0;
    } else {
        at = t.find(p);
    }
    if (at == std::u16string::npos) return {};
    return Range{at, p.size()};
}

bool contains(std::string_view text, std::string_view part, unsigned options) {
    return rangeOf(text, part, options).found();
}

bool hasPrefix(std::string_view text, std::string_view prefix) {
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

bool hasSuffix(std::string_view text, std::string_view suffix) {
    return !suffix.empty() && text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string lowercase(std::string_view text) {
    auto u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    std::string out;
    u.toLower(icu::Locale::getRoot()).toUTF8String(out);
    return out;
}

std::string uppercase(std::string_view text) {
    auto u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    std::string out;
    u.toUpper(icu::Locale::getRoot()).toUTF8String(out);
    return out;
}

std::vector<std::string> components(std::string_view text, std::string_view separator) {
    std::vector<std::string> out;
    if (separator.empty()) return {std::string(text)};
    size_t from = 0;
    while (true) {
        size_t at = text.find(separator, from);
        if (at == std::string_view::npos) break;
        out.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    out.emplace_back(text.substr(from));
    return out;
}

std::string replacingOccurrences(std::string_view text, std::string_view target, std::string_view replacement) {
    if (target.empty()) return std::string(text);
    std::string out;
    size_t from = 0;
    while (true) {
        size_t at = text.find(target, from);
        if (at == std::string_view::npos) break;
        out.append(text.substr(from, at - from));
        out.append(replacement);
        from = at + target.size();
    }
    out.append(text.substr(from));
    return out;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out.append(separator);
        out += parts[i];
    }
    return out;
}

// --- Trimming ------------------------------------------------------------------------------------

bool isInClass(char32_t c, unsigned classes) {
    if ((classes & Whitespace) && (c == '\t' || u_charType(UChar32(c)) == U_SPACE_SEPARATOR)) return true;
    if ((classes & Newlines) && ((c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029)) return true;
    if (classes & Controls) {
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
    for (size_t i = begin; i < text.size();) {
        char32_t cp = decodeNext(text, i);
        if (cp == kInvalid || !isInClass(cp, classes)) end = i;
    }
    return std::string(text.substr(begin, end - begin));
}

// --- Percent encoding ----------------------------------------------------------------------------

AllowedCharacters AllowedCharacters::of(std::string_view characters) { return AllowedCharacters().adding(characters); }

AllowedCharacters AllowedCharacters::alphanumerics() {
    AllowedCharacters a;
    for (int c = 0; c < 128; ++c)
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) a.bits_.set(size_t(c));
    return a;
}

AllowedCharacters AllowedCharacters::unreserved() { return alphanumerics().adding("-._~"); }
AllowedCharacters AllowedCharacters::urlQueryAllowed() { return alphanumerics().adding("!$&'()*+,-./:;=?@_~"); }
AllowedCharacters AllowedCharacters::urlPathAllowed() { return alphanumerics().adding("!$&'()*+,-./:=@_~"); }
AllowedCharacters AllowedCharacters::urlFragmentAllowed() { return alphanumerics().adding("!$&'()*+,-./:;=?@_~"); }
AllowedCharacters AllowedCharacters::urlHostAllowed() { return alphanumerics().adding("!$&'()*+,-.:;=[]_~"); }
AllowedCharacters AllowedCharacters::urlUserAllowed() { return alphanumerics().adding("!$&'()*+,-.;=_~"); }
AllowedCharacters AllowedCharacters::urlPasswordAllowed() { return alphanumerics().adding("!$&'()*+,-.;=_~"); }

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
        if (i + 2 >= text.size()) return std::nullopt;
        int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += char(hi * 16 + lo);
        i += 2;
    }
    if (!isValidUtf8(out)) return std::nullopt;
    return out;
}

// --- Base64, digests, identifiers ----------------------------------------------------------------

namespace {

constexpr const char* kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Index(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::string base64Encode(std::string_view bytes, int lineLength) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) n |= uint32_t(static_cast<unsigned char>(bytes[i + 2]));
        out += kBase64Alphabet[(n >> 18) & 63];
        out += kBase64Alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64Alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kBase64Alphabet[n & 63] : '=';
    }
    if (lineLength <= 0 || out.size() <= size_t(lineLength)) return out;
    std::string lines;
    for (size_t i = 0; i < out.size(); i += size_t(lineLength)) {
        if (i) lines += "\r\n";
        lines.append(out, i, size_t(lineLength));
    }
    return lines;
}

std::string base64Encode(const Data& bytes, int lineLength) {
    return base64Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), lineLength);
}

std::optional<Data> base64Decode(std::string_view text, bool ignoreUnknown) {
    std::string symbols;
    symbols.reserve(text.size());
    size_t fill = 0;
    for (char c : text) {
        if (c == '=') {
            ++fill;
            continue;
        }
        if (base64Index(c) < 0) {
            if (ignoreUnknown) continue;
            return std::nullopt;
        }
        if (fill) {
            if (ignoreUnknown) break; // data after the fill ends the text
            return std::nullopt;
        }
        symbols += c;
    }
    if (!ignoreUnknown) {
        if (fill > 2 || (symbols.size() + fill) % 4 != 0) return std::nullopt;
    }
    if (symbols.size() % 4 == 1) return std::nullopt;
    Data out;
    out.reserve(symbols.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : symbols) {
        acc = (acc << 6) | uint32_t(base64Index(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t((acc >> bits) & 0xFF));
        }
    }
    return out;
}

std::string hexString(const Data& bytes) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

std::string md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr) != 1) return "";
    return hexString(Data(digest, digest + len));
}

std::string uuidString() {
    uint8_t b[16];
    if (RAND_bytes(b, sizeof b) != 1) {
        // The generator failing is not recoverable in a meaningful way; fall back to the C library's.
        for (auto& x : b) x = uint8_t(std::rand());
    }
    b[6] = uint8_t((b[6] & 0x0F) | 0x40);
    b[8] = uint8_t((b[8] & 0x3F) | 0x80);
    char buf[37];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return buf;
}

bool isUuidString(std::string_view t) {
    if (t.size() != 36) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? t[i] != '-' : hexDigit(t[i]) < 0) return false;
    }
    return true;
}

// --- Paths ---------------------------------------------------------------------------------------

namespace {

// Collapses repeated slashes and drops a trailing one (the root stays "/").
std::string standardSlashes(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    if (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

} // namespace

std::string appendingPathComponent(std::string_view path, std::string_view component) {
    if (path.empty()) return standardSlashes(component);
    if (component.empty()) return standardSlashes(path);
    return standardSlashes(std::string(path) + "/" + std::string(component));
}

std::string lastPathComponent(std::string_view path) {
    std::string p = standardSlashes(path);
    if (p == "/") return p;
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string deletingLastPathComponent(std::string_view path) {
    std::string p = standardSlashes(path);
    if (p == "/") return p;
    size_t slash = p.rfind('/');
    if (slash == std::string::npos) return "";
    if (slash == 0) return "/";
    return p.substr(0, slash);
}

std::string pathExtension(std::string_view path) {
    std::string last = lastPathComponent(path);
    size_t dot = last.rfind('.');
    if (dot == std::string::npos || dot == 0) return "";
    return last.substr(dot + 1);
}

std::string deletingPathExtension(std::string_view path) {
    std::string p = standardSlashes(path);
    std::string last = lastPathComponent(p);
    size_t dot = last.rfind('.');
    if (dot == std::string::npos || dot == 0 || last == "/") return p;
    return p.substr(0, p.size() - (last.size() - dot));
}

std::string appendingPathExtension(std::string_view path, std::string_view extension) {
    std::string p = standardSlashes(path);
    if (extension.empty()) return p;
    return p + "." + std::string(extension);
}

} // namespace platform::text
