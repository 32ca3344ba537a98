#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace pbmessage {
class PushMessage;
class PullHistoryMessagesResponse;
} // namespace pbmessage

// What reaches the push channel's delegate as a message: one pushed down the channel, or a remote notification's
// payload handed on by the application delegate.
using NUV_PushNotice = std::variant<std::shared_ptr<const pbmessage::PushMessage>, platform::Value>;

// The push channel's delegate; every operation is optional.
class NUV_WebSocketPushDelegate {
public:
    virtual ~NUV_WebSocketPushDelegate() = default;
    virtual void nuv_webSocketDidReceivePushMessage(const NUV_PushNotice& /*message*/) {}
    // Kind 0: the socket failed (text: the error's domain); 1: the server closed it (the reason); 2: Hello was
    // refused (the answer's text).
    virtual void nuv_webSokcetDidFailError(int64_t /*kind*/, const std::string& /*text*/) {}
    virtual void nuv_webSocketDidReceivePullHistoryMessagesResponse(const pbmessage::PullHistoryMessagesResponse&) {}
};
