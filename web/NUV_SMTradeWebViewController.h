#pragma once

#include "shell/TradeWebScreen.h"
#include "web/NUV_WebViewController.h"

#include <memory>
#include <string>
#include <vector>

class NUV_SMTradeWebViewControllerDelegate;

// A trade page screen: one local page below the unpacked trade pages and the page commands to run once it has
// loaded. Until the web container lands it only holds what its opener set; the container gives it its page. Main
// thread only.
class NUV_SMTradeWebViewController : public NUV_WebViewController, public TradeWebScreen {
    APP_OBJECT(NUV_SMTradeWebViewController, NUV_WebViewController)

public:
    void setFileName(const std::string& name) override { fileName = name; }
    void setJsCommands_onLoad(const std::vector<std::string>& commands) override { jsCommands_onLoad = commands; }
    void setBShowRefreshItem(bool show) override { bShowRefreshItem = show; }
    void setDelegate(const std::weak_ptr<NUV_SMTradeWebViewControllerDelegate>& delegate) override {
        this->delegate = delegate;
    }

    // The page, relative to the unpacked trade pages ("trade/views/...").
    std::string fileName;
    // Script commands run in the page once it has loaded, in order.
    std::vector<std::string> jsCommands_onLoad;
    bool bShowRefreshItem = true;
    std::weak_ptr<NUV_SMTradeWebViewControllerDelegate> delegate;

protected:
    NUV_SMTradeWebViewController() = default;
};
