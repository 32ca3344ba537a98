#pragma once

#include "platform/ui/NavigationController.h"

// The app's navigation controller (every tab, the launch screen, the screens presented from the search and the
// home page): its bar in the app's look, and rotation as its top screen says.
class NUV_BaseNavigationController : public platform::ui::NavigationController {
    APP_OBJECT(NUV_BaseNavigationController, platform::ui::NavigationController)

public:
    void viewDidLoad() override;
    bool shouldAutorotate() const override { return true; }
    // The top screen's answers; portrait for an empty stack.
    unsigned supportedInterfaceOrientations() const override;
    platform::ui::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

protected:
    NUV_BaseNavigationController() = default;
    using NavigationController::init;
};
