#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The new-share titles (6, 6014): the connection manager uses funUrl alone.
class NUV_newStockTitReq : public NUV_BaseReq {
    APP_OBJECT(NUV_newStockTitReq, NUV_BaseReq)
public:
protected:
    NUV_newStockTitReq() = default;
    void init();
};
