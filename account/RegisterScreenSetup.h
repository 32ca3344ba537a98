#pragma once

#include "account/NUV_RegisterViewControllerDelegate.h"

#include <memory>

// What an opener sets on the registration screen it makes by class name ("NUV_RegisterViewController"): who
// hears its completion, and whether it was opened for a trade login. The registration screen derives from it.
class RegisterScreenSetup {
public:
    virtual ~RegisterScreenSetup() = default;

    std::weak_ptr<NUV_RegisterViewControllerDelegate> registerDelegate;
    bool bTradeInput = false;
};
