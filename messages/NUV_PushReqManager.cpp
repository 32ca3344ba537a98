#include "messages/NUV_PushReqManager.h"

#include "Hello.pb.h"
#include "Login.pb.h"
#include "PullHistoryMessages.pb.h"
#include "PushMessageAck.pb.h"
#include "Register.pb.h"
#include "SetAliases.pb.h"
#include "SetBadge.pb.h"
#include "Tick.pb.h"

namespace {

template <class Setter>
void setIf(const NUV_PushReqManager::Text& text, Setter set) {
    if (text) set(*text);
}

pbmessage::DeviceType deviceTypeOf(int value) {
    return pbmessage::DeviceType_IsValid(value) ? pbmessage::DeviceType(value) : pbmessage::Other;
}

} // namespace

pbmessage::BaseMessage NUV_PushReqManager::nuv_pushBaseMessage(const google::protobuf::Message& message) {
    pbmessage::BaseMessage envelope;
    envelope.set_cmd(message.GetDescriptor()->name());
    message.SerializePartialToString(envelope.mutable_body());
    return envelope;
}

pbmessage::BaseMessage NUV_PushReqManager::nuv_pushHelloReq(const Text& serverVersion, const Text& clientVersion,
                                                            const Text& encryptedKey) {
    pbmessage::HelloRequest m;
    setIf(serverVersion, [&](const std::string& v) { m.set_serverversion(v); });
    setIf(clientVersion, [&](const std::string& v) { m.set_clientversion(v); });
    setIf(encryptedKey, [&](const std::string& v) { m.set_encryptedkey(v); });
    return nuv_pushBaseMessage(m);
}

pbmessage::BaseMessage NUV_PushReqManager::nuv_pushRegisterReq(int deviceType, const Text& deviceID, const Text& appKey,
                                                               const Text& iosDeviceToken, const Text& iosBundleID) {
    pbmessage::RegisterRequest m;
    m.set_devicetype(deviceTypeOf(deviceType));
    setIf(deviceID, [&](const std::string& v) { m.set_deviceid(v); });
    setIf(appKey, [&](const std::string& v) { m.set_appkey(v); });
    setIf(iosDeviceToken, [&](const std::string& v) { m.set_iosdevicetoken(v); });
    setIf(iosBundleID, [&](const std::string& v) { m.set_iosbundleid(v); });
    return nuv_pushBaseMessage(m);
}

pbmessage::BaseMessage NUV_PushReqManager::nuv_pushLoginReq(int deviceType, const Text& deviceID, const Text& appKey,
                                                            const Text& registrationID) {
    pbmessage::LoginRequest m;
    m.set_devicetype(deviceTypeOf(deviceType));
    setIf(deviceID, [&](const std::string& v) { m.set_deviceid(v); });
    setIf(appKey, [&](const std::string& v) { m.set_appkey(v); });
    setIf(registrationID, [&](const std::string& v) { m.set_registrationid(v); });
    return nuv_pushBaseMessage(m);
}

pbmessage::BaseMessage NUV_PushReqManager::nuv_pushSetAliasReq(const Text& registrationID,
                                                               const std::vector<std::string>& aliases) {
    pbmessage::SetAliasesRequest m;
    setIf(registrationID, [&](const std::string& v) { m.set_registrationid(v); });
    for (const auto& alias : aliases) m.add_aliases(alias);
    return nuv_pushBaseMessage(m);
}

pbmessage::BaseMessage NUV_PushReqManager::nuv_pushBadgeReq(const Text& registrationID, int32_t badge) {
    pbmessage::SetBadgeRequest m;
    setIf(registrationID, [&](const std::string& v) { m.set_registrationid(v); });
    m.set_badge(badge);
    return nuv_pushBaseMessage(m);
}

pbmessage::BaseMessage NUV_PushReqManager::nuv_pushPushMessageAckReq(const Text& registrationID,
                                                                     const Text& messageID) {
    pbmessage::PushMessageAckRequest m;
    setIf(registrationID, [&](const std::string& v) { m.set_registrationid(v); });
    setIf(messageID, [&](const std::string& v) { m.set_messageid(v); });
    return nuv_pushBaseMessage(m);
}

pbmessage::BaseMessage NUV_PushReqManager::nuv_pushPullHistoryMessagesReq(const Text& registrationID,
                                                                          const Text& lastMessageID, uint32_t count) {
    pbmessage::PullHistoryMessagesRequest m;
    setIf(registrationID, [&](const std::string& v) { m.set_registrationid(v); });
    setIf(lastMessageID, [&](const std::string& v) { m.set_lastmessageid(v); });
    m.set_count(count);
    return nuv_pushBaseMessage(m);
}

pbmessage::BaseMessage NUV_PushReqManager::nuv_TickReq() { return nuv_pushBaseMessage(pbmessage::Ping()); }
