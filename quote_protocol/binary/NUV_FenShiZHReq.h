#pragma once

#include "net/NUV_BaseReq.h"

// The older binary time-sharing composite request: everything the intraday chart of one stock shows.
class NUV_FenShiZHReq : public NUV_BaseReq {
    APP_OBJECT(NUV_FenShiZHReq, NUV_BaseReq)
public:
    std::optional<std::string> sPszCode;
    int32_t nFSDate = 0;
    int16_t nFSFreq = 0;
    int32_t nFSTime = 0; // time of the first minute point wanted

    int64_t getPackageLength() override { return 21; }
    int32_t package(std::span<uint8_t> buffer, int32_t version) override;

protected:
    NUV_FenShiZHReq() = default;
    void init();
};
