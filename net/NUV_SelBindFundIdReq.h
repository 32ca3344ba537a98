#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The fund account bound to the device (5, 9).
class NUV_SelBindFundIdReq : public NUV_BaseReq {
    APP_OBJECT(NUV_SelBindFundIdReq, NUV_BaseReq)
public:
    std::string device_id;
    std::string phone_num;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;
    // "device_id" always, "phone_num" only when it holds a value.
    std::optional<platform::Value> packageHeaderToDictionaryWithVersion(int64_t) override;

protected:
    NUV_SelBindFundIdReq() = default;
    void init();
};
