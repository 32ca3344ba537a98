#pragma once

#include "shell/TavBaseViewController.h"

// The fund-account binding screen: it has no content of its own, and nothing opens it yet.
class TavTradeBindViewController : public TavBaseViewController {
    APP_OBJECT(TavTradeBindViewController, TavBaseViewController)

protected:
    TavTradeBindViewController() = default;
};
