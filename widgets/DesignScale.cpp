#include "widgets/DesignScale.h"

#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace design_scale {

double screenWidth() { return platform::ui::Screen::main().bounds().size.width; }

double screenHeight() { return platform::ui::Screen::main().bounds().size.height; }

double widthFactor() { return std::max(1.0, screenWidth() / 375); }

double heightFactor() { return std::max(1.0, screenHeight() / 667); }

double scaled(double length) {
    const double width = screenWidth();
    return width < 375 ? length : std::trunc(width / 375 * length);
}

double topInset() { return platform::ui::Screen::main().hasNotch() ? 44 : 20; }

double bottomInset() { return platform::ui::Screen::main().hasNotch() ? 34 : 0; }

} // namespace design_scale
