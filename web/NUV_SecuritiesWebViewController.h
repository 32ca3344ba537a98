#pragma once

#include "web/NUV_BaseTradeWebViewController.h"

// The ordinary-trade pages' screen ("ptjy"), made by class name. Main thread only.
class NUV_SecuritiesWebViewController : public NUV_BaseTradeWebViewController {
    APP_OBJECT(NUV_SecuritiesWebViewController, NUV_BaseTradeWebViewController)

protected:
    NUV_SecuritiesWebViewController() = default;
};
