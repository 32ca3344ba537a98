#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// Unbinds a third-party account from a phone number (5, 25).
class Tav_ThirdUnBindReq : public NUV_BaseReq {
    APP_OBJECT(Tav_ThirdUnBindReq, NUV_BaseReq)
public:
    std::string acc_id;
    std::string ftype;
    std::string phone_num;

protected:
    Tav_ThirdUnBindReq() = default;
    void init();
};
