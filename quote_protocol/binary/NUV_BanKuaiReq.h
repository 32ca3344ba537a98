#pragma once

#include "net/NUV_BaseReq.h"

// The older binary sector request: a sorted page of sectors with their leading stocks. Its payload has the
// layout of the ranking request.
class NUV_BanKuaiReq : public NUV_BaseReq {
    APP_OBJECT(NUV_BanKuaiReq, NUV_BaseReq)
public:
    int16_t nType = 0;
    uint8_t bySort = 0;
    uint8_t byDirect = 0;
    int16_t nFrom = 0;
    int16_t nCount = 0;
    std::optional<std::string> sPszBKCode; // none goes out as an empty text

    int64_t getPackageLength() override;
    int32_t package(std::span<uint8_t> buffer, int32_t version) override;

protected:
    NUV_BanKuaiReq() = default;
    void init();
};
