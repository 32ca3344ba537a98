#include "foundation/VersionCompare.h"

#include <algorithm>

using platform::text::Ordering;

namespace {

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits by value without converting, so any length compares: leading zeros dropped, then the longer run is
// the larger, then the digits in order.
Ordering compareDigits(std::string_view a, std::string_view b) {
    a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
    b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
    if (a.size() != b.size()) return a.size() < b.size() ? Ordering::Ascending : Ordering::Descending;
    int c = a.compare(b);
    return c < 0 ? Ordering::Ascending : c > 0 ? Ordering::Descending : Ordering::Same;
}

std::string_view nextSegment(std::string_view& rest) {
    auto point = rest.find('.');
    std::string_view segment = rest.substr(0, point);
    rest = point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);
    return segment;
}

} // namespace

Ordering compareVersions(std::string_view a, std::string_view b, VersionCase letterCase) {
    const unsigned textOptions =
        letterCase == VersionCase::Insensitive ? unsigned(platform::text::CaseInsensitive) : 0u;
    bool aDone = a.empty(), bDone = b.empty();
    while (!aDone && !bDone) {
        // A text ending in a point still has its empty last segment.
        aDone = a.find('.') == std::string_view::npos;
        bDone = b.find('.') == std::string_view::npos;
        std::string_view sa = nextSegment(a), sb = nextSegment(b);
        Ordering order =
            allDigits(sa) && allDigits(sb) ? compareDigits(sa, sb) : platform::text::compare(sa, sb, textOptions);
        if (order != Ordering::Same) return order;
    }
    if (aDone && bDone) return Ordering::Same;
    return aDone ? Ordering::Ascending : Ordering::Descending;
}
