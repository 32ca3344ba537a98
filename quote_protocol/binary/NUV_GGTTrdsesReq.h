#pragma once

#include "net/NUV_BaseReq.h"

// The Hong Kong connect's daily quota: an empty packet answered in JSON.
class NUV_GGTTrdsesReq : public NUV_BaseReq {
    APP_OBJECT(NUV_GGTTrdsesReq, NUV_BaseReq)

protected:
    NUV_GGTTrdsesReq() = default;
    void init();
};
