#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// Binds a third-party account to a phone number (5, 24).
class Tav_ThirdBindReq : public NUV_BaseReq {
    APP_OBJECT(Tav_ThirdBindReq, NUV_BaseReq)
public:
    std::string acc_id;
    std::string ftype;
    std::string phone_num;

protected:
    Tav_ThirdBindReq() = default;
    void init();
};
