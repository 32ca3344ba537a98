#pragma once

#include "net/NUV_BaseRes.h"

#include <memory>
#include <vector>

class NUV_BanKuaiData;

// The binary sector list reply: a page of sectors and their total.
class NUV_BanKuaiRes : public NUV_BaseRes {
    APP_OBJECT(NUV_BanKuaiRes, NUV_BaseRes)
public:
    static constexpr int16_t kMaxRows = 200;

    int16_t nBKCount = 0; // -1 when the reply claimed more than kMaxRows
    std::vector<std::shared_ptr<NUV_BanKuaiData>> arrBanKuai;
    int16_t nTotalCount = 0;

    void unpack(std::span<const uint8_t> payload, int32_t length, int16_t cmdVersion) override;

protected:
    NUV_BanKuaiRes() = default;
};
