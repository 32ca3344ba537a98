#include "widgets/DesignScale.h"

#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace design_scale {

double screenWidth() { return platform::ui::Screen::main().bounds().size.width; }

double screenHeight() { return platform::ui::Screen::main().bounds().size.height; }

double widthRatio() { return screenWidth() / 375; }

double widthFactor() { return std::max(1.0, widthRatio()); }

double heightFactor() { return std::max(1.0, screenHeight() / 667); }

double scaled(double length) { return widthRatio() < 1 ? length : ratioScaled(length); }

double ratioScaled(double length) { return std::trunc(widthRatio() * length); }

double screenWidthRatio() { return screenWidth() / 375; }

double screenScaled(double length) { return screenWidthRatio() < 1 ? length : std::trunc(screenWidthRatio() * length); }

double topInset() { return platform::ui::Screen::main().hasNotch() ? 44 : 20; }

double bottomInset() { return platform::ui::Screen::main().hasNotch() ? 34 : 0; }

} // namespace design_scale
