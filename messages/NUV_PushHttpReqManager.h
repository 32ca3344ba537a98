#pragma once

#include "BaseMessage.pb.h"
#include "platform/core/Value.h"

#include <memory>
#include <optional>
#include <string>

class NUV_ProtobufPushReq;

// Builders of the push-address request.
class NUV_PushHttpReqManager {
public:
    // A GetAddressRequest for this device in its envelope: the stored device token and the kept registration id,
    // each only when there is one.
    static pbmessage::BaseMessage nuv_pushGetAddressReq();
    static std::shared_ptr<NUV_ProtobufPushReq> nuv_sendGetAddressRequest(const std::string& url);
    // The token's bytes as lower-case hex, two digits a byte; no token gives no text.
    static std::optional<std::string> registerDeviceToken(const std::optional<platform::Data>& token);
};
