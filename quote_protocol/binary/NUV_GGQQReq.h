#pragma once

#include "net/NUV_BaseReq.h"

// The stock-option underlyings with their expiry months: a GET answered in JSON.
class NUV_GGQQReq : public NUV_BaseReq {
    APP_OBJECT(NUV_GGQQReq, NUV_BaseReq)

protected:
    NUV_GGQQReq() = default;
    void init();
};
