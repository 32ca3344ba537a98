#include "me/framework/MeScreenLayout.h"

#include "widgets/DesignScale.h"

#include <algorithm>
#include <cmath>

namespace me_screen_layout {

namespace {

// Below 375 points the length as written, else the truncated share of the width.
double atLeastDesign(double design, double below, double share) {
    return design_scale::scaledFor(design, share, below);
}

} // namespace

double designWidth(double width, double height) { return std::min(width, height); }

double scaled(double design, double length) { return atLeastDesign(design, length, length); }

double titleTop(double design) { return atLeastDesign(design, 36, 36.5); }

double loginIconSide(double design) { return scaled(design, 98); }

platform::Rect loginButton(double width, double design) {
    const double side = loginIconSide(design) + 20;
    return {(width - side) / 2, scaled(design, 100), side, side};
}

platform::Rect avatarButton(double width, double design) {
    const double side = design_scale::scaledFor(design, 98) + 20;
    return {(width - side) / 2, scaled(design, 100), side, side};
}

CountArea countArea(double width, double design, double headerHeight, double countHeight, double captionHeight) {
    const double gap = scaled(design, 12), bottom = scaled(design, 20), side = scaled(design, 15);
    const double height = countHeight + captionHeight + gap;
    const double buttonWidth = width / 2 - side;
    const double top = headerHeight - height - bottom;
    const double dividerHeight = scaled(design, 66);
    return {
        {side, top, buttonWidth, height},
        {side + buttonWidth, top, buttonWidth, height},
        {0, 0, buttonWidth, countHeight},
        {0, countHeight + gap, buttonWidth, captionHeight},
        {(width - 1) / 2, headerHeight - bottom - dividerHeight, 1, dividerHeight},
    };
}

double rowHeight(double design, int64_t section, int64_t row) {
    return scaled(design, section == 0 && row == 0 ? 75 : 40);
}

double sectionHeaderHeight(double design, int64_t section) { return scaled(design, section == 0 ? 20 : 9); }

double sectionHeaderSecondLine(double design) { return atLeastDesign(design, 8, 8.5); }

OpenAccountRow openAccountRow(double width, double design, double captionWidth, double captionHeight) {
    const double margin = scaled(design, 15), inset = scaled(design, 3);
    const double rowHeight = scaled(design, 75);
    const double bannerWidth = atLeastDesign(design, 78, 78.5);
    const double x = width - 3 * margin - captionWidth - scaled(design, 25);
    const double top = scaled(design, 7) + scaled(design, 5);
    const double buttonWidth = scaled(design, 111);
    const double gap = atLeastDesign(design, 4, 4.5), buttonHeight = atLeastDesign(design, 26, 26.5);
    return {
        {margin, inset, bannerWidth, rowHeight - 2 * inset},
        {x, top, buttonWidth, captionHeight},
        {x, top + captionHeight + gap, buttonWidth, buttonHeight},
    };
}

} // namespace me_screen_layout
