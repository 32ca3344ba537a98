#pragma once

#include <compare>
#include <cstdint>

namespace platform {

// A position in a table or collection: a section and a row (item) within it. Ordered section first.
struct IndexPath {
    int64_t section = 0;
    int64_t row = 0;

    static IndexPath forRow(int64_t row, int64_t section) { return {section, row}; }
    static IndexPath forItem(int64_t item, int64_t section) { return {section, item}; }
    int64_t item() const { return row; }

    auto operator<=>(const IndexPath&) const = default;
};

} // namespace platform
