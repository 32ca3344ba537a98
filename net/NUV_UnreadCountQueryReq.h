#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The unread message count (3, 6204); nothing sends it yet.
class NUV_UnreadCountQueryReq : public NUV_BaseReq {
    APP_OBJECT(NUV_UnreadCountQueryReq, NUV_BaseReq)
public:
protected:
    NUV_UnreadCountQueryReq() = default;
    void init();
};
