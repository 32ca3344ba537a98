#pragma once

#include "web/NUV_BaseTradeWebViewController.h"

// The ordinary-trade pages' screen ("ptjy"), made by class name: tells its page the servers' addresses after each
// load, and going back restarts the ordinary trade time-out. Main thread only.
class NUV_SecuritiesWebViewController : public NUV_BaseTradeWebViewController {
    APP_OBJECT(NUV_SecuritiesWebViewController, NUV_BaseTradeWebViewController)

public:
    void passParameter() override;

protected:
    NUV_SecuritiesWebViewController() = default;
    std::optional<std::string> tradeTimerName() const override { return "ptjy"; }
};
