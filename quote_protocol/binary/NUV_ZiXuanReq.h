#pragma once

#include "net/NUV_BaseReq.h"

// The older binary watch-list quote request: quotes of the listed stocks, sorted and paged. The base's
// marketID is not sent.
class NUV_ZiXuanReq : public NUV_BaseReq {
    APP_OBJECT(NUV_ZiXuanReq, NUV_BaseReq)
public:
    int16_t nRequestCount = 0;
    std::optional<std::string> ziXuanCodes; // codes joined by ","
    uint8_t tyZiXuanType = 0;
    uint8_t tyDirection = 0;
    int16_t nFrom = 0;
    std::optional<std::string> ziXuanMarkets; // the codes' market ids, in the same order, joined by ","

    int64_t getPackageLength() override;
    int32_t package(std::span<uint8_t> buffer, int32_t version) override;

protected:
    NUV_ZiXuanReq() = default;
    void init();
};
