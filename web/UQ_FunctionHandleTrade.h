#pragma once

#include "web/UQ_FunctionHandleBase.h"

// Opens the local trade pages of the trade package for trade function keys ("NUV_SM_..."), behind the
// registration and trade-login gates. The pages and the gates come with the trade web container; until then the
// entry takes the key and opens nothing. Main thread only.
class UQ_FunctionHandleTrade : public UQ_FunctionHandleBase {
    APP_OBJECT(UQ_FunctionHandleTrade, UQ_FunctionHandleBase)
public:
    // The trade page of sFunctionKey.
    void openTradeShortMenu() {}

protected:
    UQ_FunctionHandleTrade() = default;
};
