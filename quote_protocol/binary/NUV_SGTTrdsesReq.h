#pragma once

#include "net/NUV_BaseReq.h"

// The Shenzhen connect's daily quota: an empty packet answered in JSON.
class NUV_SGTTrdsesReq : public NUV_BaseReq {
    APP_OBJECT(NUV_SGTTrdsesReq, NUV_BaseReq)

protected:
    NUV_SGTTrdsesReq() = default;
    void init();
};
