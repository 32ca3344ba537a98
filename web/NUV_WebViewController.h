#pragma once

#include "web/NUV_BaseWebViewController.h"

// The generic H5 page screen: a base web screen for a page of the package or a remote address. Main thread only.
class NUV_WebViewController : public NUV_BaseWebViewController {
    APP_OBJECT(NUV_WebViewController, NUV_BaseWebViewController)

protected:
    NUV_WebViewController() = default;
};
