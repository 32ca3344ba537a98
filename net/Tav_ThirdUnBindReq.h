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
    std::string device_id; // the facade leaves it empty
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    Tav_ThirdUnBindReq() = default;
    void init();
};
