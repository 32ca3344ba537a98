/*
 * Works out the bar heights from the main screen's bounds and the shared application's status bar
 * frame afresh on every call, so a result kept by a caller does not follow a later change.
 */
#include "messages/centre/MessageCentreLayout.h"

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

namespace message_centre_layout {

namespace {

bool tallScreen() {
    const auto size = platform::ui::Screen::main().bounds().size;
    return (size.width == 375 && size.height == 812) || (size.width == 812 && size.height == 375);
}

} // namespace

double statusBarAllowance() {
    const auto application = platform::ui::Application::shared();
    const bool inCall = application && application->statusBarFrame().size.height == 40;
    if (inCall) return tallScreen() ? 64 : 40;
    return tallScreen() ? 44 : 20;
}

double bottomBarAllowance() { return tallScreen() ? 83 : 49; }

} // namespace message_centre_layout
