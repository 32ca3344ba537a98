#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// Moves a sign-in of the older account system to the new one (5, 15).
class NUV_OldToNewAutoLoginReq : public NUV_BaseReq {
    APP_OBJECT(NUV_OldToNewAutoLoginReq, NUV_BaseReq)
public:
    std::string phone_num;
    std::string password;
    std::string device_id;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_OldToNewAutoLoginReq() = default;
    void init();
};
