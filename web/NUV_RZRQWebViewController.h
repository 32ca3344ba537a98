#pragma once

#include "web/NUV_BaseTradeWebViewController.h"

// The margin-trade pages' screen ("rzrq"), made by class name: the servers' addresses with the margin switch (no
// business-hall address), and going back restarts the margin trade time-out. Main thread only.
class NUV_RZRQWebViewController : public NUV_BaseTradeWebViewController {
    APP_OBJECT(NUV_RZRQWebViewController, NUV_BaseTradeWebViewController)

public:
    void passParameter() override;

protected:
    NUV_RZRQWebViewController() = default;
    std::optional<std::string> tradeTimerName() const override { return "rzrq"; }
};
