#pragma once

#include <string>

namespace platform::ui {
class ViewController;
}

// The account-opening kit as every opener starts it: its main screen configured for the app's environment (test
// environments "1", production "0"), the bundle identifier, the access key setting, the broker's red bar and the
// extra parameters given, presented modally over the screen; the kit's leave dismisses it. Main thread only.
namespace AccountOpeningKitLaunch {

void present(platform::ui::ViewController& presenter, const std::string& extraParameters);

} // namespace AccountOpeningKitLaunch
