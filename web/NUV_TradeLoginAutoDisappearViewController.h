#pragma once

#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_TradeLoginAutoDisappearViewControllerDelegate.h"

#include <memory>
#include <string>

// A trade login or activity page that closes itself, with every trade-login page above its opener, once the page
// reports a login or an activity result, and tells the opener. Main thread only.
class NUV_TradeLoginAutoDisappearViewController : public NUV_SMTradeWebViewController {
    APP_OBJECT(NUV_TradeLoginAutoDisappearViewController, NUV_SMTradeWebViewController)

public:
    std::weak_ptr<NUV_TradeLoginAutoDisappearViewControllerDelegate> tradeLoginDelegate;
    // The page function of the opener that receives an activity result.
    std::string huodongKey;

    void setTradeLoginDelegate(const std::weak_ptr<NUV_TradeLoginAutoDisappearViewControllerDelegate>& delegate) {
        tradeLoginDelegate = delegate;
    }
    void setHuodongKey(const std::string& key) { huodongKey = key; }

    const PageCommands& commandTable() const override;
    // The self-closing pages' own commands, then the SM screens'.
    static const PageCommands& loginCommandTable();
    // Pops, at once, to the screen below the first trade-login screen of the stack.
    void backToRootView() override;

protected:
    NUV_TradeLoginAutoDisappearViewController() = default;

private:
    struct Commands;
    void closeWebViewForResult(const std::vector<std::string>& parameters);
};
