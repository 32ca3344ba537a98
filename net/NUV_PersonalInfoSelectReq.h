#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The personal information of a fund account (5, 14).
class NUV_PersonalInfoSelectReq : public NUV_BaseReq {
    APP_OBJECT(NUV_PersonalInfoSelectReq, NUV_BaseReq)
public:
    std::string bacc;
    std::string device_id;
    std::string phoneNum;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;
    // "phone_num" and "device_id", each only when it holds a value.
    std::optional<platform::Value> packageHeaderToDictionaryWithVersion(int64_t) override;

protected:
    NUV_PersonalInfoSelectReq() = default;
    void init();
};
