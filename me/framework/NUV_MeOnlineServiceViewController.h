#pragma once

#include "web/NUV_BaseWebViewController.h"

// The Me area's online service: a web screen whose page and title its opener sets through the base web screen's
// page properties. Leaving slides the screen below in from the left at once, without stepping back through the
// page's history. Main thread only.
class NUV_MeOnlineServiceViewController : public NUV_BaseWebViewController {
    APP_OBJECT(NUV_MeOnlineServiceViewController, NUV_BaseWebViewController)

public:
    void navItemClickBack(platform::Object* sender) override;

protected:
    NUV_MeOnlineServiceViewController() = default;
};
