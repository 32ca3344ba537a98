/*
 * Compares, searches, splits and rejoins UTF-8 text. Comparing and finding work on UTF-16 copies
 * made by folded, so their order and offsets are in UTF-16 units, while the prefix and suffix
 * tests, splitting and replacing work on the bytes and are case-sensitive. An empty search text is
 * never found, and splitting or replacing by an empty one leaves the text whole.
 */
#include "platform/core/Text.h"

#include "platform/core/detail/TextUtf8.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace platform::text {

using namespace detail;

// --- Comparison and search -----------------------------------------------------------------------

namespace {

// Folds one unit to one unit, so offsets found in the folded copy also fit the unfolded UTF-16
// text. Surrogates are left alone because half a pair is not a character; letters outside the BMP
// therefore stay case-sensitive.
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
        // Digit runs compare as whole numbers: in "file2" and "file10" the runs have 1 and 2
        // digits, so the first sorts lower. Comparing lengths and then digits builds no integer,
        // so long runs cannot overflow.
        if (numeric && isDigit16(ua[i]) && isDigit16(ub[j])) {
            size_t ei = i, ej = j;
            while (ei < ua.size() && isDigit16(ua[ei])) ++ei;
            while (ej < ub.size() && isDigit16(ub[ej])) ++ej;
            // Leading zeros are skipped but the last digit stays, so "007" and "7" come out equal
            // and "000" counts as "0".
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
    // The size test also keeps t.size() - p.size() below from wrapping around.
    if (p.empty() || p.size() > t.size()) return {};
    size_t at = std::u16string::npos;
    if (options & Backwards) {
        // Both options together test only the end of the text: "lo" in "Hello" gives offset 3,
        // length 2.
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
    // Without the size test the subtraction would wrap and substr would throw.
    return !suffix.empty() && text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string lowercase(std::string_view text) {
    auto u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    std::string out;
    // The root locale keeps the result independent of the user's language, such as the Turkish
    // dotless i.
    u.toLower(icu::Locale::getRoot()).toUTF8String(out);
    return out;
}

std::string uppercase(std::string_view text) {
    auto u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    std::string out;
    // Full case mapping can lengthen the text: "ß" becomes "SS".
    u.toUpper(icu::Locale::getRoot()).toUTF8String(out);
    return out;
}

// Empty pieces are kept: ",a," split at "," gives "", "a" and "", so joined with the same
// separator restores the text.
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
        // Goes on behind the match, so matches do not overlap and the replacement is not searched
        // again: "aaa" with "aa" replaced by "b" gives "ba".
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

} // namespace platform::text
