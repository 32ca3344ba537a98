#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The fund account bound to the device (5, 9).
class NUV_SelBindFundIdReq : public NUV_BaseReq {
    APP_OBJECT(NUV_SelBindFundIdReq, NUV_BaseReq)
public:
    std::string device_id;
    std::string phone_num;

protected:
    NUV_SelBindFundIdReq() = default;
    void init();
};
