#pragma once

#include "net/NUV_BaseReq.h"

#include <memory>
#include <optional>
#include <string>

namespace google::protobuf {
class Message;
}

// The push channel's address request (1000, 7770): funUrl is the whole address, the push station's address
// followed by "push/login"; the push channel gives it its protobuf message, which is posted as the body.
class NUV_ProtobufPushReq : public NUV_BaseReq {
    APP_OBJECT(NUV_ProtobufPushReq, NUV_BaseReq)
public:
    std::shared_ptr<google::protobuf::Message> gpbMessage;
    const google::protobuf::Message* protobufMessage() const override { return gpbMessage.get(); }

protected:
    NUV_ProtobufPushReq() = default;
    void init();
};
