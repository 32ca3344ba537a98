#pragma once

#include "web/NUV_BaseTradeWebViewController.h"

// The margin-trade pages' screen ("rzrq"), made by class name. Main thread only.
class NUV_RZRQWebViewController : public NUV_BaseTradeWebViewController {
    APP_OBJECT(NUV_RZRQWebViewController, NUV_BaseTradeWebViewController)

protected:
    NUV_RZRQWebViewController() = default;
};
