#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The newer message list (3, 6203); nothing sends it yet.
class NUV_NewMessageListQueryReq : public NUV_BaseReq {
    APP_OBJECT(NUV_NewMessageListQueryReq, NUV_BaseReq)
public:
protected:
    NUV_NewMessageListQueryReq() = default;
    void init();
};
