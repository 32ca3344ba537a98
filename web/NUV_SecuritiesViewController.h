#pragma once

#include "web/NUV_BaseTradeViewController.h"

#include <memory>

class NUV_SecuritiesWebViewController;

// A tab screen of ordinary trading alone: its one trade web screen shows the index page of a logged-in account and
// the header page otherwise, chosen at each appearance. Main thread only.
class NUV_SecuritiesViewController : public NUV_BaseTradeViewController {
    APP_OBJECT(NUV_SecuritiesViewController, NUV_BaseTradeViewController)

public:
    void createView(const platform::Rect& frame) override;
    void viewDidAppear(bool animated) override;
    // "ptjy" runs in its own page; other names are ignored.
    void NUV_TimerManagerTimeout(const std::string& timerName) override;
    void becomeActiveHandle() override;

    const std::shared_ptr<NUV_SecuritiesWebViewController>& securitiesViewController() const {
        return securitiesViewController_;
    }

protected:
    NUV_SecuritiesViewController() = default;

private:
    std::shared_ptr<NUV_SecuritiesWebViewController> securitiesViewController_;
};
