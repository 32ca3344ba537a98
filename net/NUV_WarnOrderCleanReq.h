#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// Clears the price alerts or messages of one type up to a time (3, 6015).
class NUV_WarnOrderCleanReq : public NUV_BaseReq {
    APP_OBJECT(NUV_WarnOrderCleanReq, NUV_BaseReq)
public:
    std::string typeCode;
    std::string time;
    std::string identifier;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_WarnOrderCleanReq() = default;
    void init();
};
