#pragma once

#include "shell/TradeWebScreen.h"
#include "web/NUV_SecuritiesWebViewController.h"

#include <memory>
#include <string>
#include <vector>

class NUV_SMTradeWebViewControllerDelegate;

// A trade page opened from another screen (login, OTC, new-share subscription, fund-account binding), which hears
// its results through the delegate. Its page switching goes through a pending page of its own, shared by every SM
// screen of the launch. Main thread only.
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

    // The page an SM screen loads when it next appears, or empty; separate from the trade screens' pending page.
    static std::string& pendingSMPage();

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    const PageCommands& commandTable() const override;
    // The SM screens' own commands, then the trade pages'.
    static const PageCommands& smCommandTable();
    void reloadWebViewContentWithUrlStr(const std::string& path) override;
    void backToPreviousView() override;
    void backToRootView() override;
    // Pops this screen and, a moment later, selects the trade tab.
    void popToTradePage();
    void changeToTradePage();

protected:
    NUV_SMTradeWebViewController() = default;

    // The SM screens on this screen's navigation stack, bottom first.
    std::vector<std::shared_ptr<NUV_SMTradeWebViewController>> smScreensOnStack() const;

private:
    struct Commands;
};
