#pragma once

#include "shell/TavBaseViewController.h"

// The broker's own register screen: it has no content of its own, and nothing opens it yet.
class TavRegisterViewController : public TavBaseViewController {
    APP_OBJECT(TavRegisterViewController, TavBaseViewController)

protected:
    TavRegisterViewController() = default;
};
