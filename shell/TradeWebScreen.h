#pragma once

#include <memory>
#include <string>
#include <vector>

class NUV_SMTradeWebViewControllerDelegate;

// What the router sets on the trade page screen it opens ("NUV_SMTradeWebViewController", made by class name): the
// local page below the unpacked pages, the page commands to run once it has loaded, whether the navigation bar
// offers a refresh item, and who hears its results.
class TradeWebScreen {
public:
    virtual ~TradeWebScreen() = default;
    virtual void setFileName(const std::string& fileName) = 0;
    virtual void setJsCommands_onLoad(const std::vector<std::string>& commands) = 0;
    virtual void setBShowRefreshItem(bool show) = 0;
    virtual void setDelegate(const std::weak_ptr<NUV_SMTradeWebViewControllerDelegate>& delegate) = 0;
};
