#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// A verification code sent by text message to a phone number (5, 20), over https.
class NUV_IdentifyingCodeFromPhoneReq : public NUV_BaseReq {
    APP_OBJECT(NUV_IdentifyingCodeFromPhoneReq, NUV_BaseReq)
public:
    std::string phone_num;
    std::string device_id;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_IdentifyingCodeFromPhoneReq() = default;
    void init();
};
