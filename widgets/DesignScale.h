#pragma once

// Lengths written for the 375-point design width, and the screen insets the widgets place panels by.
namespace design_scale {

// L itself below 375 points of screen width; from 375 up the whole part of width / 375 x L.
double scaled(double length);
// 44 on a notch screen (Screen::hasNotch) either way round, else 20.
double topInset();
// 34 on a notch screen either way round, else 0.
double bottomInset();
double screenWidth();
double screenHeight();
// How much wider (taller) than the 375 x 667 design the screen is; never below 1.
double widthFactor();
double heightFactor();

} // namespace design_scale
