#pragma once

#include "BaseMessage.pb.h"
#include "platform/core/Value.h"

#include <memory>
#include <optional>

namespace google::protobuf {
class Message;
}

// Openers of the push channel's incoming envelopes. Unwrapping never trusts cmd alone: callers compare cmd with
// the name they expect, then check the inner message's type before reading it. Failures give nothing, unreported.
class NUV_PushResManager {
public:
    static std::optional<pbmessage::BaseMessage> nuv_pushGetBaseMessage(const platform::Data& bytes);
    // The body parsed as the message type cmd names among the push channel's types; nothing for an unknown name,
    // a name that is no message type, or a body that does not parse.
    static std::shared_ptr<google::protobuf::Message> nuv_pushGetGPBMessage(const pbmessage::BaseMessage& envelope);
};
