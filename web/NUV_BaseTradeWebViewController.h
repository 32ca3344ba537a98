#pragma once

#include "web/NUV_WebViewController.h"

#include <string>
#include <vector>

// What every trade page screen holds: one local page below the unpacked trade pages, the page commands to run once
// it has loaded and whether the bar offers a refresh item. Until the web container lands the screens only keep what
// their opener set; the container gives them their page. Main thread only.
class NUV_BaseTradeWebViewController : public NUV_WebViewController {
    APP_OBJECT(NUV_BaseTradeWebViewController, NUV_WebViewController)

public:
    // The page, relative to the unpacked trade pages ("trade/views/...").
    std::string fileName;
    // Script commands run in the page once it has loaded, in order.
    std::vector<std::string> jsCommands_onLoad;
    bool bShowRefreshItem = true;

protected:
    NUV_BaseTradeWebViewController() = default;
};
