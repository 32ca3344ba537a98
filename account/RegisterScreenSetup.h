#pragma once

#include "account/NUV_RegisterViewControllerDelegate.h"

#include <memory>

namespace platform::ui {
class NavigationController;
class ViewController;
} // namespace platform::ui

// What an opener sets on the registration screen it makes by class name ("NUV_RegisterViewController"): who
// hears its completion, and whether it was opened for a trade login. The registration screen derives from it.
// Every opener goes through make (or push), so the screen is set up the same way from everywhere.
class RegisterScreenSetup {
public:
    static constexpr const char* kClassName = "NUV_RegisterViewController";

    virtual ~RegisterScreenSetup() = default;

    // The registration screen, told who hears its completion and not opened for a trade login; nothing when the
    // class is not part of the build.
    static std::shared_ptr<platform::ui::ViewController>
    make(const std::shared_ptr<NUV_RegisterViewControllerDelegate>& delegate);
    // Makes it and pushes it, animated and hiding the bottom bar; false when there is no screen or no navigation.
    static bool push(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                     const std::shared_ptr<NUV_RegisterViewControllerDelegate>& delegate);

    std::weak_ptr<NUV_RegisterViewControllerDelegate> registerDelegate;
    bool bTradeInput = false;
};
