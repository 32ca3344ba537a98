#include "me/framework/MeScreenLayout.h"

#include <cmath>

namespace me_screen_layout {

namespace {

// Below 375 points the length as written, else the truncated share of the width.
double atLeastDesign(double width, double below, double share) {
    return width < 375 ? below : std::trunc(width * share / 375);
}

} // namespace

double scaled(double width, double length) { return atLeastDesign(width, length, length); }

double titleTop(double width) { return atLeastDesign(width, 36, 36.5); }

double loginIconSide(double width) { return scaled(width, 98); }

platform::Rect loginButton(double width) {
    const double side = loginIconSide(width) + 20;
    return {(width - side) / 2, scaled(width, 100), side, side};
}

platform::Rect avatarButton(double width) {
    const double side = width < 375 ? 118 : std::trunc(width * 98 / 375) + 20;
    return {(width - side) / 2, scaled(width, 100), side, side};
}

CountArea countArea(double width, double headerHeight, double countHeight, double captionHeight) {
    const double gap = scaled(width, 12), bottom = scaled(width, 20), side = scaled(width, 15);
    const double height = countHeight + captionHeight + gap;
    const double buttonWidth = width / 2 - side;
    const double top = headerHeight - height - bottom;
    const double dividerHeight = scaled(width, 66);
    return {
        {side, top, buttonWidth, height},
        {side + buttonWidth, top, buttonWidth, height},
        {0, 0, buttonWidth, countHeight},
        {0, countHeight + gap, buttonWidth, captionHeight},
        {(width - 1) / 2, headerHeight - bottom - dividerHeight, 1, dividerHeight},
    };
}

double rowHeight(double width, int64_t section, int64_t row) {
    return scaled(width, section == 0 && row == 0 ? 75 : 40);
}

double sectionHeaderHeight(double width, int64_t section) { return scaled(width, section == 0 ? 20 : 9); }

double sectionHeaderSecondLine(double width) { return atLeastDesign(width, 8, 8.5); }

OpenAccountRow openAccountRow(double width, double captionWidth, double captionHeight) {
    const double margin = scaled(width, 15), inset = scaled(width, 3);
    const double rowHeight = scaled(width, 75);
    const double bannerWidth = atLeastDesign(width, 78, 78.5);
    const double x = width - 3 * margin - captionWidth - scaled(width, 25);
    const double top = scaled(width, 7) + scaled(width, 5);
    const double buttonWidth = scaled(width, 111);
    const double gap = atLeastDesign(width, 4, 4.5), buttonHeight = atLeastDesign(width, 26, 26.5);
    return {
        {margin, inset, bannerWidth, rowHeight - 2 * inset},
        {x, top, buttonWidth, captionHeight},
        {x, top + captionHeight + gap, buttonWidth, buttonHeight},
    };
}

} // namespace me_screen_layout
