#pragma once

#include "BaseMessage.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace google::protobuf {
class Message;
}

// Builders of the push channel's outgoing envelopes: each fills its inner message from the arguments and wraps it.
// An absent text leaves its field off the wire. The caller sends the envelope's serialised bytes.
class NUV_PushReqManager {
public:
    using Text = std::optional<std::string>;

    // cmd = the message's type name without the package, body = its bytes.
    static pbmessage::BaseMessage nuv_pushBaseMessage(const google::protobuf::Message& message);
    static pbmessage::BaseMessage nuv_pushHelloReq(const Text& serverVersion, const Text& clientVersion,
                                                   const Text& encryptedKey);
    static pbmessage::BaseMessage nuv_pushRegisterReq(int deviceType, const Text& deviceID, const Text& appKey,
                                                      const Text& iosDeviceToken, const Text& iosBundleID);
    static pbmessage::BaseMessage nuv_pushLoginReq(int deviceType, const Text& deviceID, const Text& appKey,
                                                   const Text& registrationID);
    static pbmessage::BaseMessage nuv_pushSetAliasReq(const Text& registrationID,
                                                      const std::vector<std::string>& aliases);
    static pbmessage::BaseMessage nuv_pushBadgeReq(const Text& registrationID, int32_t badge);
    static pbmessage::BaseMessage nuv_pushPushMessageAckReq(const Text& registrationID, const Text& messageID);
    static pbmessage::BaseMessage nuv_pushPullHistoryMessagesReq(const Text& registrationID, const Text& lastMessageID,
                                                                 uint32_t count);
    static pbmessage::BaseMessage nuv_TickReq();
};
