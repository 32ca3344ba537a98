#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The verification code sent to a phone number for registration (5, 2), over https.
class NUV_IdentifyingCodeReq : public NUV_BaseReq {
    APP_OBJECT(NUV_IdentifyingCodeReq, NUV_BaseReq)
public:
    std::string phone_num;
    std::string device_id;
    std::string cpid;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_IdentifyingCodeReq() = default;
    void init();
};
