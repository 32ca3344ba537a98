#pragma once

#include "net/NUV_BaseReq.h"

// The older binary code-list request: the changes to a market's code list since the version the client holds.
class NUV_CodeListReq : public NUV_BaseReq {
    APP_OBJECT(NUV_CodeListReq, NUV_BaseReq)
public:
    int32_t nCodeListDate = 0;

    int64_t getPackageLength() override { return 6; }
    int32_t package(std::span<uint8_t> buffer, int32_t version) override;

protected:
    NUV_CodeListReq() = default;
    void init();
};
