#pragma once

#include "net/NUV_BaseReq.h"

#include <optional>
#include <string>

// The push channel's address request (1000, 7770): funUrl is the whole address, the push station's address
// followed by "push/login"; the push channel gives it its protobuf message.
class NUV_ProtobufPushReq : public NUV_BaseReq {
    APP_OBJECT(NUV_ProtobufPushReq, NUV_BaseReq)
protected:
    NUV_ProtobufPushReq() = default;
    void init();
};
