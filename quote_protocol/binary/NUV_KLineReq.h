#pragma once

#include "net/NUV_BaseReq.h"

// The older binary K-line request: bars of one stock and period from a date and time on.
class NUV_KLineReq : public NUV_BaseReq {
    APP_OBJECT(NUV_KLineReq, NUV_BaseReq)
public:
    std::optional<std::string> sPszCode;
    int32_t nKXDate = 0;
    int16_t nKXType = 0; // period code
    int16_t nKXCount = 0;
    int32_t nKXTime = 0;
    int16_t nFQType = 0; // price adjustment

    int64_t getPackageLength() override { return 25; }
    int32_t package(std::span<uint8_t> buffer, int32_t version) override;

protected:
    NUV_KLineReq() = default;
    void init();
};
