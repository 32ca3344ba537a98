#pragma once

#include "web/NUV_BaseTradeWebViewDelegate.h"
#include "web/NUV_SMTradeWebViewControllerDelegate.h"
#include "web/UQ_FunctionHandleBase.h"

#include <optional>
#include <string>
#include <vector>

// Opens the ticket pages of ticket function keys ("NUV_TICKET_...", "NUV_PHONE_TICKET_NO_..."): the outside portals
// with the user's data and ticket, the page that fetches the ticket, and the business page. Main thread only.
class UQ_FunctionHandleH5 : public UQ_FunctionHandleBase,
                            public NUV_SMTradeWebViewControllerDelegate,
                            public NUV_BaseTradeWebViewDelegate {
    APP_OBJECT(UQ_FunctionHandleH5, UQ_FunctionHandleBase)

public:
    // The outside portal of sFunctionKey with the user's ticket.
    void openProtalUrl();
    // The ticket page, then the business page of sFunctionKey.
    void openUrlFromTrade();

    void jumpToLoginWeb(const std::string& key) override;
    void loginJumpToWeb(const std::string& key) override;
    // The portal ("PortalUrl") or target ("TargetUrl") address of a ticket key with the user's number; none when
    // neither the init parameters nor the fallback name one.
    static std::optional<std::string> urlInParamsArrWithFunctionKey(const std::string& key, const std::string& urlType);
    // The portal page of sFunctionKey, given the ticket data (at least 9 items) or none.
    void openProtalUrlWithTradeParams(const std::optional<std::vector<std::string>>& data);
    void registerViewControllerComplete() override;
    void NUV_BaseTradeWebViewCallBackWithData(const std::vector<std::string>& data,
                                              const std::string& functionKey) override;

protected:
    UQ_FunctionHandleH5() = default;
    void adoptLoginScreen(NUV_SMTradeWebViewController& screen) override;
};
