#pragma once

#include "net/NUV_BaseReq.h"

// The older binary ranking request: a sorted page of one market's stocks of a product type, or of a sector.
class NUV_PaiXuReq : public NUV_BaseReq {
    APP_OBJECT(NUV_PaiXuReq, NUV_BaseReq)
public:
    int16_t nType = 0;
    uint8_t bysort = 0;
    uint8_t byDirect = 0;
    int16_t nFrom = 0;
    int16_t nCount = 0;
    std::optional<std::string> sPszBKCode; // none goes out as an empty text

    int64_t getPackageLength() override;
    int32_t package(std::span<uint8_t> buffer, int32_t version) override;

protected:
    NUV_PaiXuReq() = default;
    void init();
};
