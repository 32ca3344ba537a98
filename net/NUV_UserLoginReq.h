#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// Sign-in with a phone number and its verification code (5, 3), over https.
class NUV_UserLoginReq : public NUV_BaseReq {
    APP_OBJECT(NUV_UserLoginReq, NUV_BaseReq)
public:
    std::string phone_num;
    std::string sec_code;
    std::string invitation_code;
    std::string device_id;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_UserLoginReq() = default;
    void init();
};
