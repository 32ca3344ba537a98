#pragma once

#include "net/NUV_BaseRes.h"

#include <memory>
#include <vector>

class NUV_PaiXuData;

// The binary ranking reply: a page of ranking rows and the ranking's total.
class NUV_PaiXuRes : public NUV_BaseRes {
    APP_OBJECT(NUV_PaiXuRes, NUV_BaseRes)
public:
    static constexpr int16_t kMaxRows = 2000;

    uint8_t bysort = 0;
    uint8_t byDirect = 0;
    int16_t nPXCount = 0; // -1 when the reply claimed more than kMaxRows
    std::vector<std::shared_ptr<NUV_PaiXuData>> arrPaiXuan;
    int16_t nTotalCount = 0;

    void unpack(std::span<const uint8_t> payload, int32_t length, int16_t cmdVersion) override;

protected:
    NUV_PaiXuRes() = default;
};
