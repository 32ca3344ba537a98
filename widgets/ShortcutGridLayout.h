#pragma once

#include "platform/graphics/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class View;
}
class NUV_imgLabelButton;

// The lengths of a paged shortcut grid at the current screen width.
struct ShortcutGridMetrics {
    double sideMargin, columnGap, topInset, rowGap, labelAllowance, leftShift, upShift, indicatorRow;
};

// Where the buttons of a paged shortcut grid go: equal buttons in rows and columns, a page a view's width, the
// pages side by side. Rows or columns below 1 count as 1. Shared by the home page's grid and the user centre's.
struct ShortcutGridLayout {
    ShortcutGridLayout(const ShortcutGridMetrics& metrics, double width, int64_t rows, int64_t columns, size_t count);

    std::vector<platform::Rect> frames; // one per item, in item order
    double gridHeight = 0;              // of one page of rows, without an indicator
    int64_t pages = 0;

    // The first button among the tags tagBase .. tagBase + count - 1 inside the holder whose function key is
    // funNum.
    static std::shared_ptr<NUV_imgLabelButton> buttonWithFunKey(platform::ui::View& holder, int64_t tagBase,
                                                                size_t count, const std::string& funNum);
};
