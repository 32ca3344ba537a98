#pragma once

#include "shell/TradeWebScreen.h"
#include "web/NUV_SecuritiesWebViewController.h"

#include <memory>
#include <string>
#include <vector>

class NUV_SMTradeWebViewControllerDelegate;

// A trade page opened from another screen (login, new-share subscription, fund-account binding), which hears its
// results through the delegate. Main thread only.
class NUV_SMTradeWebViewController : public NUV_SecuritiesWebViewController, public TradeWebScreen {
    APP_OBJECT(NUV_SMTradeWebViewController, NUV_SecuritiesWebViewController)

public:
    void setFileName(const std::string& name) override { fileName = name; }
    void setJsCommands_onLoad(const std::vector<std::string>& commands) override { jsCommands_onLoad = commands; }
    void setBShowRefreshItem(bool show) override { bShowRefreshItem = show; }
    void setDelegate(const std::weak_ptr<NUV_SMTradeWebViewControllerDelegate>& delegate) override {
        this->delegate = delegate;
    }

    std::weak_ptr<NUV_SMTradeWebViewControllerDelegate> delegate;

protected:
    NUV_SMTradeWebViewController() = default;
};
