#pragma once

#include "web/NUV_BaseTradeWebViewController.h"

// The trade login page the Me tab pushes behind the branch information page: a swipe from the screen's edge would
// uncover that page half way through the login, so the swipe back is off while it is on top, and its back button
// returns to the stack's root. Main thread only.
class TavBranchSpecLoginViewController : public NUV_BaseTradeWebViewController {
    APP_OBJECT(TavBranchSpecLoginViewController, NUV_BaseTradeWebViewController)

public:
    void viewDidLoad() override;
    void navItemClickBack(platform::Object* sender) override;

protected:
    TavBranchSpecLoginViewController() = default;
};
