#pragma once

#include "web/NUV_SMTradeWebViewController.h"

// A trade login or activity page that closes itself once the page reports its result; for now a trade screen
// holding its page, made by the new-share title for its two child pages. Main thread only.
class NUV_TradeLoginAutoDisappearViewController : public NUV_SMTradeWebViewController {
    APP_OBJECT(NUV_TradeLoginAutoDisappearViewController, NUV_SMTradeWebViewController)

protected:
    NUV_TradeLoginAutoDisappearViewController() = default;
};
