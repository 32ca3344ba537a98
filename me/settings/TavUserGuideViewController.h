#pragma once

#include "shell/TavBaseViewController.h"

// A page titled "操作指引" that says it has nothing to show yet; nothing in the app opens it. Main thread only.
class TavUserGuideViewController : public TavBaseViewController {
    APP_OBJECT(TavUserGuideViewController, TavBaseViewController)

public:
    static constexpr const char* kEmptyText = "暂无操作指引";

    void viewDidLoad() override;

protected:
    TavUserGuideViewController() = default;
};
