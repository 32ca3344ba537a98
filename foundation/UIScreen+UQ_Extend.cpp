/*
 * Asks the main screen on each call and caches nothing; a 375 x 667 screen has the swapped size
 * 667 x 375.
 */
#include "foundation/UIScreen+UQ_Extend.h"

#include "platform/ui/Screen.h"

namespace UQ_Extend {

platform::Size size() { return platform::ui::Screen::main().bounds().size; }
platform::Size swapSize() { return {size().height, size().width}; }
double width() { return size().width; }
double height() { return size().height; }
double scale() { return platform::ui::Screen::main().scale(); }

} // namespace UQ_Extend
