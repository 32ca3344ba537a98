#pragma once

#include "web/NUV_BaseWebViewController.h"

// The outside business-information page, opened from the Me screen: its web view fills the screen below the status
// and navigation bars. Main thread only.
class UQ_BusinessInfoViewController : public NUV_BaseWebViewController {
    APP_OBJECT(UQ_BusinessInfoViewController, NUV_BaseWebViewController)

public:
    void createView(const platform::Rect& frame) override;

protected:
    UQ_BusinessInfoViewController() = default;
};
