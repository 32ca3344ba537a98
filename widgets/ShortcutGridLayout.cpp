/*
 * Works out the button frames of a paged grid from plain numbers, and finds a button again by its
 * function key. The constructor computes everything at once, so a new width or count needs a new
 * layout.
 */
#include "widgets/ShortcutGridLayout.h"

#include "platform/ui/View.h"
#include "widgets/NUV_imgLabelButton.h"

#include <algorithm>
#include <cmath>

ShortcutGridLayout::ShortcutGridLayout(const ShortcutGridMetrics& m, double width, int64_t rows, int64_t columns,
                                       size_t count) {
    const int64_t lines = std::max<int64_t>(1, rows), n = std::max<int64_t>(1, columns);
    const int64_t perPage = lines * n;
    // With width 375, four columns, gaps of 10 and margins of 15 this is 315 / 4 + 1 = 79.75, cut
    // to 79.
    const double w = std::trunc((width - m.columnGap * double(n - 1) - 2 * m.sideMargin) / double(n) + 1);
    const double h = w + m.labelAllowance + 1;
    frames.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // In 2 rows of 4, item 9 falls on page 1 with k 1: row 0, column 1.
        const int64_t index = int64_t(i), page = index / perPage, k = index % perPage;
        const int64_t row = k / n, column = k % n;
        const double x = m.sideMargin + double(column) * (m.columnGap + w) + width * double(page) - m.leftShift;
        const double y = m.topInset + double(row) * (m.rowGap + h) - m.upShift;
        frames.emplace_back(x, y, w, h);
    }
    gridHeight = m.topInset + (m.rowGap + h) * double(lines - 1) + h - m.upShift;
    // Rounds up: 9 items at 8 a page make 2 pages, no items make 0.
    pages = (int64_t(count) + perPage - 1) / perPage;
}

std::shared_ptr<NUV_imgLabelButton> ShortcutGridLayout::buttonWithFunKey(platform::ui::View& holder, int64_t tagBase,
                                                                         size_t count, const std::string& funNum) {
    for (size_t i = 0; i < count; ++i) {
        auto button = std::dynamic_pointer_cast<NUV_imgLabelButton>(holder.viewWithTag(tagBase + int64_t(i)));
        if (button && button->strFuncNum == funNum) return button;
    }
    return nullptr;
}
