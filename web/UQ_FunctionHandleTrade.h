#pragma once

#include "web/NUV_SMTradeWebViewControllerDelegate.h"
#include "web/UQ_FunctionHandleBase.h"

#include <memory>
#include <optional>
#include <string>

class NUV_WebInterface;

// Opens the local trade pages of the trade package for trade function keys ("NUV_SM_...", "UQ_..."), behind the
// registration and trade-login gates (the margin login for margin keys). Main thread only.
class UQ_FunctionHandleTrade : public UQ_FunctionHandleBase, public NUV_SMTradeWebViewControllerDelegate {
    APP_OBJECT(UQ_FunctionHandleTrade, UQ_FunctionHandleBase)

public:
    // The trade page of sFunctionKey.
    void openTradeShortMenu();

    void jumpToLoginWeb(const std::string& key) override;
    void loginJumpToWeb(const std::string& key) override;
    // The page of a trade key below "trade/views/"; none for another key.
    static std::optional<std::string> urlForKey(const std::string& key);
    static bool haveRefreshItemForKey(const std::string& key);
    // Opens the address in a new window, then tidies the stack for the RXT keys.
    void NUV_SMTradeWebViewControllerRXT(const std::string& address) override;

protected:
    UQ_FunctionHandleTrade() = default;
    void adoptLoginScreen(NUV_SMTradeWebViewController& screen) override;

private:
    std::shared_ptr<NUV_WebInterface> interface_;
};
