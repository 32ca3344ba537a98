#pragma once

#include "shell/NUV_BaseViewController.h"
#include "web/NUV_TimerManagerDelegate.h"

#include <string>

class NUV_BaseWebViewController;

// What the trade tab screens share: the screen whose view loaded last hears the trade time-outs. Main thread only.
class NUV_BaseTradeViewController : public NUV_BaseViewController, public NUV_TimerManagerDelegate {
    APP_OBJECT(NUV_BaseTradeViewController, NUV_BaseViewController)

public:
    // Also makes this screen the time-outs' delegate.
    void viewDidLoad() override;
    // Here nothing: the tab screens run the time-out in their pages.
    void NUV_TimerManagerTimeout(const std::string& timerName) override;

    // Leaving for and returning from the background; nothing in the app calls them.
    virtual void enterBackgroundHandle() {}
    virtual void becomeActiveHandle() {}

protected:
    NUV_BaseTradeViewController() = default;

    // The trade page of "ordinary/home/ordinary_index.html" when the account of that kind is logged in, else of its
    // header page, below the trade views: "ptjy" or "rzrq".
    static std::string tradeHomePage(const std::string& kind, bool loggedIn);
    // Sets the screen's page when it differs, so that it reloads when it next appears.
    static void showPage(NUV_BaseWebViewController& screen, const std::string& page);
    // Has the screen's page end the named login: "TimeoutHandler('name')".
    static void runTimeoutHandler(NUV_BaseWebViewController& screen, const std::string& timerName);
};
