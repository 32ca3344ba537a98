#include "messages/NUV_WebSocketPushManager.h"

#include "messages/NUV_ProtobufPushManager.h"
#include "messages/NUV_PushHttpReqManager.h"
#include "messages/NUV_PushReqManager.h"
#include "messages/NUV_PushResManager.h"

#include "Hello.pb.h"
#include "Login.pb.h"
#include "PullHistoryMessages.pb.h"
#include "PushMessage.pb.h"
#include "Register.pb.h"
#include "SetAliases.pb.h"

#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/PropertyList.h"
#include "platform/ui/Application.h"
#include "startup/settings/store/NUV_SettingManager.h"

namespace {

constexpr int kDeviceTypeIOS = 1;

template <class T>
const T* as(const google::protobuf::Message* message) {
    return dynamic_cast<const T*>(message);
}

} // namespace

std::shared_ptr<NUV_WebSocketPushManager> NUV_WebSocketPushManager::shareInstance() {
    return platform::LaunchScope::shared<NUV_WebSocketPushManager>();
}

void NUV_WebSocketPushManager::setupWithOption(const platform::ValueDictionary&, const std::string& appKey,
                                               const std::string& channel, bool) {
    auto self = shareInstance();
    self->appKey_ = appKey;
    self->channel_ = channel;
}

void NUV_WebSocketPushManager::setServerUrl(const std::string& url) { shareInstance()->serverUrl_ = url; }

void NUV_WebSocketPushManager::setWebSocketDelegate(std::shared_ptr<NUV_WebSocketPushDelegate> delegate) {
    shareInstance()->delegate_ = std::move(delegate);
}

void NUV_WebSocketPushManager::registerDeviceToken(const std::optional<platform::Data>& token) {
    if (auto text = NUV_PushHttpReqManager::registerDeviceToken(token)) shareInstance()->deviceToken_ = *text;
}

std::string NUV_WebSocketPushManager::deviceTokenText() { return shareInstance()->deviceToken_; }

std::string NUV_WebSocketPushManager::pushInfoPath() {
    return platform::AppHome::documents() + "/" + kPushInfoFileName;
}

void NUV_WebSocketPushManager::registerForRemoteNotificationTypes(int64_t types, const platform::Value&) {
    // The settings' answer (the application delegate) registers for remote notifications.
    platform::ui::Application::shared()->registerUserNotificationSettings(
        platform::Value::dictionary({{"types", types}}));
}

void NUV_WebSocketPushManager::handleRemoteNotification(const platform::Value& payload) {
    auto application = platform::ui::Application::shared();
    if (application->applicationState() == platform::ui::ApplicationState::Background)
        if (auto d = shareInstance()->delegate()) d->nuv_webSocketDidReceivePushMessage(NUV_PushNotice(payload));
    application->setApplicationIconBadgeNumber(NUV_ProtobufPushManager::getUnReadMessageNum());
}

// Socket --------------------------------------------------------------------------------------------------------

void NUV_WebSocketPushManager::openWebSocket() {
    awaited_ = {};
    socket_ = platform::WebSocket::create(serverUrl_);
    socket_->setDelegate(std::static_pointer_cast<NUV_WebSocketPushManager>(shared_from_this()));
    socket_->open();
}

void NUV_WebSocketPushManager::closeWebSocket() {
    if (!isOpen_) return;
    isOpen_ = false;
    if (socket_) socket_->close();
    socket_.reset();
    awaited_ = {};
}

void NUV_WebSocketPushManager::send(const pbmessage::BaseMessage& envelope) {
    if (!socket_) return;
    const std::string bytes = envelope.SerializeAsString();
    // A socket that is not open sends nothing.
    socket_->sendData(platform::Data(bytes.begin(), bytes.end()));
}

void NUV_WebSocketPushManager::later(double seconds, void (NUV_WebSocketPushManager::*step)()) {
    std::weak_ptr<platform::WebSocket> scheduledOn = socket_;
    std::weak_ptr<NUV_WebSocketPushManager> weakSelf =
        std::static_pointer_cast<NUV_WebSocketPushManager>(shared_from_this());
    if (step_) step_->invalidate();
    step_ = platform::RunLoop::main().postDelayed(seconds, [weakSelf, scheduledOn, step] {
        auto self = weakSelf.lock();
        auto socket = scheduledOn.lock();
        if (!self || !socket || socket != self->socket_ ||
            socket->readyState() != platform::WebSocket::ReadyState::Open)
            return;
        (self.get()->*step)();
    });
}

// Requests ------------------------------------------------------------------------------------------------------

void NUV_WebSocketPushManager::helloUQPushReq() {
    std::optional<std::string> clientVersion;
    if (auto version = platform::Bundle::main()->objectForInfoDictionaryKey("CFBundleShortVersionString");
        version && version->isString())
        clientVersion = version->asString();
    if (!socket_) return;
    ++awaited_.hello;
    send(NUV_PushReqManager::nuv_pushHelloReq(kServerVersion, clientVersion, std::nullopt));
}

