#pragma once

#include "net/NUV_BaseReq.h"

#include <memory>

// A quote request whose whole HTTP body is the serialised protobuf message.
class NUV_ProtobufHangQingReq : public NUV_BaseReq {
    APP_OBJECT(NUV_ProtobufHangQingReq, NUV_BaseReq)
public:
    std::shared_ptr<google::protobuf::Message> gpbMessage;

    const google::protobuf::Message* protobufMessage() const override { return gpbMessage.get(); }

protected:
    NUV_ProtobufHangQingReq() = default;
};
