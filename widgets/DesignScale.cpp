#include "widgets/DesignScale.h"

#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace design_scale {

double screenWidth() { return platform::ui::Screen::main().bounds().size.width; }

double screenHeight() { return platform::ui::Screen::main().bounds().size.height; }

// The design width is the screen's short side: a phone turned on its side keeps its portrait scale, so a screen made
// for portrait shows more of itself on the wider screen instead of growing.
double widthRatio() { return std::min(screenWidth(), screenHeight()) / 375; }

double widthFactor() { return std::max(1.0, widthRatio()); }

double heightFactor() { return std::max(1.0, screenHeight() / 667); }

double scaled(double length) { return widthRatio() < 1 ? length : ratioScaled(length); }

double ratioScaled(double length) { return std::trunc(widthRatio() * length); }

double scaledFor(double width, double length, double below) {
    return width < 375 ? below : std::floor(width * length / 375);
}

double screenWidthRatio() { return screenWidth() / 375; }

double screenScaled(double length) { return screenWidthRatio() < 1 ? length : std::trunc(screenWidthRatio() * length); }

double topInset() { return platform::ui::Screen::main().hasNotch() ? 44 : 20; }

double bottomInset() { return platform::ui::Screen::main().hasNotch() ? 34 : 0; }

} // namespace design_scale