void NUV_WebSocketPushManager::registerUQPushReq() {
    if (!socket_) return;
    ++awaited_.registering;
    send(NUV_PushReqManager::nuv_pushRegisterReq(kDeviceTypeIOS, deviceToken_, appKey_, deviceToken_, channel_));
}

void NUV_WebSocketPushManager::loginUQPushReq() {
    if (!socket_) return;
    ++awaited_.login;
    send(NUV_PushReqManager::nuv_pushLoginReq(kDeviceTypeIOS, deviceToken_, appKey_, registerId));
}

void NUV_WebSocketPushManager::setAliasUQPushReq() {
    if (!isOpen_ || !socket_) return;
    awaited_.aliases.push_back(Alias.size());
    send(NUV_PushReqManager::nuv_pushSetAliasReq(registerId, Alias));
}

void NUV_WebSocketPushManager::setPushAlias(const std::vector<std::string>& aliases) {
    Alias = aliases;
    setAliasUQPushReq();
}

void NUV_WebSocketPushManager::pushMessageAckUQPushReq(const std::string& registrationID,
                                                       const std::string& messageID) {
    send(NUV_PushReqManager::nuv_pushPushMessageAckReq(registrationID, messageID));
}

void NUV_WebSocketPushManager::setBadgeReq(int64_t badge) {
    if (!isOpen_) return;
    send(NUV_PushReqManager::nuv_pushBadgeReq(registerId, int32_t(badge)));
}

void NUV_WebSocketPushManager::pullHistoryMessages(const std::optional<std::string>& lastMessageID, uint32_t count) {
    send(NUV_PushReqManager::nuv_pushPullHistoryMessagesReq(registerId, lastMessageID, count));
}

// The push-information file ---------------------------------------------------------------------------------------

platform::Value NUV_WebSocketPushManager::readPushInfo() const {
    auto read = platform::plist::readFile(pushInfoPath());
    if (!read || !read->isDictionary()) return platform::Value::dictionary();
    return *read;
}

void NUV_WebSocketPushManager::writePushInfo(const platform::ValueArray& values, const std::vector<std::string>& keys) {
    if (values.empty() || keys.empty() || values.size() != keys.size()) return;
    platform::Value info = readPushInfo();
    for (size_t i = 0; i < keys.size(); ++i) {
        const platform::Value& value = values[i];
        const bool kept = (value.isString() && !value.asString().empty()) || (value.isArray() && !value.empty());
        if (kept && platform::plist::isStorable(value)) info.set(keys[i], value);
    }
    // The address comes from a server reply: one the file cannot hold would make every later write fail.
    if (!serverUrl_.empty() && platform::plist::isStorableText(serverUrl_)) info.set(kServerAddressKey, serverUrl_);
    auto xml = platform::plist::writeXML(info);
    if (xml) (void)platform::files::writeAtomically(pushInfoPath(), *xml);
}

// Socket notices ------------------------------------------------------------------------------------------------

void NUV_WebSocketPushManager::webSocketDidOpen(const std::shared_ptr<platform::WebSocket>&) {
    isOpen_ = true;
    helloUQPushReq();
}

void NUV_WebSocketPushManager::webSocketDidReceiveMessage(const std::shared_ptr<platform::WebSocket>& socket,
                                                          const platform::Value& message) {
    // A socket given up keeps no session here: what it still delivers answers nothing asked now.
    if (!isCurrent(socket)) return;
    const platform::Data* bytes = message.dataPtr();
    if (!bytes) return;
    if (auto envelope = NUV_PushResManager::nuv_pushGetBaseMessage(*bytes)) backBaseMessageOperate(*envelope);
}

void NUV_WebSocketPushManager::webSocketDidFailWithError(const std::shared_ptr<platform::WebSocket>&,
                                                         const platform::Error& error) {
    writePushInfo({platform::Value("NO")}, {kConnectedKey});
    if (auto d = delegate()) d->nuv_webSokcetDidFailError(0, error.domain);
}

void NUV_WebSocketPushManager::webSocketDidCloseWithCode(const std::shared_ptr<platform::WebSocket>&, int64_t,
                                                         const std::string& reason, bool) {
    if (auto d = delegate()) d->nuv_webSokcetDidFailError(1, reason);
}

// Received frames -----------------------------------------------------------------------------------------------

void NUV_WebSocketPushManager::backBaseMessageOperate(const pbmessage::BaseMessage& envelope) {
    const auto inner = NUV_PushResManager::nuv_pushGetGPBMessage(envelope);
    const std::string& cmd = envelope.cmd();
    if (cmd == "HelloResponse")
        backHelloOperate(inner.get());
    else if (cmd == "RegisterResponse")
        backRegisterOperate(inner.get());
    else if (cmd == "LoginResponse")
        backLoginOperate(inner.get());
    else if (cmd == "SetAliasesResponse")
        backSetAliasOperate(inner.get());
    else if (cmd == "OnPushMessage")
        backOnPushMessageOperate(inner.get());
    else if (cmd == "PullHistoryMessagesResponse")
        backPullHistoryMessagesResponseOperate(inner.get());
}

