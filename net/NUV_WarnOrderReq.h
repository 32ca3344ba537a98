#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// Places a price alert order (3, 6100).
class NUV_WarnOrderReq : public NUV_BaseReq {
    APP_OBJECT(NUV_WarnOrderReq, NUV_BaseReq)
public:
    std::string order;
    std::string identifierType;
    std::string identifier;
    std::string pushId;
    std::string appType;

protected:
    NUV_WarnOrderReq() = default;
    void init();
};
