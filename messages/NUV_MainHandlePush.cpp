#include "messages/NUV_MainHandlePush.h"

#include "messages/NUV_MessageNumManager.h"
#include "messages/NUV_MsgServicePushCountData.h"
#include "messages/NUV_MsgServicePushCountRes.h"
#include "messages/NUV_PushHttpReqManager.h"
#include "messages/NUV_PushResManager.h"
#include "messages/NUV_PushService.h"
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_MsgServicePushCountReq.h"
#include "net/NUV_ProtobufPushReq.h"
#include "net/NUV_ServerManager.h"
#include "net/ReceiverData.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/Text.h"
#include "startup/settings/store/NUV_SettingManager.h"

#include "BaseMessage.pb.h"
#include "GetAddress.pb.h"

namespace {

constexpr int64_t kPushMainFun = 1000;

// The push station's address: only a WebSocket address is opened.
bool isSocketAddress(const std::string& address) {
    return address.rfind("ws://", 0) == 0 || address.rfind("wss://", 0) == 0;
}

} // namespace

std::shared_ptr<NUV_MainHandlePush> NUV_MainHandlePush::getInstance() {
    return platform::LaunchScope::shared<NUV_MainHandlePush>();
}

void NUV_MainHandlePush::init() {
    // The push-address reply is an envelope of the push channel.
    NUV_ConnectionManager::setPushEnvelopeReader([](const platform::Data& body) {
        auto envelope = NUV_PushResManager::nuv_pushGetBaseMessage(body);
        return envelope ? std::make_shared<pbmessage::BaseMessage>(std::move(*envelope)) : nullptr;
    });
}

void NUV_MainHandlePush::nuv_createWebSocketConnection() { nuv_getPushAddress(); }

void NUV_MainHandlePush::nuv_getPushAddress() {
    sendAddressRequest(NUV_ServerManager::serverManager()->getUrlPathWithMainFun(kPushMainFun));
}

void NUV_MainHandlePush::nuv_getPushAddressWithOtherIpAddress() {
    sendAddressRequest(NUV_ServerManager::serverManager()->switchUrlPathWithMainFun(kPushMainFun));
}

void NUV_MainHandlePush::sendAddressRequest(const std::optional<std::string>& base) {
    if (!base || base->empty()) return;
    auto request = NUV_PushHttpReqManager::nuv_sendGetAddressRequest(*base + NUV_ConnectionManager::kPushLoginPath);
    NUV_ConnectionManager::connection()->startRequest(
        request, std::static_pointer_cast<URLDataReceiverDelegate>(
                     std::static_pointer_cast<NUV_MainHandlePush>(shared_from_this())));
}

void NUV_MainHandlePush::nuv_getPushMessageCount() {
    auto request = NUV_MsgServicePushCountReq::create();
    request->typeCode = "0";
    request->identifier = NUV_SettingManager::shareInstance()->sIdentifierId();
    NUV_ConnectionManager::connection()->startRequest(
        request, std::static_pointer_cast<URLDataReceiverDelegate>(
                     std::static_pointer_cast<NUV_MainHandlePush>(shared_from_this())));
}

void NUV_MainHandlePush::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    if (auto envelope = reply->messageAs<pbmessage::BaseMessage>()) {
        auto inner = NUV_PushResManager::nuv_pushGetGPBMessage(*envelope);
        const auto* answer = dynamic_cast<const pbmessage::GetAddressResponse*>(inner.get());
        if (envelope->cmd() != "GetAddressResponse" || !answer) return;
        if (isSocketAddress(answer->address())) NUV_PushService::setPushServerUrl(answer->address());
        return;
    }
    if (auto counts = reply->dataAs<NUV_MsgServicePushCountRes>()) {
        if (counts->errCode != 0 || !counts->sms || counts->sms->empty()) return;
        bool unread = false;
        const auto& numbers = NUV_MessageNumManager::getInstance();
        for (const auto& entry : *counts->sms) {
            if (!entry) continue;
            const int64_t total = platform::text::integerValue(entry->total_num.value_or(""));
            const int64_t type = platform::text::integerValue(entry->typeCode.value_or(""));
            if (numbers.readNumOfMessageCenterList(type) < total) unread = true;
        }
        if (unread && showBlock) showBlock();
    }
}

// A failure reaches here only after the request framework has moved the request on to each further push station in
// turn (its own retry on the next station): every station has had its ask this round, and asking again here would
// start a second round at once (A, B, B, A with two stations). The chain ends; the reconnect timer asks later.
void NUV_MainHandlePush::URLDataReceiverFail(const std::shared_ptr<ReceiverData>&,
                                             const std::optional<platform::Error>&) {}
