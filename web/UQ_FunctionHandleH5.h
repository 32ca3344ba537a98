#pragma once

#include "web/UQ_FunctionHandleBase.h"

// Opens the ticket pages of ticket function keys ("NUV_TICKET_...", "NUV_PHONE_TICKET_NO_...") and the business
// page. The pages and their tickets come with the trade web container; until then the entries take the key and
// open nothing. Main thread only.
class UQ_FunctionHandleH5 : public UQ_FunctionHandleBase {
    APP_OBJECT(UQ_FunctionHandleH5, UQ_FunctionHandleBase)
public:
    // The outside portal of sFunctionKey with the user's ticket.
    void openProtalUrl() {}
    // The ticket page, then the business page of sFunctionKey.
    void openUrlFromTrade() {}

protected:
    UQ_FunctionHandleH5() = default;
};
