#pragma once

#include "net/NUV_BaseReq.h"

// Asks the quote service for the stocks matching a typed text the local code list did not know. The text
// travels percent-encoded in the path, so that it cannot add query items.
class NUV_StockCodeCloudQuerryReq : public NUV_BaseReq {
    APP_OBJECT(NUV_StockCodeCloudQuerryReq, NUV_BaseReq)
public:
    std::optional<std::string> stockCode; // not filled by the initialiser: the text lives in the path

protected:
    NUV_StockCodeCloudQuerryReq() = default;
    void init(const std::string& text);
};
