/*
 * Expands printf-style formats over a vector of typed arguments instead of C varargs. formatArgs
 * scans the format once, copies plain text, fills a Directive and takes an argument for it;
 * formatOne then coerces the argument to what the conversion needs and prints it. Numbers go to
 * snprintf through a directive rebuilt by cDirective, while text and characters are padded by pad.
 * An argument of another kind is converted, and a missing one prints nothing.
 */
#include "platform/core/Text.h"

#include "platform/core/detail/TextUtf8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::text {

using namespace detail;

// --- Formatting ----------------------------------------------------------------------------------

namespace {

// One parsed directive without its argument position. A width or precision of -1 means not given,
// which differs from 0, a valid precision.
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
        // Casting NaN or a double outside the int64_t range is undefined in C++, so such values
        // become 0 or the nearest limit. Others are cut toward zero, 2.9 to 2.
        if (std::isnan(a.d)) return 0;
        if (a.d >= 9.2233720368547758e18) return INT64_MAX;
        if (a.d <= -9.2233720368547758e18) return INT64_MIN;
        return int64_t(a.d);
    case FormatArg::Kind::Text: return integerValue(a.s);
    case FormatArg::Kind::ValueRef:
        // A string held in a Value is parsed like a plain text argument; asInteger serves the
        // other values.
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
    // The fill is spaces even when the directive has the 0 flag; only "-" matters here, and it
    // puts the fill behind the text.
    std::string fill(size_t(directive.width) - len, ' ');
    return directive.flags.find('-') != std::string::npos ? s + fill : fill + s;
}

// The value's C type must match the length and conversion in the directive, so callers cast it to
// the type that their tail names.
std::string printfWith(const std::string& directive, auto value) {
    char small[128];
    int n = std::snprintf(small, sizeof small, directive.c_str(), value);
    if (n < 0) return "";
    if (size_t(n) < sizeof small) return std::string(small, size_t(n));
    // snprintf returned the full length without the terminator: 200 characters need a second pass
    // into 201 bytes, and the resize then drops the NUL.
    std::string big(size_t(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), directive.c_str(), value);
    big.resize(size_t(n));
    return big;
}

// The length modifier of the format is left out on purpose: the caller supplies the one for the
// type it really passes, so "%hd" is printed through "%lld".
std::string cDirective(const Directive& s, const char* lengthAndConversion) {
    std::string out = "%" + s.flags;
    if (s.width >= 0) out += std::to_string(s.width);
    if (s.precision >= 0) out += "." + std::to_string(s.precision);
    return out + lengthAndConversion;
}

// 0 means that no modifier was given; any modifier other than "h" and "hh" counts as 64 bits.
int explicitBits(const std::string& length) {
    if (length == "hh") return 8;
    if (length == "h") return 16;
    if (length.empty()) return 0;
    return 64;
}

std::string formatOne(const Directive& directive, const FormatArg* arg) {
    // Stands in so that the reference can bind when there is no argument. A missing argument
    // prints nothing, whereas a null text prints "(null)" under "%@" and 0 under "%d".
    static const FormatArg none(nullptr);
    const FormatArg& a = arg ? *arg : none;
    switch (directive.conversion) {
    case 'd':
    case 'i':
    case 'D': {
        if (!arg) return "";
        int64_t v = argAsSigned(a);
        int bits = explicitBits(directive.length);
        // Narrows as C would: 200 under "%hhd" prints -56.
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
        // Without a modifier an integer keeps its own width, so -1 with 32 bits prints under "%x"
        // as eight f digits, not sixteen. The mask is skipped at 64 because shifting a 64-bit
        // value by 64 is undefined.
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
        // The length modifier is dropped, "L" included, because the value passed is a double.
        const char tail[] = {directive.conversion, '\0'};
        return printfWith(cDirective(directive, tail), argAsReal(a));
    }
    case 'c':
    case 'C': {
        if (!arg) return "";
        int64_t cp = argAsSigned(a);
        std::string out;
        // Zero, surrogates and values past U+10FFFF give no character, but a width is still filled
        // with spaces.
        if (cp > 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) appendUtf8(out, char32_t(cp));
        return pad(out, directive);
    }
    case 's':
    case 'S':
    case '@': {
        if (!arg) return "";
        std::string s = argAsText(a);
        // Cut before padding: "%5.2@" with "abcd" gives three spaces and "ab".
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
    // An explicit position does not advance next, so in "%2$@ %@" the second directive takes the
    // first argument.
    auto take = [&](std::optional<size_t> position) -> const FormatArg* {
        size_t index = position ? *position : next++;
        return index < args.size() ? &args[index] : nullptr;
    };
    // The cap keeps n from overflowing on long digit runs and bounds the size of the output. All
    // digits are still consumed, and no digits give 0, so "%.f" means precision 0.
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
            // Reads ahead on a copy of i, because digits without a "$" are flags and a width:
            // "%05d" reads 5 here, then starts again at the 0. Positions count from 1, so 0 is not
            // taken as one.
            size_t j = i;
            int n = readNumber(j);
            if (j > i && j < fmt.size() && fmt[j] == '$' && n > 0) {
                position = size_t(n - 1);
                i = j + 1;
            }
        }
        while (i < fmt.size() && std::string_view("-+ #0'").find(fmt[i]) != std::string_view::npos) {
            // The grouping flag is accepted but not passed on, so digits are printed ungrouped.
            if (fmt[i] != '\'') directive.flags += fmt[i];
            ++i;
        }
        // Stars take their arguments before the value does: "%*.*f" uses width, precision and
        // value in that order. A width of -8 means left-aligned in 8, and a negative precision
        // counts as not given.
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
        // The format ended inside a directive, so its text is kept from the "%" on: "50%" stays
        // "50%".
        if (i >= fmt.size()) {
            out.append(fmt.substr(start));
            break;
        }
        directive.conversion = fmt[i++];
        // This test comes before take, so an unknown conversion does not use up a value argument
        // and later directives keep theirs.
        if (std::string_view("diDuUoOxXfFeEgGaAcCsS@p").find(directive.conversion) == std::string_view::npos) {
            // Not a conversion: keep the text as written ("%n" included, which never writes memory here).
            out.append(fmt.substr(start, i - start));
            continue;
        }
        out += formatOne(directive, take(position));
    }
    return out;
}

} // namespace platform::text
