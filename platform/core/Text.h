#pragma once

#include "platform/core/Value.h"

#include <bitset>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Text helpers with the phone system's string semantics. Texts are UTF-8 std::strings; lengths and
// indexes that the app sees count UTF-16 code units, as the phone system's strings do.
namespace platform::text {

inline constexpr size_t kNotFound = std::numeric_limits<size_t>::max();

// A range in UTF-16 units; location kNotFound means "not found".
struct Range {
    size_t location = kNotFound;
    size_t length = 0;
    bool found() const { return location != kNotFound; }
    bool operator==(const Range&) const = default;
};

// --- UTF-8 / UTF-16 -----------------------------------------------------------------------------

bool isValidUtf8(std::string_view text);
// Invalid UTF-8 bytes and lone surrogates become U+FFFD.
std::u16string toUtf16(std::string_view text);
std::string fromUtf16(std::u16string_view units);

size_t length(std::string_view text); // in UTF-16 units
// The UTF-16 unit at index; nothing past the end.
std::optional<char16_t> characterAt(std::string_view text, size_t index);
// Units [location, location + length), clamped to the text. A cut through a surrogate pair gives U+FFFD.
std::string substring(std::string_view text, size_t location, size_t length);
std::string substringFrom(std::string_view text, size_t index); // empty when index >= length
std::string substringTo(std::string_view text, size_t index);   // the whole text when index >= length
// Replaces the units of the range (clamped) with the replacement.
std::string replacingRange(std::string_view text, Range range, std::string_view replacement);

// --- Leading-number readers ----------------------------------------------------------------------
// After optional white space and a sign, the leading decimal number; trailing text is ignored and a
// text without a number gives 0. Out-of-range integers saturate.

int64_t integerValue(std::string_view text);
int32_t intValue(std::string_view text);
int64_t longLongValue(std::string_view text);
double doubleValue(std::string_view text); // digits, a point, an exponent
float floatValue(std::string_view text);
// YES when the first character after white space, a sign and leading zeros is Y, y, T, t or 1-9.
bool boolValue(std::string_view text);
// The whole text read as a decimal number in the locale's decimal style (grouping separators allowed), as
// the phone system's decimal number formatter reads it: an integer Value when it has no fraction, else a
// real; nothing when any of the text is not part of the number ("42abc"). locale "" is the device's.
std::optional<Value> decimalNumber(std::string_view text, const std::string& locale = "");
// Hex reading: skips white space, an optional "0x"/"0X", saturates at 0xFFFFFFFF; nothing without digits.
std::optional<uint32_t> scanHexInt(std::string_view text);

// --- Formatting ----------------------------------------------------------------------------------

// One argument of format(). Integers remember their width, so "%x" of -1 as int gives "ffffffff".
struct FormatArg {
    enum class Kind { Signed, Unsigned, Real, Text, NullText, ValueRef };
    Kind kind = Kind::NullText;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0;
    int bits = 64;
    std::string_view s;
    const Value* value = nullptr;

