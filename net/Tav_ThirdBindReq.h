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
    std::string device_id; // the facade leaves it empty
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    Tav_ThirdBindReq() = default;
    void init();
};
