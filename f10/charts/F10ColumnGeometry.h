#pragma once

#include "platform/graphics/Geometry.h"

#include <string>
#include <vector>

// The column chart's geometry, worked out apart from its views: spacing from the width, the plot's scale from the
// height and the line heights of the chart's fonts, one column per amount. No amounts: no columns.
namespace F10ColumnGeometry {

// One-line heights of "000" in the chart's fonts.
struct LineHeights {
    double mainTitle = 0, name = 0, value = 0, sub = 0;
};

struct Column {
    double x = 0, width = 0, centre = 0;
    platform::Point from, to; // the stroke, out of the zero line
    bool positive = true;
    platform::Rect nameFrame;
    // The value label's frame for a label of this height.
    platform::Rect valueFrame(double labelHeight) const;
    double zeroY = 0;
    double gap = 0;
};

struct Layout {
    double widthInterval = 0;  // wI
    double heightInterval = 0; // hI
    double scale = 0;          // points per amount unit
    double zeroY = 0;
    std::vector<Column> columns;
};

double widthInterval(double width);
Layout layout(const std::vector<double>& values, platform::Size size, const LineHeights& lines);
// The value label's text at a count-up fraction.
std::string countedText(double value, double fraction);

} // namespace F10ColumnGeometry
