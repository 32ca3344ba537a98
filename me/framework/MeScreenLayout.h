#pragma once

#include "platform/graphics/Geometry.h"

#include <cstdint>

// The framework Me screen's sizes, apart from its views so they can be checked for any screen width W. Lengths are
// written for the 375-point design: a scaled length is used as written below 375 points of design width D, else
// multiplied by D / 375 and truncated. D is the screen's short side, so a phone on its side keeps its upright sizes
// and shows more rows instead of one header; W, the screen's own width, only places and centres.
namespace me_screen_layout {

// D for a screen of that width and height.
double designWidth(double width, double height);
double scaled(double design, double length);
// The title's top: 36 below 375 points, else trunc(D x 36.5 / 375).
double titleTop(double design);
// The login button, centred on a screen W wide, and the side of its icon.
platform::Rect loginButton(double width, double design);
double loginIconSide(double design);
// The avatar button: a square of 118 below 375 points, else trunc(D x 98 / 375) + 20, centred.
platform::Rect avatarButton(double width, double design);

// The two count buttons along the header's bottom, the rows inside them and the divider between them, for a
// header of that height whose count text is countHeight high in the big font and captionHeight in the small one.
struct CountArea {
    platform::Rect choices;
    platform::Rect tracks;
    platform::Rect countLabel;   // inside either button
    platform::Rect captionLabel; // inside either button
    platform::Rect divider;      // in the header
};
CountArea countArea(double width, double design, double headerHeight, double countHeight, double captionHeight);

// 75 for the first row of the first section, 40 for the others; both scaled.
double rowHeight(double design, int64_t section, int64_t row);
// 20 for the first section, 9 for the others; both scaled.
double sectionHeaderHeight(double design, int64_t section);
// The second line of a section's header: 8 below 375 points, else trunc(D x 8.5 / 375).
double sectionHeaderSecondLine(double design);

// The account-opening row for a caption measuring captionWidth x captionHeight in the row's font.
struct OpenAccountRow {
    platform::Rect banner;
    platform::Rect caption;
    platform::Rect button;
};
OpenAccountRow openAccountRow(double width, double design, double captionWidth, double captionHeight);

} // namespace me_screen_layout
