#pragma once

#include "new_shares/NewShareRulePage.h"

// The subscription rules ("打新规则") that the new-share calendar links to, from the trade pages in the app.
class UQ_XGRLDXGZWebViewController : public NewShareRulePage {
    APP_OBJECT(UQ_XGRLDXGZWebViewController, NewShareRulePage)

public:
    // The rules page of the shipped trade pages.
    static constexpr const char* kRulesPage = "trade/views/ptjy/xgsg/dxgz.html";

protected:
    UQ_XGRLDXGZWebViewController() = default;
};
