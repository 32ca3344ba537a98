#pragma once

#include "platform/graphics/Geometry.h"

// The framework Me tab's account-area sizes, apart from the views so they can be checked on any screen. Lengths are
// for the 375-point design width.
namespace me_account_area {

// The screens with the notch: 375 x 812 in either orientation.
bool isTallScreen(double width, double height);
// A: 300 below 375 points of the short side D, else trunc(256 x D / 375) + 44; then 44 more on the notched screens,
// else 20 more.
double height(double width, double height);

struct PhoneLine {
    platform::Rect button; // the whole line, a tap target
    platform::Rect label;  // the text inside the button
    platform::Rect pen;    // the edit icon right after the text
};
// The phone line for a text measuring textWidth x textHeight.
PhoneLine phoneLine(double textWidth, double textHeight);

struct CallButton {
    platform::Rect button;
    platform::Rect label;
    platform::Rect icon;
};
// The call button on the manager line (the line's frame in the area), its number measuring numberWidth x
// numberHeight: after the line with a 10-point gap, cut at the screen's right edge.
CallButton callButton(double screenWidth, const platform::Rect& managerLine, double numberWidth, double numberHeight);

} // namespace me_account_area
