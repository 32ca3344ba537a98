#pragma once

// Lengths written for the 375-point design width, and the screen insets the widgets place panels by.
namespace design_scale {

// L itself below 375 points of design width; from 375 up the whole part of width / 375 x L.
double scaled(double length);
// The whole part of width / 375 x L on every screen: narrower screens shrink L.
double ratioScaled(double length);
// For a width the caller gives (a view's, the short side): `below` under 375 points, else the whole part of
// width x L / 375. Written once here because screens scale their own widths by the same rule.
double scaledFor(double width, double length, double below);
inline double scaledFor(double width, double length) { return scaledFor(width, length, length); }
// Design width / 375 as it is, below 1 on narrow screens.
double widthRatio();
// The landscape chart designs grow with the screen's own width, its long side there: the ratio, and L below 375
// points of screen width, else the whole part of that ratio x L.
double screenWidthRatio();
double screenScaled(double length);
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
