#pragma once

#include "net/NUV_BaseReq.h"

// The stock-option T-quote of an underlying and expiry: a GET with three query pieces, answered in JSON.
class NUV_TXBJReq : public NUV_BaseReq {
    APP_OBJECT(NUV_TXBJReq, NUV_BaseReq)

protected:
    NUV_TXBJReq() = default;
    // Each piece is a value or a "name=value" item; it is percent-encoded so that it stays one query item.
    void init(const std::string& marketID, const std::string& stockCode, const std::string& expireDate);
};
