#pragma once

#include "platform/graphics/Geometry.h"

#include <cstdint>

// The framework Me screen's sizes, apart from its views so they can be checked for any screen width W. Lengths are
// written for the 375-point design: a scaled length is used as written below 375 points, else multiplied by W / 375
// and truncated.
namespace me_screen_layout {

double scaled(double width, double length);
// The title's top: 36 below 375 points, else trunc(W x 36.5 / 375).
double titleTop(double width);
// The login button and the side of its icon.
platform::Rect loginButton(double width);
double loginIconSide(double width);
// The avatar button: a square of 118 below 375 points, else trunc(W x 98 / 375) + 20, centred.
platform::Rect avatarButton(double width);

// The two count buttons along the header's bottom, the rows inside them and the divider between them, for a
// header of that height whose count text is countHeight high in the big font and captionHeight in the small one.
struct CountArea {
    platform::Rect choices;
    platform::Rect tracks;
    platform::Rect countLabel;   // inside either button
    platform::Rect captionLabel; // inside either button
    platform::Rect divider;      // in the header
};
CountArea countArea(double width, double headerHeight, double countHeight, double captionHeight);

// 75 for the first row of the first section, 40 for the others; both scaled.
double rowHeight(double width, int64_t section, int64_t row);
// 20 for the first section, 9 for the others; both scaled.
double sectionHeaderHeight(double width, int64_t section);
// The second line of a section's header: 8 below 375 points, else trunc(W x 8.5 / 375).
double sectionHeaderSecondLine(double width);

// The account-opening row for a caption measuring captionWidth x captionHeight in the row's font.
struct OpenAccountRow {
    platform::Rect banner;
    platform::Rect caption;
    platform::Rect button;
};
OpenAccountRow openAccountRow(double width, double captionWidth, double captionHeight);

} // namespace me_screen_layout
