#pragma once

#include "shell/NUV_BaseViewController.h"

// The watch-list quote screen, shown as the first segment of the quotes tab root. So far it is a plain base screen:
// it answers the manual refresh and the timer tick as every base screen does. Main thread only.
class NUV_ZiXuanViewController : public NUV_BaseViewController {
    APP_OBJECT(NUV_ZiXuanViewController, NUV_BaseViewController)

public:
    void handMovementRefresh() override;
    void autoRefresh() override;

protected:
    NUV_ZiXuanViewController() = default;
};
