#pragma once

#include "shell/TavBaseViewController.h"

// An empty page titled "操作指引"; nothing in the app opens it. Main thread only.
class TavUserGuideViewController : public TavBaseViewController {
    APP_OBJECT(TavUserGuideViewController, TavBaseViewController)

public:
    void viewDidLoad() override;

protected:
    TavUserGuideViewController() = default;
};