void NUV_WebSocketPushManager::backHelloOperate(const google::protobuf::Message* message) {
    const auto* answer = as<pbmessage::HelloResponse>(message);
    if (!answer || awaited_.hello == 0) return;
    --awaited_.hello;
    if (answer->errorcode() != 0) {
        if (auto d = delegate()) d->nuv_webSokcetDidFailError(2, answer->errormessage());
        return;
    }
    registerId = readPushInfo()[kRegisterIdKey].asString();
    if (!registerId.empty())
        loginUQPushReq();
    else
        registerUQPushReq();
}

void NUV_WebSocketPushManager::backRegisterOperate(const google::protobuf::Message* message) {
    // A Register answer is one for the Register in flight, whatever it says: its id binds the session.
    if (awaited_.registering == 0) return;
    --awaited_.registering;
    const auto* answer = as<pbmessage::RegisterResponse>(message);
    if (answer && answer->errorcode() == kRegisterBusy) {
        later(kBusyRetrySeconds, &NUV_WebSocketPushManager::registerUQPushReq);
        return;
    }
    if (answer) {
        registerId = answer->registrationid();
        writePushInfo({platform::Value(registerId)}, {kRegisterIdKey});
    }
    // Without an id a Login can only be refused and lead to Register again, for ever: the session waits instead.
    if (!registerId.empty()) loginUQPushReq();
}

void NUV_WebSocketPushManager::backLoginOperate(const google::protobuf::Message* message) {
    const auto* answer = as<pbmessage::LoginResponse>(message);
    // An answer naming another registration is not this device's (proto3 leaves an empty id out).
    if (!answer || awaited_.login == 0 || (!answer->registrationid().empty() && answer->registrationid() != registerId))
        return;
    --awaited_.login;
    const uint32_t code = answer->errorcode();
    if (code == 0 || code == kLoginLoggedIn) {
        if (deviceToken_.empty()) deviceToken_ = kNoDeviceToken;
        writePushInfo({platform::Value("YES"), platform::Value(channel_), platform::Value(deviceToken_)},
                      {kConnectedKey, kBundleIdKey, kDeviceTokenKey});
        // Always the user signed in now: a list kept from an earlier user would send that user's pushes here.
        const std::string& user = NUV_SettingManager::shareInstance()->sIdentifierId();
        setPushAlias({user});
    } else if (code == kLoginUnknownId) {
        later(kRegisterAgainSeconds, &NUV_WebSocketPushManager::registerUQPushReq);
    } else if (code == kLoginBusy) {
        later(kBusyRetrySeconds, &NUV_WebSocketPushManager::loginUQPushReq);
    }
}

void NUV_WebSocketPushManager::backSetAliasOperate(const google::protobuf::Message* message) {
    const auto* answer = as<pbmessage::SetAliasesResponse>(message);
    if (!answer || awaited_.aliases.empty() ||
        (!answer->registrationid().empty() && answer->registrationid() != registerId))
        return;
    const size_t asked = awaited_.aliases.front();
    if (answer->errorcode() != 0) {
        awaited_.aliases.erase(awaited_.aliases.begin());
        return;
    }
    // The confirmation of the list asked: no longer than it, each alias a user's identifier. The id it names is
    // the session's own (checked above), so the session stays bound to the registration it logged in with.
    if (size_t(answer->aliases_size()) > asked) return;
    for (const auto& alias : answer->aliases())
        if (alias.size() > kMaxAliasBytes) return;
    awaited_.aliases.erase(awaited_.aliases.begin());
    Alias.assign(answer->aliases().begin(), answer->aliases().end());
    platform::Value list = platform::Value::array();
    for (const auto& alias : Alias) list.push(alias);
    writePushInfo({list}, {kAliasKey});
}

void NUV_WebSocketPushManager::backOnPushMessageOperate(const google::protobuf::Message* message) {
    const auto* frame = as<pbmessage::OnPushMessage>(message);
    if (!frame || frame->registrationid() != registerId || !frame->has_pushmessage()) return;
    pushMessageAckUQPushReq(frame->registrationid(), frame->pushmessage().messageid());
    auto pushed = std::make_shared<const pbmessage::PushMessage>(frame->pushmessage());
    if (auto d = delegate()) d->nuv_webSocketDidReceivePushMessage(NUV_PushNotice(pushed));
}

void NUV_WebSocketPushManager::backPullHistoryMessagesResponseOperate(const google::protobuf::Message* message) {
    const auto* answer = as<pbmessage::PullHistoryMessagesResponse>(message);
    if (!answer || answer->registrationid() != registerId) return;
    if (auto d = delegate()) d->nuv_webSocketDidReceivePullHistoryMessagesResponse(*answer);
}
