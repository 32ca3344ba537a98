#pragma once

#include "web/NUV_BaseWebViewController.h"

// What every trade page screen is: a base web screen on a page of the trade package, with the refresh item on
// unless its opener turns it off. Main thread only.
class NUV_BaseTradeWebViewController : public NUV_BaseWebViewController {
    APP_OBJECT(NUV_BaseTradeWebViewController, NUV_BaseWebViewController)

protected:
    NUV_BaseTradeWebViewController() { bShowRefreshItem = true; }
};
