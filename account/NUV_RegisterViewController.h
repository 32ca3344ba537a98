#pragma once

#include "account/RegisterScreenSetup.h"
#include "shell/NUV_BaseViewController.h"

// The registration and login screen, made by class name ("NUV_RegisterViewController") and pushed by screens whose
// action needs an app account. Until the phone login lands it offers no form: completeRegistration stands for a
// finished registration or login. Main thread only.
class NUV_RegisterViewController : public NUV_BaseViewController, public RegisterScreenSetup {
    APP_OBJECT(NUV_RegisterViewController, NUV_BaseViewController)

public:
    void viewDidLoad() override;
    // Registration or login has finished: the screen leaves the navigation stack without animation, then its
    // delegate hears registerViewControllerComplete.
    void completeRegistration();

protected:
    NUV_RegisterViewController() = default;
};
