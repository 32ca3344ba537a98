#include "messages/NUV_PushHttpReqManager.h"

#include "messages/AppDelegate+Push.h"
#include "messages/NUV_PushReqManager.h"
#include "messages/NUV_PushService.h"
#include "messages/NUV_WebSocketPushManager.h"
#include "net/NUV_ProtobufPushReq.h"

#include "GetAddress.pb.h"

#include "platform/core/PropertyList.h"

pbmessage::BaseMessage NUV_PushHttpReqManager::nuv_pushGetAddressReq() {
    pbmessage::GetAddressRequest asked;
    asked.set_devicetype(pbmessage::IOS);
    if (auto token = registerDeviceToken(AppDelegatePush::storedDeviceToken())) asked.set_deviceid(*token);
    asked.set_appkey(NUV_PushService::pushAppKey());
    if (auto info = platform::plist::readFile(NUV_WebSocketPushManager::pushInfoPath()); info && info->isDictionary()) {
        const std::string id = (*info)[NUV_WebSocketPushManager::kRegisterIdKey].asString();
        if (!id.empty()) asked.set_registrationid(id);
    }
    return NUV_PushReqManager::nuv_pushBaseMessage(asked);
}

std::shared_ptr<NUV_ProtobufPushReq> NUV_PushHttpReqManager::nuv_sendGetAddressRequest(const std::string& url) {
    auto request = NUV_ProtobufPushReq::create();
    request->gpbMessage = std::make_shared<pbmessage::BaseMessage>(nuv_pushGetAddressReq());
    request->mainFun = 1000;
    request->slaveFun = 7770;
    request->funUrl = url;
    return request;
}

std::optional<std::string> NUV_PushHttpReqManager::registerDeviceToken(const std::optional<platform::Data>& token) {
    if (!token) return std::nullopt;
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : *token) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}
