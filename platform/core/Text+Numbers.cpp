/*
 * Turns text into numbers in two ways. The leading-number readers scan ASCII characters by hand
 * and always return something: integerValue does the work for intValue and longLongValue, and
 * doubleValue does it for floatValue. decimalNumber and scanHexInt return an empty optional when
 * the text holds no number they accept. Only decimalNumber depends on a locale, and its formatter
 * cache is the one piece of state kept between calls.
 */
#include "platform/core/Text.h"

#include "platform/core/detail/TextUtf8.h"

#include "platform/core/Device.h"

#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>

namespace platform::text {

using namespace detail;

// --- Leading-number readers ----------------------------------------------------------------------

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Returns s.size() when the rest is all white space, so callers must check the index before they
// read.
size_t skipSpace(std::string_view s, size_t i = 0) {
    while (i < s.size() && isSpace(s[i])) ++i;
    return i;
}

} // namespace

int64_t integerValue(std::string_view text) {
    size_t i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        // Tests before multiplying, so magnitude never passes 2^63, the size of INT64_MIN. At
        // 922337203685477580 a next digit 8 still fits, while 9 lowers the limit to ...579 and
        // sets overflow. Later digits are then read but no longer counted.
        if (magnitude > (uint64_t(INT64_MAX) + 1 - (text[i] - '0')) / 10) overflow = true;
        if (!overflow) magnitude = magnitude * 10 + uint64_t(text[i] - '0');
    }
    if (negative) {
        if (overflow || magnitude > uint64_t(INT64_MAX) + 1) return INT64_MIN;
        // 2^63 does not fit in int64_t, so this one value is returned directly instead of being
        // negated.
        return magnitude == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -int64_t(magnitude);
    }
    if (overflow || magnitude > uint64_t(INT64_MAX)) return INT64_MAX;
    return int64_t(magnitude);
}

int32_t intValue(std::string_view text) {
    int64_t v = integerValue(text);
    // Narrowing without the clamp would wrap: "3000000000" gives 2147483647 here, not a negative
    // number.
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

int64_t longLongValue(std::string_view text) { return integerValue(text); }

double doubleValue(std::string_view text) {
    size_t i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The number is measured first and converted later. from_chars rejects a leading plus and
    // would accept words such as "inf", so it gets only the span from here to i.
    const size_t start = i;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    // A lone point or sign has no digits and ends here, while ".5" and "5." both go on.
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        // The exponent counts only if a digit follows. For "2em" i stays at the "e" and the result
        // is 2.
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
        // The e < i test ignores an "e" in the trailing text. "1e-400" becomes 0 and "1e400"
        // infinity.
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
    // A reference into the map, so filling it below also fills the cache. After a failed creation
    // the entry stays null and the next call tries again.
    auto& format = formatters[loc];
    if (!format) {
        UErrorCode status = U_ZERO_ERROR;
        format.reset(
            icu::NumberFormat::createInstance(icu::Locale::createCanonical(loc.c_str()), UNUM_DECIMAL, status));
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
    // ICU stops quietly at the first character it cannot use, so the end position must be compared
    // with the full length, both in UTF-16 units. "42abc" stops at 2 of 5 and is refused.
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
    // The prefix is skipped only when a hex digit follows it. In "0xg" the leading "0" is itself
    // the number, so the result is 0 rather than nothing.
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') && i + 2 < text.size() &&
        hexDigit(text[i + 2]) >= 0)
        i += 2;
    if (i >= text.size() || hexDigit(text[i]) < 0) return std::nullopt;
    uint64_t v = 0;
    for (; i < text.size() && hexDigit(text[i]) >= 0; ++i) {
        v = v * 16 + uint64_t(hexDigit(text[i]));
        // Pinning v just above the limit keeps the next v * 16 far inside 64 bits, however many
        // digits follow.
        if (v > 0xFFFFFFFFull) v = 0x100000000ull; // saturate, keep reading the digits
    }
    return uint32_t(std::min<uint64_t>(v, 0xFFFFFFFFull));
}

} // namespace platform::text