    FormatArg(std::nullptr_t) {}
    FormatArg(bool b) : kind(Kind::Signed), i(b ? 1 : 0), bits(8) {}
    FormatArg(char c) : kind(Kind::Signed), i(static_cast<unsigned char>(c)), bits(8) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char> &&
                                            !std::is_same_v<T, bool>,
                                        int> = 0>
    FormatArg(T v) : kind(Kind::Signed), i(int64_t(v)), bits(int(sizeof(T) * 8)) {}
    template <class T,
              std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>, int> = 0>
    FormatArg(T v) : kind(Kind::Unsigned), u(uint64_t(v)), bits(int(sizeof(T) * 8)) {}
    FormatArg(double v) : kind(Kind::Real), d(v) {}
    FormatArg(float v) : kind(Kind::Real), d(double(v)) {}
    FormatArg(const char* v) : kind(v ? Kind::Text : Kind::NullText), s(v ? v : "") {}
    FormatArg(const std::string& v) : kind(Kind::Text), s(v) {}
    FormatArg(std::string_view v) : kind(Kind::Text), s(v) {}
    FormatArg(const std::optional<std::string>& v) : kind(v ? Kind::Text : Kind::NullText) {
        if (v) s = *v;
    }
    FormatArg(const Value& v) : kind(Kind::ValueRef), value(&v) {}
    // A missing value (a failed find()) prints "(null)" under "%@".
    FormatArg(const Value* v) : kind(v ? Kind::ValueRef : Kind::NullText), value(v) {}
};

// printf-style formatting with "%@" (a Value's description, a text, a number's text; "(null)" for a
// missing value). Arguments are type-checked by kind: a number given to "%@" prints as the phone system's
// number text, a real given to "%d" is truncated, an integer given to "%f" is converted. "%n$" positions,
// "*" widths and precisions, and the length modifiers hh h l ll q z t j L are understood; a missing
// argument prints nothing.
std::string formatArgs(std::string_view format, const std::vector<FormatArg>& args);

template <class... Args>
std::string format(std::string_view fmt, const Args&... args) {
    return formatArgs(fmt, std::vector<FormatArg>{FormatArg(args)...});
}

// --- Comparison and search -----------------------------------------------------------------------

// The phone system's option values.
enum CompareOptions : unsigned {
    CaseInsensitive = 1,
    Literal = 2,
    Backwards = 4,
    Anchored = 8,
    Numeric = 64,
};

enum class Ordering : int { Ascending = -1, Same = 0, Descending = 1 };

// Compares by UTF-16 units; CaseInsensitive folds case; Numeric compares runs of digits by value.
Ordering compare(std::string_view a, std::string_view b, unsigned options = 0);
inline Ordering caseInsensitiveCompare(std::string_view a, std::string_view b) {
    return compare(a, b, CaseInsensitive);
}
bool equalsIgnoringCase(std::string_view a, std::string_view b);
// The range (UTF-16 units) of part in text; CaseInsensitive, Backwards and Anchored are honoured.
// An empty part is never found.
Range rangeOf(std::string_view text, std::string_view part, unsigned options = 0);
bool contains(std::string_view text, std::string_view part, unsigned options = 0);
bool hasPrefix(std::string_view text, std::string_view prefix);
bool hasSuffix(std::string_view text, std::string_view suffix);
std::string lowercase(std::string_view text);
std::string uppercase(std::string_view text);
std::vector<std::string> components(std::string_view text, std::string_view separator);
std::string replacingOccurrences(std::string_view text, std::string_view target, std::string_view replacement);
std::string joined(const std::vector<std::string>& parts, std::string_view separator);

// --- Trimming ------------------------------------------------------------------------------------

// Character classes of the phone system: white space is tab and the Zs category; newlines are
// U+000A-U+000D, U+0085, U+2028, U+2029; controls are the Cc and Cf categories.
enum CharacterClass : unsigned {
    Whitespace = 1,
    Newlines = 2,
    Controls = 4,
    WhitespaceAndNewlines = Whitespace | Newlines,
};

bool isInClass(char32_t c, unsigned classes);
// Removes characters of the given classes from both ends.
std::string trimming(std::string_view text, unsigned classes = WhitespaceAndNewlines);

// --- Percent encoding ----------------------------------------------------------------------------

// The ASCII characters that may stay unescaped; every other byte (all of non-ASCII UTF-8) is escaped.
class AllowedCharacters {
public:
    AllowedCharacters() = default;
    static AllowedCharacters of(std::string_view characters);
    static AllowedCharacters alphanumerics();
    static AllowedCharacters unreserved(); // letters, digits, - . _ ~
    static AllowedCharacters urlQueryAllowed();
    static AllowedCharacters urlPathAllowed();
    static AllowedCharacters urlFragmentAllowed();
    static AllowedCharacters urlHostAllowed();
    static AllowedCharacters urlUserAllowed();
    static AllowedCharacters urlPasswordAllowed();

    AllowedCharacters adding(std::string_view characters) const;
    AllowedCharacters removing(std::string_view characters) const;
    bool allows(unsigned char c) const { return c < 128 && bits_.test(c); }

private:
    std::bitset<128> bits_;
};

// Each byte not allowed becomes "%" and two upper-case hex digits.
std::string percentEncode(std::string_view text, const AllowedCharacters& allowed);
// Every escape replaced by its byte; nothing when an escape is malformed or the result is not UTF-8.
std::optional<std::string> percentDecode(std::string_view text);

// --- Base64, digests, identifiers ----------------------------------------------------------------

// Standard alphabet with "=" fill. lineLength 64 or 76 breaks lines with CR LF, as the phone system does.
std::string base64Encode(const Data& bytes, int lineLength = 0);
std::string base64Encode(std::string_view bytes, int lineLength = 0);
// Strict: only alphabet characters and the fill, length a multiple of 4. With ignoreUnknown, characters
// outside the alphabet are skipped and missing fill is tolerated. Nothing when the text does not decode.
std::optional<Data> base64Decode(std::string_view text, bool ignoreUnknown = false);

std::string md5Hex(std::string_view bytes); // 32 lower-case hex digits
std::string hexString(const Data& bytes);   // lower-case, two digits a byte
// A random (version 4) UUID as upper-case text: XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX.
std::string uuidString();
bool isUuidString(std::string_view text);

// --- Paths ---------------------------------------------------------------------------------------

std::string appendingPathComponent(std::string_view path, std::string_view component);
std::string lastPathComponent(std::string_view path);
std::string deletingLastPathComponent(std::string_view path);
// The extension of the last component ("" when it has none, or the name starts with its only dot).
std::string pathExtension(std::string_view path);
std::string deletingPathExtension(std::string_view path);
std::string appendingPathExtension(std::string_view path, std::string_view extension);

} // namespace platform::text
