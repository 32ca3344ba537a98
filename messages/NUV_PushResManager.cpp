#include "messages/NUV_PushResManager.h"

#include "BaseMessage.pb.h"
#include "CustomMessage.pb.h"
#include "DeviceType.pb.h"
#include "Extras.pb.h"
#include "GetAddress.pb.h"
#include "Hello.pb.h"
#include "Login.pb.h"
#include "PullHistoryMessages.pb.h"
#include "PushMessage.pb.h"
#include "PushMessageAck.pb.h"
#include "ReadMessageAck.pb.h"
#include "Register.pb.h"
#include "SetAliases.pb.h"
#include "SetBadge.pb.h"
#include "Tick.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <string>
#include <unordered_map>

namespace {

namespace gp = google::protobuf;

// Every message type of the push channel's schema files by its name, read from the descriptor pool. Naming one type
// of each file keeps the file linked (and so in the pool) in a static build.
const std::unordered_map<std::string, const gp::Message*>& pushMessageTypes() {
    static const auto table = [] {
        const gp::FileDescriptor* files[] = {
            pbmessage::BaseMessage::descriptor()->file(),
            pbmessage::CustomMessage::descriptor()->file(),
            pbmessage::Extras::descriptor()->file(),
            pbmessage::GetAddressRequest::descriptor()->file(),
            pbmessage::HelloRequest::descriptor()->file(),
            pbmessage::LoginRequest::descriptor()->file(),
            pbmessage::HistoryMessage::descriptor()->file(),
            pbmessage::PushMessage::descriptor()->file(),
            pbmessage::PushMessageAckRequest::descriptor()->file(),
            pbmessage::ReadMessageAckRequest::descriptor()->file(),
            pbmessage::RegisterRequest::descriptor()->file(),
            pbmessage::SetAliasesRequest::descriptor()->file(),
            pbmessage::SetBadgeRequest::descriptor()->file(),
            pbmessage::Ping::descriptor()->file(),
        };
        std::unordered_map<std::string, const gp::Message*> types;
        auto* factory = gp::MessageFactory::generated_factory();
        for (const auto* file : files) {
            for (int i = 0; i < file->message_type_count(); ++i) {
                const auto* type = file->message_type(i);
                types.emplace(type->name(), factory->GetPrototype(type));
            }
        }
        return types;
    }();
    return table;
}

} // namespace

std::optional<pbmessage::BaseMessage> NUV_PushResManager::nuv_pushGetBaseMessage(const platform::Data& bytes) {
    pbmessage::BaseMessage envelope;
    if (!envelope.ParseFromArray(bytes.data(), int(bytes.size()))) return std::nullopt;
    return envelope;
}

std::shared_ptr<google::protobuf::Message>
NUV_PushResManager::nuv_pushGetGPBMessage(const pbmessage::BaseMessage& envelope) {
    const auto& types = pushMessageTypes();
    auto it = types.find(envelope.cmd());
    if (it == types.end()) return nullptr;
    std::shared_ptr<gp::Message> message(it->second->New());
    if (!message->ParseFromString(envelope.body())) return nullptr;
    return message;
}
