#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The init login of every launch (5, 1), over https: its header fields carry the device and the user's sign token.
class NUV_InitLoginReq : public NUV_BaseReq {
    APP_OBJECT(NUV_InitLoginReq, NUV_BaseReq)
public:
    std::string phone_num;
    std::string sign_token;
    std::string device_id;
    std::string cpid;
    std::string user_id;
    std::string app_type;
    // Every field but user_id, each only when it holds a value.
    std::optional<platform::Value> packageHeaderToDictionaryWithVersion(int64_t) override;

protected:
    NUV_InitLoginReq() = default;
    void init();
};
