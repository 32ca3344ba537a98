#include "platform/ui/StatusBar.h"

#include "platform/core/LaunchScope.h"
#include "platform/ui/Screen.h"

namespace platform::ui {

StatusBar& StatusBar::shared() { return *LaunchScope::shared<StatusBar>(); }

Rect StatusBar::frame() const {
    if (hidden_) return Rect();
    const Screen& screen = Screen::main();
    double h = screen.hasNotch() ? 44 : (inCall_ ? 40 : 20);
    return Rect(0, 0, screen.bounds().size.width, h);
}

} // namespace platform::ui
