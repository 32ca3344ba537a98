/*
 * Turns amounts and a chart size into column positions. The spacing comes from the width, the
 * scale from the height the text lines leave over, and the columns are then placed from both. The
 * value labels get their frame and their text from here too.
 */
#include "f10/charts/F10ColumnGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace F10ColumnGeometry {

platform::Rect Column::valueFrame(double labelHeight) const {
    // The label stands across the zero line from its bar, 5 points off: below it for a positive
    // amount, above it for a negative one.
    const double y = positive ? zeroY + 5 : zeroY - 5 - labelHeight;
    return {x - gap / 2, y, width + gap, labelHeight};
}

double widthInterval(double width) { return width / 12.8; }

Layout layout(const std::vector<double>& values, platform::Size size, const LineHeights& lines) {
    Layout out;
    out.widthInterval = widthInterval(size.width);
    out.heightInterval = out.widthInterval * 4 / 5;
    if (values.empty()) return out;
    const double wI = out.widthInterval, hI = out.heightInterval;
    const auto [minIt, maxIt] = std::minmax_element(values.begin(), values.end());
    // The line height counts as an amount, so the plot always reaches that far above and below zero.
    const double top = std::max(*maxIt, lines.value);
    const double bottom = std::min(*minIt, -lines.value);
    const double span = top + std::abs(bottom);
    // Three hI gaps part title, plot, names and legend. With amounts 100 and -40 and 280 points
    // left for the plot, scale is 2 and zero lies 200 below the plot's top.
    out.scale = span > 0 ? (size.height - lines.mainTitle - lines.name - lines.sub - 3 * hI) / span : 0;
    out.zeroY = lines.mainTitle + hI + top * out.scale;
    const double n = double(values.size());
    // Two wI at either edge and one between neighbours make n + 3: at width 320 with 5 amounts, wI
    // is 25 and a bar is 24 wide.
    const double barW = (size.width - wI * (n + 3)) / n;
    for (size_t i = 0; i < values.size(); ++i) {
        const double v = values[i];
        Column c;
        c.x = barW * double(i) + wI * (double(i) + 2);
        c.width = barW;
        c.centre = c.x + barW / 2;
        c.positive = v >= 0;
        c.zeroY = out.zeroY;
        c.gap = wI;
        if (c.positive) {
            c.from = {c.centre, out.zeroY - 1};
            c.to = {c.centre, lines.mainTitle + hI + out.scale * (top - v) - 1};
        } else {
            c.from = {c.centre, out.zeroY + 1};
            c.to = {c.centre, out.zeroY + out.scale * std::abs(v)};
        }
        c.nameFrame = {c.x - wI / 2, size.height - lines.sub - hI - lines.name, barW + wI, lines.name};
        out.columns.push_back(c);
    }
    return out;
}

std::string countedText(double value, double fraction) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value * fraction);
    return text;
}

} // namespace F10ColumnGeometry
